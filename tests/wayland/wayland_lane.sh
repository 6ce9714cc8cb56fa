#!/usr/bin/env bash
# The real program on a Wayland desktop: weston or sway, headless, at an
# output scale of 2 or the one given (sway takes fractional ones), with
# XWayland, each with a runtime folder and socket of its own.
# Checked from outside: the protocol log (WAYLAND_DEBUG), the compositor's
# screenshots and the accessibility bus, which drives the buttons (no
# compositor lets one client press another's). Each action waits for the
# state it needs, within the lanes' patience, never for a fixed time, and
# the lane ends every process it starts.
# Usage: wayland_lane.sh PROGRAM SOURCE_DIR weston|sway [SCALE]
set -euo pipefail
program=$1
source_dir=$2
compositor=$3
scale=${4:-2}
here=$(cd "$(dirname "$0")" && pwd)
case "$compositor" in
    weston | sway) ;;
    *)
        echo "usage: $0 PROGRAM SOURCE_DIR weston|sway [SCALE]" >&2
        exit 2
        ;;
esac

source "$source_dir/tools/lane_helpers.sh"
source "$here/compositor.sh"
# A session bus of its own, for the accessibility bus.
on_own_session_bus "$0" "$@"
begin_lane

# sway refuses to run as root: where the lane is root, the compositor and
# its XWayland run as nobody, who lets root's clients in.
wayland_lane_folders wayland-lane

# Every process the lane starts, ended last first.
at_lane_exit stop_lane_started
# What the compositor said, where the lane failed or ended early: it tells
# why the compositor, its XWayland or a window did not come.
at_lane_exit 'if [ "$lane_failures" -ne 0 ]; then echo "--- the compositor'"'"'s log, its end:"; tail -n 30 "$work/compositor.log" 2>/dev/null || true; fi'

# --- the compositor -----------------------------------------------------
socket=kavro-lane
case "$compositor" in
    weston)
        # A plain background and no panel: what the screenshots hold is
        # the program's.
        cat >"$work/weston.ini" <<'INI'
[core]
idle-time=0
[shell]
background-color=0xff204060
panel-position=none
INI
        # weston's XWayland takes the first display number without a lock
        # file in /tmp, even where another X server already answers on its
        # abstract socket, which every root on the machine shares: its
        # clients would reach that other server. Those numbers are marked
        # taken while the lane runs.
        for taken in $(grep -o '@/tmp/.X11-unix/X[0-9]*' /proc/net/unix | sed 's/.*X//' | sort -un); do
            [ -e "/tmp/.X$taken-lock" ] && continue
            printf '%10d\n' $$ >"/tmp/.X$taken-lock"
            at_lane_exit "rm -f /tmp/.X$taken-lock"
        done
        # --debug lets weston-screenshooter take screenshots.
        "${as_compositor[@]}" env XDG_RUNTIME_DIR="$compositor_run" weston \
            --config="$work/weston.ini" --backend=headless-backend.so --use-pixman \
            --width=1024 --height=768 --scale="$scale" --socket=$socket --xwayland --debug \
            >"$work/compositor.log" 2>&1 &
        lane_started $!
        xwayland_listening() { grep -q "xserver listening on display" "$work/compositor.log"; }
        require "weston starts, and its XWayland listens" xwayland_listening
        x_display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/compositor.log" | head -n 1)
        screenshot() {
            (cd "$work" && rm -f wayland-screenshot-*.png &&
                timeout 20 weston-screenshooter >/dev/null 2>&1 &&
                mv wayland-screenshot-*.png "$1")
        }
        ;;
    sway)
        cat >"$work/sway.config" <<CONFIG
