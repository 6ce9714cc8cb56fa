#!/usr/bin/env bash
# A short run of each fuzzer from its seed corpus (tests/fuzz/corpus/NAME):
# the readers of what comes from outside the program (the registry's value,
# the compositor's globals, the window manager's properties, the command
# line, the environment that chooses the platform, the user's font
# configuration; the last is built only where fontconfig is installed, and
# said to be left out where it is not). As many run at once as
# the machine has cores. What they find new goes into the build tree, not
# the repository; a crash, a hang or a sanitizer's report fails the lane,
# with the fuzzer's log and the input that did it kept in build/fuzz.
# Usage: tools/fuzz.sh [SECONDS] (each fuzzer's time; default 20)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
fuzzers=(get_key_value wayland_globals window_manager_properties command_line window_platform
    font_configuration)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
built=()
for name in "${fuzzers[@]}"; do
    if [ -x "build/fuzz/tests/fuzz/${name}_fuzzer" ]; then
        built+=("$name")
    else
        echo "left out: $name (not built; see the configure step's notes)"
    fi
done
fuzzers=("${built[@]}")

out=build/fuzz/fuzzing
mkdir -p "$out"
# Each fuzzer's exit status goes to a file of its own: the runs are waited
# for as cores come free, in any order.
run() {
    local name=$1 status=0 words=()
    mkdir -p "build/fuzz/corpus/$name"
    # The words of a text format, where its fuzzer has them
    # (tests/fuzz/NAME.dict).
    [ ! -f "tests/fuzz/$name.dict" ] || words=(-dict="tests/fuzz/$name.dict")
    # An input that takes 10 s is a hang, and fails like a crash.
    "build/fuzz/tests/fuzz/${name}_fuzzer" -max_total_time="$seconds" -timeout=10 \
        -print_final_stats=1 -artifact_prefix="$out/$name-" "${words[@]}" \
        "build/fuzz/corpus/$name" "tests/fuzz/corpus/$name" >"$out/$name.log" 2>&1 || status=$?
    echo "$status" >"$out/$name.status"
}

cores=$(nproc)
# Nothing of an earlier run is left to be taken for this one's.
rm -f "$out"/*
for name in "${fuzzers[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$cores" ]; do wait -n || true; done
    run "$name" &
done
wait

failed=0
for name in "${fuzzers[@]}"; do
    if [ "$(cat "$out/$name.status" 2>/dev/null)" = 0 ]; then
        echo "ok: $name: $(grep -m1 '^stat::number_of_executed_units' "$out/$name.log" |
            cut -d' ' -f2) inputs in $seconds s, corpus $(grep -o 'corp: [0-9]*/[0-9]*[A-Za-z]*' \
            "$out/$name.log" | tail -n 1 | cut -d' ' -f2)"
    else
        echo "FAILED: $name (log: $out/$name.log)"
        tail -n 40 "$out/$name.log"
        failed=1
    fi
done
exit "$failed"
