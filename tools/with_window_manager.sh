#!/usr/bin/env bash
# Runs a command on the current display with openbox managing its windows,
# as a desktop would: Wine then activates and maps windows at once instead
# of waiting for a window manager that never answers.
#   tools/with_window_manager.sh COMMAND [ARGUMENTS...]
set -euo pipefail
openbox >/dev/null 2>&1 &
manager=$!
trap 'kill "$manager" 2>/dev/null || true' EXIT
# Bounded wait until openbox has taken the display.
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
"$@"
