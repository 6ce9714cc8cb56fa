// Messages a screen reader speaks past the focus, as on Linux: the wait and
// the result of a run, told wherever the focus is, without moving it.
#pragma once

#include <windows.h>

#include <string>

namespace kavro::win32 {

// Posted to the window that announced whenever a tool asks for what it was
// told: a screen reader has come for the text.
inline constexpr UINT ReaderAskedMessage = WM_APP + 2;

// Has a screen reader say `text` now, from `window`: a UI Automation
// notification, where the system has them (Windows 10 version 1709 and
// later); elsewhere the text of the window's live region, a static control
// no one sees, changes and the system tells of it
// (EVENT_OBJECT_LIVEREGIONCHANGED and EVENT_OBJECT_NAMECHANGE).
void Announce(HWND window, const std::wstring& text);

// Whether Announce tells through UI Automation notifications here. Not
// under Wine, whose notification (to version 10 at least) reports success
// and reaches no one: the live region does there.
bool AnnouncesThroughUiAutomation();

// Whether a screen reader says it is running (SPI_GETSCREENREADER).
bool ScreenReaderRunning();

}  // namespace kavro::win32
