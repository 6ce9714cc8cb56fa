#!/usr/bin/env bash
# The real program used at random from a seed (tests/wayland/monkey.py) on
# Wayland: sway, headless, with two outputs side by side, the right one at
# twice the scale, so that moves cross outputs of different scales; no
# XWayland, so that the program can only be on Wayland. The seed, the
# number of actions and any minutes come from KAVRO_MONKEY_SEED (a new one
# each run by default, printed), KAVRO_MONKEY_ACTIONS (1000) and
# KAVRO_MONKEY_MINUTES; a failure names the seed that repeats its choices.
# Usage: monkey_lane.sh PROGRAM SYSTEM_INFO_STAND_IN [PYTHON]
set -euo pipefail
program=$1
tool=$2
# The Python that has AT-SPI's modules (configure checked it).
python=${3:-/usr/bin/python3}
here=$(cd "$(dirname "$0")" && pwd)

source "$here/../../tools/lane_helpers.sh"
source "$here/compositor.sh"
# A session bus of its own, for the accessibility bus.
on_own_session_bus "$0" "$@"
begin_lane
monkey_settings

wayland_lane_folders wayland-monkey
unset DISPLAY

# Alt+F4 closes the focused window, as the X11 window managers do.
cat >"$work/sway.config" <<'CONFIG'
output HEADLESS-1 resolution 1024x768 position 0 0 scale 1 bg "#204060" solid_color
output HEADLESS-2 resolution 1024x768 position 1024 0 scale 2 bg "#204060" solid_color
xwayland disable
bindsym Mod1+F4 kill
CONFIG
start_headless_sway "$compositor_run" "$work/sway.config" "$work/compositor.log" 2
lane_started "$SWAY_PID"
at_lane_exit stop_lane_started
require "sway starts, and names its Wayland socket" test -s "$compositor_run/session"
sway_session "$compositor_run"
two_outputs() { [ "$(swaymsg -t get_outputs | grep -c '"name": "HEADLESS-')" = 2 ]; }
require "sway has two outputs" two_outputs

start_accessibility_bus "$work/bus.log"

"$python" -u "$here/monkey.py" "$program" "$tool" "$work" "$seed" "$actions" "$minutes" |
    tee "$work/monkey.log" || true
count_checks_in "$work/monkey.log"
check "the monkey ran to its end and gave its figures" grep -q "^seed $seed: .* crashes" "$work/monkey.log"
lane_summary
