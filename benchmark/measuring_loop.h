// The measuring loop, generic over its clock: the program instantiates it for
// std::chrono::steady_clock in speed_test.cpp alone, tests for a scripted
// clock.
#pragma once

#include <chrono>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "benchmark/speed_test.h"

namespace kavro {

// The single-precision seconds a reading shows, counted from an anchor taken
// just before the window opens. Counting from a fresh anchor keeps the float
// under 4 s, where one step is 2^-22 s (about 238 ns, some eight passes): the
// window's end falls within a few passes of its true place, a small part of
// the thousand that make a point. Counted from the clock's own epoch, after a
// day's uptime, a step would be 2^-7 s (about 8 ms, hundreds of points). A
// monotonic clock keeps the window exact when the wall clock passes midnight
// or is set back.
template <typename Clock>
float SecondsSinceAnchor(typename Clock::rep ticks) {
    // A multiplication rather than duration<float>'s division.
    constexpr float kSecondsPerTick =
        static_cast<float>(Clock::period::num) / static_cast<float>(Clock::period::den);
    return static_cast<float>(ticks) * kSecondsPerTick;
}

// Whether a reading that many ticks after the anchor closes the window opened
// at startTime: the difference of the two single-precision readings is
// WindowSeconds or more.
template <typename Clock>
bool ClosesWindow(typename Clock::rep ticks, float startTime) {
    return SecondsSinceAnchor<Clock>(ticks) - startTime >= WindowSeconds;
}

// The first tick count after the anchor whose reading closes the window.
//
// Every step of the reading (the conversion to float, the multiplication by a
// positive tick length, the subtraction of the start time) rounds
// monotonically, so ClosesWindow is false up to one tick count and true from
// it on. That count is found here once, by bisection over the very same
// arithmetic, and the loop compares raw clock readings with it: for any
// reading the loop gives exactly the answer ClosesWindow would, without the
// float work on the loop's critical path.
template <typename Clock>
typename Clock::rep FirstTicksClosingWindow(float startTime) {
    using Rep = typename Clock::rep;
    static_assert(std::is_integral_v<Rep>, "the window is found among whole tick counts");
    using Unsigned = std::make_unsigned_t<Rep>;
    // The whole range of the clock's ticks: the window is open at its lowest
    // value and closed at its highest.
    Rep open = std::numeric_limits<Rep>::min();
    Rep closed = std::numeric_limits<Rep>::max();
    for (;;) {
        const Unsigned width = static_cast<Unsigned>(closed) - static_cast<Unsigned>(open);
        if (width <= 1) return closed;
        const auto middle = static_cast<Rep>(static_cast<Unsigned>(open) + width / 2);
        (ClosesWindow<Clock>(middle, startTime) ? closed : open) = middle;
    }
}

// The measuring loop. Returns the number of passes, at least 1: the pass that
// first sees the window elapsed is itself counted. Each pass is one clock
// read and one integer comparison.
template <typename Clock>
std::uint64_t CountPassesInWindow(Clock& clock) {
    const typename Clock::time_point anchor = clock.now();
    const float startTime = SecondsSinceAnchor<Clock>((clock.now() - anchor).count());
    const typename Clock::time_point windowEnd =
        anchor + typename Clock::duration(FirstTicksClosingWindow<Clock>(startTime));
    std::uint64_t PassCount = 0;
    for (;;) {
        ++PassCount;
        if (clock.now() >= windowEnd) break;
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
