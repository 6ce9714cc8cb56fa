#!/usr/bin/env bash
# The display taken from under the program: its X server killed while the
# program is idle, while a measurement holds its thread, during a screen
# reader's grace, and with the System Info message up. Each time the program
# must end within a second, with a line on standard error and a non-zero
# status, and leave nothing of its own running.
# Usage: display_loss_lane.sh PROGRAM SOURCE_DIR [ROUNDS]   (ROUNDS a case: 10)
set -euo pipefail
program=$1
source_dir=$2
rounds=${3:-10}

# A session bus of its own, for the accessibility bus of the grace.
if [ -z "${KAVRO_LANE_SESSION:-}" ]; then
    exec dbus-run-session -- env KAVRO_LANE_SESSION=1 bash "$0" "$@"
fi
source "$source_dir/tools/lane_helpers.sh"
begin_lane

work=$(mktemp -d "${TMPDIR:-/tmp}/kavro-display-loss.XXXXXX")
at_lane_exit 'rm -rf "$work"'
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
bus=$!
at_lane_exit 'kill $bus 2>/dev/null || true'
bus_ready() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus | grep -q 'boolean true'
}
require "the accessibility bus starts" bus_ready
drive() { timeout 90 /usr/bin/python3 "$source_dir/tests/wayland/press.py" "$@"; }

kavro=
end_kavro() {
    [ -n "$kavro" ] || return 0
    kill -- "-$kavro" 2>/dev/null || true
    wait "$kavro" 2>/dev/null || true
    kavro=
}
at_lane_exit end_kavro
at_lane_exit stop_desktop

# The state of the program's main thread: R while it runs (or waits for a
# core), S while its event loop sleeps.
main_thread_state() { awk '{print $3}' "/proc/$kavro/task/$kavro/stat" 2>/dev/null; }
# A measurement holds the thread: it stays runnable, sample after sample.
measuring() {
    for _ in 1 2 3 4 5; do
        [ "$(main_thread_state)" = R ] || return 1
        sleep 0.02
    done
}
message_up() { xdotool search --onlyvisible --name '^KAVRO$' 2>/dev/null | grep -vqx "$main"; }

# One loss: starts the program on a new desktop, brings it to STATE, kills
# the X server, and prints what went wrong, nothing when all went well.
lose_display() {
    local state=$1 started ended status
    start_desktop openbox 1024x768x24 || { echo "the desktop did not start"; return 0; }
    local environment=(env PATH=/nonexistent)
    [ "$state" = grace ] && environment+=(QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
    setsid "${environment[@]}" "$program" >/dev/null 2>"$work/stderr" &
    kavro=$!
    if ! eventually has_window KAVRO; then echo "no main window"; end_kavro; stop_desktop; return 0; fi
    main=$(window KAVRO)
    eventually painted "$main" || echo "the main window was not painted"
    case "$state" in
        measurement | grace)
            xdotool mousemove --window "$main" 88 56 click 1
            if [ "$state" = measurement ]; then
                eventually measuring || echo "no measurement started"
            else
                drive shows KAVRO "push button" "Wait 3 seconds..." >/dev/null ||
                    echo "START showed no wait"
            fi
            ;;
        message)
            xdotool mousemove --window "$main" 52 88 click 1
            eventually has_window "KAVRO RESULTS" || echo "INFO opened no dialog"
            xdotool mousemove --window "$(window "KAVRO RESULTS")" 300 100 >/dev/null 2>&1 || true
            xdotool key --window "$(window "KAVRO RESULTS")" --clearmodifiers alt+s 2>/dev/null || true
            eventually message_up || echo "System Info showed no message"
            ;;
    esac
    started=$(date +%s%N)
    kill -KILL "$VIRTUAL_DISPLAY_PID"
    gone() { ! kill -0 "$kavro" 2>/dev/null; }
    LANE_PATIENCE=10 eventually gone 2>/dev/null || true
    ended=$(date +%s%N)
    status=0
    if gone; then wait "$kavro" || status=$?; fi
    local took=$(((ended - started) / 1000000))
    [ "$took" -le 1000 ] || echo "ended ${took} ms after the display"
    [ "$status" -ne 0 ] || echo "ended with status 0"
    [ -s "$work/stderr" ] || echo "said nothing on standard error"
    pgrep -g "$kavro" >/dev/null && echo "left processes running: $(pgrep -g "$kavro" | tr '\n' ' ')"
    end_kavro
    stop_desktop
    return 0
}

for state in idle measurement grace message; do
    : >"$work/failures"
    bad=0
    for ((round = 1; round <= rounds; round++)); do
        what=$(lose_display "$state" 2>/dev/null)
        if [ -n "$what" ]; then
            bad=$((bad + 1))
            echo "round $round: $(tr '\n' ';' <<<"$what")" >>"$work/failures"
        fi
    done
    check "X server killed $rounds times, $state: the program ends within a second, says so, status non-zero ($bad failed)" \
        test "$bad" -eq 0
    [ "$bad" -eq 0 ] || head -n 10 "$work/failures"
done
lane_summary
