#!/usr/bin/env bash
# The environment names something that is no display: DISPLAY or
# WAYLAND_DISPLAY a socket that answers garbage (and then holds the
# connection, or closes it) or a plain file; QT_QPA_PLATFORM a platform that
# is not installed, whose display does not answer, or no platform at all.
# Each time the program says so in one line on standard error and either
# opens its main window on the display that does answer (an X server of the
# lane's), or, where none does, exits with status 1: never Qt's abort and
# core, and never a wait on the socket's silence.
# Usage: display_environment_lane.sh PROGRAM SOURCE_DIR
set -euo pipefail
program=$1
source_dir=$2
source "$source_dir/tools/lane_helpers.sh"
begin_lane

lane_work_folder display-environment

# Garbage where an X server's socket would be, under a display number no
# server holds. The number is claimed as X servers claim theirs, by making
# its lock file (which fails where the file exists): no server, and no
# other lane at the same time, takes it.
x_sockets=/tmp/.X11-unix
mkdir -p "$x_sockets"
garbage_number=
for number in $(seq 200 299); do
    [ ! -e "$x_sockets/X$number" ] || continue
    if (set -o noclobber && printf '%10d\n' "$$" >"/tmp/.X$number-lock") 2>/dev/null; then
        garbage_number=$number
        break
    fi
done
[ -n "$garbage_number" ] || { echo "no free display number" >&2; exit 1; }
garbage_x=$x_sockets/X$garbage_number
at_lane_exit 'rm -f "$garbage_x" "/tmp/.X$garbage_number-lock"'

servers=()
stop_garbage() {
    local pid
    for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${servers[@]}"; do wait "$pid" 2>/dev/null || true; done
    servers=()
    rm -f "$garbage_x"
}
at_lane_exit stop_garbage
# garbage_at PATH hold|close, or PATH file
garbage_at() {
    if [ "$2" = file ]; then
        : >"$1"
        return 0
    fi
    /usr/bin/python3 "$source_dir/tests/desktop/garbage_socket.py" "$1" "$2" >"$work/listening" &
    servers+=($!)
    eventually grep -q listening "$work/listening"
}

start_virtual_display
x_display=$DISPLAY
at_lane_exit stop_virtual_display

at_lane_exit end_kavro
one_line_naming() {  # one_line_naming WORD: standard error is one line with WORD
    [ "$(wc -l <"$work/stderr")" -eq 1 ] && grep -q "^kavro: .*$1" "$work/stderr"
}

# try NAME EXPECTED VARIABLE... : the program started with only the variables
# given among DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM; EXPECTED is
# "opens" (the main window on the lane's X server) or "exits".
try() {
    local name=$1 expected=$2 named status
    shift 2
    named=$(printf '%s\n' "$@" | sed -n 's/^\(DISPLAY\|WAYLAND_DISPLAY\|QT_QPA_PLATFORM\)=.*/\1/p' | tail -n 1)
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$program" >/dev/null 2>"$work/stderr" &
    kavro=$!
    case "$expected" in
        opens)
            check "$name: the main window opens on X11" eventually has_window KAVRO
            ;;
        exits)
            check "$name: the program ends" eventually gone
            status="still running"
            if gone; then
                status=0
                wait "$kavro" || status=$?
                kavro=
            fi
            check "$name: exit status 1 (was $status)" test "$status" = 1
            ;;
    esac
    check "$name: one line on standard error, naming $named" one_line_naming "$named"
    [ "$(wc -l <"$work/stderr")" -le 1 ] || head -n 5 "$work/stderr"
    end_kavro
}

for answer in hold close file; do
    garbage_at "$garbage_x" "$answer"
    garbage_at "$XDG_RUNTIME_DIR/garbage-$answer" "$answer"
    try "DISPLAY a socket of garbage ($answer)" exits DISPLAY=":$garbage_number"
    try "WAYLAND_DISPLAY a socket of garbage ($answer)" exits WAYLAND_DISPLAY="garbage-$answer"
    try "both displays garbage ($answer)" exits DISPLAY=":$garbage_number" \
        WAYLAND_DISPLAY="garbage-$answer"
    stop_garbage
done

# With an X server beside the garbage, the windows open on it, and the
# garbage is not mentioned: the program does not need it.
garbage_at "$XDG_RUNTIME_DIR/garbage-hold" hold
env -u QT_QPA_PLATFORM DISPLAY="$x_display" WAYLAND_DISPLAY=garbage-hold "$program" \
    >/dev/null 2>"$work/stderr" &
kavro=$!
check "WAYLAND_DISPLAY garbage beside an X server: the main window opens on X11" \
    eventually has_window KAVRO
check "WAYLAND_DISPLAY garbage beside an X server: nothing on standard error" \
    test ! -s "$work/stderr"
end_kavro

try "QT_QPA_PLATFORM no platform (nonsense)" opens DISPLAY="$x_display" QT_QPA_PLATFORM=nonsense
try "QT_QPA_PLATFORM only separators" opens DISPLAY="$x_display" 'QT_QPA_PLATFORM=;:'
try "QT_QPA_PLATFORM=wayland on garbage" opens DISPLAY="$x_display" WAYLAND_DISPLAY=garbage-hold \
    QT_QPA_PLATFORM=wayland
try "QT_QPA_PLATFORM=xcb on garbage" exits DISPLAY=":$garbage_number" QT_QPA_PLATFORM=xcb
try "QT_QPA_PLATFORM no platform, and no display" exits QT_QPA_PLATFORM=nonsense
stop_garbage
lane_summary
