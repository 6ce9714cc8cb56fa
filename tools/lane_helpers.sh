# Sourced by every script that drives the real program on a display: the
# lanes' checks and waits, a virtual display and the desktops on it, the
# windows on it, their pixels, and a median. A wait that fails says what it
# waited for, and a lane ends with its count however it ends: a command that
# fails outside a check is named, then the count is printed.
#
#   begin_lane                       counts the lane's checks, and prints the
#                                    count and runs at_lane_exit's commands
#                                    however the lane ends
#   check DESCRIPTION COMMAND...     COMMAND's success is a pass, else a failure
#   eventually COMMAND...            polls COMMAND until it succeeds, for up to
#                                    LANE_PATIENCE seconds (60); says what it
#                                    waited for when it gives up
#   require DESCRIPTION COMMAND...   as check eventually, but ends the lane
#                                    when COMMAND never succeeds
#   at_lane_exit COMMAND             runs COMMAND as a lane or script ends,
#                                    last registered first
#   count_checks_in FILE             adds the "ok: " and "FAILED: " lines that
#                                    another program of the lane printed to FILE
#   lane_summary                     prints "N passed, M failed"; fails on a failure
#
#   on_own_session_bus "$0" "$@"     runs the lane again under dbus-run-session,
#                                    unless it runs there already; before begin_lane
#   lane_work_folder NAME            a fresh folder in $work, removed as the lane
#                                    ends (kept where KEEP_LANE_FILES is set),
#                                    with the session's own XDG_RUNTIME_DIR in it
#
#   start_virtual_display [WIDTHxHEIGHTxDEPTH]   Xvfb on a free display; exports DISPLAY
#   stop_virtual_display
#   lane_virtual_display [SIZE]      start_virtual_display, stopped as the lane ends
#   lane_started PID                 a process the lane started in the background
#   stop_lane_started                ends them with their children, the last
#                                    started first, each gone before the next
#   await_window_manager             until a window manager manages the display
#   start_openbox                    openbox, its pid in WINDOW_MANAGER_PID, once it manages
#   start_desktop MANAGER [SIZE]     a virtual display managed by openbox, xfwm4
#                                    (with the tint2 panel) or kwin; every part
#                                    in a process group of its own; KWin's home
#                                    in the lane's work folder
#   stop_desktop                     ends the desktop's groups and its display
#
#   window TITLE                     the id of a shown X11 window of that title
#   has_window TITLE
#   active_is ID                     the window manager's active window is ID
#   painted ID                       the window shows more than one colour
#   median                           the median of the numbers on standard input
#   start_load [CORES]               stress-ng busy on CORES (a taskset list;
#                                    every core by default), a worker a core
#   stop_load                        ends it; also done as the script ends
#
#   monkey_settings                  sets a monkey's seed, actions and minutes
#                                    from KAVRO_MONKEY_SEED (a new one each run
#                                    by default), KAVRO_MONKEY_ACTIONS (1000) and
#                                    KAVRO_MONKEY_MINUTES (0), and prints the seed

lane_passes=0
lane_failures=0
# Set while no count is owed: a script that is no lane prints none.
lane_summarised=1
lane_exit_commands=()
lane_failed_command=

check() {
    local description=$1
    shift
    if "$@"; then
        echo "ok: $description"
        lane_passes=$((lane_passes + 1))
    else
        echo "FAILED: $description"
        lane_failures=$((lane_failures + 1))
    fi
}

eventually() {
    local patience=${LANE_PATIENCE:-60} deadline
    deadline=$((SECONDS + patience))
    while true; do
        "$@" >/dev/null 2>&1 && return 0
        if [ "$SECONDS" -ge "$deadline" ]; then
            echo "  gave up after ${patience} s waiting for: $*" >&2
            return 1
        fi
        sleep 0.05
    done
}

require() {
    local description=$1
    shift
    if eventually "$@"; then
        echo "ok: $description"
        lane_passes=$((lane_passes + 1))
        return 0
    fi
    echo "FAILED: $description (the lane cannot go on without it)"
    lane_failures=$((lane_failures + 1))
    exit 1
}

at_lane_exit() { lane_exit_commands+=("$1"); }

count_checks_in() {
    lane_passes=$((lane_passes + $(grep -c '^ok: ' "$1" || true)))
    lane_failures=$((lane_failures + $(grep -c '^FAILED: ' "$1" || true)))
}

lane_summary() {
    lane_summarised=1
    echo "$lane_passes passed, $lane_failures failed"
    [ "$lane_failures" -eq 0 ]
}

