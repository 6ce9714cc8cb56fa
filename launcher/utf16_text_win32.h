// The launcher's paths, names and values are UTF-8; the registry, the file
// system and CreateProcessW speak UTF-16. The Windows platform converts at
// that boundary, so a path outside the system's code page arrives whole.
// The Win32 frontend, above the launcher, converts its texts with the same
// two functions (win32/wide_text.h).
#pragma once

#include <string>
#include <string_view>

namespace kavro {

std::wstring ToUtf16(std::string_view utf8);
std::string ToUtf8(std::wstring_view utf16);

}  // namespace kavro
