#!/usr/bin/env bash
# Where KAVRO's start-up goes, against a bare Qt window, on a virtual display
# with openbox:
#   - untraced: start to the first window mapped (median of ROUNDS,
#     alternating) and peak memory, by timings/first_map;
#   - traced: one run of each under strace, which sees the files a program
#     opens, the sockets it connects and the threads it starts, printed as a
#     timeline of milestones in milliseconds from the program's start, on
#     the thread that reached each (the main thread, or another). Tracing slows
#     every traced step, so the traced times show where the time goes, not
#     its total.
# Usage: timings/startup_timeline.sh [BUILD_DIR] [ROUNDS]   (default build/release, 7)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/release}")
rounds=${2:-7}
kavro=$build/qt/kavro
bare=$build/timings/bare_qt_window
source tools/lane_helpers.sh
work=$(mktemp -d)
at_lane_exit 'rm -rf "$work"'
at_lane_exit stop_virtual_display
start_virtual_display 1024x768x24
at_lane_exit 'if [ -n "${WINDOW_MANAGER_PID:-}" ]; then kill "$WINDOW_MANAGER_PID" 2>/dev/null || true; fi'
start_openbox

# Once each first, so that neither pays for a cold disk cache.
"$build/timings/first_map" "$bare" >/dev/null 2>&1
"$build/timings/first_map" "$kavro" >/dev/null 2>&1
for _ in $(seq "$rounds"); do
    "$build/timings/first_map" "$bare" 2>/dev/null >>"$work/bare.runs"
    "$build/timings/first_map" "$kavro" 2>/dev/null >>"$work/kavro.runs"
done
echo "untraced, start to the first window mapped and peak memory (median of $rounds):"
for name in bare kavro; do
    printf '  %-12s %6.1f ms %8d kB\n' "$([ $name = bare ] && echo 'bare window' || echo KAVRO)" \
        "$(cut -d' ' -f1 "$work/$name.runs" | median)" "$(cut -d' ' -f2 "$work/$name.runs" | median)"
done

# One traced run: the milestones, from the program's execve to the map that
# first_map saw (its time of day, on the clock strace stamps with).
timeline() {
    local program=$1 trace=$work/$2.trace
    local mapped
    # strace leaves its program running when first_map ends it (-I1: it
    # takes the signal at once), so the program is ended by its own pid.
    "$build/timings/first_map" strace -I1 -f -ttt -qq -o "$trace" \
        -e trace=execve,openat,connect "$program" >"$work/$2.map" 2>/dev/null
    kill "$(awk 'NR == 1 {print $1}' "$trace")" 2>/dev/null || true
    mapped=$(cut -d' ' -f3 "$work/$2.map")
    awk -v mapped="$mapped" '
        function at(name) {
            if (name in seen) return
            seen[name] = 1; order[++n] = name; ms[name] = ($2 - t0) * 1000
            thread[name] = $1 == main ? "" : " (another thread)"
        }
        /execve\(/ && t0 == "" { t0 = $2; main = $1; next }
        t0 == "" || / = -1 / { next }
        /openat\(/ && !/\.so[."]/ && !/ld\.so\.cache/ && $1 == main { libraries = 1 }
        !libraries { last_library = $2; next }
        /connect\(.*X11-unix/ && plugin == "" { at("display probed before the toolkit") }
        /openat\(.*platforms\/libq[a-z-]*\.so"/ { plugin = $2 }
        /connect\(.*X11-unix/ && plugin != "" { at("toolkit connected to the display") }
        /openat\(.*\/etc\/fonts\/fonts\.conf/ { at("font configuration: first file") }
        /openat\(.*\.cache-[0-9]/ { cache = $2; cache_thread = $1 }
        /openat\(.*\/var\/lib\/dbus\/machine-id|connect\(.*bus/ { at("session bus asked (accessibility)") }
        /openat\(.*\.(ttf|otf|pfb)"/ { at("first font file opened") }
        /openat\(.*\/imageformats"/ { at("image plugins listed") }
        /openat\(.*\/cursors\// { at("cursor loaded (the window is being shown)") }
        END {
            ms["libraries loaded"] = (last_library - t0) * 1000; order[++n] = "libraries loaded"
            if (cache != "") {
                ms["font configuration: last cache"] = (cache - t0) * 1000
                thread["font configuration: last cache"] = cache_thread == main ? "" : " (another thread)"
                order[++n] = "font configuration: last cache"
            }
            if (mapped != "") { ms["first window mapped"] = (mapped - t0) * 1000; order[++n] = "first window mapped" }
            for (i = 1; i <= n; ++i) printf "  %7.1f ms  %s%s\n", ms[order[i]], order[i], thread[order[i]]
        }' "$trace" | sort -n
}

echo "traced, bare window (milliseconds from the program's start):"
timeline "$bare" bare
echo "traced, KAVRO:"
timeline "$kavro" kavro
