#!/usr/bin/env bash
# KAVRO as a blind user meets it: the real program on a virtual display with
# a window manager, inside a private D-Bus session with its own
# accessibility bus, with the orca screen reader speaking through
# speech-dispatcher's silent dummy output. screen_reader_check.py drives the
# keyboard and checks what the bus carries and what orca says. Each step
# waits for the state it needs, within the lanes' patience, never for a
# fixed time, and the lane ends every process it starts.
# Usage: accessibility_lane.sh PROGRAM SOURCE_DIR PRINT_WINDOW_DATA
#   PRINT_WINDOW_DATA  the program that prints the window data the checks
#                      compare with (JSON)
set -euo pipefail
program=$1
source_dir=$2
print_window_data=$3
here=$(cd "$(dirname "$0")" && pwd)

source "$source_dir/tools/lane_helpers.sh"
# A session bus of its own: nothing of the caller's desktop is seen or
# touched.
on_own_session_bus "$0" "$@"
begin_lane

# pyatspi comes with the system's Python.
python=
for candidate in /usr/bin/python3 python3; do
    if "$candidate" -c 'import pyatspi' 2>/dev/null; then
        python=$candidate
        break
    fi
done
[ -n "$python" ] || { check "a Python with pyatspi is installed" false; exit 1; }

lane_work_folder accessibility-lane
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_CACHE_HOME=$work/home/.cache
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
# Speech goes to the dummy output, through libao, which falls back to its
# null device: nothing needs a sound card or a sound server.
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'EOF'
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "libao"
DisableAutoSpawn
EOF

# The desktop goes last, once everything on it has.
at_lane_exit stop_desktop
# Last started, first ended: orca before the speech server.
at_lane_exit stop_lane_started

progress() { echo "$(date +%T.%N | cut -c1-12) $*"; }

start_desktop openbox 1024x768x24 || { check "openbox manages a virtual display" false; exit 1; }

# The accessibility bus; its registry starts on the first call to it.
start_accessibility_bus "$work/bus.log"
progress "the accessibility bus is up"

speech-dispatcher --run-single --timeout 0 --communication-method unix_socket \
    --socket-path "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" >"$work/speech.log" 2>&1 &
lane_started $!
require "speech-dispatcher starts" test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock"
progress "speech-dispatcher is up"

# orca looks for other orcas by name among all of this user's processes on
# the machine: it refuses to start beside one, and --replace kills them all,
# a developer's own screen reader or another lane's orca among them. This
# session holds no other, so its orca is told of none (a pgrep of its own
# that finds nothing).
mkdir -p "$work/bin"
printf '#!/bin/sh\n# This session runs no other orca.\nexit 1\n' >"$work/bin/pgrep"
chmod +x "$work/bin/pgrep"
# orca writes its debug log line by line only to a terminal: it gets one,
# and script copies what it writes to the log as it comes.
orca_log=$work/orca.log
: >"$orca_log"
PATH=$work/bin:$PATH script --quiet --flush --command \
    "orca --user-prefs $work/orca --debug-file=/dev/stdout" "$orca_log" \
    >/dev/null 2>&1 </dev/null &
lane_started $!
require "orca starts, and says so" grep -q "SPEECH OUTPUT: 'Screen reader on.'" "$orca_log"
# orca says so before it listens for the desktop's events: a window that
# came between the two would have its first focus unsaid. Its log's last
# line before its event loop (orca 43 and orca 48 word it differently).
require "orca listens for the desktop's events" \
    grep -qE 'ORCA: Starting (registry|Atspi main event loop)' "$orca_log"
progress "orca is up"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work/kavro.log" 2>&1 &
kavro=$!
lane_started "$kavro"

"$print_window_data" >"$work/window_data.json"
status=0
timeout 240 "$python" -u "$here/screen_reader_check.py" --orca-log "$orca_log" \
    --data "$work/window_data.json" | tee "$work/checks.log" || status=$?
# The screen reader's checks print theirs as the lane's own ("ok: ...",
# "FAILED: ..."): the lane's count holds them.
count_checks_in "$work/checks.log"
if [ "$status" -eq 124 ]; then echo "  the screen reader's checks were stopped after 240 seconds" >&2; fi
# They end with their own count, unless they were stopped or broke down.
check "the screen reader's checks run to their end within 240 seconds" \
    grep -qE '^(all checks passed|[0-9]+ check\(s\) failed)$' "$work/checks.log"
if [ "$lane_failures" -ne 0 ]; then
    echo "--- what orca said"
    grep -a "SPEECH OUTPUT" "$orca_log" | tail -n 60 || true
    echo "--- the program's output"
    tail -n 20 "$work/kavro.log" || true
fi
lane_summary
