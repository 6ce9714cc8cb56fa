#!/usr/bin/env bash
# Where the Windows program's start-up goes, against a bare Win32 window
# program, under Wine on a virtual display with openbox:
#   - untraced: start to the first window mapped on the X server (median of
#     ROUNDS, alternating), by timings/first_map from the native build;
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
source tools/lane_helpers.sh
work=$(mktemp -d)
at_lane_exit 'rm -rf "$work"'
at_lane_exit stop_virtual_display
start_virtual_display 1280x1024x24
at_lane_exit 'if [ -n "${WINDOW_MANAGER_PID:-}" ]; then kill "$WINDOW_MANAGER_PID" 2>/dev/null || true; fi'
start_openbox

# Once each first, so that neither pays for a cold disk cache or a Wine
# server that is still starting.
WINEDEBUG=-all "$native/timings/first_map" "$wine" "$bare" >/dev/null
WINEDEBUG=-all "$native/timings/first_map" "$wine" "$kavro" >/dev/null
bare_ms=() kavro_ms=()
for _ in $(seq "$rounds"); do
    bare_ms+=("$(WINEDEBUG=-all "$native/timings/first_map" "$wine" "$bare" | cut -d' ' -f1)")
    kavro_ms+=("$(WINEDEBUG=-all "$native/timings/first_map" "$wine" "$kavro" | cut -d' ' -f1)")
done
bare_median=$(printf '%s\n' "${bare_ms[@]}" | median)
kavro_median=$(printf '%s\n' "${kavro_ms[@]}" | median)
echo "untraced, start to the first window mapped (median of $rounds):"
awk -v b="$bare_median" -v k="$kavro_median" \
    'BEGIN {printf "  bare window %.0f ms, kavro.exe %.0f ms, ratio %.2f\n", b, k, k / b}'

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
echo "traced, kavro.exe:"
timeline "$kavro" KavroForm1
