// A run held back by the screen reader's grace, over the frontend's one
// timer, on a scripted timeline: what each event asks the timer to do, and
// when the run is made.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "program/pending_run.h"

namespace {

using kavro::PendingRun;
using std::chrono::milliseconds;

struct PendingRunStep {
    // The enum is unscoped, so the tables can write Step::Start through the struct's own name.
    enum Event { Start, Asked, Gone, Expired, Cancel } event;
    std::int64_t at;                     // ms
    std::optional<std::int64_t> armFor;  // the delay the timer is armed for; none: left stopped
    bool pending;                        // a run is still held
    int runsMade;                        // runs made so far
};

// One timeline from a fresh PendingRun. Each step gives an event and what must hold right after
// it, so a mistake shows at the step that made it.
struct PendingRunCase {
    const char* what;
    std::vector<PendingRunStep> steps;
};

TEST(PendingRun, ArmsTheTimerForWhatIsLeftAndMakesTheRunOnceAtTheEnd) {
    using Step = PendingRunStep;
    // The first wait is 2000 ms from the start, and a question makes it 300 ms from that question.
    // Asked at 100 the run is due at 400, asked again at 250 it is due at 550, and there the
    // timer's end makes it. A timer that ends at 1500 of 2000 is armed for the remaining 500; one
    // that ends at 2600 has nothing left to wait for. After Gone the delay is 0, and a question at
    // 210 does not stretch it to 300 again.
    const PendingRunCase cases[] = {
        {"no reader: one timer, then the run",
         {{Step::Start, 0, 2000, true, 0}, {Step::Expired, 2000, std::nullopt, false, 1}}},
        {"the reader asks: re-armed for its quiet, the old timer's end ignored",
         {{Step::Start, 0, 2000, true, 0},
          {Step::Asked, 100, 300, true, 0},
          {Step::Asked, 250, 300, true, 0},
          {Step::Expired, 550, std::nullopt, false, 1}}},
        {"a timer that fires early is armed again for the rest",
         {{Step::Start, 0, 2000, true, 0},
          {Step::Expired, 1500, 500, true, 0},
          {Step::Expired, 2000, std::nullopt, false, 1}}},
        {"late: nothing left to wait, the run is made at once",
         {{Step::Start, 0, 2000, true, 0}, {Step::Expired, 2600, std::nullopt, false, 1}}},
        {"cancelled: the timer's end and later questions make nothing",
         {{Step::Start, 0, 2000, true, 0},
          {Step::Cancel, 100, std::nullopt, false, 0},
          {Step::Asked, 200, std::nullopt, false, 0},
          {Step::Expired, 2000, std::nullopt, false, 0}}},
        {"made once: a second firing makes nothing",
         {{Step::Start, 0, 2000, true, 0},
          {Step::Expired, 2000, std::nullopt, false, 1},
          {Step::Expired, 2100, std::nullopt, false, 1}}},
        {"no reader can come any more: the grace ends at once, and stays ended",
         {{Step::Start, 0, 2000, true, 0},
          {Step::Asked, 100, 300, true, 0},
          {Step::Gone, 200, 0, true, 0},
          {Step::Asked, 210, 0, true, 0},
          {Step::Expired, 210, std::nullopt, false, 1}}},
        {"gone with no run held: nothing to arm, and the next run waits afresh",
         {{Step::Gone, 0, std::nullopt, false, 0},
          {Step::Start, 100, 2000, true, 0},
          {Step::Expired, 2100, std::nullopt, false, 1}}},
        {"a new start after a cancel waits afresh",
         {{Step::Start, 0, 2000, true, 0},
          {Step::Asked, 100, 300, true, 0},
          {Step::Cancel, 200, std::nullopt, false, 0},
          {Step::Start, 5000, 2000, true, 0},
          {Step::Expired, 7000, std::nullopt, false, 1}}},
    };
    for (const PendingRunCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so no held run or ended grace is carried from one timeline
        // into the next.
        PendingRun run;
        int runsMade = 0;
        for (const Step& step : c.steps) {
            const milliseconds at(step.at);
            // Stays empty unless the event hands back a delay. Cancel returns nothing, which is
            // why its rows expect none.
            std::optional<milliseconds> armed;
            switch (step.event) {
                case Step::Start:
                    // The callback only counts, so a run made twice or too early shows as a wrong
                    // number at that step.
                    armed = run.Start(at, [&runsMade] { ++runsMade; });
                    break;
                case Step::Asked:
                    armed = run.ReaderAsked(at);
                    break;
                case Step::Gone:
                    armed = run.ReaderGone(at);
                    break;
                case Step::Expired:
                    // Either returns the time still to wait or makes the run inside this call, so
                    // the count is already right when it is checked below.
                    armed = run.Expired(at);
                    break;
                case Step::Cancel:
                    run.Cancel();
                    break;
            }
            // Tests whether a delay is given, not its value: an armFor of 0 is a timer due at once
            // and differs from none, which leaves the timer stopped.
            const std::optional<milliseconds> expected =
                step.armFor ? std::optional(milliseconds(*step.armFor)) : std::nullopt;
            // The case's name comes from the trace and the step's time from here. A failed check
            // does not end the timeline, so the later steps are still reported.
            EXPECT_EQ(armed, expected) << "at " << step.at;
            EXPECT_EQ(runsMade, step.runsMade) << "at " << step.at;
            EXPECT_EQ(run.IsPending(), step.pending) << "at " << step.at;
        }
    }
}

}  // namespace
