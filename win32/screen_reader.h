// The system's screen reader, as Windows reaches it: listening while one
// says it runs, told from a window (win32/announcement.h), and coming back
// for what it was told through the window's messages, which the window
// passes on to ReaderAsked.
#pragma once

#include <functional>
#include <string>

#include "program/screen_reader.h"

namespace kavro::win32 {

class FormWindow;

class SystemScreenReader : public ScreenReader {
  public:
    // Tells from `window`, which must outlive the reader.
    explicit SystemScreenReader(const FormWindow& window) : window_(window) {}

    bool Listening() const override;
    // `readerGone` is never called: Windows' readers reach the window
    // through the system itself, which has no bus of its own to go.
    void Announce(const std::string& text, std::function<void()> readerAsked,
                  std::function<void()> readerGone) override;

    // A tool asked the window, or its live region, for what it was told.
    void ReaderAsked() const;

  private:
    const FormWindow& window_;
    std::function<void()> readerAsked_;
};

}  // namespace kavro::win32
