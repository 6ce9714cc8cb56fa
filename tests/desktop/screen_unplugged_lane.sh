#!/usr/bin/env bash
# A screen unplugged under open windows: two monitors side by side on one
# virtual display (RandR 1.5 monitors), the main window and the information
# dialog moved onto the right one, then that monitor removed. Both windows
# must come to the left one, whole; a window that was on the left one all
# along stays where it was. No window manager runs: the program alone
# brings its windows back.
# Usage: screen_unplugged_lane.sh PROGRAM SOURCE_DIR
set -euo pipefail
program=$1
source_dir=$2
source "$source_dir/tools/lane_helpers.sh"
begin_lane

lane_work_folder screen-unplugged

lane_virtual_display 2048x768x24
xrandr --setmonitor kavro-left 1024/270x768/200+0+0 screen >/dev/null
xrandr --setmonitor kavro-right 1024/270x768/200+1024+0 none >/dev/null
monitors() { xrandr --listmonitors | head -n 1 | awk '{print $2}'; }
require "two monitors side by side" test "$(monitors)" = 2

"$program" >/dev/null 2>"$work/stderr" &
kavro=$!
at_lane_exit 'kill $kavro 2>/dev/null || true'

rect() { # rect ID: x y width height
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                             /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}
at() { [ "$(rect "$1" | cut -d' ' -f1,2)" = "$2 $3" ]; }
on_left_monitor() {
    local x y w h
    read -r x y w h < <(rect "$1")
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1024 ] && [ $((y + h)) -le 768 ]
}

require "the main window opens" has_window KAVRO
main=$(window KAVRO)
require "the main window opens on the left monitor" on_left_monitor "$main"
xdotool mousemove --window "$main" 52 88 click 1
require "INFO opens the information dialog" has_window "KAVRO RESULTS"
dialog=$(window "KAVRO RESULTS")
read -r dialog_x dialog_y _ < <(rect "$dialog")
# The dialog stays on the left monitor, the main window goes right.
xdotool windowmove "$main" 1500 200
require "the main window is on the right monitor" at "$main" 1500 200

xrandr --delmonitor kavro-right >/dev/null
require "the right monitor is unplugged" test "$(monitors)" = 1
check "the main window comes to the remaining monitor, whole" eventually on_left_monitor "$main"
check "the dialog, on the remaining monitor all along, stays where it was" \
    at "$dialog" "$dialog_x" "$dialog_y"

# Now the dialog on a monitor that goes.
xrandr --setmonitor kavro-right 1024/270x768/200+1024+0 none >/dev/null
require "the right monitor is plugged in again" test "$(monitors)" = 2
xdotool windowmove "$dialog" 1300 300
require "the dialog is on the right monitor" at "$dialog" 1300 300
xrandr --delmonitor kavro-right >/dev/null
check "the dialog comes to the remaining monitor, whole" eventually on_left_monitor "$dialog"
check "the program is still running" kill -0 "$kavro"
check "nothing on standard error" test ! -s "$work/stderr"
lane_summary
