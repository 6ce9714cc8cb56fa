#!/usr/bin/env bash
# Start-up to the first mapped window, and peak memory once it is up: KAVRO's
# main window against a bare Qt window, on a virtual display under each
# window manager, rounds alternating so that a busy moment weighs on both
# alike. Prints the medians and their ratios.
# Usage: timings/startup_time.sh [BUILD_DIR] [ROUNDS]   (default build/release, 7)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
rounds=${2:-7}
source tools/virtual_display.sh

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }

printf '%-8s %11s %11s %6s   %11s %11s %6s\n' manager "bare (ms)" "KAVRO (ms)" ratio \
    "bare (kB)" "KAVRO (kB)" ratio
for manager in openbox xfwm4; do
    start_virtual_display 1024x768x24
    case $manager in
        openbox) openbox --sm-disable >/dev/null 2>&1 & ;;
        xfwm4) dbus-run-session -- xfwm4 --compositor=off --sm-client-disable >/dev/null 2>&1 & ;;
    esac
    wm=$!
    await_window_manager
    bare=() kavro=()
    for _ in $(seq "$rounds"); do
        bare+=("$("$build/timings/first_map" "$build/timings/bare_qt_window" 2>/dev/null)")
        kavro+=("$("$build/timings/first_map" "$build/qt/kavro" 2>/dev/null)")
    done
    bare_ms=$(printf '%s\n' "${bare[@]}" | cut -d' ' -f1 | median)
    kavro_ms=$(printf '%s\n' "${kavro[@]}" | cut -d' ' -f1 | median)
    bare_kb=$(printf '%s\n' "${bare[@]}" | cut -d' ' -f2 | median)
    kavro_kb=$(printf '%s\n' "${kavro[@]}" | cut -d' ' -f2 | median)
    printf '%-8s %11s %11s %6s   %11s %11s %6s\n' "$manager" "$bare_ms" "$kavro_ms" \
        "$(ratio "$kavro_ms" "$bare_ms")" "$bare_kb" "$kavro_kb" "$(ratio "$kavro_kb" "$bare_kb")"
    kill "$wm" 2>/dev/null
    stop_virtual_display
done
