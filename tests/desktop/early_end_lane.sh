#!/usr/bin/env bash
# The program ended early by its user. SIGTERM and SIGINT while a
# measurement holds the thread, of the windows (on a virtual display) and of
# `kavro --score`: the program ends within a second, killed by the signal
# (status 128 + its number, as the shell sees it), saying nothing. And the
# command line's reader gone early (`kavro --score --runs 3 | head -c 1`):
# killed by SIGPIPE, saying nothing; where SIGPIPE is ignored, status 1,
# still saying nothing.
# Usage: early_end_lane.sh PROGRAM SOURCE_DIR
set -euo pipefail
program=$1
source_dir=$2
source "$source_dir/tools/lane_helpers.sh"
begin_lane

lane_work_folder early-end

lane_virtual_display 1024x768x24

at_lane_exit 'end_kavro KILL'


# signalled WHAT SIGNAL: with the program measuring, sends SIGNAL and checks
# how it ends.
signalled() {
    local what=$1 signal=$2 started ended status=0 expected
    expected=$((128 + $(kill -l "$signal")))
    check "$what, SIG$signal: a measurement starts" eventually measuring
    started=$(date +%s%N)
    kill -s "$signal" "$kavro"
    check "$what, SIG$signal: the program ends" eventually gone
    ended=$(date +%s%N)
    if gone; then wait "$kavro" || status=$?; fi
    kavro=
    local took=$(((ended - started) / 1000000))
    check "$what, SIG$signal: ended within a second of it (${took} ms)" test "$took" -le 1000
    check "$what, SIG$signal: status $expected (was $status)" test "$status" -eq "$expected"
    check "$what, SIG$signal: nothing on standard error" test ! -s "$work/stderr"
}

# The signals as a user's shell leaves them: a background job of a script
# would start with SIGINT ignored.
for signal in TERM INT; do
    env --default-signal=INT,TERM "$program" >/dev/null 2>"$work/stderr" &
    kavro=$!
    require "the main window opens" has_window KAVRO
    main=$(window KAVRO)
    require "the main window is painted" painted "$main"
    xdotool mousemove --window "$main" 88 56 click 1
    signalled "the windows" "$signal"

    env --default-signal=INT,TERM "$program" --score >/dev/null 2>"$work/stderr" &
    kavro=$!
    signalled "kavro --score" "$signal"
done

# The reader closes the pipe after one byte: the next line's write ends it.
closed_output() {  # closed_output: prints the program's status, its stderr in $work/stderr
    set +e
    "$program" --score --runs 3 2>"$work/stderr" | head -c 1 >/dev/null
    local statuses=("${PIPESTATUS[@]}")
    set -e
    echo "${statuses[0]}"
}
status=$(env --default-signal=PIPE bash -c "$(declare -f closed_output); program='$program' work='$work' closed_output")
check "kavro --score --runs 3 | head -c 1: killed by SIGPIPE (status $status)" test "$status" -eq 141
check "kavro --score --runs 3 | head -c 1: nothing on standard error" test ! -s "$work/stderr"
status=$(bash -c "trap '' PIPE; $(declare -f closed_output); program='$program' work='$work' closed_output")
check "with SIGPIPE ignored: status 1 (was $status)" test "$status" -eq 1
check "with SIGPIPE ignored: nothing on standard error" test ! -s "$work/stderr"
lane_summary
