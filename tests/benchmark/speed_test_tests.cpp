#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <ostream>
#include <vector>

#include "benchmark/measuring_loop.h"
#include "benchmark/speed_test.h"

namespace kavro {
namespace {

// A clock that replays a fixed list of readings, in seconds. The first two
// readings are the anchor and the start time.
class ScriptedClock {
  public:
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<ScriptedClock>;
    static constexpr bool is_steady = true;

    explicit ScriptedClock(std::vector<double> seconds) : seconds_(std::move(seconds)) {}

    time_point now() {
        // Past the end of the script the clock jumps far ahead, so a faulty
        // loop ends instead of hanging the test.
        const double reading = next_ < seconds_.size() ? seconds_[next_] : 1e6;
        ++next_;
        return time_point(
            std::chrono::duration_cast<duration>(std::chrono::duration<double>(reading)));
    }

    std::size_t ReadingsTaken() const { return next_; }

  private:
    std::vector<double> seconds_;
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

INSTANTIATE_TEST_SUITE_P(Counts, ScoreForTest,
                         testing::Values(ScoreCase{1, 0}, ScoreCase{499, 0}, ScoreCase{500, 0},
                                         ScoreCase{501, 1}, ScoreCase{1500, 2},
                                         ScoreCase{15500, 16}, ScoreCase{16500, 16},
                                         ScoreCase{17500, 18}, ScoreCase{17499, 17},
                                         // Past what a 16-bit score could hold.
                                         ScoreCase{32'767'500, 32768},
                                         ScoreCase{87'123'456, 87123}));

TEST(CountPassesInWindowTest, AReadingOfExactlyThreeSecondsEndsTheWindowAndIsCounted) {
    ScriptedClock clock({100.0, 100.0, 101.0, 102.0, 103.0, 104.0});
    EXPECT_EQ(CountPassesInWindow(clock), 3u);
    EXPECT_EQ(clock.ReadingsTaken(), 5u);
}

TEST(CountPassesInWindowTest, JustUnderThreeSecondsDoesNotEndTheWindow) {
    ScriptedClock clock({0.0, 0.0, 2.9999, 3.0});
    EXPECT_EQ(CountPassesInWindow(clock), 2u);
}

TEST(CountPassesInWindowTest, MeasuresFromTheStartReadingNotTheAnchor) {
    // Anchor at 0, start at 0.5: the window closes at 3.5, not 3.0.
    ScriptedClock clock({0.0, 0.5, 3.0, 3.4, 3.5});
    EXPECT_EQ(CountPassesInWindow(clock), 3u);
}

TEST(CountPassesInWindowTest, ALateStartOnALongRunningClockStillEndsAtThreeSeconds) {
    // Nine months of uptime: as a float these seconds would step by 2 s.
    const double uptime = 24.0e6;
    ScriptedClock clock({uptime, uptime, uptime + 1.5, uptime + 2.9999, uptime + 3.0});
    EXPECT_EQ(CountPassesInWindow(clock), 3u);
}

TEST(RunSpeedTestWithTest, EachCallStartsFromZeroPasses) {
    ScriptedClock first({0.0, 0.0, 1.0, 2.0, 3.0});
    ScriptedClock second({0.0, 0.0, 3.0});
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
