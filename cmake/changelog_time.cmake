# kavro_changelog_time(CHANGELOG VARIABLE): the time of CHANGELOG's newest
# entry, in seconds since 1970 (UTC), in VARIABLE.
function(kavro_changelog_time changelog variable)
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
    math(EXPR seconds
        "((${days} * 24 + ${hour}) * 60 + ${minute}) * 60 + ${second} - (${sign}1) * (${offsetHours} * 3600 + ${offsetMinutes} * 60)")
    set(${variable} ${seconds} PARENT_SCOPE)
endfunction()
