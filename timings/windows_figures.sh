#!/usr/bin/env bash
# The Windows program's figures, measured under Wine on a virtual display:
#   - the size of the stripped kavro.exe and the DLLs it imports;
#   - start to the first window against the main window's content alone
#     and a bare Win32 window program;
#   - the cost of a measuring pass against a bare read of the same clock.
# Needs the windows preset built, Wine, Xvfb and openbox:
#   timings/windows_figures.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/windows}")
wine=/usr/lib/wine/wine64
export WINEPREFIX=${WINEPREFIX:-$build/wine-prefix}
export WINEDEBUG=-all

kavro=$build/win32/kavro.exe
echo "kavro.exe: $(stat -c %s "$kavro") bytes"
echo "imports: $(x86_64-w64-mingw32-objdump -p "$kavro" | sed -n 's/^\s*DLL Name: //p' | sort | tr '\n' ' ')"

winpath() { echo "Z:${1//\//\\}"; }
xvfb-run -a -s "-screen 0 1280x1024x24" tools/with_window_manager.sh \
    "$wine" "$build/timings/window_start.exe" "$(winpath "$kavro")" \
    "$(winpath "$build/timings/content_only_window.exe")" \
    "$(winpath "$build/timings/bare_window.exe")"
"$wine" "$build/timings/clock_cost.exe"
