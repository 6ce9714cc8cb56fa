#!/usr/bin/env bash
# Formatting, clang-tidy and cppcheck on the project's own code.
# Usage: tools/lint.sh BUILD_DIR (a configured build, for its compile commands)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: tools/lint.sh BUILD_DIR}
folders=(bench benchmark cli forms launcher qt tests tools win32)
# clang-tidy reads the program's own code, where its checks matter most and
# which the build of every lane compiles; with the tests and tools too it
# would take most of the run on two cores. cppcheck reads everything.
program_folders=(benchmark cli forms launcher qt)

git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
run-clang-tidy -p "$build" -quiet -j 2 \
    "^$PWD/($(IFS='|'; echo "${program_folders[*]}"))/.*\.cpp\$"
existing=()
for folder in "${folders[@]}"; do [ -d "$folder" ] && existing+=("$folder"); done
cppcheck --enable=warning,performance,portability --library=qt --library=googletest \
    --std=c++20 --language=c++ --inline-suppr --error-exitcode=1 -q -j 2 -I . \
    "${existing[@]}"
echo "static checks passed"
