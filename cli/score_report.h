// How the command line reports measurements: one line per run, as text or
// as a JSON object, and a summary of several runs. All lines are UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "benchmark/speed_test.h"

namespace kavro {

struct RunSummary {
    std::size_t Runs = 0;
    double Median = 0;  // of the scores; the mean of the middle two for an even count
    std::int64_t Minimum = 0;
    std::int64_t Maximum = 0;
    // The sample standard deviation of the scores over their mean; 0 for a
    // single run or a mean of 0.
    double CoefficientOfVariation = 0;
};

// Summarises the scores of one or more runs. `scores` must not be empty.
RunSummary Summarise(const std::vector<std::int64_t>& scores);

// "79662 ± »Pentium 450": the score and the rating as the window shows them.
std::string RunAsText(const SpeedTestResult& result);
// {"passes":79662123,"rating":"»Pentium 450","score":79662,"seconds":3}
std::string RunAsJson(const SpeedTestResult& result);

// "summary of 5 runs: median 79662, min 79001, max 80123, cv 0.52%"
std::string SummaryAsText(const RunSummary& summary);
// {"cv":0.0052,"max":80123,"median":79662,"min":79001,"runs":5}
std::string SummaryAsJson(const RunSummary& summary);

// A JSON string: quotes, backslashes and control characters escaped; UTF-8
// stays as it is, as readers of the reports expect to see the ratings.
std::string JsonString(std::string_view text);

// How the reports write numbers; scripts already parse these exact forms, so
// they stay as they are.
// A JSON number: a whole number within 2^53 in full, anything else as
// std::to_chars writes it, in the shortest form that reads back as the same
// double, positional where that is no longer than the exponent form
// ("0.0055", "1e-05", "1e+16").
std::string JsonNumber(double value);
// `value` (not negative) with `decimals` places; an exact half rounds up.
std::string FixedPoint(double value, int decimals);

}  // namespace kavro
