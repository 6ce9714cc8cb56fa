#!/usr/bin/env bash
# The real program on a real X11 desktop: a virtual display with the openbox
# window manager, checked from outside through what the window manager and
# other X11 clients see. Waits with time limits, never fixed sleeps, and
# ends every process it starts.
# Usage: desktop_lane.sh PROGRAM DESKTOP_ENTRY
set -euo pipefail
program=$1
desktop_entry=$2
source "$(dirname "$0")/../../tools/virtual_display.sh"

passes=0
failures=0
check() {  # check DESCRIPTION COMMAND...
    local description=$1
    shift
    if "$@"; then
        echo "ok: $description"
        passes=$((passes + 1))
    else
        echo "FAILED: $description"
        failures=$((failures + 1))
    fi
}

# Polls COMMAND... until it succeeds, for up to 30 seconds.
eventually() {
    for _ in $(seq 300); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
    return 1
}

# No display: one line on stderr naming both variables, exit status 1.
set +e
message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1 >/dev/null)
status=$?
set -e
check "without a display: exit status 1 (was $status)" test "$status" -eq 1
check "without a display: one line naming DISPLAY and WAYLAND_DISPLAY" \
    bash -c '[ "$(wc -l <<<"$1")" -eq 1 ] && grep -q DISPLAY <<<"$1" && grep -q WAYLAND_DISPLAY <<<"$1"' _ "$message"

start_virtual_display 1024x768x24
openbox --sm-disable >/dev/null 2>&1 &
openbox=$!
kavro=
cleanup() {
    [ -n "$kavro" ] && kill "$kavro" 2>/dev/null
    kill "$openbox" 2>/dev/null
    stop_virtual_display
}
trap cleanup EXIT
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
eventually wm_ready || { echo "FAILED: openbox did not start"; exit 1; }

window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
has_window() { [ -n "$(window "$1")" ]; }
states() { xprop -id "$1" _NET_WM_STATE; }
viewable() { xwininfo -id "$1" | grep -q 'Map State: IsViewable'; }

# The window's frame as the user sees it: "x y width height".
frame_rect() {
    local x y w h l r t b
    eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print "x=" $4}
        /Absolute upper-left Y/ {print "y=" $4} /Width:/ {print "w=" $2} /Height:/ {print "h=" $2}')"
    read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}
# Centred on the 1024x768 screen, frame and all, to a pixel.
centred() {
    local x y w h
    read -r x y w h < <(frame_rect "$1")
    local dx=$((2 * x + w - 1024)) dy=$((2 * y + h - 768))
    [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] || { echo "frame at $x,$y ${w}x$h" >&2; return 1; }
}
# The second window's frame leaves the first one's title bar free.
title_bar_free() {
    local ax ay aw ah bx by bw bh l r t b
    read -r ax ay aw ah < <(frame_rect "$1")
    read -r bx by bw bh < <(frame_rect "$2")
    read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    [ $((ax + aw)) -le "$bx" ] || [ $((bx + bw)) -le "$ax" ] ||
        [ $((ay + t)) -le "$by" ] || [ $((by + bh)) -le "$ay" ]
}
# Wholly on the 1024x768 screen.
on_screen() {
    local x y w h
    read -r x y w h < <(frame_rect "$1")
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1024 ] && [ $((y + h)) -le 768 ]
}
# The two windows' frames share no pixel.
apart() {
    local ax ay aw ah bx by bw bh
    read -r ax ay aw ah < <(frame_rect "$1")
    read -r bx by bw bh < <(frame_rect "$2")
    [ $((ax + aw)) -le "$bx" ] || [ $((bx + bw)) -le "$ax" ] ||
        [ $((ay + ah)) -le "$by" ] || [ $((by + bh)) -le "$ay" ]
}

"$program" >/dev/null 2>"${TMPDIR:-/tmp}/kavro-desktop-lane.log" &
kavro=$!
eventually has_window KAVRO || { echo "FAILED: no main window"; xwininfo -root -tree | grep -i kavro; exit 1; }
main=$(window KAVRO)
check "the main window is centred, frame included" eventually centred "$main"
wm_class=$(xprop -id "$main" WM_CLASS | sed 's/.*", "\(.*\)"/\1/')
check "the desktop entry names the window class ($wm_class)" \
    grep -qx "StartupWMClass=$wm_class" "$desktop_entry"
check "the main window keeps its taskbar button" bash -c '! xprop -id "$1" _NET_WM_STATE | grep -q SKIP_TASKBAR' _ "$main"
check "the main window asks for no minimise, maximise or resize (Motif hints)" \
    bash -c 'xprop -id "$1" _MOTIF_WM_HINTS | grep -q "= 0x3, 0x24, 0x1a"' _ "$main"