output HEADLESS-1 resolution 1024x768 scale $scale bg "#204060" solid_color
xwayland enable
CONFIG
        start_headless_sway "$compositor_run" "$work/sway.config" "$work/compositor.log"
        lane_started "$SWAY_PID"
        require "sway starts, and names its Wayland socket and XWayland display" \
            test -s "$compositor_run/session"
        sway_session "$compositor_run"
        socket=${WAYLAND_DISPLAY##*/} x_display=$SWAY_X_DISPLAY
        screenshot() { timeout 20 grim "$1"; }
        ;;
esac
export WAYLAND_DISPLAY=$compositor_run/$socket
echo "$compositor: Wayland socket $socket, XWayland on $x_display, output scale $scale"
# XWayland belongs to the compositor's user: root's clients are let in.
x11_answers() { DISPLAY=$x_display xprop -root >/dev/null 2>&1; }
if [ "$(id -u)" -eq 0 ]; then
    require "XWayland starts, and lets root's clients in" \
        "${as_compositor[@]}" env DISPLAY="$x_display" xhost +si:localuser:root
fi
require "XWayland answers" x11_answers

# --- the accessibility bus, which presses the buttons ----------------------
start_accessibility_bus "$work/bus.log"
# press.py waits with the lanes' patience, and says what it waited for when
# it gives up; the time limit is for a bus that no longer answers at all.
drive() {
    timeout $((${LANE_PATIENCE:-60} + 30)) /usr/bin/python3 "$here/press.py" "$@" ||
        { echo "  press.py $* did not succeed" >&2; return 1; }
}
# The buttons of the title bar the program draws in the window TITLE, as
# "Close"; nothing where it draws none.
title_bar_offers() {
    local buttons
    buttons=$(drive bar "$1") && [ "$buttons" = "$2" ]
}

kavro=
# Starts the program as a user would, whatever platform the caller chose.
start_kavro() {  # start_kavro NAME [ENV ARGUMENTS...]: logs in $work/NAME.*
    local name=$1
    shift
    env -u QT_QPA_PLATFORM "$@" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 WAYLAND_DEBUG=1 "$program" \
        >"$work/$name.out" 2>"$work/$name.err" &
    kavro=$!
    lane_started "$kavro"
}
stop_kavro() {
    kill "$kavro" 2>/dev/null || true
    wait "$kavro" 2>/dev/null || true
}
# A window of the program's, titled TITLE, made on the Wayland platform
# (libwayland's log names an object "xdg_toplevel@15", or from 1.23 on
# "xdg_toplevel#15").
wayland_window() { grep -q "xdg_toplevel[@#][0-9]*\.set_title(\"$2\")" "$work/$1.err"; }
# What the program wrote on standard error, without the protocol log, and
# without what Qt 6.8 itself sometimes writes at a fractional scale (a bare
# Qt window does as well).
own_errors() {
    grep -v '^\[' "$work/$1.err" | grep -v '^ *$' |
        grep -v '^The cached device pixel ratio value was stale on window update' || true
}
running() { kill -0 "$kavro" 2>/dev/null; }
# The share of the screenshot that is not the plain background, 0 to 1.
shown_share() {
    convert "$1" -alpha off -fill black -fuzz 1% -opaque '#204060' -fill white +opaque black \
        -colorspace gray -format '%[fx:mean]' info:
}
# The screenshot's detail beyond what scale 1 can hold, over what is not
# background: the mean difference, 0 to 255, between it and itself reduced
# by the output's scale and enlarged again, the lesser of two ways of doing
# so (pixel blocks, as sway enlarges; filtered, as weston does). A window
# drawn at scale 1 and enlarged by the compositor has little of it.
fine_detail() {
    local shot=$1 share blocks filtered reduced size
    share=$(shown_share "$shot")
    reduced=$(awk -v s="$scale" 'BEGIN { printf "%.4f%%", 100 / s }')
    size=$(identify -format '%wx%h!' "$shot")
    residual() {
        convert "$shot" -alpha off -colorspace gray \( +clone "$@" \) -compose difference \
            -composite \( "$shot" -alpha off -fill black -fuzz 1% -opaque '#204060' -fill white \
            +opaque black -colorspace gray \) -compose multiply -composite -format '%[fx:mean]' info:
    }
    blocks=$(residual -scale "$reduced" -scale "$size")
    filtered=$(residual -resize "$reduced" -resize "$size")
    awk -v b="$blocks" -v f="$filtered" -v s="$share" \
        'BEGIN { printf "%.2f", 255 * (b < f ? b : f) / s }'
}
# A screenshot in SHOT that shows a window, the same as the one that showed
# a window before it: what is shown has stopped changing.
shown_and_still() {
    local shot=$1
    screenshot "$shot" 2>/dev/null &&
        awk -v s="$(shown_share "$shot")" 'BEGIN { exit !(s > 0.02) }' || return 1
    [ -e "$shot.before" ] && cmp -s "$shot" "$shot.before" && return 0
    cp "$shot" "$shot.before"
    return 1
}
screenshot_shown() {
    rm -f "$1.before"
    eventually shown_and_still "$1"
}
# A window titled TITLE on XWayland, asked with x11-utils alone, as the
# other release's root has them.
x11_window() { DISPLAY=$x_display xwininfo -root -tree 2>/dev/null | grep -qF "\"$1\": ("; }

# --- the platform chosen ---------------------------------------------------
# Both displays answer: native Wayland, sharp at every scale.
start_kavro native DISPLAY="$x_display"
check "with Wayland and XWayland, the main window is made on Wayland" eventually wayland_window native KAVRO
check "the app_id names the desktop entry" grep -q 'set_app_id("org.example.kavro")' "$work/native.err"
check "a screenshot shows the main window" screenshot_shown "$work/native.png"
# Title bars: sway draws them for its clients; weston draws none, so the
# program draws its own, with only the close box these windows have (Qt's
# own title bar would offer minimise and maximise too, and frame the
# window: the geometry would be wider than the 312 pixels of its client area).
case "$compositor" in
    weston) program_bar=Close ;;
    sway) program_bar= ;;
