# Sourced by scripts that need a display of their own: starts Xvfb on a
# display number no other server uses, and exports DISPLAY.
#   start_virtual_display [WIDTHxHEIGHTxDEPTH]   (default 1024x768x24)
#   stop_virtual_display
#   start_openbox          openbox on it, its pid in WINDOW_MANAGER_PID, once it manages
#   await_window_manager   waits until a window manager manages the display

start_virtual_display() {
    local screen=${1:-1024x768x24} number_file
    number_file=$(mktemp)
    # Xvfb picks a free display number itself and writes it to the fd. It
    # must not reset when its last client leaves: a window manager that is
    # still starting would go down with it.
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$number_file" >/dev/null 2>&1 &
    VIRTUAL_DISPLAY_PID=$!
    for _ in $(seq 200); do
        [ -s "$number_file" ] && break
        if ! kill -0 "$VIRTUAL_DISPLAY_PID" 2>/dev/null; then
            echo "Xvfb did not start" >&2
            rm -f "$number_file"
            return 1
        fi
        sleep 0.05
    done
    if [ ! -s "$number_file" ]; then
        echo "Xvfb did not report its display in time" >&2
        kill "$VIRTUAL_DISPLAY_PID" 2>/dev/null
        rm -f "$number_file"
        return 1
    fi
    export DISPLAY=":$(tr -d '[:space:]' <"$number_file")"
    unset WAYLAND_DISPLAY QT_QPA_PLATFORM
    rm -f "$number_file"
}

stop_virtual_display() {
    [ -n "${VIRTUAL_DISPLAY_PID:-}" ] && kill "$VIRTUAL_DISPLAY_PID" 2>/dev/null
    wait "$VIRTUAL_DISPLAY_PID" 2>/dev/null || true
}

await_window_manager() {
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do sleep 0.05; done
}

start_openbox() {
    openbox --sm-disable >/dev/null 2>&1 &
    WINDOW_MANAGER_PID=$!
    await_window_manager
}
