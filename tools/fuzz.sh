#!/usr/bin/env bash
# A short run of the GetKeyValue fuzzer from its seed corpus; what it finds
# new goes into the build tree, not the repository.
# Usage: tools/fuzz.sh [SECONDS] (default 30)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
mkdir -p build/fuzz/corpus
build/fuzz/tests/fuzz/get_key_value_fuzzer -max_total_time="$seconds" -print_final_stats=1 \
    build/fuzz/corpus tests/fuzz/corpus
