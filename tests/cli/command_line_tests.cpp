#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <ostream>

#include "cli/command_line.h"
#include "cli/score_report.h"

namespace kavro {
namespace {

using Action = CommandLine::Action;

struct ParseCase {
    const char* name;
    QStringList arguments;  // after the program's name
    Action action;
    bool json = false;
    int runs = 1;
    bool summary = false;
    const char* problemMentions = "";  // with Refuse
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseCommandLineCases : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseCommandLineCases, ReadsTheOptionsOrNamesTheProblem) {
    const ParseCase& expected = GetParam();
    const CommandLine parsed =
        ParseCommandLine(QStringList{QStringLiteral("kavro")} + expected.arguments);
    ASSERT_EQ(parsed.action, expected.action) << parsed.problem.toStdString();
    if (expected.action == Action::Refuse) {
        EXPECT_TRUE(parsed.problem.contains(QLatin1String(expected.problemMentions)))
            << parsed.problem.toStdString();
        EXPECT_FALSE(parsed.problem.contains('\n'));
        return;
    }
    if (expected.action == Action::Measure) {
        EXPECT_EQ(parsed.json, expected.json);
        EXPECT_EQ(parsed.runs, expected.runs);
        EXPECT_EQ(parsed.summary, expected.summary);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, ParseCommandLineCases,
    ::testing::Values(
        ParseCase{"Score", {"--score"}, Action::Measure},
        ParseCase{"ScoreJson", {"--score", "--json"}, Action::Measure, true},
        ParseCase{"JsonFirst", {"--json", "--score"}, Action::Measure, true},
        ParseCase{"Runs", {"--score", "--runs", "5"}, Action::Measure, false, 5, true},
        ParseCase{"RunsWithEquals", {"--score", "--runs=100"}, Action::Measure, false, 100, true},
        ParseCase{
            "OneRunStillSummarised", {"--score", "--runs", "1"}, Action::Measure, false, 1, true},
        ParseCase{"JsonRuns", {"--score", "--json", "--runs", "3"}, Action::Measure, true, 3, true},
        ParseCase{"Help", {"--help"}, Action::ShowHelp},
        ParseCase{"ShortHelp", {"-h"}, Action::ShowHelp},
        ParseCase{"HelpWinsOverScore", {"--score", "--help"}, Action::ShowHelp},
        ParseCase{"Version", {"--version"}, Action::ShowVersion},
        ParseCase{"UnknownOption", {"--fast"}, Action::Refuse, false, 1, false, "fast"},
        ParseCase{"UnknownWithScore", {"--score", "-x"}, Action::Refuse, false, 1, false, "x"},
        ParseCase{"RunsMissing", {"--score", "--runs"}, Action::Refuse, false, 1, false, "runs"},
        ParseCase{"RunsZero", {"--score", "--runs", "0"}, Action::Refuse, false, 1, false, "'0'"},
        ParseCase{
            "RunsNegative", {"--score", "--runs", "-1"}, Action::Refuse, false, 1, false, "'-1'"},
        ParseCase{"RunsNotANumber",
                  {"--score", "--runs", "abc"},
                  Action::Refuse,
                  false,
                  1,
                  false,
                  "'abc'"},
        ParseCase{
            "RunsFraction", {"--score", "--runs", "2.5"}, Action::Refuse, false, 1, false, "'2.5'"},
        ParseCase{"RunsTooMany",
                  {"--score", "--runs", "1000"},
                  Action::Refuse,
                  false,
                  1,
                  false,
                  "'1000'"},
        ParseCase{"RunsOneTooMany",
                  {"--score", "--runs", "101"},
                  Action::Refuse,
                  false,
                  1,
                  false,
                  "'101'"},
        ParseCase{"JsonWithoutScore", {"--json"}, Action::Refuse, false, 1, false, "--json"},
        ParseCase{"RunsWithoutScore", {"--runs", "3"}, Action::Refuse, false, 1, false, "--runs"},
        ParseCase{"StrayArgument", {"--score", "now"}, Action::Refuse, false, 1, false, "now"}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// The summary on fixed scores.
struct SummaryCase {
    const char* name;
    std::vector<std::int64_t> scores;
    double median;
    std::int64_t minimum, maximum;
    double coefficientOfVariation;
};

void PrintTo(const SummaryCase& c, std::ostream* os) { *os << c.name; }

class SummariseCases : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(SummariseCases, GivesMedianRangeAndSpread) {
    const SummaryCase& expected = GetParam();
    const RunSummary summary = Summarise(expected.scores);
    EXPECT_EQ(summary.Runs, expected.scores.size());
    EXPECT_DOUBLE_EQ(summary.Median, expected.median);
    EXPECT_EQ(summary.Minimum, expected.minimum);
    EXPECT_EQ(summary.Maximum, expected.maximum);
    EXPECT_NEAR(summary.CoefficientOfVariation, expected.coefficientOfVariation, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Scores, SummariseCases,
    ::testing::Values(SummaryCase{"OneRun", {80000}, 80000, 80000, 80000, 0},
                      // Unsorted, odd count: mean 100, sample deviation sqrt(200/2) = 10.
                      SummaryCase{"OddCount", {110, 90, 100}, 100, 90, 110, 0.1},
                      // Even count: the mean of the middle two; mean 25, deviation sqrt(500/3).
                      SummaryCase{"EvenCount", {40, 10, 30, 20}, 25, 10, 40, 0.5163977794943222},
                      SummaryCase{"AllEqual", {7, 7, 7}, 7, 7, 7, 0},
                      SummaryCase{"AllZero", {0, 0}, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<SummaryCase>& info) { return std::string(info.param.name); });

TEST(ScoreReport, TextAndJsonCarryTheRatingUnchanged) {
    const SpeedTestResult result{79'662'499, 79'662, "\u00BBPentium 450"};
    EXPECT_EQ(RunAsText(result), QString::fromUtf8("79662 \u00B1 \u00BBPentium 450"));
    EXPECT_EQ(RunAsText({400, 0, ""}), QString::fromUtf8("0 \u00B1 "));

    const QString json = RunAsJson(result);
    EXPECT_TRUE(json.contains(QString::fromUtf8("\"\u00BBPentium 450\""))) << "not escaped";
    const QJsonObject object = QJsonDocument::fromJson(json.toUtf8()).object();
    EXPECT_EQ(object.value("score").toInteger(), 79662);
    EXPECT_EQ(object.value("passes").toInteger(), 79662499);
    EXPECT_EQ(object.value("rating").toString(), QString::fromUtf8("\u00BBPentium 450"));
    EXPECT_EQ(object.value("seconds").toInteger(), 3);
}

// Each run is printed as it ends, then the summary, as text or JSON.
TEST(RunMeasurementsTest, PrintsEachRunThenTheSummary) {
    for (const bool json : {false, true}) {
        CommandLine commandLine;
        commandLine.action = CommandLine::Action::Measure;
        commandLine.json = json;
        commandLine.runs = 3;
        commandLine.summary = true;
        std::int64_t nextScore = 20;
        QStringList lines;
        RunMeasurements(
            commandLine,
            [&] {
                EXPECT_EQ(lines.size(), nextScore - 20) << "the previous run is already printed";
                const std::int64_t score = nextScore++;
                return SpeedTestResult{static_cast<std::uint64_t>(score) * 1000, score,
                                       RatingFor(score)};
            },
            [&](const QString& line) { lines << line; });
        ASSERT_EQ(lines.size(), 4) << json;
        if (json) {
            EXPECT_EQ(QJsonDocument::fromJson(lines[1].toUtf8()).object().value("score").toInt(),
                      21);
            const QJsonObject summary = QJsonDocument::fromJson(lines[3].toUtf8()).object();
            EXPECT_EQ(summary.value("runs").toInt(), 3);
            EXPECT_DOUBLE_EQ(summary.value("median").toDouble(), 21);
            EXPECT_EQ(summary.value("min").toInt(), 20);
            EXPECT_EQ(summary.value("max").toInt(), 22);
            EXPECT_NEAR(summary.value("cv").toDouble(), 1.0 / 21.0, 1e-12);
        } else {
            EXPECT_EQ(lines[0], QString::fromUtf8("20 \u00B1 Pentium 166"));
            EXPECT_EQ(lines[2], QString::fromUtf8("22 \u00B1 Pentium 200"));
            EXPECT_EQ(lines[3], "summary of 3 runs: median 21, min 20, max 22, cv 4.76%");
        }
    }
}

TEST(RunMeasurementsTest, ASingleScoreHasNoSummary) {
    CommandLine commandLine;
    commandLine.action = CommandLine::Action::Measure;
    QStringList lines;
    RunMeasurements(
        commandLine,
        [] {
            return SpeedTestResult{45'000, 45, "Pentium 300"};
        },
        [&](const QString& line) { lines << line; });
    EXPECT_EQ(lines, QStringList{QString::fromUtf8("45 \u00B1 Pentium 300")});
}

}  // namespace
}  // namespace kavro
