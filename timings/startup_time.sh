#!/usr/bin/env bash
# Start-up to the first mapped window, and peak memory once it is up: KAVRO's
# main window against a bare Qt window and against the same window's content
# alone (timings/content_only_window: the same controls, texts, fonts and
# pictures, made by the same code, with no program behind them), on a virtual
# display under each window manager, rounds alternating so that a busy moment
# weighs on all alike. Prints the medians and KAVRO's ratio to each.
# Usage: timings/startup_time.sh [BUILD_DIR] [ROUNDS]   (default build/release, 7)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
rounds=${2:-7}
source tools/virtual_display.sh

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
programs=(bare:"$build/timings/bare_qt_window" content:"$build/timings/content_only_window"
    kavro:"$build/qt/kavro")

printf '%-8s %-12s %8s %8s %8s %11s %14s\n' manager figure bare content KAVRO \
    "KAVRO/bare" "KAVRO/content"
for manager in openbox xfwm4; do
    start_virtual_display 1024x768x24
    case $manager in
        openbox) openbox --sm-disable >/dev/null 2>&1 & ;;
        xfwm4) dbus-run-session -- xfwm4 --compositor=off --sm-client-disable >/dev/null 2>&1 & ;;
    esac
    wm=$!
    await_window_manager
    results=()
    for _ in $(seq "$rounds"); do
        for program in "${programs[@]}"; do
            results+=("${program%%:*} $("$build/timings/first_map" "${program#*:}" 2>/dev/null)")
        done
    done
    # field 2: milliseconds to the first map; field 3: peak memory in kB
    for field in 2 3; do
        declare -A figure=()
        for name in bare content kavro; do
            figure[$name]=$(printf '%s\n' "${results[@]}" | awk -v n="$name" -v f="$field" \
                '$1 == n {print $f}' | median)
        done
        printf '%-8s %-12s %8s %8s %8s %11s %14s\n' "$manager" \
            "$([ "$field" = 2 ] && echo "start (ms)" || echo "memory (kB)")" \
            "${figure[bare]}" "${figure[content]}" "${figure[kavro]}" \
            "$(ratio "${figure[kavro]}" "${figure[bare]}")" \
            "$(ratio "${figure[kavro]}" "${figure[content]}")"
    done
    kill "$wm" 2>/dev/null
    stop_virtual_display
done
