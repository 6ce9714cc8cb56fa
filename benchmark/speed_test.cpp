#include "benchmark/speed_test.h"

#include <array>
#include <string_view>

#include "benchmark/measuring_loop.h"

namespace kavro {
namespace {

struct RatingRow {
    std::int64_t threshold;
    std::string_view text;
};

// Ascending by threshold. The first and last texts open with U+00AB and
// U+00BB: below the slowest and above the fastest processor listed.
constexpr std::array<RatingRow, 13> kRatingTable{{
    {0, "\u00ABPentium 100"},
    {15, "Pentium 100"},
    {17, "Pentium 150"},
    {19, "Pentium 166"},
    {21, "Pentium 200"},
    {27, "Pentium 233"},
    {35, "Pentium 266"},
    {39, "Pentium 300"},
    {45, "Pentium 333"},
    {51, "Pentium 350"},
    {56, "Pentium 400"},
    {62, "Pentium 450"},
    {66, "\u00BBPentium 450"},
}};

}  // namespace

std::int64_t ScoreFor(std::uint64_t PassCount) {
    // In whole numbers, which are exact for every count: twice the remainder
    // against the divisor says whether the fraction is below, at or above a
    // half. The largest count's quotient, about 1.8e16, fits the score.
    constexpr std::uint64_t perPoint = PassesPerPoint;
    const std::uint64_t below = PassCount / perPoint;
    const std::uint64_t twiceRemainder = PassCount % perPoint * 2;
    const bool roundUp =
        twiceRemainder > perPoint || (twiceRemainder == perPoint && below % 2 != 0);
    return static_cast<std::int64_t>(roundUp ? below + 1 : below);
}

std::string RatingFor(std::int64_t Score) {
    std::string_view rating;
    // Every row is tested; the last one exceeded wins.
    for (const RatingRow& row : kRatingTable) {
        if (Score > row.threshold) rating = row.text;
    }
    return std::string(rating);
}

template std::uint64_t CountPassesInWindow(std::chrono::steady_clock&);
template SpeedTestResult RunSpeedTestWith(std::chrono::steady_clock&);

SpeedTestResult RunSpeedTest() {
    std::chrono::steady_clock clock;
    return RunSpeedTestWith(clock);
}

}  // namespace kavro
