# The one time every file of a build gives as its own: SOURCE_DATE_EPOCH as
# the environment sets it, or else the date of the newest entry in the
# changelog. Two builds of the same source then give the same bytes,
# wherever and whenever they are made.
#   KAVRO_SOURCE_DATE_EPOCH  the time, in seconds since 1970 (UTC)
#   KAVRO_WITH_SOURCE_DATE   a command prefix that runs a tool with it set
include(${CMAKE_CURRENT_LIST_DIR}/changelog_time.cmake)
set(changelog ${PROJECT_SOURCE_DIR}/packaging/changelog.in)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})

if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(KAVRO_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
    kavro_changelog_time(${changelog} KAVRO_SOURCE_DATE_EPOCH)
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
