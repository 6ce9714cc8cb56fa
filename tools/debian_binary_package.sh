#!/usr/bin/env bash
# Builds KAVRO's Debian binary packages from its source package as Debian's
# build daemons do: in a fresh root of the release that holds only the
# essential packages, build-essential and the source's Build-Depends, as a
# user who is not root. A Build-Depends left out fails the build.
#
#   tools/debian_binary_package.sh OUT [RELEASE]
#
# OUT holds the source package (tools/debian_source_package.sh OUT RELEASE)
# and receives the binary package, its -dbgsym, the .buildinfo, the
# .changes and the build log (kavro_VERSION-1_ARCH.build).
#
# The root comes from tools/debian_build_root.sh. sbuild builds in a copy of
# it in its unshare mode, where it can: sbuild and uidmap installed, a range
# of subordinate ids for root in /etc/subuid and /etc/subgid, and user
# namespaces allowed (a chroot, where the test command sometimes runs,
# refuses them). Elsewhere dpkg-buildpackage builds in a fresh copy made by
# tools/fresh_root.sh, with apt installing the Build-Depends; the packages
# it downloads are kept beside the root. KAVRO_DEBIAN_BUILDER (sbuild, root)
# chooses; KAVRO_BUILD_JOBS sets the build's parallel jobs (by default one a
# core). Needs root, or sudo.
#
# KAVRO_DEBIAN_VARIED=1 makes the build a second one for comparing with a
# first (tools/debian_reproducible_build.sh), by the root builder only: it
# varies what a reproducible build must not depend on. The first build, and
# then the second:
#   the tree            /build/tree             /build/another/folder/kavro-rebuilt
#   the build user      builder (1000)          rebuilder (1234)
#   the umask           022                     002
#   LC_ALL, LANG        C.UTF-8                 et_EE.UTF-8 (its letters sort apart;
#                                               the locales package installed for it)
#   TZ                  UTC                     Etc/GMT-14
#   DEB_BUILD_OPTIONS   parallel=(jobs)         parallel=1 nocheck
#   the clock           the machine's           a year and a day ahead (libfaketime,
#                                               where it works in the root)
# nocheck leaves the suite out, which the first build has run: the packages
# must not depend on whether their tests were built.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "The build root is made and entered as root: run this as root, or install sudo." >&2
        exit 1
    fi
    exec sudo --preserve-env=KAVRO_RELEASE_ROOTS,KAVRO_BUILD_JOBS,KAVRO_DEBIAN_BUILDER,KAVRO_DEBIAN_VARIED "$0" "$@"
fi

out=$(cd "${1:?usage: $0 OUT [RELEASE]}" && pwd)
release=${2:-$(. /etc/os-release && echo "${VERSION_CODENAME:-}")}
dsc=$(ls "$out"/kavro_*.dsc)
jobs=${KAVRO_BUILD_JOBS:-$(nproc)}
varied=${KAVRO_DEBIAN_VARIED:-0}

sbuild_can_run() {
    command -v sbuild >/dev/null && command -v newuidmap >/dev/null &&
        grep -q '^root:' /etc/subuid 2>/dev/null && grep -q '^root:' /etc/subgid 2>/dev/null &&
        unshare --user --map-root-user true 2>/dev/null
}
builder=${KAVRO_DEBIAN_BUILDER:-}
if [ "$varied" = 1 ]; then
    builder=root
elif [ -z "$builder" ]; then
    if sbuild_can_run; then builder=sbuild; else builder=root; fi
fi
echo "Building with $builder in a fresh root of Debian $release"

if [ "$builder" = sbuild ]; then
    tarball=$(tools/debian_build_root.sh "$release" tar)
    log=$out/$(basename "$dsc" .dsc)_$(dpkg --print-architecture).build
    status=0
    (cd "$out" && sbuild --chroot-mode=unshare --chroot="$tarball" --dist="$release" \
        --arch-any --arch-all --no-source --jobs="$jobs" \
        --no-run-lintian --no-run-piuparts --no-run-autopkgtest \
        --build-dir="$out" --nolog "$(basename "$dsc")") >"$log" 2>&1 || status=$?
    grep -E "^([0-9]+% tests passed|Total Test time|Status:)" "$log" || true
    [ "$status" -eq 0 ] || { tail -n 40 "$log"; echo "the build failed" >&2; }
    exit "$status"
