#!/usr/bin/env bash
# Runs the lanes that drive real windows again and again, on every core,
# confined to one and to two cores, and under CPU load on every core, and
# prints each configuration's failures by check: a check that fails only
# now and then, or only at one speed, waits for the wrong thing.
# Usage: tools/hunt_flakes.sh [ROUNDS]   (20 by default)
#   KAVRO_FLAKE_LANES      which lanes: any of desktop wayland accessibility
#                          windows (all by default)
#   KAVRO_FLAKE_SETTINGS   which configurations: any of all one two loaded
#                          (all by default)
#   KAVRO_FLAKE_FIRST_CORE the core that the confined configurations start at
#                          (0): hunts on cores of their own run at once
# Needs the release build (cmake --build --preset release) and, for the
# Windows lane, the Windows build (cmake --build --preset windows).
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-20}
lanes=${KAVRO_FLAKE_LANES:-desktop wayland accessibility windows}
settings=${KAVRO_FLAKE_SETTINGS:-all one two loaded}
first_core=${KAVRO_FLAKE_FIRST_CORE:-0}
source tools/lane_helpers.sh
log=$(mktemp -d "${TMPDIR:-/tmp}/kavro-flakes.XXXXXX")
any_failed=
at_lane_exit 'if [ -n "$any_failed" ]; then echo "the failed runs'"'"' output: $log"; else rm -rf "$log"; fi'

# Each hunt runs the tests from copies of its own: the release build's test
# lists (CTest writes its records beside them), and the Windows build without
# its Wine prefixes (its tests make the prefixes and the packages in the
# build), its test lists and packaging set to name the copy. Hunts started
# at once keep apart.
tests=$log/builds/release
windows_tests=$log/builds/windows
# A prefix's Wine server writes the prefix out as it ends, after the last
# program: the copy goes once each has ended.
end_wine_servers() {
    local wine prefix
    wine=$(sed -n 's/^WINE64:FILEPATH=//p' "$windows_tests/CMakeCache.txt" 2>/dev/null) || true
    [ -n "$wine" ] || return 0
    for prefix in "$windows_tests"/wine-prefix*; do
        [ -d "$prefix" ] && WINEPREFIX=$prefix "$(dirname "$wine")/wineserver" -k 2>/dev/null || true
        [ -d "$prefix" ] && WINEPREFIX=$prefix "$(dirname "$wine")/wineserver" -w 2>/dev/null || true
    done
}
at_lane_exit 'end_wine_servers; rm -rf "$log/builds"'
mkdir -p "$tests" "$windows_tests"
(cd build/release && find . -name CTestTestfile.cmake -exec cp --parents {} "$tests/" \;)
if [[ " $lanes " == *" windows "* ]]; then
    windows_build=$(realpath build/windows)
    tar -C "$windows_build" --exclude=./wine-prefix --exclude=./wine-prefix-192dpi \
        --exclude=./Testing -cf - . | tar -C "$windows_tests" -xf -
    # CTest takes the build folder from DartConfiguration.tcl where there is
    # one: the copy's must name the copy, or the build's own tests run.
    find "$windows_tests" \( -name CTestTestfile.cmake -o -name 'CPack*Config.cmake' \
        -o -name cmake_install.cmake -o -name DartConfiguration.tcl \) \
        -exec sed -i "s|$windows_build|$windows_tests|g" {} +
fi

# One lane's run: its output in $log/run, its status returned.
run_lane() {
    local lane=$1
    shift
    case "$lane" in
        # The many starts and the display's loss repeat themselves already,
        # and the monkeys choose anew in every run: a round is the lanes
        # whose checks are the same each time.
        desktop)
            "$@" ctest --test-dir "$tests" -L desktop -LE 'wayland|accessibility' \
                -E 'many_starts|display_loss|monkey' --output-on-failure
            ;;
        wayland) "$@" ctest --test-dir "$tests" -L wayland -E monkey --output-on-failure ;;
        accessibility) "$@" ctest --test-dir "$tests" -L accessibility --output-on-failure ;;
        # With the windows test preset's settings, the prefix the copy's.
        windows)
            "$@" xvfb-run -a -s "-screen 0 1280x1024x24" tools/with_window_manager.sh \
                env WINEPREFIX="$windows_tests/wine-prefix" WINEDEBUG=-all LC_ALL=C.UTF-8 \
                QT_QPA_PLATFORM=offscreen ctest --test-dir "$windows_tests" --timeout 300 \
                -E monkey --output-on-failure
            ;;
    esac >"$log/run" 2>&1
}

# A lane's own failures ("FAILED: ..."), GoogleTest's ("[  FAILED  ] ...")
# and CTest's for a test that printed neither.
failed_checks() {
    { grep -E '^FAILED: |^\[  FAILED  \] [A-Za-z]' "$log/run" || true; } |
        sed 's/ ([0-9]* ms)$//' | sort -u
    { grep -E '^ *[0-9]+ - .* \((Failed|Timeout|Not Run)\)' "$log/run" || true; } |
        sed 's/^ *[0-9]* - /test /'
}

for setting in $settings; do
    prefix=()
    case "$setting" in
        all) description="every core ($(nproc))" ;;
        one) description="one core"; prefix=(taskset -c "$first_core") ;;
        two) description="two cores"; prefix=(taskset -c "$first_core,$((first_core + 1))") ;;
        loaded) description="every core, under load"; start_load ;;
        *) echo "no configuration '$setting'" >&2; exit 2 ;;
    esac
    for lane in $lanes; do
        : >"$log/checks"
        failed_rounds=0
        for ((round = 1; round <= rounds; round++)); do
            if ! run_lane "$lane" "${prefix[@]}"; then
                failed_rounds=$((failed_rounds + 1))
                any_failed=1
                failed_checks >>"$log/checks"
                cp "$log/run" "$log/failed-$lane-$setting-$round.log"
            fi
        done
        echo "$lane lanes on $description: $failed_rounds of $rounds rounds failed"
        sort "$log/checks" | uniq -c | sort -rn | sed 's/^/    /'
    done
    stop_load
done