# A function that failed is named by its call, not by the "return 1" that
# ended it.
lane_note_failed_command() {
    local line=$1 command=$2 file=$3
    if [[ "$command" == return* ]] && [ -r "$file" ]; then
        command=$(sed -n "${line}p" "$file" | sed 's/^ *//')
    fi
    lane_failed_command="line $line: $command"
}

lane_exit() {
    local status=$? i ended_early=
    trap - ERR
    # Counted before the exit commands run, so that they see the failure.
    if [ -z "$lane_summarised" ]; then
        if [ -n "$lane_failed_command" ]; then
            ended_early="at $lane_failed_command"
        elif [ "$status" -ne 0 ] && [ "$lane_failures" -eq 0 ]; then
            ended_early="with status $status"
        fi
        [ -z "$ended_early" ] || lane_failures=$((lane_failures + 1))
    fi
    for ((i = ${#lane_exit_commands[@]} - 1; i >= 0; i--)); do
        eval "${lane_exit_commands[i]}" || true
    done
    if [ -z "$lane_summarised" ]; then
        [ -z "$ended_early" ] || echo "FAILED: the lane ended early, $ended_early"
        lane_summary || status=1
    fi
    exit "$status"
}

begin_lane() {
    lane_summarised=
    # Functions and subshells inherit the trap, so an unchecked failure
    # anywhere is named before the lane ends.
    set -E
    trap 'lane_note_failed_command "$LINENO" "$BASH_COMMAND" "${BASH_SOURCE[0]:-$0}"' ERR
}

trap lane_exit EXIT

# The lane's own session bus: what it starts that speaks D-Bus (the
# accessibility bus, a compositor) finds none of the caller's.
on_own_session_bus() {
    local script=$1
    shift
    if [ -z "${KAVRO_LANE_SESSION:-}" ]; then
        exec dbus-run-session -- env KAVRO_LANE_SESSION=1 bash "$script" "$@"
    fi
}

# The lane's files, and a runtime folder of the session's own, as a desktop
# login gives one: the program's sockets and locks meet nobody else's.
lane_work_folder() {
    work=$(mktemp -d "${TMPDIR:-/tmp}/kavro-$1.XXXXXX")
    at_lane_exit '[ -n "${KEEP_LANE_FILES:-}" ] || rm -rf "$work"'
    export XDG_RUNTIME_DIR=$work/run
    mkdir -m 700 "$XDG_RUNTIME_DIR"
}

# --- a virtual display -------------------------------------------------------

start_virtual_display() {
    local screen=${1:-1024x768x24} number_file
    number_file=$(mktemp)
    # Xvfb picks a free display number itself and writes it to the fd. It
    # must not reset when its last client leaves: a window manager that is
    # still starting would go down with it.
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$number_file" >/dev/null 2>&1 &
    VIRTUAL_DISPLAY_PID=$!
    reported() { [ -s "$number_file" ] || ! kill -0 "$VIRTUAL_DISPLAY_PID" 2>/dev/null; }
    if ! eventually reported || [ ! -s "$number_file" ]; then
        echo "Xvfb did not start, or did not report its display" >&2
        kill "$VIRTUAL_DISPLAY_PID" 2>/dev/null
        rm -f "$number_file"
        return 1
    fi
    export DISPLAY=":$(tr -d '[:space:]' <"$number_file")"
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM
    rm -f "$number_file"
}

stop_virtual_display() {
    [ -n "${VIRTUAL_DISPLAY_PID:-}" ] || return 0
    kill "$VIRTUAL_DISPLAY_PID" 2>/dev/null
    wait "$VIRTUAL_DISPLAY_PID" 2>/dev/null || true
    VIRTUAL_DISPLAY_PID=
}

# Each gone before the next: a screen reader before the speech server it
# would otherwise start again, a client before its compositor.
lane_pids=()
lane_started() { lane_pids+=("$1"); }
stop_lane_started() {
    local pid i
    for ((i = ${#lane_pids[@]} - 1; i >= 0; i--)); do
        pid=${lane_pids[i]}
        pkill -P "$pid" 2>/dev/null || true
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    lane_pids=()
}

lane_virtual_display() {
    start_virtual_display "$@" || return 1
    at_lane_exit stop_virtual_display
}

window_manager_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
await_window_manager() {
    eventually window_manager_ready || { echo "no window manager came to manage $DISPLAY" >&2; return 1; }
}

start_openbox() {
    openbox --sm-disable >/dev/null 2>&1 &
    WINDOW_MANAGER_PID=$!
    await_window_manager
}

# --- a desktop on it ---------------------------------------------------------

desktop_pids=()
panel_ready() { xdotool search --class tint2 >/dev/null; }

start_desktop() {
    local manager=$1 size=${2:-1024x768x24} home=${work:?start_desktop: no lane work folder}/kwin-home
    start_virtual_display "$size" || return 1
    case "$manager" in
        openbox)
            setsid openbox --sm-disable >/dev/null 2>&1 &
            desktop_pids+=($!)
            ;;
        xfwm4)
            # xfwm4 reads its settings over D-Bus: a private session bus.
            setsid dbus-run-session -- xfwm4 --compositor=off --sm-client-disable >/dev/null 2>&1 &
            desktop_pids+=($!)
            ;;
        kwin)
            # KWin without compositing (Xvfb has no GL), in a home of its
            # own: nothing of the caller's KDE settings is read.
            mkdir -p "$home"
            HOME=$home XDG_CONFIG_HOME=$home/.config KWIN_COMPOSE=N \
                setsid dbus-run-session -- kwin_x11 >/dev/null 2>&1 &
            desktop_pids+=($!)
            ;;
        *)
            echo "start_desktop: no desktop '$manager'" >&2
            return 2
            ;;
    esac
    await_window_manager || return 1
    if [ "$manager" = xfwm4 ]; then
        setsid tint2 >/dev/null 2>&1 &
        desktop_pids+=($!)
        eventually panel_ready || { echo "the tint2 panel did not start" >&2; return 1; }
    fi
}

# The whole process group of each part goes: the session bus that
# dbus-run-session started, and a window manager that restarted itself after
# a crash (KWin does), too.
stop_desktop() {
    local pid
    for pid in "${desktop_pids[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
    desktop_pids=()
    stop_virtual_display
}

# --- windows and their pixels --------------------------------------------------

window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
has_window() { [ -n "$(window "$1")" ]; }
active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

# A window the program has not painted shows the one colour the server
# filled it with.
painted() {
    local spread
    spread=$(import -window "$1" -format '%[fx:standard_deviation]' info: 2>/dev/null) || return 1
    awk -v s="$spread" 'BEGIN { exit !(s > 0.02) }'
}

median() { sort -n | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

# --- the program under test ---------------------------------------------------

# Its pid, where a lane starts it in the background. The lane ends it with
# `at_lane_exit end_kavro` (or 'end_kavro KILL', or 'end_kavro GROUP' for
# its whole process group) once its display is up, so that it goes first.
kavro=
end_kavro() {
    [ -n "$kavro" ] || return 0
    case "${1:-}" in
        GROUP) kill -- "-$kavro" 2>/dev/null || true ;;
        "") kill "$kavro" 2>/dev/null || true ;;
        *) kill "-$1" "$kavro" 2>/dev/null || true ;;
    esac
    wait "$kavro" 2>/dev/null || true
    kavro=
}
gone() { ! kill -0 "$kavro" 2>/dev/null; }
main_thread_state() { awk '{print $3}' "/proc/$kavro/task/$kavro/stat" 2>/dev/null; }
# A measurement holds the main thread: it stays runnable, sample after sample.
measuring() {
    for _ in 1 2 3 4 5; do
        [ "$(main_thread_state)" = R ] || return 1
        sleep 0.02
    done
}

