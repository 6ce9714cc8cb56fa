/*
 * Converts text between UTF-8 and UTF-16 in two passes: the first call, given no output buffer,
 * only measures, and the second fills a string of exactly that size.
 */
#include "launcher/utf16_text_win32.h"

#include <windows.h>

namespace kavro {

std::wstring ToUtf16(std::string_view utf8) {
    // Windows fails a conversion whose source length is 0, so empty text returns early.
    if (utf8.empty()) return {};
    const int size = static_cast<int>(utf8.size());
    // The length is passed beside each view's data: none is read to a null.
    // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage)
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage)
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string ToUtf8(std::wstring_view utf16) {
    if (utf16.empty()) return {};
    const int size = static_cast<int>(utf16.size());
    const int length =
        // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage)
        WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
    // With an explicit source length no terminator is counted; a 0 already in the text is
    // converted and kept.
    std::string narrow(static_cast<std::size_t>(length), '\0');
    // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage)
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

}  // namespace kavro
