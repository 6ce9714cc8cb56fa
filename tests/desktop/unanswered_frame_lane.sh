#!/usr/bin/env bash
# A window manager that never answers the question of the frame
# (_NET_REQUEST_FRAME_EXTENTS): the program asks it, waits for no answer
# past its limit, and shows the main window within a second of the
# question, centred on the screen (the frame, none here, counted as
# nothing); the information dialog then opens at once too.
# Usage: unanswered_frame_lane.sh PROGRAM SOURCE_DIR
set -euo pipefail
program=$1
source_dir=$2
source "$source_dir/tools/lane_helpers.sh"
begin_lane

lane_work_folder unanswered-frame

lane_virtual_display 1024x768x24
/usr/bin/python3 "$source_dir/tests/desktop/unanswering_window_manager.py" >"$work/wm.log" 2>&1 &
manager=$!
at_lane_exit 'kill $manager 2>/dev/null || true'
require "the unanswering window manager manages the display" grep -q managing "$work/wm.log"

"$program" >/dev/null 2>"$work/stderr" &
kavro=$!
at_lane_exit 'kill $kavro 2>/dev/null || true'

require "the main window is shown" has_window KAVRO
main=$(window KAVRO)
check "the program asked the window manager for the main window's frame" \
    grep -q "^asked $((main)) " "$work/wm.log"
asked=$(awk -v id="$((main))" '$1 == "asked" && $2 == id {print $3; exit}' "$work/wm.log")
mapped=$(awk -v id="$((main))" '$1 == "mapped" && $2 == id {print $3; exit}' "$work/wm.log")
waited=$((${mapped:-0} - ${asked:-0}))
check "the main window asked to be shown within a second of the question (${waited} ms)" \
    test -n "$asked" -a -n "$mapped" -a "$waited" -le 1000

# Centred on the screen: no frame is drawn, so the client is the frame.
centred() {
    local x y w h
    read -r x y w h < <(xwininfo -id "$main" |
        awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
             /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')
    local dx=$((2 * x + w - 1024)) dy=$((2 * y + h - 768))
    [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] || { echo "window at $x,$y ${w}x$h" >&2; return 1; }
}
check "the main window is centred on the screen" eventually centred
check "the main window is painted" eventually painted "$main"

xdotool mousemove --window "$main" 52 88 click 1
check "INFO opens the information dialog" eventually has_window "KAVRO RESULTS"
check "nothing on standard error" test ! -s "$work/stderr"
lane_summary
