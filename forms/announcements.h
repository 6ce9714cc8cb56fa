// What a screen reader is told of a run, and how long the program waits for
// it before the measurement holds the thread.
//
// A run is told twice: the wait caption as the run starts, and the score with
// its rating once it is shown. The program answers nothing while it
// measures, so before that a screen reader is given a grace: time to come
// for the first announcement and fetch what it speaks.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "forms/form_data.h"

namespace kavro::forms {

// The text as a screen reader should say it: the marks that open the ratings
// beyond the list said as what they mean ("»Pentium 450" reads "above
// Pentium 450", "«Pentium 100" reads "below Pentium 100"). UTF-8.
std::string SpokenText(std::string_view text);

// What a screen reader is told of a control beyond its name: the chart's
// bars as text ("Scores, highest first. Pentium II 450 (100x4.5): 64; ...");
// empty for every other control.
std::string DescriptionOf(const Control& control);

// Told as a run starts.
std::string_view WaitAnnouncement();

// Told once the result is shown: "Score 45, ± Pentium 300", where
// `ratingLabel` is the rating label's text.
std::string ResultAnnouncement(std::int64_t score, std::string_view ratingLabel);

struct GraceDurations {
    // The reader has fetched the announcement once it has asked nothing for
    // this long.
    std::chrono::milliseconds quiet{300};
    // No reader has come for it by then: none is listening.
    std::chrono::milliseconds noReader{2000};
    // The longest the program waits, whatever the reader does.
    std::chrono::milliseconds longest{3000};
};

// The grace as a rule over times, with no clock of its own: the run
// (program/pending_run.h) tells it when the grace starts and when the reader
// asks, and arms one timer for Deadline(). When it fires, the grace is over if IsOver says so;
// otherwise the timer is armed again for the new deadline.
class ReaderGrace {
  public:
    using Time = std::chrono::milliseconds;  // since any fixed point

    explicit ReaderGrace(GraceDurations durations = {}) : durations_(durations) {}

    void Start(Time now);
    void ReaderAsked(Time now);
    // No reader can ask any more (the accessibility bus has gone): the grace
    // is over now.
    void ReaderGone(Time now);

    Time Deadline() const;
    bool IsOver(Time now) const { return now >= Deadline(); }

  private:
    GraceDurations durations_;
    Time start_{};
    bool asked_ = false;
    Time lastAsked_{};
    bool gone_ = false;
    Time goneAt_{};
};

}  // namespace kavro::forms
