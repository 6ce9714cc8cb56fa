# Sourced by the scripts that mount a root's /proc, /dev and /tmp: a mount
# namespace of their own, whose mounts under a folder never reach the
# caller's, and nothing stays mounted afterwards.
#
#   enter_mount_namespace DIR   sets the command prefix in_mount_namespace
#   leave_mount_namespace       once the command has ended
#
# Where the script runs in a plain chroot, / is no mount point and unshare
# cannot make the namespace's mounts private ("cannot change root filesystem
# propagation"): DIR is then made a private mount of its own first, which
# keeps what is mounted under it from the caller's mounts, and is unmounted
# after.
in_mount_namespace=()
private_mount=
enter_mount_namespace() {
    in_mount_namespace=(unshare --mount --fork)
    unshare --mount true 2>/dev/null && return 0
    mount --bind "$1" "$1"
    mount --make-private "$1"
    private_mount=$1
    in_mount_namespace=(unshare --mount --propagation unchanged --fork)
}
leave_mount_namespace() {
    [ -z "$private_mount" ] || umount "$private_mount"
    private_mount=
}
