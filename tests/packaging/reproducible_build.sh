#!/usr/bin/env bash
# Two builds of one source give the same bytes. The source is copied into
# two folders of different names and depths, each copy's files given a
# modification time of its own; they are built one after the other, the
# second (where libfaketime is installed) with its clock a year and a day
# ahead, neither with SOURCE_DATE_EPOCH in its environment, and packaged by
# cpack where the build makes packages with it (the Windows build). Each
# FILE, relative to the build folder (a shell pattern where the name holds
# the architecture), must then be the same byte for byte.
#   reproducible_build.sh SOURCE_DIR WORK_DIR PRESET FILE...
# Set KAVRO_REPRODUCIBLE_CHECK=1 to run it: it builds the preset twice.
set -euo pipefail
if [ "${KAVRO_REPRODUCIBLE_CHECK:-}" != 1 ]; then
    echo "skipped: set KAVRO_REPRODUCIBLE_CHECK=1 to build twice and compare"
    exit 77
fi
source_dir=$1
work_dir=$2
preset=$3
shift 3
unset SOURCE_DATE_EPOCH

rm -rf "$work_dir"
first=$work_dir/first/kavro
second=$work_dir/second/another/folder/kavro-source
for copy in "$first" "$second"; do
    mkdir -p "$copy"
    tar -C "$source_dir" --exclude=./build --exclude=./.git --exclude=./.cache -cf - . |
        tar -C "$copy" -xf -
done
find "$first" -exec touch -h -d '2001-02-03 04:05:06' {} +
find "$second" -exec touch -h -d '2011-12-13 14:15:16' {} +

build() {  # build COPY [COMMAND PREFIX...]
    local copy=$1
    shift
    if ! (cd "$copy" &&
        "$@" cmake --preset "$preset" -DBUILD_TESTING=OFF &&
        "$@" cmake --build "build/$preset" &&
        cd "build/$preset" &&
        { [ ! -e CPackConfig.cmake ] || "$@" cpack -C Release; }) >"$work_dir/build.log" 2>&1; then
        tail -n 20 "$work_dir/build.log"
        echo "FAIL: the build in $copy failed"
        exit 1
    fi
}
build "$first"
faketime_library=$(find /usr/lib -path '*/faketime/libfaketime.so.1' -print -quit)
if [ -n "$faketime_library" ]; then
    build "$second" env LD_PRELOAD="$faketime_library" FAKETIME=+366d FAKETIME_DONT_FAKE_MONOTONIC=1
    echo "the second build ran a year and a day later by its clock"
else
    build "$second"
    echo "libfaketime is not installed: the second build ran minutes later"
fi

failures=0
for pattern in "$@"; do
    # The pattern is expanded in each build folder.
    # shellcheck disable=SC2206
    one=("$first/build/$preset/"$pattern)
    # shellcheck disable=SC2206
    other=("$second/build/$preset/"$pattern)
    if [ ! -f "${one[0]}" ] || [ ! -f "${other[0]}" ]; then
        echo "FAIL: $pattern was not made by both builds"
        failures=$((failures + 1))
    elif cmp -s "${one[0]}" "${other[0]}"; then
        echo "same: $pattern ($(stat -c %s "${one[0]}") bytes)"
    else
        echo "FAIL: $pattern differs between the builds ($(cmp -l "${one[0]}" "${other[0]}" | wc -l) bytes), first at:"
        cmp "${one[0]}" "${other[0]}" || true
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ]
