// What a screen reader is told of a run, and the grace it is given before
// the measurement: its three ends (no reader comes, the reader goes quiet,
// the longest wait) on a scripted timeline.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "forms/announcements.h"
#include "forms/form1.h"
#include "forms/form2.h"
#include "forms/frm_about.h"

namespace {

using kavro::forms::GraceDurations;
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
    // Each bar reads "system: score", with "; " between bars and a full stop after the last. Only
    // the two ends are compared here, so a change to a bar in the middle passes unnoticed.
    EXPECT_TRUE(chart.starts_with(
        "Scores, highest first. Pentium II 450 (100x4.5): 64; Celeron 333A @416 (83x5): 64; "))
        << chart;
    EXPECT_TRUE(chart.ends_with("; Pentium 100 (66x1.5): 16.")) << chart;
    // The statistics window is left out because its chart is the control that does have a
    // description.
    for (const kavro::forms::Window* window :
         {&kavro::forms::form1::Form, &kavro::forms::frm_about::Form}) {
        for (const kavro::forms::Control& control : window->controls) {
            EXPECT_EQ(kavro::forms::DescriptionOf(control), "") << control.name;
        }
    }
}

TEST(Announcements, ARunIsToldAsItStartsAndOnceItsResultIsShown) {
    EXPECT_EQ(kavro::forms::WaitAnnouncement(), "Wait 3 seconds...");
    // The rating is passed in as shown, and its mark must come out as a word. A score of 0 has an
    // empty rating, which leaves the sign and its space at the end.
    EXPECT_EQ(kavro::forms::ResultAnnouncement(45, "\u00B1 Pentium 300"),
              "Score 45, \u00B1 Pentium 300");
    EXPECT_EQ(kavro::forms::ResultAnnouncement(87'123, "\u00B1 \u00BBPentium 450"),
              "Score 87123, \u00B1 above Pentium 450");
    EXPECT_EQ(kavro::forms::ResultAnnouncement(0, "\u00B1 "), "Score 0, \u00B1 ");
}

struct GraceCase {
    const char* what;
    // In rising order, and each before the deadline the earlier asks have set, because the loop
    // below expects the grace to be still open at every ask.
    std::vector<std::int64_t> asks;  // when the reader asks, in ms after the start
    std::int64_t over;               // when the grace is over
};

TEST(ReaderGrace, EndsWhenNoReaderComesWhenItGoesQuietOrAtTheLongest) {
    const GraceDurations durations{
        .quiet = milliseconds(300), .noReader = milliseconds(2000), .longest = milliseconds(3000)};
    // With no ask the end is noReader; otherwise it is the last ask plus quiet, and in both cases
    // no later than longest. So 250 + 300 gives 550, 1900 + 300 gives 2200 although noReader was
    // 2000, and 2990 + 300 = 3290 is cut to 3000.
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
        // The deadline itself already counts as over: for the second case 549 ms is still open and
        // 550 ms is not.
        EXPECT_FALSE(grace.IsOver(start + milliseconds(c.over - 1)));
        EXPECT_TRUE(grace.IsOver(start + milliseconds(c.over)));
    }
}

TEST(ReaderGrace, EndsWhenNoReaderCanComeAnyMoreUntilTheNextStart) {
    struct Case {
        const char* what;
        std::int64_t ask;   // when the reader asks, in ms after the start
        std::int64_t gone;  // when the reader's bus goes
        std::int64_t over;
    };
    // These run on the default durations, whose quiet time is 300 ms. An ask at 100 sets the end
    // at 400; a going at 200 brings it forward to 200, while one at 1000 leaves it. In the last
    // case the ask at 300 would otherwise have moved the end to 600.
    const Case cases[] = {
        {"gone while the reader asks: over at once", 100, 200, 200},
        {"gone after the quiet ended: the earlier end stays", 100, 1000, 400},
        {"an ask after the going gives no more time", 300, 200, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReaderGrace grace;
        grace.Start(milliseconds(0));
        // In time order.
        if (c.ask < c.gone) grace.ReaderAsked(milliseconds(c.ask));
        grace.ReaderGone(milliseconds(c.gone));
        if (c.ask > c.gone) grace.ReaderAsked(milliseconds(c.ask));
        EXPECT_EQ(grace.Deadline(), milliseconds(c.over));
    }
    // A new start must also clear the going: 5000 plus the default 2000 ms without a reader gives
    // 7000.
    ReaderGrace grace;
    grace.Start(milliseconds(0));
    grace.ReaderGone(milliseconds(100));
    grace.Start(milliseconds(5000));
    EXPECT_EQ(grace.Deadline(), milliseconds(7000)) << "the last run's going ended this one";
}

TEST(ReaderGrace, AStartForgetsTheQuestionsOfTheRunBefore) {
    ReaderGrace grace;
    grace.Start(milliseconds(0));
    // This ask puts the first run's end at 400, long before the second start, so keeping it would
    // leave the new run no grace at all.
    grace.ReaderAsked(milliseconds(100));
    grace.Start(milliseconds(5000));
    EXPECT_EQ(grace.Deadline(), milliseconds(7000)) << "as if no reader had come";
}

}  // namespace
