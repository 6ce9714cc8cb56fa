#include "win32/system_error.h"

#include "win32/handles.h"
#include "win32/wide_text.h"

namespace kavro::win32 {

std::string DescribeFailure(std::string_view what, DWORD error) {
    std::string described(what);
    UniqueLocalText buffer;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the text's place is passed where
    // the text would go.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(buffer.put()), 0, nullptr);
    std::wstring_view message(buffer.get(), length);
    // The system ends its messages with a line break.
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r')) {
        message.remove_suffix(1);
    }
    if (!message.empty()) described += ": " + Narrow(message);
    return described + " (error " + std::to_string(error) + ")";
}

}  // namespace kavro::win32
