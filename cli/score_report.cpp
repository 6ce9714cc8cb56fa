/*
 * Turns measurement results into the lines the command line prints, either plain text or one-line
 * JSON objects. Summarise reduces a list of scores to its spread, and the two Summary functions
 * format that; the two Run functions format a single result. The JSON side is built by hand from
 * small helpers that return finished JSON fragments, while the text side rounds decimals itself so
 * that halves go up. Nothing is kept between calls.
 */
#include "cli/score_report.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <numeric>
#include <string_view>

#include "forms/form1.h"

namespace kavro {
namespace {

// Values go in verbatim, so a caller must pass text through JsonString first and numbers as
// digits. Members keep the order given.
std::string JsonObject(std::initializer_list<std::pair<std::string_view, std::string>> members) {
    std::string object = "{";
    for (const auto& [key, value] : members) {
        // Only the opening brace is there before the first member, so no comma precedes it.
        if (object.size() > 1) object += ',';
        object += JsonString(key);
        object += ':';
        object += value;
    }
    return object + '}';
}

}  // namespace

std::string JsonString(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                quoted += "\\\"";
                break;
            case '\\':
                quoted += "\\\\";
                break;
            case '\b':
                quoted += "\\b";
                break;
            case '\f':
                quoted += "\\f";
                break;
            case '\n':
                quoted += "\\n";
                break;
            case '\r':
                quoted += "\\r";
                break;
            case '\t':
                quoted += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    constexpr char kHex[] = "0123456789abcdef";
                    quoted += "\\u00";
                    quoted += kHex[(c >> 4) & 0xF];
                    quoted += kHex[c & 0xF];
                } else {
                    quoted += c;
                }
        }
    }
    return quoted + '"';
}

// Keys in alphabetical order, the order the reports have always had.

RunSummary Summarise(const std::vector<std::int64_t>& scores) {
    // front() and back() below need at least one score; ReadRuns refuses a run count under 1.
    assert(!scores.empty());
    std::vector<std::int64_t> sorted = scores;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t count = sorted.size();

    RunSummary summary;
    summary.Runs = count;
    summary.Minimum = sorted.front();
    summary.Maximum = sorted.back();
    // The middle score, or the mean of the middle two: 10 and 13 give 11.5.
    summary.Median = count % 2 == 1 ? static_cast<double>(sorted[count / 2])
                                    : (static_cast<double>(sorted[count / 2 - 1]) +
                                       static_cast<double>(sorted[count / 2])) /
                                          2.0;
    const double mean =
        std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(count);
    // One run would divide by zero in count - 1, and a zero mean in the ratio; the field then
    // keeps its initial value. Otherwise it is the sample standard deviation over the mean: 10 and
    // 14 give sqrt(8 / 1) / 12, about 0.236.
    if (count > 1 && mean != 0.0) {
        double squares = 0;
        for (const std::int64_t score : sorted) {
            const double deviation = static_cast<double>(score) - mean;
            squares += deviation * deviation;
        }
        summary.CoefficientOfVariation = std::sqrt(squares / static_cast<double>(count - 1)) / mean;
    }
    return summary;
}

std::string JsonNumber(double value) {
    // Whole numbers up to 2^53 in full, as the counts beside them are.
    constexpr double kLargestExactWhole = 9007199254740992.0;
    // Without this branch 100000 would come out as 1e+05, the shorter form. The bound also keeps
    // the cast within 64 bits.
    if (value == std::trunc(value) && std::fabs(value) <= kLargestExactWhole) {
        return std::to_string(static_cast<std::int64_t>(value));
    }
    // The shortest digits that read back as the same number, positional or
    // with an exponent, whichever is shorter (positional on a tie).
    std::array<char, 32> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), written.ptr);
}

// Rounds exact halves up, where to_chars alone would give the even neighbour: 0.125 to two places
// is 0.13, and 2.5 to none is 3.
std::string FixedPoint(double value, int decimals) {
    assert(value >= 0 && decimals >= 0);
    char buffer[512] = {};
    // An exact half at the last place is a multiple of 2^-(decimals + 1)
    // with an odd multiplier; the standard conversion would round it to even.
    const double halves = std::ldexp(value, decimals + 1);
    if (halves != std::trunc(halves) || std::fmod(halves, 2.0) == 0.0) {
        const auto written = std::to_chars(std::begin(buffer), std::end(buffer), value,
                                           std::chars_format::fixed, decimals);
        return std::string(buffer, written.ptr);
    }
    // One place more is exact and ends in the 5; drop it and round up by hand.
    const auto written = std::to_chars(std::begin(buffer), std::end(buffer), value,
                                       std::chars_format::fixed, decimals + 1);
    std::string text(buffer, written.ptr - 1);
    if (decimals == 0) text.pop_back();  // the point
    // Carries from the right, past the point: 9.5 to no places leaves "9", which turns to "0", and
    // the 1 put in front makes "10".
    for (std::size_t i = text.size(); i-- > 0;) {
        if (text[i] == '.') continue;
        if (text[i] != '9') {
            ++text[i];
            return text;
        }
        text[i] = '0';
    }
    return '1' + text;
}

std::string RunAsText(const SpeedTestResult& result) {
    return std::to_string(result.Score) + ' ' + forms::form1::ShownRating(result.Rating);
}

std::string RunAsJson(const SpeedTestResult& result) {
    return JsonObject({
        {"passes", std::to_string(result.PassCount)},
        {"rating", JsonString(result.Rating)},
        {"score", std::to_string(result.Score)},
        {"seconds", std::to_string(WindowSeconds)},
    });
}

std::string SummaryAsText(const RunSummary& summary) {
    // The median of whole scores is whole or ends in .5, so one decimal shows it exactly.
    const bool wholeMedian = std::trunc(summary.Median) == summary.Median;
    return "summary of " + std::to_string(summary.Runs) + " runs: median " +
           FixedPoint(summary.Median, wholeMedian ? 0 : 1) + ", min " +
           std::to_string(summary.Minimum) + ", max " + std::to_string(summary.Maximum) + ", cv " +
           FixedPoint(summary.CoefficientOfVariation * 100.0, 2) + "%";
}

std::string SummaryAsJson(const RunSummary& summary) {
    return JsonObject({
        {"cv", JsonNumber(summary.CoefficientOfVariation)},
        {"max", std::to_string(summary.Maximum)},
        {"median", JsonNumber(summary.Median)},
        {"min", std::to_string(summary.Minimum)},
        {"runs", std::to_string(summary.Runs)},
    });
}

}  // namespace kavro
