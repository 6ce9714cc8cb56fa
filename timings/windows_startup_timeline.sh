#!/usr/bin/env bash
# Where the Windows program's start-up goes, against a bare Win32 window
# program and against its main window's content alone
# (timings/content_only_window_win32.cpp: the same window, made by the same
# code, with none of the program behind it), under Wine on a virtual display
# with openbox:
#   - untraced: start to the first window mapped on the X server (median of
#     ROUNDS, alternating), by timings/first_map from the native build; a
#     start counts only when its window answers the window manager's ping
#     and, but for the bare window's, shows its content;
#   - traced: one run of each with Wine's timestamps, its DLL loads and its
#     window calls, printed as a timeline of milestones in milliseconds from
#     the moment the program's image was loaded. Tracing slows every step,
#     so the traced times only show where the time goes, not its total.
# Usage: timings/windows_startup_timeline.sh [WINDOWS_BUILD] [NATIVE_BUILD] [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
windows=$(realpath "${1:-build/windows}")
native=$(realpath "${2:-build/release}")
rounds=${3:-7}
wine=/usr/lib/wine/wine64
export WINEPREFIX=${WINEPREFIX:-$windows/wine-prefix}
kavro=$windows/win32/kavro.exe
bare=$windows/timings/bare_window.exe
content=$windows/timings/content_only_window.exe
source tools/lane_helpers.sh
work=$(mktemp -d)
at_lane_exit 'rm -rf "$work"'
at_lane_exit stop_virtual_display
start_virtual_display 1280x1024x24
at_lane_exit 'if [ -n "${WINDOW_MANAGER_PID:-}" ]; then kill "$WINDOW_MANAGER_PID" 2>/dev/null || true; fi'
start_openbox

# Once each first, so that neither pays for a cold disk cache or a Wine
# server that is still starting.
# The milliseconds to the first map of PROGRAM, with first_map's OPTIONS;
# nothing where the start does not count.
first_map_ms() {
    local options=$1 program=$2
    # shellcheck disable=SC2086 # no option, or one
    WINEDEBUG=-all "$native/timings/first_map" $options "$wine" "$program" 2>/dev/null |
        cut -d' ' -f1
}
first_map_ms "" "$bare" >/dev/null || true
first_map_ms --content "$content" >/dev/null || true
first_map_ms --content "$kavro" >/dev/null || true
bare_ms=() content_ms=() kavro_ms=()
uncounted=0
for _ in $(seq "$rounds"); do
    for name in bare content kavro; do
        case $name in
            bare) ms=$(first_map_ms "" "$bare" || true) ;;
            content) ms=$(first_map_ms --content "$content" || true) ;;
            kavro) ms=$(first_map_ms --content "$kavro" || true) ;;
        esac
        if [ -z "$ms" ]; then
            uncounted=$((uncounted + 1))
        elif [ "$name" = bare ]; then
            bare_ms+=("$ms")
        elif [ "$name" = content ]; then
            content_ms+=("$ms")
        else
            kavro_ms+=("$ms")
        fi
    done
done
bare_median=$(printf '%s\n' "${bare_ms[@]}" | median)
content_median=$(printf '%s\n' "${content_ms[@]}" | median)
kavro_median=$(printf '%s\n' "${kavro_ms[@]}" | median)
echo "untraced, start to the first window mapped (median of $rounds):"
awk -v b="$bare_median" -v c="$content_median" -v k="$kavro_median" \
    'BEGIN {printf "  bare window %.0f ms, content alone %.0f ms, kavro.exe %.0f ms\n", b, c, k
            printf "  kavro.exe / bare %.2f, kavro.exe / content %.2f\n", k / b, k / c}'
[ "$uncounted" -eq 0 ] || echo "  $uncounted starts did not count (no answer, or not painted)"

# One traced run: the milestones of a program whose main window class is
# CLASS, from Wine's trace on stderr.
timeline() {
    local program=$1 class=$2 log=$work/$2.log
    WINEDEBUG=+timestamp,+loaddll,+win timeout 6 "$wine" "$program" >/dev/null 2>"$log" || true
    awk -v class="$class" -F: '
        function at(name) { if (!(name in seen)) { seen[name] = 1; order[++n] = name; ms[name] = ($1 - t0) * 1000 } }
        /loaddll:build_module Loaded/ {
            if (t0 == "") { t0 = $1; at("image loaded") }
            if ($0 ~ /winex11\.drv/) at("display driver loaded"); else if (!("display driver loaded" in seen)) last_dll = $1
        }
        /WIN_CreateWindowEx/ && /OleMainThreadWndClass/ { at("COM apartment joined (OLE window made)") }
        /WIN_CreateWindowEx/ && !/OleMainThreadWndClass/ && !/parent=0000000000000000/ { next }
        /WIN_CreateWindowEx/ && !/OleMainThreadWndClass/ { at("first top-level window made") }
        /WIN_CreateWindowEx/ && index($0, "L\"" class "\"") { at("main window: CreateWindowEx"); want = 1; next }
        want == 1 && /NtUserCreateWindowEx hwnd 0x/ { split($0, w, "hwnd "); split(w[2], h, " "); hwnd = h[1]; want = 2 }
        hwnd != "" && index($0, "created window " hwnd) { at("main window: controls, pictures and fonts made") }
        hwnd != "" && index($0, "show_window hwnd=" hwnd ",") { at("main window: shown") }
        hwnd != "" && index($0, "nc_paint " hwnd " ") { at("main window: frame painted") }
        END {
            if (last_dll != "") { ms["last DLL before the display driver loaded"] = (last_dll - t0) * 1000; order[++n] = "last DLL before the display driver loaded" }
            for (i = 1; i <= n; ++i) printf "  %7.1f ms  %s\n", ms[order[i]], order[i]
        }' "$log" | sort -n
}

echo "traced, bare window (milliseconds from the image loaded):"
timeline "$bare" KavroBareWindow
echo "traced, content alone:"
timeline "$content" KavroForm1
echo "traced, kavro.exe:"
timeline "$kavro" KavroForm1
