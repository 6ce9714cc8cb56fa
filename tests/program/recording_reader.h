// A screen reader of the test's own in place of the system's: it listens or
// not, as the test says, keeps every text it is told, and comes for each
// text either as it is told (as Qt 6.8 reports its announcements) or when
// the test says, and goes when the test says.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "program/screen_reader.h"

namespace kavro::testing {

class RecordingReader : public ScreenReader {
  public:
    bool Listening() const override { return listening; }
    void Announce(const std::string& text, std::function<void()> readerAsked,
                  std::function<void()> readerGone) override {
        told.push_back(text);
        lastReaderAsked = std::move(readerAsked);
        lastReaderGone = std::move(readerGone);
        if (listening && asksWhileTold && lastReaderAsked) lastReaderAsked();
    }

    bool listening = false;
    bool asksWhileTold = false;
    std::vector<std::string> told;
    // What comes for the last text told; empty where no answer is awaited.
    std::function<void()> lastReaderAsked;
    // What is told when no reader can come for the last text any more.
    std::function<void()> lastReaderGone;
};

}  // namespace kavro::testing
