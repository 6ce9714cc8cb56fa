#!/usr/bin/env bash
# The real program on a real X11 desktop: a virtual display with a window
# manager (openbox; Xfce's xfwm4 with the tint2 panel and its taskbar; or
# KDE's KWin, which sets a window's frame only once it has mapped it),
# checked from outside through what the window manager and other X11
# clients see. Waits with time limits, never fixed sleeps, and ends every
# process it starts.
# Usage: desktop_lane.sh PROGRAM DESKTOP_ENTRY openbox|xfwm4|kwin
set -euo pipefail
program=$1
desktop_entry=$2
window_manager=$3
source "$(dirname "$0")/../../tools/lane_helpers.sh"
begin_lane
lane_work_folder "desktop-lane-$window_manager"
log=$work/kavro.log
: >"$log"

kavro=
stop_kavro() {
    if [ -n "$kavro" ]; then kill "$kavro" 2>/dev/null || true; fi
    kavro=
}
at_lane_exit stop_desktop
at_lane_exit stop_kavro
at_lane_exit 'if [ "$lane_failures" -ne 0 ]; then echo "the program'"'"'s standard error:"; cat "$log"; fi'

# A desktop of the lane's window manager on a virtual screen of SIZE, in
# place of the one before.
new_desktop() {
    stop_kavro
    stop_desktop
    start_desktop "$window_manager" "$1"
}

# The window painted and active: the next key or click reaches it.
ready() { painted "$1" && active_is "$1"; }
# Activates the window and waits until keys and clicks reach it.
activate() {
    xdotool windowactivate "$1" 2>/dev/null || true
    eventually ready "$1"
}
viewable() { xwininfo -id "$1" | grep -q 'Map State: IsViewable'; }
ended() { ! kill -0 "$kavro" 2>/dev/null; }

# The frame the window manager put around the window: "left right top
# bottom"; nothing until it has said (KWin says only once it has mapped
# the window).
frame_extents() { xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ','; }
# The window's frame as the user sees it: "x y width height"; nothing until
# the frame is known.
frame_rect() {
    local x y w h l r t b
    read -r l r t b < <(frame_extents "$1") || return 1
    eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print "x=" $4}
        /Absolute upper-left Y/ {print "y=" $4} /Width:/ {print "w=" $2} /Height:/ {print "h=" $2}')"
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}
screen_size() { xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}'; }
# What panels leave of the screen: "x y width height"; the whole screen
# where the window manager does not say (KWin).
work_area() {
    if xprop -root _NET_WORKAREA | grep -q '='; then
        xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g' | cut -d' ' -f1-4
    else
        echo "0 0 $(screen_size)"
    fi
}
# Centred on the work area, frame and all, to a pixel.
centred() {
    local x y w h ax ay aw ah
    read -r x y w h < <(frame_rect "$1") || return 1
    read -r ax ay aw ah < <(work_area)
    local dx=$((2 * (x - ax) + w - aw)) dy=$((2 * (y - ay) + h - ah))
    [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] || { echo "frame at $x,$y ${w}x$h" >&2; return 1; }
}
# The second window's frame leaves the first one's title bar free.
title_bar_free() {
    local ax ay aw ah bx by bw bh l r t b
    read -r ax ay aw ah < <(frame_rect "$1") || return 1
    read -r bx by bw bh < <(frame_rect "$2") || return 1
    read -r l r t b < <(frame_extents "$1") || return 1
    [ $((ax + aw)) -le "$bx" ] || [ $((bx + bw)) -le "$ax" ] ||
        [ $((ay + t)) -le "$by" ] || [ $((by + bh)) -le "$ay" ]
}
# Wholly on the screen.
on_screen() {
    local x y w h sw sh
    read -r x y w h < <(frame_rect "$1") || return 1
    read -r sw sh < <(screen_size)
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$sw" ] && [ $((y + h)) -le "$sh" ]
}
# The two windows' frames share no pixel.
apart() {
    local ax ay aw ah bx by bw bh
    read -r ax ay aw ah < <(frame_rect "$1") || return 1
    read -r bx by bw bh < <(frame_rect "$2") || return 1
    [ $((ax + aw)) -le "$bx" ] || [ $((bx + bw)) -le "$ax" ] ||
        [ $((ay + ah)) -le "$by" ] || [ $((by + bh)) -le "$ay" ]
}
# The first window lies above the second in the window manager's stacking.
above() {
    local stacking
    stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
    local first second position=0 id
    first=$(printf '0x%x' "$1")
    second=$(printf '0x%x' "$2")
    for id in $stacking; do
        position=$((position + 1))
        [ "$((id))" -eq "$((first))" ] && first=$position
        [ "$((id))" -eq "$((second))" ] && second=$position
    done
    [ "$first" -gt "$second" ]
}
# The window manager offers no maximising or resizing. (openbox offers
# minimising whatever a window asks.)
fixed_decorations() {
    ! xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | grep -qE 'MAXIMIZE|RESIZE'
}

