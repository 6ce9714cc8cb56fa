#!/usr/bin/env bash
# The display taken from under the program: its X server, or its Wayland
# compositor (weston), killed while the program is idle, while a measurement
# holds its thread, during a screen reader's grace, and with the System Info
# message up. Each time the program must end within a second, with a line on
# standard error and a non-zero status, and leave nothing of its own running.
# On X11 the program is driven with the mouse and keys; on Wayland, where no
# client presses another's buttons, through the accessibility bus.
# Usage: display_loss_lane.sh PROGRAM SOURCE_DIR x11|wayland [ROUNDS]
#   ROUNDS   kills in each state (10)
set -euo pipefail
program=$1
source_dir=$2
display=$3
rounds=${4:-10}

source "$source_dir/tools/lane_helpers.sh"
# A session bus of its own, for the accessibility bus of the grace.
on_own_session_bus "$0" "$@"
begin_lane

lane_work_folder display-loss
# The program chooses its platform as a user's session lets it, whatever
# the caller chose for its own tests.
unset QT_QPA_PLATFORM

start_accessibility_bus "$work/bus.log"
drive() { timeout 90 /usr/bin/python3 "$source_dir/tests/wayland/press.py" "$@" >/dev/null; }

at_lane_exit 'end_kavro GROUP'

# The state of the program's main thread: R while it runs (or waits for a
# core), S while its event loop sleeps.

# A display of the lane's kind, and its server's pid in $server.
server=
start_display() {
    case "$display" in
        x11)
            start_desktop openbox 1024x768x24 || return 1
            server=$VIRTUAL_DISPLAY_PID
            ;;
        wayland)
            weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 \
                --socket=kavro-loss --idle-time=0 >"$work/weston.log" 2>&1 &
            server=$!
            export WAYLAND_DISPLAY=kavro-loss
            eventually test -S "$XDG_RUNTIME_DIR/kavro-loss" || return 1
            ;;
    esac
}
stop_display() {
    case "$display" in
        x11)
            local number=${DISPLAY:-}
            number=${number#:}
            stop_desktop
            [ -n "$number" ] || return 0
            # A killed X server leaves its lock and socket behind, and a
            # later server (XWayland) could take the dead socket for a live
            # one.
            rm -f "/tmp/.X$number-lock" "/tmp/.X11-unix/X$number"
            ;;
        wayland)
            kill "$server" 2>/dev/null || true
            wait "$server" 2>/dev/null || true
            # A killed compositor leaves its socket behind: the next one's
            # must not be mistaken for it.
            rm -f "$XDG_RUNTIME_DIR/kavro-loss" "$XDG_RUNTIME_DIR/kavro-loss.lock"
            ;;
    esac
    server=
}
at_lane_exit stop_display

# The program's window up, on either display.
main_window_up() {
    case "$display" in
        x11) has_window KAVRO && painted "$(window KAVRO)" ;;
        wayland) drive shows KAVRO "push button" START ;;
    esac
}
press() {  # press START|"Thank you"|INFO (the START button after a run)
    local main
    case "$display" in
        x11)
            main=$(window KAVRO)
            case "$1" in
                START | "Thank you") xdotool mousemove --window "$main" 88 56 click 1 ;;
                INFO) xdotool mousemove --window "$main" 52 88 click 1 ;;
            esac
            ;;
        wayland) drive press KAVRO "$1" ;;
    esac
}
# The System Info message up, asked for from the information dialog.
show_message() {
    case "$display" in
        x11)
            eventually has_window "KAVRO RESULTS" || return 1
            xdotool key --window "$(window "KAVRO RESULTS")" --clearmodifiers alt+s
            eventually message_up
            ;;
        wayland)
            drive press "KAVRO RESULTS" "System Info..." &&
                drive shows KAVRO label "System Information Is Unavailable At This Time"
            ;;
    esac
}
message_up() { xdotool search --onlyvisible --name '^KAVRO$' 2>/dev/null | grep -vqx "$(window KAVRO)"; }

# One loss: starts the program on a new display, brings it to STATE, kills
# the display's server, and prints what went wrong, nothing when all went
# well.
lose_display() {
    local state=$1 started ended status
    start_display || { echo "the display did not start"; return 0; }
    local environment=(env PATH=/nonexistent)
    # On Wayland alone: no X server to fall back on.
    [ "$display" = wayland ] && environment=(env -u DISPLAY PATH=/nonexistent)
    # The grace is given where a screen reader may listen; on Wayland the
    # accessibility bus also drives the program.
    if [ "$state" = grace ] || [ "$display" = wayland ]; then
        environment+=(QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
    fi
    setsid "${environment[@]}" "$program" >/dev/null 2>"$work/stderr" &
    kavro=$!
    if ! eventually main_window_up; then
        echo "no main window: $(head -c 300 "$work/stderr")"
        end_kavro GROUP
        stop_display
        return 0
    fi
    case "$state" in
        measurement)
            press START
            eventually measuring || echo "no measurement started"
            ;;
        grace)
            # The wait is seen only in the grace (the measurement then holds
            # the program), which a busy machine may let pass unseen: START
            # is pressed again once that run has thanked the user.
            local try caption=START
            for try in 1 2 3 4 5; do
                press "$caption"
                LANE_PATIENCE=10 drive shows KAVRO "push button" "Wait 3 seconds..." && break
                [ "$try" -eq 5 ] && echo "START showed no wait, 5 times"
                drive shows KAVRO "push button" "Thank you" || true
                caption="Thank you"
            done
            ;;
        message)
            press INFO
            show_message || echo "System Info showed no message"
            ;;
    esac
    started=$(date +%s%N)
    kill -KILL "$server"
    LANE_PATIENCE=10 eventually gone 2>/dev/null || true
    ended=$(date +%s%N)
    status=0
    if gone; then wait "$kavro" || status=$?; fi
    local took=$(((ended - started) / 1000000))
    [ "$took" -le 1000 ] || echo "ended ${took} ms after the display"
    [ "$status" -ne 0 ] || echo "ended with status 0"
    [ -s "$work/stderr" ] || echo "said nothing on standard error"
    pgrep -g "$kavro" >/dev/null && echo "left processes running: $(pgrep -g "$kavro" | tr '\n' ' ')"
    end_kavro GROUP
    stop_display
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
    check "$display: the display's server killed $rounds times, $state: the program ends within a second, says so, status non-zero ($bad failed)" \
        test "$bad" -eq 0
    [ "$bad" -eq 0 ] || head -n 10 "$work/failures"
done
lane_summary
