#!/usr/bin/env bash
# Sourced, after tools/lane_helpers.sh, by the lanes that drive the real
# program on a headless Wayland compositor (tests/wayland/*_lane.sh):
#
#   wayland_lane_folders NAME        the lane's work folder (lane_work_folder NAME),
#                                    a home of its own in it, and the compositor's
#                                    runtime folder in compositor_run, made over
#                                    to the compositor's user (compositor_user)
#   compositor_user FOLDER           sets as_compositor, the command prefix that
#                                    runs a Wayland compositor: as nobody where
#                                    the lane is root (sway refuses root), FOLDER
#                                    (its runtime folder) made over to it
#   start_headless_sway FOLDER CONFIG LOG [OUTPUTS]
#                                    sway, headless with OUTPUTS outputs (1),
#                                    CONFIG its configuration, FOLDER its runtime
#                                    folder; its pid in SWAY_PID. Once it is up it
#                                    writes "WAYLAND_DISPLAY DISPLAY" to
#                                    FOLDER/session, and sway_session reads it
#   sway_session FOLDER              exports WAYLAND_DISPLAY and SWAYSOCK, and
#                                    sets SWAY_X_DISPLAY (empty without XWayland)

# --- the lane's folders -----------------------------------------------------------

wayland_lane_folders() {
    lane_work_folder "$1"
    # The compositor's user (nobody, where the lane is root) passes through
    # the work folder to its runtime folder.
    chmod 755 "$work"
    export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config
    # The compositor's runtime folder, with its socket; the clients name the
    # socket by its full path.
    compositor_run=$work/compositor-run
    mkdir -p "$XDG_CONFIG_HOME" "$compositor_run"
    chmod 700 "$compositor_run"
    compositor_user "$compositor_run"
}

# --- a headless sway ------------------------------------------------------------

as_compositor=()
compositor_user() {
    as_compositor=()
    [ "$(id -u)" -eq 0 ] || return 0
    # XWayland's sockets go where every X server's do; a system that has not
    # made the folder at boot gets it as its own would be.
    [ -d /tmp/.X11-unix ] || install -d -m 1777 /tmp/.X11-unix
    chown nobody "$1"
    as_compositor=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
}

start_headless_sway() {
    local folder=$1 config=$2 log=$3 outputs=${4:-1}
    cat >>"$config" <<CONFIG
exec sh -c 'echo "\$WAYLAND_DISPLAY \$DISPLAY" >"$folder/session.part" && mv "$folder/session.part" "$folder/session"'
CONFIG
    "${as_compositor[@]}" env XDG_RUNTIME_DIR="$folder" HOME="$folder" \
        WLR_BACKENDS=headless WLR_HEADLESS_OUTPUTS="$outputs" WLR_RENDERER=pixman \
        WLR_LIBINPUT_NO_DEVICES=1 sway --config "$config" >"$log" 2>&1 &
    SWAY_PID=$!
}

sway_session() {
    local socket
    read -r socket SWAY_X_DISPLAY <"$1/session"
    export WAYLAND_DISPLAY=$1/$socket
    SWAYSOCK=$(ls "$1"/sway-ipc.*.sock)
    export SWAYSOCK
}
