#!/usr/bin/env bash
# Installs everything the tests need, then runs every test lane:
#   static checks   formatting, clang-tidy and cppcheck
#   fuzzing         a short run of the registry value reader's fuzzer
#   sanitizers      the native suite under ASan, UBSan and LSan
#   native          the native suite on the optimised build, with the
#                   packaging checks, the windows under qt6ct, the desktop
#                   lanes under Xvfb (openbox; xfwm4 with tint2; KWin), the
#                   Wayland lane (weston; sway) and the accessibility lane
#                   (orca on a private AT-SPI bus)
#   Debian packages the source package, its binary packages built in a
#                   fresh root with only the Build-Depends, and Debian's
#                   checks: lintian, hardening-check, blhc, autopkgtest,
#                   piuparts (KAVRO_DEBIAN_BINARY=0: the source package only)
#   other release   the native suite built in a root of the other Debian
#                   release (Debian 12 and 13 each test the other)
#   64-bit ARM      the parts without a toolkit, hardened as released,
#                   cross-built and run under QEMU
#   Windows         the Windows program, cross-built and run under Wine
# Each lane ends in CTest's summary; the first lane that fails stops the run.
set -euo pipefail
cd "$(dirname "$0")"
tools/install_dependencies.sh test

lane() { printf '\n=== %s\n' "$1"; }
# Tests share every core; the desktops take their turns among themselves (a
# lock of their own), and the Windows tests, which drive real windows on one
# display, run one at a time.
jobs=$(nproc)

lane "build (release)"
cmake --preset release
cmake --build --preset release

lane "static checks"
# The Windows build is configured first: its compile commands are checked too.
cmake --preset windows >/dev/null
tools/lint.sh build/release build/windows

lane "fuzzing"
tools/fuzz.sh

lane "sanitizers"
cmake --preset asan
cmake --build --preset asan
results=$PWD/build/asan/test-results.xml
if ! ctest --preset asan -j "$jobs" --output-junit "$results"; then
    # LeakSanitizer's own tracer dies as a test process ends where it cannot
    # read an entry of a plugin's dynamic thread-local storage ("Tracer caught
    # signal 11"; which plugins Qt loads depends on what the machine has): a
    # fault of the sanitizer's runtime, not of the program. Where every
    # failure was that, those tests run once more with the leak check
    # leaving thread-local storage unread.
    tools/sanitizer_runtime_faults.py "$results"
    LSAN_OPTIONS=use_tls=0:suppressions=$PWD/tests/support/thread_local_storage.supp \
        ctest --preset asan -j "$jobs" --rerun-failed
fi

lane "native"
ctest --preset release -j "$jobs"

lane "Debian packages, built and checked as Debian does"
tools/debian_package_lane.sh build/debian

lane "the other Debian release, in a root of its own"
tools/other_release_lane.sh

lane "64-bit ARM, cross-built and run under QEMU"
cmake --preset arm64
cmake --build --preset arm64
ctest --preset arm64 -j "$jobs"

lane "Windows, under Wine"
cmake --preset windows
cmake --build --preset windows
# The Win32 windows need a display under Wine: a virtual one, managed.
xvfb-run -a -s "-screen 0 1280x1024x24" tools/with_window_manager.sh ctest --preset windows
