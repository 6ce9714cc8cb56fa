#!/usr/bin/env bash
# The real program used at random from a seed (tests/desktop/monkey.py) on
# an X11 desktop: openbox on a virtual display of two monitors side by
# side, the right one at twice the scale, so that moves cross screens of
# different scales. The seed, the number of actions and any minutes come
# from KAVRO_MONKEY_SEED (a new one each run by default, printed),
# KAVRO_MONKEY_ACTIONS (1000) and KAVRO_MONKEY_MINUTES; a failure names the
# seed that repeats its choices.
# Usage: monkey_lane.sh PROGRAM SYSTEM_INFO_STAND_IN [PYTHON]
set -euo pipefail
program=$1
tool=$2
# The Python that has the X library (configure checked it).
python=${3:-python3}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../tools/lane_helpers.sh"
begin_lane

monkey_settings

lane_work_folder monkey
at_lane_exit stop_desktop

start_desktop openbox 2048x768x24
# Two monitors on the one screen, as RandR 1.5 describes them.
xrandr --setmonitor left 1024/271x768/203+0+0 screen >/dev/null
xrandr --setmonitor right 1024/271x768/203+1024+0 none >/dev/null
monitors() { [ "$(xrandr --listmonitors | sed -n 's/^Monitors: //p')" = 2 ]; }
require "the display has two monitors" monitors

QT_SCREEN_SCALE_FACTORS="left=1;right=2" "$python" -u "$here/monkey.py" \
    "$program" "$tool" "$work" "$seed" "$actions" "$minutes" | tee "$work/monkey.log" || true
count_checks_in "$work/monkey.log"
check "the monkey ran to its end and gave its figures" grep -q "^seed $seed: .* crashes" "$work/monkey.log"
lane_summary
