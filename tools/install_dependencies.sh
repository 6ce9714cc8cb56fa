#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running KAVRO need,
# and only those that are missing. Runs apt-get as root, or through sudo.
set -euo pipefail

packages=(
    # Build
    cmake ninja-build g++ pkg-config
    # Toolkit
    qt6-base-dev libgl-dev
    # Tests, and the validators of the desktop entry and metainfo
    libgtest-dev googletest desktop-file-utils appstream
    # Font substitutes for faces that only Windows has
    fonts-liberation fonts-kaushanscript
    # The Windows lane: a cross compiler, and Wine to run its tests
    g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev wine64
    # The reliability lane: clang and libFuzzer, and the static checks
    clang libclang-rt-14-dev clang-tidy clang-format cppcheck
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
