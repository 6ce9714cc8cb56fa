#!/usr/bin/env bash
# Keeps a root of a Debian release for building and testing its packages:
# the essential packages, apt and build-essential (mmdebstrap's buildd
# variant), made from Debian's mirrors in KAVRO_RELEASE_ROOTS (by default
# /var/cache/kavro/roots, beside the other release's lane's root), and made
# again once a week so that the release's updates reach it. Prints its path.
# Those who use it work in fresh copies of it (tools/fresh_root.sh, or
# sbuild's own from a tarball of it), never in it.
#
#   tools/debian_build_root.sh RELEASE [tar]
#
# With "tar", prints instead the path of a tarball of it, made again with it.
# Needs root.
set -euo pipefail
release=${1:?usage: $0 RELEASE [tar]}
roots=${KAVRO_RELEASE_ROOTS:-/var/cache/kavro/roots}
base=$roots/$release-buildd
mkdir -p "$roots"

# Made aside and moved in whole: an interrupted run leaves no half root.
if [ -z "$(find "$base.made" -mtime -7 2>/dev/null)" ]; then
    echo "Making a build root of Debian $release in $base" >&2
    rm -rf "$base.new"
    mmdebstrap --variant=buildd "$release" "$base.new" >&2
    rm -rf "$base" "$base.tar"
    mv "$base.new" "$base"
    touch "$base.made"
fi
if [ "${2:-}" = tar ]; then
    if [ ! "$base.tar" -nt "$base.made" ]; then
        tar --create --file="$base.tar.new" --directory="$base" .
        mv "$base.tar.new" "$base.tar"
    fi
    echo "$base.tar"
else
    echo "$base"
fi
