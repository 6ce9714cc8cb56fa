#!/usr/bin/env bash
# Installs what KAVRO needs to build and run, builds the optimised program
# alone and starts it. Needs a graphical session. Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")"
tools/install_dependencies.sh run
# Warnings stop the tests' builds, not a user's with a newer compiler.
cmake --preset release -DCMAKE_COMPILE_WARNING_AS_ERROR=OFF >/dev/null
cmake --build --preset release --target kavro
exec build/release/qt/kavro "$@"