esac
check "the title bar the program draws offers: '$program_bar'" title_bar_offers KAVRO "$program_bar"
check "Qt draws no title bar or frame of its own: the window is 312 pixels wide" \
    grep -q 'xdg_surface[@#][0-9]*\.set_window_geometry(0, 0, 312, ' "$work/native.err"
stop_kavro

# The same through XWayland, as the user may still choose it.
start_kavro xwayland DISPLAY="$x_display" QT_QPA_PLATFORM=xcb
check "with QT_QPA_PLATFORM=xcb, the main window is made on XWayland" eventually x11_window KAVRO
check "a screenshot shows the XWayland main window" screenshot_shown "$work/xwayland.png"
# Asked once the window is shown: a Wayland window would have come with it.
check "with QT_QPA_PLATFORM=xcb, the user's choice holds: no Wayland window" \
    bash -c '! grep -q xdg_toplevel "$1"' _ "$work/xwayland.err"
stop_kavro
# The main window is drawn with at least the output's pixels, never
# enlarged by the compositor. Where the compositor and Qt agree on a
# fractional scale (the fractional-scale protocol) it is drawn in exactly the
# output's pixels, shown as they are: 312 pixels wide is 468 at 1.5;
# otherwise at the next whole scale, which the compositor reduces.
if grep -q 'wp_fractional_scale_manager_v1[@#][0-9]*\.get_fractional_scale' "$work/native.err"; then
    buffer_width=$(awk -v s="$scale" 'BEGIN { printf "%d", 312 * s + 0.5 }')
    drawn_at="exactly the output's scale (fractional-scale protocol)"
else
    buffer_scale=$(sed -n 's/.*\.set_buffer_scale(\([0-9]*\)).*/\1/p' "$work/native.err" | tail -n 1)
    buffer_scale=${buffer_scale:-1}
    awk -v b="$buffer_scale" -v s="$scale" 'BEGIN { exit !(b >= s) }' || buffer_scale=0
    buffer_width=$((312 * buffer_scale))
    drawn_at="the whole scale $buffer_scale"
fi
check "the native main window is drawn at $drawn_at: $buffer_width pixels wide" \
    grep -q "create_buffer([^,]*, [0-9]*, $buffer_width, " "$work/native.err"
# At a whole scale, the screenshots show it: the native window holds detail
# that the one drawn through XWayland at scale 1 and enlarged lacks. (At a
# fractional scale every enlargement is filtered, and the measure no longer
# tells them apart.)
native_detail=$(fine_detail "$work/native.png")
xwayland_detail=$(fine_detail "$work/xwayland.png")
echo "fine detail at scale $scale: native Wayland $native_detail, XWayland $xwayland_detail"
if [[ "$scale" =~ ^[0-9]+$ ]]; then
    check "at scale $scale the native window is sharp, and far sharper than through XWayland" \
        awk -v n="$native_detail" -v x="$xwayland_detail" 'BEGIN { exit !(n > 1.5 * x) }'
