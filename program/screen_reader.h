// A screen reader, as the program's windows see it: whether one may be
// listening, telling it a text past the focus, its coming back for what it
// was told, and its going when the way to it has gone. Each frontend has the
// system's own; tests put a reader of their own in its place
// (ProgramHooks::Reader).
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
    // once, at once. `readerGone`, where given, is called once if no reader
    // can come for the text any more (the accessibility bus has gone), until
    // the next Announce; while the bus stays gone, no reader is listening.
    virtual void Announce(const std::string& text, std::function<void()> readerAsked,
                          std::function<void()> readerGone) = 0;
};

}  // namespace kavro
