#include "win32/screen_reader.h"

#include <utility>

#include "win32/announcement.h"
#include "win32/form_window.h"
#include "win32/wide_text.h"

namespace kavro::win32 {

bool SystemScreenReader::Listening() const { return ScreenReaderRunning(); }

void SystemScreenReader::Announce(const std::string& text, std::function<void()> readerAsked,
                                  std::function<void()> /*readerGone*/) {
    // A reader's questions come as messages to the window or its live
    // region, which it passes on to ReaderAsked.
    readerAsked_ = std::move(readerAsked);
    win32::Announce(window_.Hwnd(), Widen(text));
}

void SystemScreenReader::ReaderAsked() const {
    // A copy: what it calls may announce again, and so replace it.
    const std::function<void()> asked = readerAsked_;
    if (asked) asked();
}

}  // namespace kavro::win32
