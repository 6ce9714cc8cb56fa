// The measuring core.
//
// One measurement counts how many times, within a window of WindowSeconds,
// the loop can read the clock. Each pass counts itself, reads the clock and
// compares the reading with the window's end, worked out before the loop
// from the single-precision rule "reading - start >= 3". The cost of one pass
// is therefore the unit every score is measured in; anything added to the
// loop would change the scale of all scores.
//
// Data flow: RunSpeedTest() -> CountPassesInWindow(clock) -> PassCount
//            -> ScoreFor(PassCount) -> Score -> RatingFor(Score) -> Rating.
//
// The loop itself (measuring_loop.h) is a template over the clock so that
// tests can drive it with a scripted clock, while the program's own
// instantiation inlines std::chrono::steady_clock with no indirection per
// pass. That instantiation is compiled once, in speed_test.cpp, which every
// build optimises alike.
#pragma once

#include <cstdint>
#include <string>

namespace kavro {

// Length of the measuring window, compared as the whole number 3.
inline constexpr int WindowSeconds = 3;
// Passes of the measuring loop that make one point of score.
inline constexpr int PassesPerPoint = 1000;

// False in a build instrumented by sanitizers: its loop measures the
// instrumentation too, so its scores do not compare with any other build's.
#ifdef KAVRO_SANITIZED
inline constexpr bool ScoresAreComparable = false;
#else
inline constexpr bool ScoresAreComparable = true;
#endif
// What such a build shows beside its version.
inline constexpr char UncomparableScoresNote[] = "sanitizer build: scores not comparable";

struct SpeedTestResult {
    std::uint64_t PassCount = 0;
    // 64 bits wide: a current processor scores tens of thousands, far past
    // what a 16-bit score could hold.
    std::int64_t Score = 0;
    // UTF-8; empty when no rating applies.
    std::string Rating;
};

// PassCount / 1000 as a real quotient, rounded to the nearest integer, a
// quotient exactly halfway going to the even neighbour (15.5 -> 16, 16.5 -> 16).
std::int64_t ScoreFor(std::uint64_t PassCount);

// The text of the last rating row whose threshold Score exceeds; empty when
// Score exceeds none (0 and below).
std::string RatingFor(std::int64_t Score);

// One measurement on the steady clock. Blocks the calling thread for a little
// over WindowSeconds and touches nothing outside itself.
SpeedTestResult RunSpeedTest();

}  // namespace kavro
