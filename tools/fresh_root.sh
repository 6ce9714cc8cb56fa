#!/usr/bin/env bash
# Runs a command beside a fresh copy of a Debian root, as root: the copy is
# an overlay over the kept root (a plain copy where overlays cannot be
# mounted), with /proc, /dev and a new /tmp, in a mount namespace of its
# own; it and everything written into it go when the command ends, so the
# kept root stays as it was made.
#
#   tools/fresh_root.sh ROOT COMMAND...
#
# COMMAND finds the copy in FRESH_ROOT, and enters it with chroot. No user
# namespace is needed: a chroot, where the test command sometimes runs,
# refuses them.
set -euo pipefail
base=$(cd "${1:?usage: $0 ROOT COMMAND...}" && pwd)
shift
scratch=$(mktemp -d "${TMPDIR:-/var/tmp}/kavro-root.XXXXXX")
source "$(dirname "$0")/mount_namespace.sh"
enter_mount_namespace "$scratch"
trap 'leave_mount_namespace; rm -rf --one-file-system "$scratch"' EXIT

status=0
"${in_mount_namespace[@]}" -- bash -c '
set -euo pipefail
base=$1 scratch=$2
shift 2
root=$scratch/root
mkdir "$root" "$scratch/upper" "$scratch/work"
if ! mount -t overlay overlay -o "lowerdir=$base,upperdir=$scratch/upper,workdir=$scratch/work" \
    "$root" 2>/dev/null; then
    cp -a "$base/." "$root/"
fi
mount -t proc proc "$root/proc"
mount --rbind /dev "$root/dev"
mount -t tmpfs tmpfs "$root/tmp"
cp -L /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
FRESH_ROOT=$root "$@"
' fresh_root "$base" "$scratch" "$@" || status=$?
exit "$status"
