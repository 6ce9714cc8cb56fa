#!/usr/bin/env bash
# The README's screenshots of the Windows program, drawn by Wine on a
# virtual display with openbox: the main window before and after a run, the
# information dialog and the statistics window, saved as docs/windows-*.png.
# Needs the windows preset built, Wine, Xvfb, openbox, xdotool, ImageMagick.
#   tools/take_windows_screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/windows}")
if [[ -z ${DISPLAY_READY:-} ]]; then
    DISPLAY_READY=1 exec xvfb-run -a -s "-screen 0 1024x768x24" \
        tools/with_window_manager.sh "$0" "$build"
fi
export WINEPREFIX=${WINEPREFIX:-$build/wine-prefix}
export WINEDEBUG=-all

# Bounded wait for a window named exactly $1; prints its id.
window() {
    for _ in $(seq 300); do
        if id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1) && [[ -n $id ]]; then
            echo "$id"
            return
        fi
        sleep 0.1
    done
    echo "no window $1" >&2
    exit 1
}
# A window as drawn, once Wine has painted it.
shoot() {
    sleep 2
    import -window "$1" "docs/$2.png"
}
# Clicks at a point given in twips of the main window (96 dpi: 15 to a pixel).
# The pointer then leaves, so that no tooltip covers the shot.
click() {
    xdotool mousemove --window "$main" $(($1 / 15)) $(($2 / 15)) click 1
    xdotool mousemove 1000 700
}

/usr/lib/wine/wine64 "$build/win32/kavro.exe" &
program=$!
main=$(window KAVRO)
shoot "$main" windows-main-window
click 1327 847  # START
sleep 5
window KAVRO >/dev/null
shoot "$main" windows-main-window-after-run
click 787 1327  # INFO
shoot "$(window 'KAVRO RESULTS')" windows-information-dialog
xdotool key --window "$(window 'KAVRO RESULTS')" Escape
click 1327 1327  # the graph button
shoot "$(window 'KAVRO STATISTICS')" windows-statistics-window
click 1867 1327  # EXIT
wait "$program"
