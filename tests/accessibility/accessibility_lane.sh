#!/usr/bin/env bash
# KAVRO as a blind user meets it: the real program on a virtual display with
# a window manager, inside a private D-Bus session with its own
# accessibility bus, with the orca screen reader speaking through
# speech-dispatcher's silent dummy output. screen_reader_check.py drives the
# keyboard and checks what the bus carries and what orca says. Waits with
# time limits, never fixed sleeps, and ends every process it starts.
# Usage: accessibility_lane.sh PROGRAM SOURCE_DIR PRINT_WINDOW_DATA
#   PRINT_WINDOW_DATA  the program that prints the window data the checks
#                      compare with (JSON)
set -euo pipefail
program=$1
source_dir=$2
print_window_data=$3
here=$(cd "$(dirname "$0")" && pwd)

# A session bus of its own: nothing of the caller's desktop is seen or
# touched.
if [ -z "${KAVRO_LANE_SESSION:-}" ]; then
    exec dbus-run-session -- env KAVRO_LANE_SESSION=1 bash "$0" "$@"
fi

source "$source_dir/tools/virtual_display.sh"

# pyatspi comes with the system's Python.
python=
for candidate in /usr/bin/python3 python3; do
    if "$candidate" -c 'import pyatspi' 2>/dev/null; then
        python=$candidate
        break
    fi
done
[ -n "$python" ] || { echo "FAILED: no Python with pyatspi"; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/kavro-accessibility-lane.XXXXXX")
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_CACHE_HOME=$work/home/.cache XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# Speech goes to the dummy output, through libao, which falls back to its
# null device: nothing needs a sound card or a sound server.
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'EOF'
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "libao"
DisableAutoSpawn
EOF

pids=()
stop_all() {
    local pid
    # Last started, first ended, each gone before the next: orca before the
    # speech server it would otherwise start again.
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        pid=${pids[i]}
        pkill -P "$pid" 2>/dev/null || true
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    stop_virtual_display
    [ -n "${KEEP_LANE_FILES:-}" ] || rm -rf "$work"
}
trap stop_all EXIT

# Polls COMMAND... until it succeeds, for up to 60 seconds.
eventually() {
    for _ in $(seq 600); do "$@" >/dev/null 2>&1 && return 0; sleep 0.1; done
    return 1
}

progress() { echo "$(date +%T.%N | cut -c1-12) $*"; }

start_virtual_display 1024x768x24
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
eventually wm_ready || { echo "FAILED: openbox did not start"; exit 1; }

# The accessibility bus; its registry starts on the first call to it.
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
pids+=($!)
# Asked without starting it: a call to the bus itself would have D-Bus start
# a second launcher while the first one is still coming up.
bus_ready() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus | grep -q 'boolean true'
}
eventually bus_ready || { echo "FAILED: the accessibility bus did not start"; exit 1; }
progress "the accessibility bus is up"

speech-dispatcher --run-single --timeout 0 --communication-method unix_socket \
    --socket-path "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" >"$work/speech.log" 2>&1 &
pids+=($!)
eventually test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ||
    { echo "FAILED: speech-dispatcher did not start"; exit 1; }
progress "speech-dispatcher is up"

# orca writes its debug log line by line only to a terminal: it gets one,
# and script copies what it writes to the log as it comes.
orca_log=$work/orca.log
: >"$orca_log"
script --quiet --flush --command \
    "orca --replace --user-prefs $work/orca --debug-file=/dev/stdout" "$orca_log" \
    >/dev/null 2>&1 </dev/null &
pids+=($!)
eventually grep -q "SPEECH OUTPUT: 'Screen reader on.'" "$orca_log" ||
    { echo "FAILED: orca did not start"; exit 1; }
progress "orca is up"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/kavro.log" 2>&1 &
kavro=$!
pids+=($kavro)

status=0
"$print_window_data" >"$work/window_data.json"
timeout 240 "$python" -u "$here/screen_reader_check.py" --orca-log "$orca_log" \
    --data "$work/window_data.json" || status=$?
if [ "$status" -eq 124 ]; then echo "FAILED: the checks did not end within 240 seconds"; fi
if [ "$status" -ne 0 ]; then
    echo "--- what orca said"
    grep -a "SPEECH OUTPUT" "$orca_log" | tail -n 60 || true
    echo "--- the program's output"
    tail -n 20 "$work/kavro.log" || true
fi
exit "$status"