fi

base=$(tools/debian_build_root.sh "$release")
archives=$base-archives
mkdir -p "$archives/partial"
build=$(mktemp -d "$out/.build.XXXXXX")
trap 'rm -rf "$build"' EXIT
cp "$dsc" "${dsc%-*}".orig.tar.* "${dsc%.dsc}".debian.tar.* "$build/"

status=0
tools/fresh_root.sh "$base" bash -c '
set -euo pipefail
build=$1 archives=$2 dsc=$3 jobs=$4 varied=$5
mkdir -p "$FRESH_ROOT/build"
mount --bind "$build" "$FRESH_ROOT/build"
mount --bind "$archives" "$FRESH_ROOT/var/cache/apt/archives"
exec chroot "$FRESH_ROOT" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    DEBIAN_FRONTEND=noninteractive jobs="$jobs" dsc="$dsc" varied="$varied" bash -c "$(cat)"
' build_in_root "$build" "$archives" "$(basename "$dsc")" "$jobs" "$varied" <<'INSIDE' || status=$?
set -euo pipefail
apt-get update -q >/dev/null
apt-get build-dep -y -q --no-install-recommends "/build/$dsc" >/dev/null
user=builder uid=1000 tree=/build/tree mask=022
environment=(LC_ALL=C.UTF-8 LANG=C.UTF-8 TZ=UTC DEB_BUILD_OPTIONS="parallel=$jobs")
if [ "$varied" = 1 ]; then
    user=rebuilder uid=1234 tree=/build/another/folder/kavro-rebuilt mask=002
    environment=(LC_ALL=et_EE.UTF-8 LANG=et_EE.UTF-8 LANGUAGE=et_EE:et TZ=Etc/GMT-14
        DEB_BUILD_OPTIONS="parallel=1 nocheck")
    apt-get install -y -q --no-install-recommends locales >/dev/null
    localedef --inputfile=et_EE --charmap=UTF-8 et_EE.UTF-8
    faketime=$(find /usr/lib -path '*/faketime/libfaketime.so.1' -print -quit)
    ahead=$((366 * 86400))
    if [ -n "$faketime" ] &&
        [ $(($(LD_PRELOAD=$faketime FAKETIME=+366d date +%s) - $(date +%s))) -ge "$ahead" ]; then
        environment+=(LD_PRELOAD="$faketime" FAKETIME=+366d FAKETIME_DONT_FAKE_MONOTONIC=1)
        when="a year and a day ahead"
    else
        when="the machine's (libfaketime does not work in this root)"
    fi
    echo "The second build: in $tree, by $user ($uid), umask $mask, ${environment[*]:0:5}," \
        "the clock $when"
fi
# The build user, written in as sbuild writes its own: Debian 13 roots of
# this kind have no useradd.
echo "$user:x:$uid:$uid::/home/$user:/bin/sh" >>/etc/passwd
echo "$user:x:$uid:" >>/etc/group
mkdir -p "/home/$user" "$(dirname "$tree")"
chown "$user:$user" "/home/$user"
chown -R "$user" /build
as_user() {
    runuser -u "$user" -- env "${environment[@]}" sh -c 'umask "$1" && shift && exec "$@"' umask "$mask" "$@"
}
cd /build
as_user dpkg-source --extract "$dsc" "$tree" >/dev/null
cd "$tree"
log=/build/$(basename "$dsc" .dsc)_$(dpkg --print-architecture).build
status=0
as_user dpkg-buildpackage --build=binary --unsigned-changes >"$log" 2>&1 || status=$?
# dpkg-buildpackage writes beside the tree.
[ "$(dirname "$tree")" = /build ] || mv "$(dirname "$tree")"/kavro*_* /build/ 2>/dev/null || true
grep -E "^(dpkg-buildpackage: info: binary|[0-9]+% tests passed|Total Test time)" "$log" || true
[ "$status" -eq 0 ] || { tail -n 40 "$log"; echo "the build failed" >&2; }
exit "$status"
INSIDE
cp "$build"/*.deb "$build"/*.buildinfo "$build"/*.changes "$build"/*.build "$out/" 2>/dev/null || true
exit "$status"
