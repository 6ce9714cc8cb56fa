// What a screen reader is told of a run, and the grace it is given before
// the measurement: its three ends (no reader comes, the reader goes quiet,
// the longest wait) on a scripted timeline.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "forms/announcements.h"
#include "forms/form1.h"
#include "forms/form2.h"
#include "forms/frm_about.h"

namespace {

using kavro::forms::GraceDurations;
using kavro::forms::PendingRun;
using kavro::forms::ReaderGrace;
using std::chrono::milliseconds;

TEST(Announcements, TheRatingsMarksAreSaidInWords) {
    struct Case {
        const char* shown;
        const char* spoken;
    };
    const Case cases[] = {
        {"\u00B1 \u00BBPentium 450", "\u00B1 above Pentium 450"},
        {"\u00B1 \u00ABPentium 100", "\u00B1 below Pentium 100"},
        {"\u00B1 Pentium 266", "\u00B1 Pentium 266"},
        {"\u00B1 ", "\u00B1 "},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(kavro::forms::SpokenText(c.shown), c.spoken) << c.shown;
}

TEST(Announcements, TheChartIsDescribedAsItsBarsAndNothingElseIsDescribed) {
    const std::string chart = kavro::forms::DescriptionOf(
        *kavro::forms::FindControl(kavro::forms::form2::Form, "Image1"));
    EXPECT_TRUE(chart.starts_with(
        "Scores, highest first. Pentium II 450 (100x4.5): 64; Celeron 333A @416 (83x5): 64; "))
        << chart;
    EXPECT_TRUE(chart.ends_with("; Pentium 100 (66x1.5): 16.")) << chart;
    for (const kavro::forms::Window* window :
         {&kavro::forms::form1::Form, &kavro::forms::frm_about::Form}) {
        for (const kavro::forms::Control& control : window->controls) {
            EXPECT_EQ(kavro::forms::DescriptionOf(control), "") << control.name;
        }
    }
}

TEST(Announcements, ARunIsToldAsItStartsAndOnceItsResultIsShown) {
    EXPECT_EQ(kavro::forms::WaitAnnouncement(), "Wait 3 seconds...");
    EXPECT_EQ(kavro::forms::ResultAnnouncement(45, "\u00B1 Pentium 300"),
              "Score 45, \u00B1 Pentium 300");
    EXPECT_EQ(kavro::forms::ResultAnnouncement(87'123, "\u00B1 \u00BBPentium 450"),
              "Score 87123, \u00B1 above Pentium 450");
    EXPECT_EQ(kavro::forms::ResultAnnouncement(0, "\u00B1 "), "Score 0, \u00B1 ");
}

struct GraceCase {
    const char* what;
    std::vector<std::int64_t> asks;  // when the reader asks, in ms after the start
    std::int64_t over;               // when the grace is over
};

TEST(ReaderGrace, EndsWhenNoReaderComesWhenItGoesQuietOrAtTheLongest) {
    const GraceDurations durations{
        .quiet = milliseconds(300), .noReader = milliseconds(2000), .longest = milliseconds(3000)};
    const GraceCase cases[] = {
        {"no reader comes", {}, 2000},
        {"the reader asks, then goes quiet", {100, 250}, 550},
        {"the reader comes late", {1900}, 2200},
        {"the reader never goes quiet",
         {200, 400, 600, 800, 1000, 1200, 1400, 1600, 1800, 2000, 2200, 2400, 2600, 2800, 2990},
         3000},
    };
    for (const GraceCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The grace starts 10 s into the program's life.
        const milliseconds start(10'000);
        ReaderGrace grace(durations);
        grace.Start(start);
        for (std::int64_t ask : c.asks) {
            EXPECT_FALSE(grace.IsOver(start + milliseconds(ask))) << ask;
            grace.ReaderAsked(start + milliseconds(ask));
        }
        EXPECT_EQ(grace.Deadline(), start + milliseconds(c.over));
        EXPECT_FALSE(grace.IsOver(start + milliseconds(c.over - 1)));
        EXPECT_TRUE(grace.IsOver(start + milliseconds(c.over)));
    }
}

TEST(ReaderGrace, AStartForgetsTheQuestionsOfTheRunBefore) {
    ReaderGrace grace;
    grace.Start(milliseconds(0));
    grace.ReaderAsked(milliseconds(100));
    grace.Start(milliseconds(5000));
    EXPECT_EQ(grace.Deadline(), milliseconds(7000)) << "as if no reader had come";
}

// A run held by the grace, over the frontend's one timer: what each event
// asks the timer to do, and when the run is made.
struct PendingRunStep {
    enum Event { Start, Asked, Gone, Expired, Cancel } event;
    std::int64_t at;                     // ms
    std::optional<std::int64_t> armFor;  // the delay the timer is armed for; none: left stopped
    bool pending;                        // a run is still held
    int runsMade;                        // runs made so far
};

struct PendingRunCase {
    const char* what;
    std::vector<PendingRunStep> steps;
};

TEST(PendingRun, ArmsTheTimerForWhatIsLeftAndMakesTheRunOnceAtTheEnd) {
    using Step = PendingRunStep;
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
        PendingRun run;
        int runsMade = 0;
        for (const Step& step : c.steps) {
            const milliseconds at(step.at);
            std::optional<milliseconds> armed;
            switch (step.event) {
                case Step::Start:
                    armed = run.Start(at, [&runsMade] { ++runsMade; });
                    break;
                case Step::Asked:
                    armed = run.ReaderAsked(at);
                    break;
                case Step::Gone:
                    armed = run.ReaderGone(at);
                    break;
                case Step::Expired:
                    armed = run.Expired(at);
                    break;
                case Step::Cancel:
                    run.Cancel();
                    break;
            }
            const std::optional<milliseconds> expected =
                step.armFor ? std::optional(milliseconds(*step.armFor)) : std::nullopt;
            EXPECT_EQ(armed, expected) << "at " << step.at;
            EXPECT_EQ(runsMade, step.runsMade) << "at " << step.at;
            EXPECT_EQ(run.IsPending(), step.pending) << "at " << step.at;
        }
    }
}

}  // namespace
