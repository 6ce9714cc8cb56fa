#!/usr/bin/env bash
# The program's measuring loop must be compiled in one place only: a second
# copy, built with other optimisation, could be the one the linker keeps, and
# the scores would change scale with it.
# Usage: count_loop_copies.sh NM BUILD_DIR
set -euo pipefail
nm=$1
build=$2
copies=$(find "$build" -name '*.o' -print0 |
    xargs -0 "$nm" -A -C --defined-only 2>/dev/null |
    grep -E 'kavro::CountPassesInWindow<std::chrono::[_A-Za-z0-9:]*steady_clock>' |
    cut -d: -f1 | sort -u)
echo "objects defining the steady-clock loop:"
echo "${copies:-  none}"
[ "$(printf '%s\n' "$copies" | grep -c .)" -eq 1 ] || { echo "expected exactly one"; exit 1; }
printf '%s\n' "$copies" | grep -q '/speed_test\.cpp\.o$' || { echo "expected speed_test.cpp"; exit 1; }
