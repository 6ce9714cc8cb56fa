#!/usr/bin/env bash
# Start-up to the first mapped window, and peak memory once it is up: KAVRO's
# main window against a bare Qt window and against the same window's content
# alone (timings/content_only_window: the same controls, texts, fonts and
# pictures, made by the same code, with no program behind them), on a virtual
# display under each window manager, rounds alternating so that a busy moment
# weighs on all alike. Prints the medians and KAVRO's ratio to each. A start
# counts only when its window answers the window manager's ping and, but for
# the bare window's, shows its content (timings/first_map); the starts that
# did not count are said.
# Usage: timings/startup_time.sh [BUILD_DIR] [ROUNDS]   (default build/release, 7)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
rounds=${2:-7}
source tools/lane_helpers.sh

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
programs=(bare:"$build/timings/bare_qt_window" content:"--content $build/timings/content_only_window"
    kavro:"--content $build/qt/kavro")
at_lane_exit stop_desktop
# A session's own runtime folder, as a desktop login gives one.
export XDG_RUNTIME_DIR=$(mktemp -d)
at_lane_exit 'rm -rf "$XDG_RUNTIME_DIR"'

printf '%-8s %-12s %8s %8s %8s %11s %14s\n' manager figure bare content KAVRO \
    "KAVRO/bare" "KAVRO/content"
for manager in openbox xfwm4; do
    start_desktop "$manager" 1024x768x24
    results=()
    declare -A uncounted=([bare]=0 [content]=0 [kavro]=0)
    for _ in $(seq "$rounds"); do
        for program in "${programs[@]}"; do
            name=${program%%:*}
            # shellcheck disable=SC2086 # the option and the program, split
            if measured=$("$build/timings/first_map" ${program#*:} 2>/dev/null); then
                results+=("$name $measured")
            else
                uncounted[$name]=$((uncounted[$name] + 1))
            fi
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
    for name in bare content kavro; do
        [ "${uncounted[$name]}" -eq 0 ] ||
            echo "$manager: ${uncounted[$name]} of $rounds starts of $name did not count (no answer, or not painted)"
    done
    stop_desktop
done
