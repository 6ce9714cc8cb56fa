#!/usr/bin/env bash
# Installs the build into a scratch root and composes a software-centre
# catalogue from it, as distributions do: KAVRO must come out with an icon.
# Usage: check_catalogue.sh BUILD_DIR WORK_DIR APP_ID
set -euo pipefail
build=$1 work=$2 id=$3
rm -rf "$work"
cmake --install "$build" --prefix "$work/root/usr" >/dev/null
appstreamcli compose --no-net --origin=kavro --result-root="$work/out" "$work/root"
catalogue=$(find "$work/out" -name 'kavro.xml.gz' | head -n 1)
[ -n "$catalogue" ] || { echo "no catalogue written" >&2; exit 1; }
entry=$(zcat "$catalogue")
grep -q "<id>$id</id>" <<<"$entry" || { echo "no entry for $id" >&2; exit 1; }
grep -q '<icon type="cached"' <<<"$entry" || { echo "the entry has no icon:"; echo "$entry"; exit 1; } >&2
find "$work/out" -path '*icons*' -name "$id.png" | grep -q . || { echo "no icon file composed" >&2; exit 1; }
echo "catalogue entry for $id with its icon"