# No display: one line on stderr naming both variables, exit status 1.
set +e
message=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1 >/dev/null)
status=$?
set -e
check "without a display: exit status 1 (was $status)" test "$status" -eq 1
check "without a display: one line naming DISPLAY and WAYLAND_DISPLAY" \
    bash -c '[ "$(wc -l <<<"$1")" -eq 1 ] && grep -q DISPLAY <<<"$1" && grep -q WAYLAND_DISPLAY <<<"$1"' _ "$message"

start_desktop "$window_manager" 1024x768x24
# A session that names a Wayland display no compositor answers on: KAVRO
# opens its windows on X11, and what it starts gets the environment as it
# was.
WAYLAND_DISPLAY=wayland-kavro-lane "$program" >/dev/null 2>>"$log" &
kavro=$!
require "with a silent Wayland display named too, the main window opens on X11" has_window KAVRO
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
check "$window_manager offers the main window no maximise or resize" \
    eventually fixed_decorations "$main"

# INFO from the keyboard: Tab twice from START, then Enter.
activate "$main"
xdotool key --clearmodifiers Tab Tab Return
require "INFO opens the information dialog with Enter" has_window "KAVRO RESULTS"
about=$(window "KAVRO RESULTS")
check "the information dialog is centred, frame included" eventually centred "$about"
check "the information dialog has no taskbar or pager entry" \
    bash -c 'xprop -id "$1" _NET_WM_STATE | grep -q SKIP_TASKBAR && xprop -id "$1" _NET_WM_STATE | grep -q SKIP_PAGER' _ "$about"
check "the information dialog is no tool window" \
    bash -c '! xprop -id "$1" _NET_WM_WINDOW_TYPE | grep -q UTILITY' _ "$about"
check "$window_manager offers the dialog no maximise or resize" \
    eventually fixed_decorations "$about"
# The dialog is larger than the main window and centred over it: the main
# window must be able to come to the front, as any other window can.
activate "$main"
check "the main window, activated, comes in front of the dialog" eventually above "$main" "$about"

# Minimised, then INFO again: the dialog comes back.
xdotool windowminimize --sync "$about"
activate "$main"
xdotool key --clearmodifiers Return
check "INFO brings a minimised dialog back" eventually viewable "$about"

# System Info starts the desktop's tool (hardinfo here); the dialog stays
# open and still answers: Esc closes it.
activate "$about"
xdotool key --clearmodifiers alt+s
tool_window() { xdotool search --onlyvisible --class hardinfo 2>/dev/null | head -n 1; }
has_tool_window() { [ -n "$(tool_window)" ]; }
check "System Info starts hardinfo, whose window appears" eventually has_tool_window
check "the dialog stays open while the tool runs" viewable "$about"
tool_pid=$(xdotool getwindowpid "$(tool_window)" 2>/dev/null || true)
check "the tool gets the environment KAVRO was started with (no platform choice of KAVRO's)" \
    bash -c '[ -n "$1" ] && ! tr "\0" "\n" </proc/"$1"/environ | grep -q ^QT_QPA_PLATFORM=' _ "$tool_pid"
activate "$about"
xdotool key --clearmodifiers Escape
gone() { ! has_window "KAVRO RESULTS"; }
check "the dialog still answers: Esc closes it" eventually gone
[ -n "$tool_pid" ] && kill "$tool_pid" 2>/dev/null

