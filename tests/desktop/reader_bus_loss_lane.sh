#!/usr/bin/env bash
# The accessibility bus ends during a screen reader's grace: START has
# painted its wait and given the reader its grace, then the bus (its
# launcher and its daemon) goes. The run must go on at once, not wait out
# the grace for a reader that can no longer come, nor hang on the bus: the
# measurement starts before the grace would have ended, ends, and the
# program answers the mouse again, on a second START with no bus at all
# and on INFO.
# Usage: reader_bus_loss_lane.sh PROGRAM SOURCE_DIR [ROUNDS]
#   ROUNDS   buses lost (3)
set -euo pipefail
program=$1
source_dir=$2
rounds=${3:-3}

source "$source_dir/tools/lane_helpers.sh"
# A session bus of its own, for the accessibility bus.
on_own_session_bus "$0" "$@"
begin_lane

lane_work_folder reader-bus-loss

lane_virtual_display 1024x768x24

at_lane_exit end_kavro

# Its event loop asleep, sample after sample: no measurement holds it.
idle() {
    for _ in 1 2 3 4 5; do
        [ "$(main_thread_state)" = S ] || return 1
        sleep 0.02
    done
}
looks() { import -window "$1" rgb:- 2>/dev/null | md5sum; }
looks_changed() { [ "$(looks "$1")" != "$2" ]; }
# The bus's launcher and the daemon it started, by their ids.
end_bus() {
    local daemons
    daemons=$(pgrep -P "$accessibility_bus" || true)
    kill -KILL "$accessibility_bus" $daemons 2>/dev/null || true
    wait "$accessibility_bus" 2>/dev/null || true
}

# The grace lasts two seconds from START where no reader asks.
no_reader_ms=2000
lose_bus() {
    local round=$1 main before clicked lost started
    start_accessibility_bus "$work/bus.log"
    QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >/dev/null 2>"$work/stderr" &
    kavro=$!
    require "round $round: the main window opens" has_window KAVRO
    main=$(window KAVRO)
    require "round $round: the main window is painted" painted "$main"
    before=$(looks "$main")
    clicked=$(date +%s%N)
    xdotool mousemove --window "$main" 88 56 click 1
    # The wait is painted before the grace starts.
    check "round $round: START paints its wait" eventually looks_changed "$main" "$before"
    check "round $round: the grace holds the run: no measurement yet" idle
    lost=$(date +%s%N)
    end_bus
    LANE_PATIENCE=10 check "round $round: the measurement starts, with the bus gone" eventually measuring
    started=$(date +%s%N)
    echo "  round $round: bus gone $(((lost - clicked) / 1000000)) ms after START," \
        "measuring $(((started - lost) / 1000000)) ms after that"
    # Where the bus went early enough in the grace to tell: the run did not
    # wait out the grace for a reader that could no longer come.
    if [ $(((lost - clicked) / 1000000)) -le $((no_reader_ms / 2)) ]; then
        check "round $round: the run went on before the grace would have ended" \
            test $(((started - clicked) / 1000000)) -lt "$no_reader_ms"
    else
        echo "  round $round: the bus went too late in the grace to tell"
    fi
    check "round $round: the measurement ends" eventually idle
    check "round $round: the program is still running" kill -0 "$kavro"
    # A second run, with no bus to tell: it measures and ends too.
    xdotool mousemove --window "$main" 88 56 click 1
    LANE_PATIENCE=10 check "round $round: a second START measures" eventually measuring
    check "round $round: and ends" eventually idle
    xdotool mousemove --window "$main" 52 88 click 1
    LANE_PATIENCE=10 check "round $round: INFO opens the information dialog" \
        eventually has_window "KAVRO RESULTS"
    end_kavro
}

for ((round = 1; round <= rounds; round++)); do lose_bus "$round"; done
lane_summary