# --- the accessibility bus ------------------------------------------------------

# Started on the lane's own session bus (the lane runs under
# dbus-run-session), its output in the file given, and ended with the lane.
# Asked for without starting it: a call to the bus itself would have D-Bus
# start a second launcher while the first one is still coming up.
accessibility_bus=
accessibility_bus_ready() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus | grep -q 'boolean true'
}
start_accessibility_bus() {
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$1" 2>&1 &
    accessibility_bus=$!
    at_lane_exit 'kill $accessibility_bus 2>/dev/null || true'
    require "the accessibility bus starts" accessibility_bus_ready
}

# --- a monkey's settings ---------------------------------------------------------

monkey_settings() {
    seed=${KAVRO_MONKEY_SEED:-$((RANDOM * 32768 + RANDOM))}
    actions=${KAVRO_MONKEY_ACTIONS:-1000}
    minutes=${KAVRO_MONKEY_MINUTES:-0}
    echo "the monkey's seed: $seed (KAVRO_MONKEY_SEED=$seed repeats its choices)"
}

# --- CPU load ------------------------------------------------------------------

lane_load=
start_load() {
    local cores=${1:-$(seq -s, 0 $(($(nproc) - 1)))} count
    count=$(tr ',' '\n' <<<"$cores" | wc -l)
    setsid taskset -c "$cores" stress-ng --cpu "$count" --quiet >/dev/null 2>&1 &
    lane_load=$!
}
stop_load() {
    [ -n "$lane_load" ] || return 0
    kill -- "-$lane_load" 2>/dev/null || true
    wait "$lane_load" 2>/dev/null || true
    lane_load=
}
at_lane_exit stop_load
