#!/bin/sh
# Makes a Wine prefix of its own that draws at a given dpi, as the display
# settings of Windows would set it (LogPixels), and waits until Wine has
# written it out.
#   make_wine_prefix.sh WINE PREFIX DPI
set -eu
wine=$1
WINEPREFIX=$2
dpi=$3
export WINEPREFIX
export WINEDEBUG=-all
"$wine" wineboot --init
"$wine" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f
"$(dirname "$wine")/wineserver" -w
