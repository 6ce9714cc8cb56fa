// A screen reader, as the program's windows see it: whether one may be
// listening, telling it a text past the focus, and its coming back for what
// it was told. Each frontend has the system's own; tests put a reader of
// their own in its place (ProgramHooks::Reader).
#pragma once

#include <functional>
#include <string>

namespace kavro {

class ScreenReader {
  public:
    virtual ~ScreenReader() = default;

    // Whether a screen reader may be listening now.
    virtual bool Listening() const = 0;
    // Tells a listening reader `text` (UTF-8), wherever the focus is.
    // `readerAsked`, where given, is called each time the reader comes for
    // the text, until the next Announce; where the platform cannot tell,
    // once, at once.
    virtual void Announce(const std::string& text, std::function<void()> readerAsked) = 0;
};

}  // namespace kavro
