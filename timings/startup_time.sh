#!/usr/bin/env bash
# Start-up to the first mapped window: KAVRO's main window against a bare Qt
# window, on a virtual display under each window manager, in one run.
# Usage: timings/startup_time.sh [BUILD_DIR] [ROUNDS]   (default build/release, 7)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
rounds=${2:-7}
source tools/virtual_display.sh

# Milliseconds from starting PROGRAM to a visible window named TITLE.
time_to_window() {
    local title=$1 program=$2 start end pid
    start=$(date +%s%N)
    "$program" >/dev/null 2>&1 &
    pid=$!
    until xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; do :; done
    end=$(date +%s%N)
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    echo $(((end - start) / 1000000))
}

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

printf '%-8s %12s %12s\n' "manager" "bare (ms)" "KAVRO (ms)"
for manager in openbox xfwm4; do
    start_virtual_display 1024x768x24
    case $manager in
        openbox) openbox --sm-disable >/dev/null 2>&1 & ;;
        xfwm4) dbus-run-session -- xfwm4 --compositor=off --sm-client-disable >/dev/null 2>&1 & ;;
    esac
    wm=$!
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do sleep 0.05; done
    bare=() kavro=()
    # Alternating, so that a busy moment weighs on both alike.
    for _ in $(seq "$rounds"); do
        bare+=("$(time_to_window "bare window" "$build/timings/bare_qt_window")")
        kavro+=("$(time_to_window KAVRO "$build/qt/kavro")")
    done
    printf '%-8s %12s %12s\n' "$manager" "$(printf '%s\n' "${bare[@]}" | median)" \
        "$(printf '%s\n' "${kavro[@]}" | median)"
    kill "$wm" 2>/dev/null
    stop_virtual_display
done
