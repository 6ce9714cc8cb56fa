# The time the build gives its files, as it reads it from the changelog's
# newest entry: a table of trailers and the seconds GNU date gives for each.
#   cmake -DWORK_DIR=FOLDER -P changelog_time_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/changelog_time.cmake)
set(cases
    "Thu, 01 Jan 1970 00:00:00 +0000=0"
    "Mon, 14 Dec 2026 12:00:00 +0000=1797249600"
    # A leap day's last second; a day after it, with an offset west of UTC.
    "Thu, 29 Feb 2024 23:59:59 +0000=1709251199"
    "Fri, 01 Mar 2024 08:05:09 -0530=1709300109"
    "Tue, 28 Feb 2023 10:00:00 +0000=1677578400"
    # 2100 has no leap day.
    "Mon, 01 Mar 2100 00:00:00 +0000=4107542400"
    # An offset east of UTC that takes the time back into the year before.
    "Sat, 01 Jan 2000 00:00:00 +0100=946681200")
set(changelog ${WORK_DIR}/changelog)
set(failures 0)
foreach(case IN LISTS cases)
    string(REPLACE "=" ";" case "${case}")
    list(GET case 0 date)
    list(GET case 1 expected)
    # The older entry below must not be read.
    file(WRITE ${changelog}
        "kavro (2.0) unstable; urgency=medium\n\n  * A change.\n\n"
        " -- The KAVRO developers <kavro@example.org>  ${date}\n\n"
        "kavro (1.0) unstable; urgency=medium\n\n  * The first.\n\n"
        " -- The KAVRO developers <kavro@example.org>  Sun, 13 Dec 2020 12:00:00 +0000\n")
    kavro_changelog_time(${changelog} seconds)
    if(seconds EQUAL expected)
        message(STATUS "ok: ${date} is ${seconds}")
    else()
        message(STATUS "FAIL: ${date} gave ${seconds}, not ${expected}")
        math(EXPR failures "${failures} + 1")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "${failures} of the changelog's dates read wrongly")
endif()
