// A run held back by the screen reader's grace (forms::ReaderGrace), over
// one single-shot timer of the frontend's: each call that returns a delay
// asks for the timer to be armed for it (again); Expired is told when it
// fires, with the timer stopped.
#pragma once

#include <functional>
#include <optional>

#include "forms/announcements.h"

namespace kavro {

class PendingRun {
  public:
    using Time = forms::ReaderGrace::Time;

    explicit PendingRun(forms::GraceDurations durations = {}) : grace_(durations) {}

    // Holds `run` back until the grace ends.
    Time Start(Time now, std::function<void()> run);
    // The reader came for the announcement: the quiet time starts again.
    std::optional<Time> ReaderAsked(Time now);
    // No reader can come for it: the timer is armed to end the grace now.
    std::optional<Time> ReaderGone(Time now);
    // The timer fired: the run is made once the grace is over; until then,
    // the delay to wait on.
    std::optional<Time> Expired(Time now);
    // Drops the run without making it.
    void Cancel() { run_ = nullptr; }
    bool IsPending() const { return static_cast<bool>(run_); }

  private:
    Time Left(Time now) const;

    forms::ReaderGrace grace_;
    std::function<void()> run_;
};

}  // namespace kavro