# The graph button: the statistics window covers nothing of the main one.
activate "$main"
xdotool mousemove --window "$main" 88 88 click 1
require "the graph button opens the statistics window" has_window "KAVRO STATISTICS"
statistics=$(window "KAVRO STATISTICS")
check "the statistics window keeps its taskbar button" \
    bash -c '! xprop -id "$1" _NET_WM_STATE | grep -q SKIP_TASKBAR' _ "$statistics"
# At 1024x768 no side of the centred main window has room for it: it stays
# on the screen and leaves the title bar free. (Where there is room it
# covers nothing: the placement run below.)
check "the statistics window is on the screen" eventually on_screen "$statistics"
check "the statistics window leaves the main window's title bar free" \
    eventually title_bar_free "$main" "$statistics"

# EXIT ends the program, with every window.
activate "$main"
xdotool mousemove --window "$main" 124 88 click 1
check "EXIT ends the program" eventually ended
kavro=

# On a screen with room beside the main window, the statistics window
# covers nothing of it. Started as an X11 session manager restores a
# program, and with no system information tool to be found.
new_desktop 1600x1000x24
env PATH=/nonexistent "$program" -session kavro-lane-session >/dev/null 2>>"$log" &
kavro=$!
require "started by a session manager (-session ID), the windows open" has_window KAVRO
main=$(window KAVRO)
activate "$main"
xdotool mousemove --window "$main" 88 88 click 1
require "with room beside, the graph button opens the statistics window" has_window "KAVRO STATISTICS"
statistics=$(window "KAVRO STATISTICS")
check "with room beside, the statistics window covers nothing of the main window" \
    eventually apart "$main" "$statistics"

# System Info with no tool: after its message, the focus is back on the
# dialog, not on the main window behind it; every time.
activate "$main"
xdotool mousemove --window "$main" 52 88 click 1
require "INFO opens the information dialog with a click" has_window "KAVRO RESULTS"
about=$(window "KAVRO RESULTS")
message_window() { xdotool search --onlyvisible --name '^KAVRO$' 2>/dev/null | grep -vx "$main" | head -n 1; }
has_message() { [ -n "$(message_window)" ]; }
dialog_active() { ! has_message && active_is "$about"; }
for attempt in 1 2 3; do
    activate "$about"
    xdotool key --clearmodifiers alt+s
    check "without a tool, System Info shows its message ($attempt)" eventually has_message
    activate "$(message_window)"
    xdotool key --clearmodifiers Return
    check "after the message, the dialog has the focus again ($attempt)" eventually dialog_active
done
xdotool key --clearmodifiers Escape
check "Esc still closes the dialog" eventually gone

# At twice the scale on the same screen no side has room: the statistics
# window leaves the title bar and the score in sight.
new_desktop 1600x1000x24
QT_SCALE_FACTOR=2 "$program" >/dev/null 2>>"$log" &
kavro=$!
require "at scale 2, the main window opens" has_window KAVRO
main=$(window KAVRO)
activate "$main"
xdotool mousemove --window "$main" 176 176 click 1
require "at scale 2, the graph button opens the statistics window" has_window "KAVRO STATISTICS"
statistics=$(window "KAVRO STATISTICS")
# The middle of the score label, where the number stands: at (100, 256) in
# the main window, 137 by 34 pixels at scale 2.
score_in_sight() {
    local mx my bx by bw bh
    eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print "mx=" $4} /Absolute upper-left Y/ {print "my=" $4}')"
    read -r bx by bw bh < <(frame_rect "$2") || return 1
    local sx=$((mx + 100)) sy=$((my + 256))
    [ $((sx + 137)) -le "$bx" ] || [ $((bx + bw)) -le "$sx" ] ||
        [ $((sy + 34)) -le "$by" ] || [ $((by + bh)) -le "$sy" ]
}
check "at scale 2, the statistics window leaves the main window's title bar free" \
    eventually title_bar_free "$main" "$statistics"
check "at scale 2, the statistics window leaves the score in sight" \
    eventually score_in_sight "$main" "$statistics"

lane_summary
