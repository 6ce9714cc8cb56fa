#!/bin/sh
# kavro.exe started with no display at all: it must say which step of
# opening its window failed, and why, and end with status 1, not crash
# (Wine reports a crash on its own and ends with another status).
#   without_display.sh WINE KAVRO_EXE
set -u
output=$(env -u DISPLAY -u WAYLAND_DISPLAY "$@" 2>&1)
status=$?
printf '%s\n' "$output"
if [ "$status" -ne 1 ]; then
    echo "exit status $status, expected 1"
    exit 1
fi
case $output in
*"kavro: cannot open the main window: "*" could not be "*"(error "*")"*) exit 0 ;;
esac
echo "no message naming the step that failed and the system's reason"
exit 1
