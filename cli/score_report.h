// How the command line reports measurements: one line per run, as text or
// as a JSON object, and a summary of several runs.
#pragma once

#include <QString>
#include <cstdint>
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
QString RunAsText(const SpeedTestResult& result);
// {"score":79662,"passes":79662123,"rating":"»Pentium 450","seconds":3}
QString RunAsJson(const SpeedTestResult& result);

// "summary of 5 runs: median 79662, min 79001, max 80123, cv 0.52%"
QString SummaryAsText(const RunSummary& summary);
// {"runs":5,"median":79662,"min":79001,"max":80123,"cv":0.0052}
QString SummaryAsJson(const RunSummary& summary);

}  // namespace kavro