fi

# A DISPLAY with no server behind it is never asked: no warning from Qt.
silent=:$((90 + RANDOM % 9))
start_kavro silent DISPLAY="$silent"
check "with a silent DISPLAY ($silent), the main window is made on Wayland" eventually wayland_window silent KAVRO
check "with a silent DISPLAY, nothing is written on standard error" \
    bash -c '[ -z "$1" ]' _ "$(own_errors silent)"
stop_kavro

# --- System Info on Wayland alone, with an X11-only tool on PATH ----------
tools=$work/tools
mkdir -p "$tools"
printf '#!/bin/sh\necho started >"%s"\n' "$work/hardinfo-started" >"$tools/hardinfo"
chmod +x "$tools/hardinfo"
# The stand-in alone on PATH: the system may have a tool of its own (Debian
# 13's hardinfo is hardinfo2, which draws on Wayland).
start_kavro sysinfo -u DISPLAY PATH="$tools" XDG_CURRENT_DESKTOP=sway
drive press KAVRO INFO
check "INFO opens the information dialog" eventually wayland_window sysinfo "KAVRO RESULTS"
drive press "KAVRO RESULTS" "System Info..."
check "System Info, with only hardinfo (X11) installed, shows the message" \
    drive shows KAVRO label "System Information Is Unavailable At This Time"
screenshot "$work/dialog.png" || true
check "hardinfo is not started without an X display" test ! -e "$work/hardinfo-started"
check "the reason is on standard error" \
    grep -qx "kavro: System Info: none of hardinfo2 is installed, and hardinfo needs an X display (DISPLAY is not set)" \
    <(own_errors sysinfo)
if [ "$compositor" = sway ]; then
    # The dialog closed by the compositor while its message is up: the
    # message blocks it and is answered first; then the close works.
    close_dialog() {
        "${as_compositor[@]}" env SWAYSOCK="$SWAYSOCK" swaymsg '[title="^KAVRO RESULTS$"] kill' >/dev/null
    }
    close_received() { grep -q 'xdg_toplevel[@#][0-9]*\.close()' "$work/sysinfo.err"; }
    close_dialog
    check "the compositor's close reaches the program" eventually close_received
    drive press KAVRO OK
    # The press is carried out after the call returns: the message must be
    # gone before the compositor's next close, which it would refuse again.
    check "OK closes the message" drive hides KAVRO label "System Information Is Unavailable At This Time"
    check "closed by the compositor under its message, the dialog waits for the message" \
        drive shows "KAVRO RESULTS" "push button" OK
    close_dialog
    check "closed again once the message is answered, the dialog goes" drive gone "KAVRO RESULTS"
    check "and the program runs on" running
    check "its main window is still there" drive shows KAVRO "push button" START
else
    check "the dialog's title bar offers its close box only" title_bar_offers "KAVRO RESULTS" Close
    drive press KAVRO OK
    # The press is carried out after the call returns: the message must be
    # gone before the close box is pressed, or the dialog refuses to close.
    check "OK closes the message" drive hides KAVRO label "System Information Is Unavailable At This Time"
    drive press "KAVRO RESULTS" Close
    check "OK closes the message, and the title bar's close box the dialog" drive gone "KAVRO RESULTS"
fi

# --- a run -----------------------------------------------------------------
drive press KAVRO START
check "START measures and thanks the user" drive shows KAVRO "push button" "Thank you"
score=$(drive number KAVRO || true)
check "the score is shown ($score)" bash -c '[[ "$1" =~ ^[0-9]+$ ]]' _ "$score"
drive press KAVRO "Graphical scores"
check "the chart button opens the statistics window" eventually wayland_window sysinfo "KAVRO STATISTICS"
check "the statistics window's title bar offers: '$program_bar'" \
    title_bar_offers "KAVRO STATISTICS" "$program_bar"
screenshot "$work/run.png" || true
check "nothing crashed" running
stop_kavro

if [ -n "${KAVRO_LANE_SHOTS:-}" ]; then
    mkdir -p "$KAVRO_LANE_SHOTS"
    cp "$work"/*.png "$KAVRO_LANE_SHOTS/" 2>/dev/null || true
fi
lane_summary
