// The measuring loop, generic over its clock: the program instantiates it for
// std::chrono::steady_clock in speed_test.cpp alone, tests for a scripted
// clock.
#pragma once

#include <chrono>
#include <cstdint>

#include "benchmark/speed_test.h"

namespace kavro {

// Reads a clock as single-precision seconds since an anchor taken when the
// reader is made. Counting from a fresh anchor keeps the float small, so its
// steps stay far finer than a pass; a monotonic clock keeps the window exact
// when the wall clock passes midnight or is set back.
template <typename Clock>
class SecondsSinceAnchor {
  public:
    explicit SecondsSinceAnchor(Clock& clock) : clock_(clock), anchor_(clock_.now()) {}

    float Read() {
        // A multiplication rather than duration<float>'s division: it keeps
        // the pass close to the cost of the clock read itself.
        return static_cast<float>((clock_.now() - anchor_).count()) * kSecondsPerTick;
    }

  private:
    static constexpr float kSecondsPerTick =
        static_cast<float>(Clock::period::num) / static_cast<float>(Clock::period::den);

    Clock& clock_;
    typename Clock::time_point anchor_;
};

// The measuring loop. Returns the number of passes, at least 1: the pass that
// first sees the window elapsed is itself counted.
template <typename Clock>
std::uint64_t CountPassesInWindow(Clock& clock) {
    SecondsSinceAnchor<Clock> seconds(clock);
    const float startTime = seconds.Read();
    std::uint64_t PassCount = 0;
    for (;;) {
        ++PassCount;
        const float reading = seconds.Read();
        if (reading - startTime >= WindowSeconds) break;
    }
    return PassCount;
}

template <typename Clock>
SpeedTestResult RunSpeedTestWith(Clock& clock) {
    SpeedTestResult result;
    result.PassCount = CountPassesInWindow(clock);
    result.Score = ScoreFor(result.PassCount);
    result.Rating = RatingFor(result.Score);
    return result;
}

// The program's own loop is compiled once, in speed_test.cpp, with the
// optimisation every build gives that file: a file that includes this header
// uses that copy and makes none of its own.
extern template std::uint64_t CountPassesInWindow(std::chrono::steady_clock&);
extern template SpeedTestResult RunSpeedTestWith(std::chrono::steady_clock&);

}  // namespace kavro
