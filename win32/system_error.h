// What failed, in words a user or a log can act on: the step that failed and
// the system's own reason for it.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace kavro::win32 {

// "`what`: the system's message for `error` (error N)", UTF-8; the message is
// left out where the system has none for the code.
std::string DescribeFailure(std::string_view what, DWORD error);

}  // namespace kavro::win32
