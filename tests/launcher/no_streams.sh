#!/usr/bin/env bash
# The launcher is linked into the Windows program, where one string stream
# pulls in half a megabyte of the C++ library's stream and locale code: it
# must use none.
# Usage: no_streams.sh NM LIBRARY
set -euo pipefail
nm=$1
library=$2
found=$("$nm" -C "$library" 2>/dev/null |
    grep -E 'std::(__cxx11::)?basic_(i|o)?(string)?stream|std::basic_ios|std::locale' || true)
if [ -n "$found" ]; then
    echo "the launcher uses streams:"
    printf '%s\n' "$found" | head -n 10
    exit 1
fi
echo "no stream or locale code in $(basename "$library")"
