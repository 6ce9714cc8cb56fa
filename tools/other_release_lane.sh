#!/usr/bin/env bash
# Builds KAVRO in a root of the other Debian release and runs the native
# suite there: Debian 12 (bookworm) and Debian 13 (trixie) each test the
# other, so a change that breaks only one of them fails the test command on
# either.
#
#   tools/other_release_lane.sh            the release this machine does not run
#   tools/other_release_lane.sh RELEASE    that release (bookworm, trixie)
#
# The root is made once with mmdebstrap from Debian's own mirrors and kept
# in KAVRO_RELEASE_ROOTS (by default /var/cache/kavro/roots), with the
# compiler cache that makes a later build quick, and takes the release's
# updates once a week; the project's own
# tools/install_dependencies.sh installs what the suite needs in it. The
# working tree is copied in as it stands. Needs root, or sudo.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "A root of another release is made and entered as root: run this as root, or install sudo." >&2
        exit 1
    fi
    exec sudo --preserve-env=KAVRO_RELEASE_ROOTS "$0" "$@"
fi

this_release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
case "${1:-}" in
    "") [ "$this_release" = bookworm ] && release=trixie || release=bookworm ;;
    bookworm | trixie) release=$1 ;;
    *)
        echo "usage: $0 [bookworm|trixie]" >&2
        exit 2
        ;;
esac

roots=${KAVRO_RELEASE_ROOTS:-/var/cache/kavro/roots}
root=$roots/$release
mkdir -p "$roots"

if [ ! -e "$root/etc/os-release" ]; then
    echo "Making a root of Debian $release in $root"
    # Made aside and moved in whole: an interrupted run leaves no half root.
    rm -rf "$root.new"
    mmdebstrap --variant=apt --include=ca-certificates "$release" "$root.new"
    mv "$root.new" "$root"
fi

# The suite's source, as the working tree holds it. Its build directory
# stays from one run to the next; every file is newer than what was built
# from it, and the compiler cache answers for those that did not change.
mkdir -p "$root/src"
find "$root/src" -mindepth 1 -maxdepth 1 ! -name build -exec rm -rf {} +
git ls-files -z --cached --others --exclude-standard |
    tar --null --files-from=- --create --file=- |
    tar --extract --touch --file=- --directory="$root/src"

# Inside a mount namespace of its own, so nothing stays mounted afterwards.
# The root's /tmp and /run are new each time.
source tools/mount_namespace.sh
enter_mount_namespace "$root"
trap leave_mount_namespace EXIT
"${in_mount_namespace[@]}" -- bash -s "$root" <<'INSIDE'
set -euo pipefail
root=$1
mount -t proc proc "$root/proc"
mount --rbind /dev "$root/dev"
mount --rbind /sys "$root/sys"
mount -t tmpfs tmpfs "$root/tmp"
mount -t tmpfs tmpfs "$root/run"
mkdir -p "$root/dev/shm"
mount -t tmpfs tmpfs "$root/dev/shm"
cp -L /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
exec chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    CCACHE_DIR=/var/cache/ccache \
    bash -c '
set -euo pipefail
echo "Debian $(cat /etc/debian_version) ($(. /etc/os-release && echo "$VERSION_CODENAME"))"
# Point releases change what the suite meets (a glibc update once did):
# the root takes them once a week.
stamp=/var/lib/kavro-upgraded
if [ -z "$(find "$stamp" -mtime -7 2>/dev/null)" ]; then
    apt-get update -q >/dev/null
    DEBIAN_FRONTEND=noninteractive apt-get upgrade -y -q >/dev/null
    touch "$stamp"
fi
cd /src
tools/install_dependencies.sh native
cmake --preset release -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
ccache --zero-stats >/dev/null
cmake --build --preset release
ccache --show-stats | grep -Eim2 "^ *(hits|misses)" || true
# The desktops take their turns (a lock of their own); the rest shares
# every core.
ctest --preset release -j "$(nproc)"
'
INSIDE
