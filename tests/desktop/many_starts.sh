#!/usr/bin/env bash
# The real program started many times on a virtual display managed by
# openbox, on one core, on two and on all of them, on an idle machine and
# under CPU load on the same cores: every start must give a main window that
# is painted, whose INFO opens the information dialog, and that writes
# nothing on standard error. A start that fails is counted by what failed.
# Usage: many_starts.sh PROGRAM [STARTS]   (STARTS a configuration: 50)
set -euo pipefail
program=$1
starts=${2:-50}
source "$(dirname "$0")/../../tools/lane_helpers.sh"
begin_lane

lane_work_folder many-starts
start_desktop openbox 1024x768x24
at_lane_exit stop_desktop

all_cores=$(seq -s, 0 $(($(nproc) - 1)))
at_lane_exit end_kavro

dialog_open() { has_window "KAVRO RESULTS"; }

# One start: prints what failed, nothing when all went well.
try_start() {
    local cores=$1 main
    : >"$work/stderr"
    taskset -c "$cores" "$program" >/dev/null 2>"$work/stderr" &
    kavro=$!
    if ! eventually has_window KAVRO; then
        echo "no main window"
    else
        main=$(window KAVRO)
        if ! eventually painted "$main"; then
            echo "main window not painted"
        else
            xdotool mousemove --window "$main" 52 88 click 1
            eventually dialog_open || echo "INFO opened no dialog"
        fi
    fi
    end_kavro
    [ -s "$work/stderr" ] && echo "standard error: $(head -c 300 "$work/stderr")"
    return 0
}

for configuration in "1 core:0" "2 cores:0,1" "all cores:$all_cores"; do
    name=${configuration%%:*}
    cores=${configuration#*:}
    [ "$name" = "2 cores" ] && [ "$(nproc)" -lt 2 ] && continue
    for loaded in idle "under load"; do
        [ "$loaded" = idle ] || start_load "$cores"
        bad=0
        : >"$work/failures"
        for ((start = 1; start <= starts; start++)); do
            what=$(LANE_PATIENCE=30 try_start "$cores" 2>/dev/null)
            if [ -n "$what" ]; then
                bad=$((bad + 1))
                echo "start $start: $what" >>"$work/failures"
            fi
        done
        stop_load
        check "$starts starts on $name, $loaded: every window painted, INFO answered, nothing on standard error ($bad failed)" \
            test "$bad" -eq 0
        [ "$bad" -eq 0 ] || head -n 10 "$work/failures"
    done
done
lane_summary
