#!/usr/bin/env bash
# The Debian binary packages come out the same byte for byte when built
# again in other conditions: a second build of the source package in OUT,
# varied as tools/debian_binary_package.sh's KAVRO_DEBIAN_VARIED describes
# (another tree, user, umask, locale, time zone and number of jobs, without
# the suite, its clock a year ahead), in OUT/varied, and each .deb of the
# first build compared with its namesake. Where two differ, diffoscope's
# report of them is shown and kept beside them.
#
#   tools/debian_reproducible_build.sh OUT [RELEASE]
#
# OUT holds the source package and the first build's packages
# (tools/debian_binary_package.sh OUT RELEASE). The second build needs root,
# or sudo, as the first does.
set -euo pipefail
cd "$(dirname "$0")/.."

out=$(cd "${1:?usage: $0 OUT [RELEASE]}" && pwd)
release=${2:-$(. /etc/os-release && echo "${VERSION_CODENAME:-}")}
dsc=$(ls "$out"/kavro_*.dsc)
debs=("$out"/*.deb)
if [ ! -e "${debs[0]}" ]; then
    echo "no first build's packages in $out" >&2
    exit 1
fi

varied=$out/varied
rm -rf "$varied"
mkdir -p "$varied"
cp "$dsc" "${dsc%-*}".orig.tar.* "${dsc%.dsc}".debian.tar.* "$varied/"
if ! KAVRO_DEBIAN_VARIED=1 tools/debian_binary_package.sh "$varied" "$release"; then
    echo "the second build failed (its log: $(ls "$varied"/*.build 2>/dev/null))" >&2
    exit 1
fi

failures=0
for deb in "${debs[@]}"; do
    name=$(basename "$deb")
    again=$varied/$name
    if [ ! -f "$again" ]; then
        echo "FAIL: the second build made no $name"
        failures=$((failures + 1))
    elif cmp -s "$deb" "$again"; then
        echo "same: $name ($(stat -c %s "$deb") bytes)"
    else
        echo "FAIL: $name differs between the builds ($(cmp -l "$deb" "$again" 2>/dev/null | wc -l) bytes)"
        if command -v diffoscope >/dev/null; then
            report=$out/diffoscope-${name%.deb}.txt
            # diffoscope's status is 1 when it finds differences.
            diffoscope --text "$report" --max-report-size 4000000 "$deb" "$again" >/dev/null 2>&1 || true
            # A program's report runs to many thousand lines of disassembly:
            # what differs, then the texts that differ, which most often
            # name the cause (a path, a time, a locale's word).
            echo "  diffoscope's report, whole in $report; what differs:"
            grep -- '├── ' "$report" | head -n 40 | sed 's/^/  /'
            echo "  the texts that differ:"
            awk '/├── /{texts = /strings --all/} texts && /^[│ ]*[-+][^-+]/' "$report" |
                head -n 20 | sed 's/^/  /'
        else
            echo "  diffoscope is not installed (tools/install_dependencies.sh test) to say where"
        fi
        failures=$((failures + 1))
    fi
done
[ "$failures" -eq 0 ]
