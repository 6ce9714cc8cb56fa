#!/usr/bin/env bash
# Runs a command on the current display with openbox managing its windows,
# as a desktop would: Wine then activates and maps windows at once instead
# of waiting for a window manager that never answers.
#   tools/with_window_manager.sh COMMAND [ARGUMENTS...]
set -euo pipefail
source "$(dirname "$0")/lane_helpers.sh"
start_openbox
at_lane_exit 'kill "$WINDOW_MANAGER_PID" 2>/dev/null || true'
"$@"
