#include "win32/wide_text.h"

#include "launcher/utf16_text_win32.h"

namespace kavro::win32 {

// The one conversion of the program, which the launcher below already has.
std::wstring Widen(std::string_view utf8) { return ToUtf16(utf8); }

std::string Narrow(std::wstring_view utf16) { return ToUtf8(utf16); }

}  // namespace kavro::win32
