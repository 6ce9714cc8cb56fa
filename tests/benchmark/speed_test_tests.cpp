#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "benchmark/measuring_loop.h"
#include "benchmark/speed_test.h"

namespace kavro {
namespace {

// A clock that replays a fixed list of raw nanosecond ticks; the first two
// readings are the anchor and the start time. Past the end of the script the
// clock jumps far ahead, so a faulty loop ends instead of hanging the test.
class ScriptedClock {
  public:
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<ScriptedClock>;
    static constexpr bool is_steady = true;

    explicit ScriptedClock(std::vector<rep> ticks) : ticks_(std::move(ticks)) {}

    // The same script given in seconds.
    static ScriptedClock InSeconds(const std::vector<double>& seconds) {
        std::vector<rep> ticks;
        for (double reading : seconds) {
            ticks.push_back(
                std::chrono::duration_cast<duration>(std::chrono::duration<double>(reading))
                    .count());
        }
        return ScriptedClock(std::move(ticks));
    }

    time_point now() {
        const rep reading =
            next_ < ticks_.size() ? ticks_[next_] : std::numeric_limits<rep>::max() / 2;
        ++next_;
        return time_point(duration(reading));
    }

    std::size_t ReadingsTaken() const { return next_; }

  private:
    std::vector<rep> ticks_;
    std::size_t next_ = 0;
};

struct RatingCase {
    std::int64_t score;
    const char* rating;
};

void PrintTo(const RatingCase& c, std::ostream* os) { *os << "score " << c.score; }

class RatingForTest : public testing::TestWithParam<RatingCase> {};

TEST_P(RatingForTest, GivesTheLastRowTheScoreExceeds) {
    EXPECT_EQ(RatingFor(GetParam().score), GetParam().rating);
}

// Every row at its threshold (still the row below) and one above it.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, RatingForTest,
    testing::Values(
        RatingCase{0, ""}, RatingCase{1, "\u00ABPentium 100"}, RatingCase{15, "\u00ABPentium 100"},
        RatingCase{16, "Pentium 100"}, RatingCase{17, "Pentium 100"}, RatingCase{18, "Pentium 150"},
        RatingCase{19, "Pentium 150"}, RatingCase{20, "Pentium 166"}, RatingCase{21, "Pentium 166"},
        RatingCase{22, "Pentium 200"}, RatingCase{27, "Pentium 200"}, RatingCase{28, "Pentium 233"},
        RatingCase{35, "Pentium 233"}, RatingCase{36, "Pentium 266"}, RatingCase{39, "Pentium 266"},
        RatingCase{40, "Pentium 300"}, RatingCase{45, "Pentium 300"}, RatingCase{46, "Pentium 333"},
        RatingCase{51, "Pentium 333"}, RatingCase{52, "Pentium 350"}, RatingCase{56, "Pentium 350"},
        RatingCase{57, "Pentium 400"}, RatingCase{62, "Pentium 400"}, RatingCase{63, "Pentium 450"},
        RatingCase{66, "Pentium 450"}, RatingCase{67, "\u00BBPentium 450"}));

// Far outside the table: below every threshold, and far above the last.
INSTANTIATE_TEST_SUITE_P(
    Extremes, RatingForTest,
    testing::Values(RatingCase{87'000, "\u00BBPentium 450"},
                    RatingCase{std::numeric_limits<std::int64_t>::max(), "\u00BBPentium 450"},
                    RatingCase{-1, ""}, RatingCase{std::numeric_limits<std::int64_t>::min(), ""}));

TEST(RatingForTest, MarksAreTheTwoByteUtf8Guillemets) {
    EXPECT_EQ(RatingFor(1).substr(0, 2), "\xC2\xAB");
    EXPECT_EQ(RatingFor(67).substr(0, 2), "\xC2\xBB");
}

struct ScoreCase {
    std::uint64_t passCount;
    std::int64_t score;
};

void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.passCount << " passes"; }

class ScoreForTest : public testing::TestWithParam<ScoreCase> {};

TEST_P(ScoreForTest, RoundsHalfToEven) {
    EXPECT_EQ(ScoreFor(GetParam().passCount), GetParam().score);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, ScoreForTest,
    testing::Values(ScoreCase{0, 0}, ScoreCase{1, 0}, ScoreCase{499, 0}, ScoreCase{500, 0},
                    ScoreCase{501, 1}, ScoreCase{1499, 1}, ScoreCase{1500, 2}, ScoreCase{2500, 2},
                    ScoreCase{2501, 3}, ScoreCase{15500, 16}, ScoreCase{16500, 16},
                    ScoreCase{17500, 18}, ScoreCase{17499, 17},
                    // Past what a 16-bit score could hold.
                    ScoreCase{32'767'500, 32768}, ScoreCase{87'123'456, 87123},
                    // Past what a double holds exactly.
                    ScoreCase{18'446'744'073'709'550'500u, 18'446'744'073'709'550},
                    ScoreCase{18'446'744'073'709'551'500u, 18'446'744'073'709'552},
                    ScoreCase{18'446'744'073'709'551'615u, 18'446'744'073'709'552}));

TEST(CountPassesInWindowTest, AReadingOfExactlyThreeSecondsEndsTheWindowAndIsCounted) {
    auto clock = ScriptedClock::InSeconds({100.0, 100.0, 101.0, 102.0, 103.0, 104.0});
    EXPECT_EQ(CountPassesInWindow(clock), 3u);
    EXPECT_EQ(clock.ReadingsTaken(), 5u);
}

TEST(CountPassesInWindowTest, JustUnderThreeSecondsDoesNotEndTheWindow) {
    auto clock = ScriptedClock::InSeconds({0.0, 0.0, 2.9999, 3.0});
    EXPECT_EQ(CountPassesInWindow(clock), 2u);
}

TEST(CountPassesInWindowTest, MeasuresFromTheStartReadingNotTheAnchor) {
    // Anchor at 0, start at 0.5: the window closes at 3.5, not 3.0.
    auto clock = ScriptedClock::InSeconds({0.0, 0.5, 3.0, 3.4, 3.5});
    EXPECT_EQ(CountPassesInWindow(clock), 3u);
}

TEST(CountPassesInWindowTest, ALateStartOnALongRunningClockStillEndsAtThreeSeconds) {
    // Nine months of uptime: as a float these seconds would step by 2 s.
    const double uptime = 24.0e6;
    auto clock =
        ScriptedClock::InSeconds({uptime, uptime, uptime + 1.5, uptime + 2.9999, uptime + 3.0});
    EXPECT_EQ(CountPassesInWindow(clock), 3u);
}

// The window's rule written out pass by pass in single precision: each
// reading's seconds since the anchor, less the start's, compared with 3.
std::uint64_t PassesBySinglePrecision(const std::vector<ScriptedClock::rep>& ticks) {
    const float secondsPerTick = 1e-9F;
    const ScriptedClock::rep anchor = ticks.at(0);
    const float start = static_cast<float>(ticks.at(1) - anchor) * secondsPerTick;
    std::uint64_t passes = 0;
    for (std::size_t i = 2; i < ticks.size(); ++i) {
        ++passes;
        const float reading = static_cast<float>(ticks[i] - anchor) * secondsPerTick;
        if (reading - start >= 3.0F) return passes;
    }
    return passes + 1;  // the clock's jump past the script closes the window
}

struct TickScript {
    const char* name;
    ScriptedClock::rep anchor;
    // The start reading's distance from the anchor.
    ScriptedClock::rep startOffset;
};

void PrintTo(const TickScript& c, std::ostream* os) { *os << c.name; }

// Readings: the anchor, the start, a few coarse readings inside the window,
// then every single tick from a little before the edge to a little past it.
// Near 3 s a float holds tick counts only to the nearest 256, so the edge
// lies where the rounded count first reaches the window.
std::vector<ScriptedClock::rep> SteppingAcrossTheEdge(const TickScript& script) {
    constexpr ScriptedClock::rep kWindowTicks = 3'000'000'000;
    constexpr ScriptedClock::rep kAround = 3'000;
    const ScriptedClock::rep start = script.anchor + script.startOffset;
    std::vector<ScriptedClock::rep> ticks{script.anchor, start, start + 1,
                                          start + kWindowTicks / 2};
    for (ScriptedClock::rep t = start + kWindowTicks - kAround; t <= start + kWindowTicks + kAround;
         ++t) {
        ticks.push_back(t);
    }
    return ticks;
}

class LeanPassTest : public testing::TestWithParam<TickScript> {};

TEST_P(LeanPassTest, CountsExactlyWhatTheSinglePrecisionComparisonCounts) {
    const std::vector<ScriptedClock::rep> ticks = SteppingAcrossTheEdge(GetParam());
    ScriptedClock clock(ticks);
    const std::uint64_t expected = PassesBySinglePrecision(ticks);
    // The edge lies inside the stepped readings, not at the script's end.
    ASSERT_LT(expected, ticks.size() - 2);
    EXPECT_EQ(CountPassesInWindow(clock), expected);
}

INSTANTIATE_TEST_SUITE_P(
    StartOffsets, LeanPassTest,
    testing::Values(TickScript{"StartAtTheAnchor", 0, 0}, TickScript{"OneTickLater", 0, 1},
                    TickScript{"BelowAFloatStep", 0, 255}, TickScript{"AtAFloatStep", 0, 256},
                    TickScript{"PastAFloatStep", 0, 257},
                    // The first tick count a float cannot hold exactly.
                    TickScript{"PastExactFloats", 0, 16'777'217},
                    TickScript{"OneSecondLate", 0, 1'000'000'000},
                    // Where the float's step over tick counts doubles.
                    TickScript{"JustBelowTwoToThe31", 0, 2'147'483'647},
                    TickScript{"AtTwoToThe31", 0, 2'147'483'648},
                    TickScript{"ThreeSecondsLate", 0, 3'000'000'000},
                    TickScript{"NineMonthsOfUptime", 24'000'000'000'000'000, 12'345},
                    TickScript{"NegativeAnchor", -5'000'000'000, 999}),
    [](const testing::TestParamInfo<TickScript>& info) { return std::string(info.param.name); });

TEST(LeanPassTest, AClockThatStandsStillOrJumpsMatchesTheSinglePrecisionComparison) {
    const std::vector<std::vector<ScriptedClock::rep>> scripts = {
        // Stands still for a thousand passes, then jumps to the edge.
        [] {
            std::vector<ScriptedClock::rep> ticks(1'002, 7);
            ticks.push_back(3'000'000'007);
            return ticks;
        }(),
        // Jumps far past the end on the first pass.
        {0, 0, 500'000'000'000},
        // Exactly three seconds between start and reading.
        {100, 100, 3'000'000'100},
        // A start reading before the anchor: every reading closes the window.
        {5'000'000'000, 0, 5'000'000'000},
    };
    for (const auto& ticks : scripts) {
        ScriptedClock clock(ticks);
        EXPECT_EQ(CountPassesInWindow(clock), PassesBySinglePrecision(ticks))
            << "script of " << ticks.size() << " readings starting at " << ticks.front();
    }
}

TEST(RunSpeedTestWithTest, EachCallStartsFromZeroPasses) {
    auto first = ScriptedClock::InSeconds({0.0, 0.0, 1.0, 2.0, 3.0});
    auto second = ScriptedClock::InSeconds({0.0, 0.0, 3.0});
    const SpeedTestResult a = RunSpeedTestWith(first);
    const SpeedTestResult b = RunSpeedTestWith(second);
    EXPECT_EQ(a.PassCount, 3u);
    EXPECT_EQ(b.PassCount, 1u);
    EXPECT_EQ(b.Score, 0);
    EXPECT_EQ(b.Rating, "");
}

TEST(RunSpeedTestTest, ARealRunLastsThreeSecondsAndScoresItsPasses) {
    const auto before = std::chrono::steady_clock::now();
    const SpeedTestResult result = RunSpeedTest();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - before;

    EXPECT_GE(result.PassCount, 1u);
    EXPECT_EQ(result.Score, ScoreFor(result.PassCount));
    EXPECT_EQ(result.Rating, RatingFor(result.Score));
    EXPECT_GE(elapsed.count(), 3.0);
    // Loose on purpose: a busy machine may preempt the last pass.
    EXPECT_LT(elapsed.count(), 3.5);
}

}  // namespace
}  // namespace kavro
