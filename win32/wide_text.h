// The shared texts are UTF-8; the W functions take UTF-16. Each text is
// converted here, once, at the boundary.
#pragma once

#include <string>
#include <string_view>

namespace kavro::win32 {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

}  // namespace kavro::win32
