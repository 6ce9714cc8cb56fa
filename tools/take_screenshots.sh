#!/usr/bin/env bash
# Takes the README's screenshots from the real program on a virtual X
# display: the main window before and after a run, the statistics window,
# the information dialog and the System Information message.
# It starts a display of its own, never one already running.
# Needs xvfb, xdotool and imagemagick. Usage: tools/take_screenshots.sh [PROGRAM] [OUTPUT_FOLDER]
set -euo pipefail

program=${1:-build/release/qt/kavro}
out=${2:-docs}
mkdir -p "$out"

source "$(dirname "$0")/lane_helpers.sh"
at_lane_exit stop_virtual_display
start_virtual_display 1024x768x24

# No system information tool on its PATH, so that System Info shows its message.
env PATH=/nonexistent "$program" >/dev/null 2>&1 &
kavro=$!
at_lane_exit 'kill "$kavro" 2>/dev/null || true'

# The id of the window with this exact title, once it is shown.
shown_window() {
    eventually has_window "$1" || { echo "no window titled $1" >&2; return 1; }
    window "$1"
}

# Clicks at a point given in pixels from the window's top left.
click() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove $((X + $2)) $((Y + $3)) click 1
}

shot() { sleep 0.5; import -window "$1" "$out/$2.png"; }

main=$(shown_window KAVRO)
xdotool mousemove 0 0
shot "$main" main-window
click "$main" 88 56                     # START
sleep 4.5
shot "$main" main-window-after-run

click "$main" 88 88                     # the graph button
statistics=$(shown_window "KAVRO STATISTICS")
shot "$statistics" statistics-window
xdotool windowunmap "$statistics"

click "$main" 52 88                     # INFO
about=$(shown_window "KAVRO RESULTS")
shot "$about" information-dialog

click "$about" 329 219                  # System Info...
sleep 1
import -window root "$out/message-full.png"
# The message lies over the dialog: cut out the dialog and what covers it.
eval "$(xdotool getwindowgeometry --shell "$about")"
convert "$out/message-full.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/system-information-message.png"
rm "$out/message-full.png"
echo "screenshots written to $out/"
