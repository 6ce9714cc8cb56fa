// Compares the cost of one measuring pass with the cost of a bare read of the
// steady clock, the floor for any pass that must read the clock once.
// The two are measured alternately in one process so that both see the same
// machine state. Prints nanoseconds per read and per pass, and their ratio.
#include <chrono>
#include <cstdint>
#include <cstdio>

#include "benchmark/speed_test.h"

namespace {

double BareReadNanoseconds() {
    using Clock = std::chrono::steady_clock;
    constexpr int kReads = 20'000'000;
    std::int64_t sink = 0;
    const auto start = Clock::now();
    for (int i = 0; i < kReads; ++i) sink += Clock::now().time_since_epoch().count();
    const std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
    // Keeps the reads from being optimised away.
    if (sink == 42) std::puts("");
    return elapsed.count() / kReads;
}

double PassNanoseconds() {
    const kavro::SpeedTestResult result = kavro::RunSpeedTest();
    return kavro::WindowSeconds * 1e9 / static_cast<double>(result.PassCount);
}

}  // namespace

int main() {
    constexpr int kRounds = 3;
    double bestRead = 1e300;
    double bestPass = 1e300;
    for (int round = 1; round <= kRounds; ++round) {
        const double read = BareReadNanoseconds();
        const double pass = PassNanoseconds();
        std::printf("round %d: bare clock read %.2f ns, pass %.2f ns, ratio %.3f\n", round, read,
                    pass, pass / read);
        if (read < bestRead) bestRead = read;
        if (pass < bestPass) bestPass = pass;
    }
    std::printf("best: bare clock read %.2f ns, pass %.2f ns, ratio %.3f (target <= 1.02)\n",
                bestRead, bestPass, bestPass / bestRead);
    return 0;
}
