#!/usr/bin/env bash
# KAVRO's Debian packages, made and judged as Debian makes and judges them:
# the source package from the working tree; the binary packages built from
# it in a fresh root of this machine's release that holds only the
# Build-Depends; then lintian on both, the hardening of the installed
# program and of every compiler call in the build log (hardening-check,
# blhc), and the package's own autopkgtest tests (the installed command line,
# and the installed window on a virtual display) in another fresh root.
#
#   tools/debian_package_lane.sh [OUT]    (by default build/debian)
#
#   KAVRO_DEBIAN_BINARY=0   the source package and its lintian only (seconds;
#                           the rest builds the whole program again)
#   KAVRO_PIUPARTS=0        without piuparts (install, remove, purge)
#   KAVRO_REPRODUCIBLE_CHECK=1
#                           and a second build of the binary packages, in
#                           another tree, user, umask, locale, time zone and
#                           number of jobs, its clock a year ahead, giving
#                           the same .deb files byte for byte
#                           (tools/debian_reproducible_build.sh)
#
# Needs root, or sudo, for the roots.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/lane_helpers.sh
begin_lane

out=${1:-build/debian}
release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo --preserve-env=KAVRO_RELEASE_ROOTS,KAVRO_BUILD_JOBS,KAVRO_DEBIAN_BUILDER)
rm -rf "$out"
mkdir -p "$out"
# What each step costs, after its result.
step_start=$SECONDS
took() {
    echo "  ($((SECONDS - step_start)) s)"
    step_start=$SECONDS
}

# Errors and warnings fail; the pedantic and informational tags are shown,
# to be read. Every override in the packaging gives its reason beside it.
lintian_clean() { lintian --fail-on error,warning --pedantic --display-info "$@"; }

require "the source package builds (format 3.0 (quilt))" \
    tools/debian_source_package.sh "$out" "$release"
took
dsc=$(ls "$out"/kavro_*.dsc)
check "lintian accepts the source package" lintian_clean "$dsc"
took
if [ "${KAVRO_DEBIAN_BINARY:-1}" = 0 ]; then
    lane_summary
    exit
fi

check "the binary packages build in a fresh root with only the Build-Depends, the suite passing" \
    "${sudo[@]}" tools/debian_binary_package.sh "$out" "$release"
took
changes=$(ls "$out"/kavro_*.changes)
log=$(ls "$out"/kavro_*.build)
deb=$(ls "$out"/kavro_*.deb)
check "the binary package and its debug symbols come out" test -e "$(ls "$out"/kavro-dbgsym_*.deb)"
check "lintian accepts the binary packages" lintian_clean "$changes"
took

dpkg-deb --extract "$deb" "$out/installed"
# Debian's C library starts every program with objects that carry neither
# x86's control-flow protection mark nor ARM's branch protection mark
# (Debian 12 and 13 alike), so no program linked on Debian carries them:
# hardening-check is not asked for them (Debian 13's asks for both on every
# architecture), and the compiler calls are checked for the flag instead.
unmarked=(--nocfprotection)
# (Its help is read first: hardening-check ends its help with a non-zero
# status, which would fail a pipe.)
help=$(hardening-check --help 2>&1 || true)
if grep -q -- --nobranchprotection <<<"$help"; then
    unmarked+=(--nobranchprotection)
fi
check "hardening-check: PIE, stack protector, fortified functions, RELRO, immediate binding" \
    hardening-check "${unmarked[@]}" "$out/installed/usr/bin/kavro"
case "$(dpkg --print-architecture)" in
    arm64) protection=-mbranch-protection=standard ;;
    *) protection=-fcf-protection ;;
esac
compiler_calls() { grep -E '^\[[0-9]+/[0-9]+\] /usr/bin/c\+\+ .* -c ' "$log"; }
# Each grep reads its input whole: one that stopped at its first match
# would fail the pipe, which would then read as "none found".
every_compile_protected() {
    compiler_calls >/dev/null &&
        ! compiler_calls | grep -v -- -fstack-clash-protection >/dev/null &&
        ! compiler_calls | grep -v -- "$protection" >/dev/null
}
check "every compiler call has stack-clash and control-flow protection" every_compile_protected
check "blhc finds every compiler and linker call with Debian's flags" \
    blhc --debian --line-numbers "$log"
took

if [ "${KAVRO_REPRODUCIBLE_CHECK:-}" = 1 ]; then
    check "a second build, varied, gives the same packages byte for byte" \
        tools/debian_reproducible_build.sh "$out" "$release"
    took
else
    echo "skipped: the second build (set KAVRO_REPRODUCIBLE_CHECK=1 to build again and compare)"
fi

# The tests run in a fresh copy of the build root, apt installing what they
# depend on; piuparts makes its own copy.
root=$("${sudo[@]}" tools/debian_build_root.sh "$release")
run_autopkgtest() {
    "${sudo[@]}" tools/fresh_root.sh "$root" bash -c '
        mkdir -p "$4/partial" && mount --bind "$4" "$FRESH_ROOT/var/cache/apt/archives" &&
        chroot "$FRESH_ROOT" apt-get update -q >/dev/null &&
        autopkgtest --output-dir "$1" "$2" "$3" -- chroot "$FRESH_ROOT"' \
        autopkgtest "$out/autopkgtest" "$dsc" "$deb" "$root-archives" >"$out/autopkgtest.log" 2>&1
}
check "autopkgtest: the installed command line and window pass" run_autopkgtest
took
sed 's/^/  /' "$out/autopkgtest/summary" 2>/dev/null || tail -n 20 "$out/autopkgtest.log"

if [ "${KAVRO_PIUPARTS:-1}" = 1 ]; then
    run_piuparts() {
        "${sudo[@]}" piuparts --existing-chroot="$root" --distribution="$release" \
            --no-upgrade-test --tmpdir="${TMPDIR:-/var/tmp}" "$deb" >"$out/piuparts.log" 2>&1
    }
    check "piuparts: the package installs, removes and purges cleanly" run_piuparts
    took
fi
lane_summary
