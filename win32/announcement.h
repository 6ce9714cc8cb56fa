// Messages a screen reader speaks past the focus, as on Linux: the wait and
// the result of a run, told wherever the focus is, without moving it.
#pragma once

#include <windows.h>

#include <string>

namespace kavro::win32 {

// Has a screen reader say `text` now, from `window`: a UI Automation
// notification, where the system has them (Windows 10 version 1709 and
// later); elsewhere nothing is told.
void Announce(HWND window, const std::wstring& text);

}  // namespace kavro::win32