check "the main window cannot be resized (size hints: minimum = maximum = 312 by 228)" \
    bash -c 'h=$(xprop -id "$1" WM_NORMAL_HINTS); grep -q "minimum size: 312 by 228" <<<"$h" &&
             grep -q "maximum size: 312 by 228" <<<"$h"' _ "$main"

# INFO from the keyboard: Tab twice from START, then Enter.
xdotool windowactivate --sync "$main"
xdotool key --clearmodifiers Tab Tab Return
eventually has_window "KAVRO RESULTS"
about=$(window "KAVRO RESULTS")
check "INFO opens the information dialog with Enter" test -n "$about"
check "the information dialog is centred, frame included" eventually centred "$about"
check "the information dialog has no taskbar or pager entry" \
    bash -c 'xprop -id "$1" _NET_WM_STATE | grep -q SKIP_TASKBAR && xprop -id "$1" _NET_WM_STATE | grep -q SKIP_PAGER' _ "$about"

# Minimised, then INFO again: the dialog comes back.
xdotool windowminimize --sync "$about"
xdotool windowactivate --sync "$main"
xdotool key --clearmodifiers Return
check "INFO brings a minimised dialog back" eventually viewable "$about"

# System Info starts the desktop's tool (hardinfo here); the dialog stays
# open and still answers: Esc closes it.
xdotool windowactivate --sync "$about"
xdotool key --clearmodifiers alt+s
tool_window() { xdotool search --onlyvisible --class hardinfo 2>/dev/null | head -n 1; }
has_tool_window() { [ -n "$(tool_window)" ]; }
check "System Info starts hardinfo, whose window appears" eventually has_tool_window
check "the dialog stays open while the tool runs" viewable "$about"
tool_pid=$(xdotool getwindowpid "$(tool_window)" 2>/dev/null || true)
xdotool windowactivate --sync "$about"
xdotool key --clearmodifiers Escape
gone() { ! has_window "KAVRO RESULTS"; }
check "the dialog still answers: Esc closes it" eventually gone
[ -n "$tool_pid" ] && kill "$tool_pid" 2>/dev/null

# The graph button: the statistics window covers nothing of the main one.
xdotool windowactivate --sync "$main"
xdotool mousemove --window "$main" 88 88 click 1
eventually has_window "KAVRO STATISTICS"
statistics=$(window "KAVRO STATISTICS")
check "the graph button opens the statistics window" test -n "$statistics"
check "the statistics window keeps its taskbar button" \
    bash -c '! xprop -id "$1" _NET_WM_STATE | grep -q SKIP_TASKBAR' _ "$statistics"
# At 1024x768 no side of the centred main window has room for it: it stays
# on the screen and leaves the title bar free. (Where there is room it
# covers nothing: the placement run below.)
check "the statistics window is on the screen" eventually on_screen "$statistics"
check "the statistics window leaves the main window's title bar free" \
    eventually title_bar_free "$main" "$statistics"

# EXIT ends the program, with every window.
xdotool windowactivate --sync "$main"
xdotool mousemove --window "$main" 124 88 click 1
ended() { ! kill -0 "$kavro" 2>/dev/null; }
check "EXIT ends the program" eventually ended
kavro=

# On a screen with room beside the main window, the statistics window
# covers nothing of it.
cleanup
start_virtual_display 1600x1000x24
openbox --sm-disable >/dev/null 2>&1 &
openbox=$!
eventually wm_ready || { echo "FAILED: openbox did not start"; exit 1; }
# This time no system information tool can be found.
env PATH=/nonexistent "$program" >/dev/null 2>>"${TMPDIR:-/tmp}/kavro-desktop-lane.log" &
kavro=$!
eventually has_window KAVRO || { echo "FAILED: no main window"; exit 1; }
main=$(window KAVRO)
xdotool windowactivate --sync "$main"
xdotool mousemove --window "$main" 88 88 click 1
eventually has_window "KAVRO STATISTICS"
statistics=$(window "KAVRO STATISTICS")
check "with room beside, the statistics window covers nothing of the main window" \
    eventually apart "$main" "$statistics"

# System Info with no tool: after its message, the focus is back on the
# dialog, not on the main window behind it.
xdotool windowactivate --sync "$main"
xdotool mousemove --window "$main" 52 88 click 1
eventually has_window "KAVRO RESULTS"
about=$(window "KAVRO RESULTS")
xdotool windowactivate --sync "$about"
xdotool key --clearmodifiers alt+s
message_window() { xdotool search --onlyvisible --name '^KAVRO$' 2>/dev/null | grep -vx "$main" | head -n 1; }
has_message() { [ -n "$(message_window)" ]; }
check "without a tool, System Info shows its message" eventually has_message
xdotool windowactivate --sync "$(message_window)"
xdotool key --clearmodifiers Return
dialog_active() { ! has_message && [ "$(xdotool getactivewindow)" = "$about" ]; }
check "after the message, the dialog has the focus again" eventually dialog_active

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]
