#!/usr/bin/env bash
# Compares the pass cost of the measuring core across the builds that exist
# (build/dev, build/release): each build's own program measures, in turn,
# for a few rounds in one run, so that all see the same machine state. A
# build type must not change the scale of the scores: dev / release is at
# most 1.03.
# Usage: timings/compare_builds.sh [ROUNDS] (default 3)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-3}

builds=()
for build in dev release; do
    [ -x "build/$build/qt/kavro" ] && builds+=("$build")
done
if [ ${#builds[@]} -eq 0 ]; then
    echo "no build found: build the dev or release preset first" >&2
    exit 1
fi

declare -A best
for round in $(seq "$rounds"); do
    for build in "${builds[@]}"; do
        passes=$("build/$build/qt/kavro" --score --json | sed -n 's/.*"passes":\([0-9]*\).*/\1/p')
        ns=$(awk -v p="$passes" 'BEGIN { printf "%.2f", 3e9 / p }')
        echo "round $round: $build  $passes passes, $ns ns per pass"
        if [ -z "${best[$build]:-}" ] || awk -v a="$ns" -v b="${best[$build]}" 'BEGIN { exit !(a < b) }'; then
            best[$build]=$ns
        fi
    done
done

echo
for build in "${builds[@]}"; do echo "best: $build ${best[$build]} ns per pass"; done
if [ -n "${best[dev]:-}" ] && [ -n "${best[release]:-}" ]; then
    awk -v d="${best[dev]}" -v r="${best[release]}" \
        'BEGIN { printf "ratio dev / release: %.3f (target <= 1.03)\n", d / r }'
fi
