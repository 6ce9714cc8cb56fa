# The one time every file of a build gives as its own: SOURCE_DATE_EPOCH as
# the environment sets it, or else the date of the newest entry in the
# changelog. Two builds of the same source then give the same bytes,
# wherever and whenever they are made.
#   KAVRO_SOURCE_DATE_EPOCH  the time, in seconds since 1970 (UTC)
#   KAVRO_WITH_SOURCE_DATE   a command prefix that runs a tool with it set
set(changelog ${PROJECT_SOURCE_DIR}/packaging/changelog.in)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})

if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(KAVRO_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
    # The newest entry is the first; its trailer ends in the date as
    # Debian writes it: " -- Name <address>  Mon, 14 Dec 2026 12:00:00 +0000".
    file(STRINGS ${changelog} trailer REGEX "^ -- " LIMIT_COUNT 1)
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    string(REGEX MATCH
        ", ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ([0-9]+):([0-9]+):([0-9]+) ([+-])([0-9][0-9])([0-9][0-9])$"
        date "${trailer}")
    set(index 0)
    set(fields day monthName year hour minute second sign offsetHours offsetMinutes)
    foreach(field IN LISTS fields)
        math(EXPR index "${index} + 1")
        set(${field} "${CMAKE_MATCH_${index}}")
    endforeach()
    # Leading zeros would read as octal.
    foreach(field IN LISTS fields)
        string(REGEX REPLACE "^0+([0-9])" "\\1" ${field} "${${field}}")
    endforeach()
    list(FIND months "${monthName}" month)
    if(NOT date OR month EQUAL -1)
        message(FATAL_ERROR "No date in the newest entry of ${changelog}: '${trailer}'")
    endif()
    # Days since 1970 of a date in the proleptic Gregorian calendar, with
    # the year counted from March, so that a leap day ends it.
    math(EXPR monthFromMarch "(${month} + 10) % 12")
    if(month LESS 2)
        math(EXPR year "${year} - 1")
    endif()
    math(EXPR era "${year} / 400")
    math(EXPR yearOfEra "${year} - ${era} * 400")
    math(EXPR dayOfYear "(153 * ${monthFromMarch} + 2) / 5 + ${day} - 1")
    math(EXPR dayOfEra "${yearOfEra} * 365 + ${yearOfEra} / 4 - ${yearOfEra} / 100 + ${dayOfYear}")
    math(EXPR days "${era} * 146097 + ${dayOfEra} - 719468")
    math(EXPR KAVRO_SOURCE_DATE_EPOCH
        "((${days} * 24 + ${hour}) * 60 + ${minute}) * 60 + ${second} - (${sign}1) * (${offsetHours} * 3600 + ${offsetMinutes} * 60)")
endif()

set(KAVRO_WITH_SOURCE_DATE ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${KAVRO_SOURCE_DATE_EPOCH})

# The tools that would otherwise write the time they run at, or a file's
# modification time, read it: Qt's resource compiler stamps each file it
# embeds with it, Debian's mingw-w64 linker writes it as the program's link
# time, and cpack gives it to every file in the zip and the Debian package.
set(CMAKE_CXX_LINKER_LAUNCHER ${KAVRO_WITH_SOURCE_DATE})
list(JOIN KAVRO_WITH_SOURCE_DATE " " launcher)
set_property(GLOBAL PROPERTY RULE_LAUNCH_CUSTOM "${launcher}")
set(CPACK_KAVRO_SOURCE_DATE_EPOCH ${KAVRO_SOURCE_DATE_EPOCH})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/cpack_source_date_epoch.cmake)
