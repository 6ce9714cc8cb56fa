#!/usr/bin/env bash
# The Windows program must carry none of the C++ library's stream and locale
# code, half a megabyte that one string stream pulls in. Checked in the
# launcher library's symbols, and in the linker's map of kavro.exe, which
# lists every part of the library the program was linked with.
# Usage: no_streams.sh NM LIBRARY
#        no_streams.sh --map MAP
set -euo pipefail
if [ "$1" = --map ]; then
    what=$2
    found=$(grep -oE 'libstdc\+\+\.a\(w?(sstream|iostream|istream|ostream|ios|locale)[-_a-z0-9]*\.o\)' "$what" |
        sort -u || true)
else
    what=$2
    found=$("$1" -C "$what" 2>/dev/null |
        grep -E 'std::(__cxx11::)?basic_(i|o)?(string)?stream|std::basic_ios|std::locale' || true)
fi
if [ -n "$found" ]; then
    echo "$(basename "$what") uses streams:"
    printf '%s\n' "$found" | head -n 10
    exit 1
fi
echo "no stream or locale code in $(basename "$what")"
