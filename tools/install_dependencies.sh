#!/usr/bin/env bash
# Installs the Debian packages KAVRO needs, and only those that are missing.
# Runs apt-get as root, or through sudo.
#
#   tools/install_dependencies.sh run     what building and running the program needs
#   tools/install_dependencies.sh native  that, and the native suite's own needs
#                                         (the other release's lane installs it)
#   tools/install_dependencies.sh test    that, and every test lane's tools
set -euo pipefail

run_packages=(
    # Build
    cmake ninja-build g++ pkg-config
    # The command line's parser
    libcli11-dev
    # Toolkit, with the platform plugins that draw windows on X11 and Wayland
    qt6-base-dev libgl-dev libxcb1-dev qt6-qpa-plugins qt6-wayland
    # The load beep where the platform has none (Wayland): the desktop sound
    # theme's bell, played through libcanberra
    libcanberra-dev sound-theme-freedesktop
    # The font configuration, read beside the toolkit's start-up
    libfontconfig-dev
    # Font substitutes for faces that only Windows has
    fonts-liberation fonts-kaushanscript
)

native_packages=(
    # The unit suites, and a time of day that runs fast, slow or steps, for
    # the measurement's clock
    libgtest-dev googletest libfaketime
    # The windows under a desktop's own theme: qt6ct, with a font of its own
    qt6ct fonts-dejavu-core
    # Builds again only what changed, whatever the files' times say
    ccache
    # The Wayland lanes, which the other release's lane runs too (each
    # release's Qt draws and scales its windows on Wayland differently): two
    # compositors with XWayland, their screenshot tools, the means to
    # compare screenshots, and the accessibility bus that presses buttons
    weston sway grim xwayland x11-xserver-utils x11-utils imagemagick dbus at-spi2-core
    python3-pyatspi
    # The desktop entry, metainfo and software-centre catalogue, checked
    # with each release's own validators (AppStream 1.0 on Debian 13, 0.16
    # on Debian 12 read the metainfo differently)
    desktop-file-utils appstream appstream-compose
)

test_packages=(
    # The Windows lane: a cross compiler, Wine to run its tests, and a
    # reader of the programs' headers for their hardening
    g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev wine64 python3-pefile
    # Wine's own fonts: the faces the Win32 windows name, and the glyphs of
    # its scroll bars and caption buttons; and the installer's compiler
    fonts-wine nsis
    # The ARM lane: a cross compiler, and QEMU to run its tests
    g++-aarch64-linux-gnu qemu-user
    # The reliability lane: clang and libFuzzer, and the static checks
    clang libclang-rt-dev clang-tidy clang-format cppcheck
    # Packaging: the Debian source package, built in a fresh root, and
    # Debian's checks of it: lintian, hardening-check (devscripts), blhc,
    # autopkgtest and piuparts; and diffoscope, which says where two builds
    # of a package differ
    dpkg-dev file lintian devscripts blhc autopkgtest piuparts diffoscope-minimal python3-debian
    # The desktop lanes: a virtual display, two window managers (one with a
    # panel and its taskbar, and the session bus its settings need), tools
    # that read and drive windows through X11, and a system information tool
    # to start
    xvfb xauth openbox xfwm4 tint2 dbus xdotool x11-utils hardinfo procps
    # A window manager of the lanes' own, which never answers the question of
    # the frame
    python3-xlib
    # Many starts of the program, and the lanes run again and again, on a
    # busy machine
    stress-ng
    # The monkey lanes: a user at random, driven through X11 from Python, and
    # the stacks of a program it finds hung; on Wayland, keys through a
    # virtual keyboard
    python3-xlib gdb wtype
    # KDE's window manager, with its window frames: it sets a frame only
    # once a window is mapped
    kwin-x11 kwin-style-breeze
    # The accessibility lane: the accessibility bus, its Python client, and
    # a screen reader with its speech service
    at-spi2-core python3-pyatspi orca speech-dispatcher
    # The other release's lane: a root of that release to build in
    mmdebstrap
)

case "${1:-}" in
    run) packages=("${run_packages[@]}") ;;
    native) packages=("${run_packages[@]}" "${native_packages[@]}") ;;
    test) packages=("${run_packages[@]}" "${native_packages[@]}" "${test_packages[@]}") ;;
    *)
        echo "usage: $0 run|native|test" >&2
        exit 2
        ;;
esac

# sbuild's unshare mode maps root's build user to a range of subordinate
# ids, which a new system does not give root.
subordinate_ids() {
    local file
    for file in /etc/subuid /etc/subgid; do
        grep -q '^root:' "$file" 2>/dev/null || echo 'root:100000:65536' | "${sudo[@]}" tee -a "$file" >/dev/null
    done
}

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

sudo=()
if [ "$(id -u)" -ne 0 ] && { [ ${#missing[@]} -ne 0 ] || [ "$1" = test ]; }; then
    if ! command -v sudo >/dev/null; then
        echo "Installing packages needs root: run this as root, or install sudo." >&2
        exit 1
    fi
    sudo=(sudo)
fi
if [ ${#missing[@]} -ne 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -q
    "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
[ "$1" != test ] || subordinate_ids
