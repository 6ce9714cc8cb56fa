#!/usr/bin/env bash
# File lengths, formatting, clang-tidy and cppcheck on the project's own code.
# Usage: tools/lint.sh NATIVE_BUILD WINDOWS_BUILD
#   NATIVE_BUILD   a configured native build, for its compile commands
#   WINDOWS_BUILD  a configured Windows cross build, for the Win32 code's
set -euo pipefail
cd "$(dirname "$0")/.."
native=${1:?usage: tools/lint.sh NATIVE_BUILD WINDOWS_BUILD}
windows=${2:?usage: tools/lint.sh NATIVE_BUILD WINDOWS_BUILD}
jobs=$(nproc)
# Every top-level folder that holds C++ sources git tracks is checked: a
# folder added later is read without anyone listing it here.
mapfile -t folders < <(git ls-files '*.cpp' '*.h' | sed -n 's|^\([^/]*\)/.*|\1|p' | sort -u)
# clang-tidy reads the program's own code, where its checks matter most,
# with the headers it includes (.clang-tidy's header filter takes them all);
# with the tests, the tools and the start-up timings too it would take most
# of the run on two cores. cppcheck reads everything. Both use every core.
not_program=(tests timings tools)
program_folders=()
for folder in "${folders[@]}"; do
    [[ " ${not_program[*]} " == *" $folder "* ]] || program_folders+=("$folder")
done
program_sources="^$PWD/($(IFS='|'; echo "${program_folders[*]}"))/.*\.cpp\$"

# Small files with one job: no program source over 400 lines, no test over
# 600. A file past its limit is split by subject.
oversized=$(git ls-files -- "${folders[@]}" | grep -E '\.(cpp|h|py|sh)$' | xargs wc -l |
    awk '$2 != "total" {
        limit = ($2 ~ /^tests\//) ? 600 : 400
        if ($1 > limit) print "  " $2 ": " $1 " lines, more than " limit
    }')
if [ -n "$oversized" ]; then
    printf 'files past their length limit:\n%s\n' "$oversized" >&2
    exit 1
fi

git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror
run-clang-tidy -p "$native" -quiet -j "$jobs" "$program_sources"

# The same code as the Windows build compiles it (the shared parts and the
# Win32 frontend), as clang reads it for the MinGW target: the cross
# compiler's C++ library, clang's own intrinsics.
cxx_headers=$(echo | x86_64-w64-mingw32-g++-posix -xc++ -E -v - 2>&1 |
    sed -n 's|^ \(/.*/include/c++.*\)$|\1|p')
windows_arguments=(-extra-arg=--target=x86_64-w64-mingw32)
for folder in $cxx_headers; do windows_arguments+=("-extra-arg=-isystem$folder"); done
run-clang-tidy -p "$windows" -quiet -j "$jobs" "${windows_arguments[@]}" "$program_sources"

# Newer cppcheck notes where it limits its analysis of branches, and counts
# that note as a failure: it finds nothing there.
cppcheck --enable=warning,performance,portability --library=qt --library=googletest \
    --std=c++20 --language=c++ --inline-suppr --error-exitcode=1 -q -j "$jobs" \
    -I . -I "$native/version/include" \
    --suppress=normalCheckLevelMaxBranches \
    "${folders[@]}"
echo "static checks passed"
