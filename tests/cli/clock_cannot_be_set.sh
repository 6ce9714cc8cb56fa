#!/usr/bin/env bash
# The three seconds of a run are counted on a clock that nobody sets: with
# the time of day running ten times as fast, or a tenth as fast, or stepped a
# day back as the run starts, a run still lasts three seconds and scores.
# libfaketime changes the time of day for the program alone; the monotonic
# clock it leaves as it is.
# Usage: clock_cannot_be_set.sh PROGRAM
set -euo pipefail
program=${1:?usage: clock_cannot_be_set.sh PROGRAM}
faketime_library=$(find /usr/lib -path '*/faketime/libfaketime.so.1' -print -quit)
if [ -z "$faketime_library" ]; then
    echo "libfaketime is not installed"
    exit 1
fi

failures=0
for fake_time in "+0 x10" "+0 x0.1" "-1d"; do
    start=$(date +%s%N)
    report=$(LD_PRELOAD=$faketime_library FAKETIME="$fake_time" FAKETIME_DONT_FAKE_MONOTONIC=1 \
        "$program" --score --json)
    elapsed_ms=$((($(date +%s%N) - start) / 1000000))
    # A run counted on the time of day would end after 0.3 s at ten times the
    # speed, and after 30 s at a tenth; a busy machine adds, never takes away.
    if [ "$elapsed_ms" -lt 2900 ] || [ "$elapsed_ms" -gt 20000 ]; then
        echo "FAILED: with the time of day at '$fake_time', the run took $elapsed_ms ms"
        failures=$((failures + 1))
    elif ! grep -Eq '"passes":[1-9][0-9]*,.*"seconds":3' <<<"$report"; then
        echo "FAILED: with the time of day at '$fake_time', the report was: $report"
        failures=$((failures + 1))
    else
        echo "ok: with the time of day at '$fake_time', a 3-second run ($elapsed_ms ms)"
    fi
done
[ "$failures" -eq 0 ]
