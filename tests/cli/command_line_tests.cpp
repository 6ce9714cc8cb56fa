/*
 * Checks the command line from its arguments to its output, with quick substitutes for the real
 * measurement. ParseCommandLine gets argument lists, and the summary and number writers get fixed
 * values; RunMeasurements and RunCommandLine are then run with measurements passed in as lambdas.
 * Those lambdas count their calls or hand out known scores, which shows when measuring happens and
 * when it stops. RunCommandLine writes to C streams, so its tests give it temporary files and read
 * them back into an Outcome. Many texts are compared in full, so a change of wording, key order or
 * number format fails here.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/score_report.h"
#include "version/version.h"

namespace kavro {
namespace {

using Action = CommandLine::Action;

// An aggregate filled by position: a case that sets problemMentions has to spell out json, runs
// and summary before it, which is why the refusals carry "false, 1, false". A new field belongs at
// the end, or the values of the existing cases shift.
struct ParseCase {
    const char* name;
    std::vector<std::string> arguments;  // after the program's name
    Action action;
    bool json = false;
    int runs = 1;
    // Follows from --runs being given, not from the count: "--score" expects one run without a
    // summary, "--score --runs 1" one run with it.
    bool summary = false;
    // A fragment, not the whole message, so the wording around it can change without touching the
    // case.
    const char* problemMentions = "";  // with Refuse
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ParseCase. Without it a failing case would be shown as a dump of the object's bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class ParseCommandLineCases : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseCommandLineCases, ReadsTheOptionsOrNamesTheProblem) {
    const ParseCase& expected = GetParam();
    // The parser expects the program's name first, as in argv, so the cases can leave it out.
    std::vector<std::string> arguments{"kavro"};
    arguments.insert(arguments.end(), expected.arguments.begin(), expected.arguments.end());
    const CommandLine parsed = ParseCommandLine(arguments);
    // Stops here on a mismatch, since the action decides which of the other fields mean anything.
    // The problem is printed because an unexpected refusal explains itself there.
    ASSERT_EQ(parsed.action, expected.action) << parsed.problem;
    if (expected.action == Action::Refuse) {
        EXPECT_NE(parsed.problem.find(expected.problemMentions), std::string::npos)
            << parsed.problem;
        // A refusal is reported as one line on stderr, so its reason must not bring a line break
        // of its own.
        EXPECT_EQ(parsed.problem.find('\n'), std::string::npos) << parsed.problem;
        return;
    }
    // For help and version only the action is compared; the options of a measurement play no part
    // there.
    if (expected.action == Action::Measure) {
        EXPECT_EQ(parsed.json, expected.json);
        EXPECT_EQ(parsed.runs, expected.runs);
        EXPECT_EQ(parsed.summary, expected.summary);
    }
}

// The lambda turns each case's name into the last part of the test's name, so names must be unique
// and made of letters, digits and underscores. The run counts sit on both sides of the limits: 1
// and 100 are taken, 0 and 101 refused. 99999999999 does not fit a 32-bit int and must come back
// in the message as typed, not as a wrapped number.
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
        ParseCase{"LastRunsCounts",
                  {"--score", "--runs", "2", "--runs", "4"},
                  Action::Measure,
                  false,
                  4,
                  true},
        ParseCase{"Help", {"--help"}, Action::ShowHelp},
        ParseCase{"ShortHelp", {"-h"}, Action::ShowHelp},
        ParseCase{"HelpWinsOverScore", {"--score", "--help"}, Action::ShowHelp},
        ParseCase{"Version", {"--version"}, Action::ShowVersion},
        ParseCase{"ShortVersion", {"-v"}, Action::ShowVersion},
        ParseCase{"NothingGiven", {"--"}, Action::Refuse, false, 1, false, "No option"},
        ParseCase{"OptionAfterSeparator",
                  {"--score", "--", "--json"},
                  Action::Refuse,
                  false,
                  1,
                  false,
                  "argument '--json'"},
        ParseCase{"DashesOnly", {"---"}, Action::Refuse, false, 1, false, "'---'"},
        ParseCase{"UnknownOption", {"--fast"}, Action::Refuse, false, 1, false, "'fast'"},
        ParseCase{"UnknownWithValue", {"--fast=1"}, Action::Refuse, false, 1, false, "'fast'"},
        ParseCase{"UnknownWithScore", {"--score", "-x"}, Action::Refuse, false, 1, false, "'x'"},
        ParseCase{
            "UnknownBeforeHelp", {"--fast", "--help"}, Action::Refuse, false, 1, false, "'fast'"},
        ParseCase{"WindowsStyle", {"/score"}, Action::Refuse, false, 1, false, "'/score'"},
        ParseCase{"FlagWithValue", {"--score=yes"}, Action::Refuse, false, 1, false, "score"},
        ParseCase{"RunsMissing", {"--score", "--runs"}, Action::Refuse, false, 1, false, "runs"},
        ParseCase{"RunsEmpty", {"--score", "--runs="}, Action::Refuse, false, 1, false, "--runs"},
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
        ParseCase{"RunsBeyondInt",
                  {"--score", "--runs", "99999999999"},
                  Action::Refuse,
                  false,
                  1,
                  false,
                  "'99999999999'"},
        ParseCase{"JsonWithoutScore", {"--json"}, Action::Refuse, false, 1, false, "--json"},
        ParseCase{"RunsWithoutScore", {"--runs", "3"}, Action::Refuse, false, 1, false, "--runs"},
        ParseCase{"StrayArgument", {"--score", "now"}, Action::Refuse, false, 1, false, "'now'"}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// The summary on fixed scores.
struct SummaryCase {
    const char* name;
    // In the order the runs gave them; Summarise must not rely on sorted input.
    std::vector<std::int64_t> scores;
    // A double, because an even count can put the median halfway between two whole scores.
    double median;
    std::int64_t minimum, maximum;
    // The sample standard deviation (divisor n - 1) over the mean, as a fraction: 10 / 100 = 0.1
    // for 90, 100 and 110.
    double coefficientOfVariation;
};

void PrintTo(const SummaryCase& c, std::ostream* os) { *os << c.name; }

class SummariseCases : public ::testing::TestWithParam<SummaryCase> {};

// Two cases guard divisions by zero. A single run leaves n - 1 = 0 as the divisor of the variance,
// and scores that are all zero leave a mean of 0 under the deviation; both must give a spread of
// 0, not NaN.
TEST_P(SummariseCases, GivesMedianRangeAndSpread) {
    const SummaryCase& expected = GetParam();
    const RunSummary summary = Summarise(expected.scores);
    EXPECT_EQ(summary.Runs, expected.scores.size());
    EXPECT_DOUBLE_EQ(summary.Median, expected.median);
    EXPECT_EQ(summary.Minimum, expected.minimum);
    EXPECT_EQ(summary.Maximum, expected.maximum);
    // A tolerance, since the spread comes from a square root: EvenCount gives sqrt(500/3) / 25,
    // which no double holds exactly.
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

// The numbers of the reports, in the forms scripts have always parsed.
struct NumberCase {
    double value;
    // The shortest digits that read back as the same double, in positional form unless the
    // exponent form is shorter. 0.0001 takes six characters against five for 1e-04, so the
    // exponent wins; 0.000123 and 1.23e-04 both take eight, and the tie goes to the positional
    // form.
    const char* json;
    // Rounded from the value the double really holds, not from its decimal spelling. 0.125 is
    // exact and goes up to 0.13, where rounding half to even would give 0.12; 9.995 is stored
    // slightly below that, so it becomes 9.99.
    const char* twoPlaces;
};

TEST(ScoreReport, WritesNumbersInTheirSettledForms) {
    const NumberCase cases[] = {
        {0, "0", "0.00"},
        {21, "21", "21.00"},
        {79662.5, "79662.5", "79662.50"},
        {0.0055, "0.0055", "0.01"},
        {1.0 / 21.0, "0.047619047619047616", "0.05"},
        {0.000123, "0.000123", "0.00"},
        // Where the exponent form is shorter, and where it only ties.
        {0.0001, "1e-04", "0.00"},
        {1.5e-5, "1.5e-05", "0.00"},
        {1e16, "1e+16", "10000000000000000.00"},
        // Past 2^53, positional digits are the number's exact value.
        {1.2e17 + 16, "120000000000000016", "120000000000000016.00"},
        // Whole numbers up to 2^53 in full.
        {9007199254740992.0, "9007199254740992", "9007199254740992.00"},
        // An exact half rounds up; one just below it does not.
        {0.125, "0.125", "0.13"},
        {4.375, "4.375", "4.38"},
        {9.995, "9.995", "9.99"},
        {0.045, "0.045", "0.04"},
    };
    for (const NumberCase& c : cases) {
        // The JSON text serves as the label of the case in both messages, so a failure of either
        // form can be traced to its row.
        EXPECT_EQ(JsonNumber(c.value), c.json) << c.json;
        EXPECT_EQ(FixedPoint(c.value, 2), c.twoPlaces) << c.json;
    }
    // With no places the decimal point goes too. The half still rounds up, where half to even
    // would give 2.
    EXPECT_EQ(FixedPoint(2.5, 0), "3");
    EXPECT_EQ(FixedPoint(9.75, 1), "9.8");
    // The carry runs through every digit and makes the number one digit longer.
    EXPECT_EQ(FixedPoint(99.5, 0), "100");
    EXPECT_EQ(JsonNumber(-0.5), "-0.5");
}

TEST(ScoreReport, TextAndJsonCarryTheRatingUnchanged) {
    const SpeedTestResult result{79'662'499, 79'662, "\u00BBPentium 450"};
    // The rating's mark is part of the rating and goes through as UTF-8, in the text as well as in
    // the JSON, where it is not escaped.
    EXPECT_EQ(RunAsText(result), "79662 \u00B1 \u00BBPentium 450");
    EXPECT_EQ(RunAsText({400, 0, ""}), "0 \u00B1 ");
    EXPECT_EQ(
        RunAsJson(result),
        "{\"passes\":79662499,\"rating\":\"\u00BBPentium 450\",\"score\":79662,\"seconds\":3}");
    // Quote and backslash get a backslash, the newline its short escape, and the control character
    // 1 the four-digit form. The expected text is a raw string, so its backslashes are literally
    // in the output.
    EXPECT_EQ(RunAsJson({400, 0, "a\"b\\c\n\x01"}),
              R"({"passes":400,"rating":"a\"b\\c\n\u0001","score":0,"seconds":3})");
}

TEST(ScoreReport, SummaryAsTextAndJson) {
    const RunSummary summary{5, 79662.5, 79001, 80123, 0.0052};
    // The text shows the spread as a percentage with two places, 0.0052 as 0.52%, while the JSON
    // keeps the plain fraction. The median keeps its half in both.
    EXPECT_EQ(SummaryAsText(summary),
              "summary of 5 runs: median 79662.5, min 79001, max 80123, cv 0.52%");
    EXPECT_EQ(SummaryAsJson(summary),
              R"({"cv":0.0052,"max":80123,"median":79662.5,"min":79001,"runs":5})");
    const RunSummary single{1, 80000, 80000, 80000, 0};
    // The wording stays "1 runs" for a single run, so one pattern fits every count.
    EXPECT_EQ(SummaryAsText(single),
              "summary of 1 runs: median 80000, min 80000, max 80000, cv 0.00%");
    EXPECT_EQ(SummaryAsJson(single), R"({"cv":0,"max":80000,"median":80000,"min":80000,"runs":1})");
}

// Each run is printed as it ends, then the summary, as text or JSON.
TEST(RunMeasurementsTest, PrintsEachRunThenTheSummary) {
    for (const bool json : {false, true}) {
        CommandLine commandLine;
        commandLine.action = CommandLine::Action::Measure;
        commandLine.json = json;
        commandLine.runs = 3;
        commandLine.summary = true;
        // Also tells how many runs have begun: nextScore - 20 is 0 when the first starts, 1 when
        // the second does.
        std::int64_t nextScore = 20;
        std::vector<std::string> lines;
        RunMeasurements(
            commandLine,
            [&] {
                // Checked on entry to each measurement. If the runs were all measured first and
                // printed afterwards, the second call would find 0 lines instead of 1.
                EXPECT_EQ(static_cast<std::int64_t>(lines.size()), nextScore - 20)
                    << "the previous run is already printed";
                const std::int64_t score = nextScore++;
                return SpeedTestResult{static_cast<std::uint64_t>(score) * 1000, score,
                                       RatingFor(score)};
            },
            [&](const std::string& line) {
                lines.push_back(line);
                // Tells RunMeasurements that the line was written and it may go on.
                return true;
            });
        // An assertion that ends the test, because the lines are indexed up to 3 below.
        ASSERT_EQ(lines.size(), 4u) << json;
        if (json) {
            EXPECT_EQ(lines[1],
                      R"({"passes":21000,"rating":"Pentium 166","score":21,"seconds":3})");
            // The scores 20, 21 and 22 have mean 21 and sample deviation 1, so the spread is 1/21;
            // the text form shows the same value as 4.76%.
            EXPECT_EQ(lines[3],
                      R"({"cv":0.047619047619047616,"max":22,"median":21,"min":20,"runs":3})");
        } else {
            EXPECT_EQ(lines[0], "20 \u00B1 Pentium 166");
            EXPECT_EQ(lines[2], "22 \u00B1 Pentium 200");
            EXPECT_EQ(lines[3], "summary of 3 runs: median 21, min 20, max 22, cv 4.76%");
        }
    }
}

TEST(RunMeasurementsTest, ASingleScoreHasNoSummary) {
    CommandLine commandLine;
    // Runs and summary keep CommandLine's defaults, which have to mean one measurement and no
    // summary.
    commandLine.action = CommandLine::Action::Measure;
    std::vector<std::string> lines;
    const auto measure = [] { return SpeedTestResult{45'000, 45, "Pentium 300"}; };
    const auto print = [&](const std::string& line) {
        lines.push_back(line);
        return true;
    };
    RunMeasurements(commandLine, measure, print);
    EXPECT_EQ(lines, std::vector<std::string>{"45 \u00B1 Pentium 300"});
}

// Minutes of measuring for a report nobody can read would be wasted.
TEST(RunMeasurementsTest, StopsMeasuringOnceThePrintFails) {
    CommandLine commandLine;
    commandLine.action = CommandLine::Action::Measure;
    commandLine.runs = 5;
    commandLine.summary = true;
    int measured = 0;
    int printed = 0;
    RunMeasurements(
        commandLine,
        [&] {
            ++measured;
            return SpeedTestResult{45'000, 45, "Pentium 300"};
        },
        [&](const std::string&) { return ++printed < 2; });
    // Two of the five runs are measured. The print count staying at 2 shows that no summary is
    // attempted after the failure either.
    EXPECT_EQ(measured, 2);
    EXPECT_EQ(printed, 2);
}

// The whole command line on streams of its own, with a counted measurement
// standing in for the three-second one.
// What a sanitizer build adds: its version says that its scores do not
// compare, and each measurement begins with a note saying so.
std::string VersionSuffix() {
    return ScoresAreComparable ? "" : std::string(" (") + UncomparableScoresNote + ")";
}
// Ends with its own newline because it is a separate line on stderr, ahead of whatever else is
// reported there.
std::string MeasuringNote() {
    return ScoresAreComparable ? "" : std::string("kavro: note: ") + UncomparableScoresNote + "\n";
}

struct Outcome {
    // RunKavro also uses -1 here, when it could not get its temporary files and ran nothing.
    int status;
    std::string out;
    std::string err;
    int measured;
};

// A FILE has to be closed with fclose, not deleted. unique_ptr skips the deleter for a null
// pointer, so a failed open needs no check here.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::string Contents(std::FILE* file) {
    // The stream was just written and stands at its end. C also requires a repositioning or a
    // flush between writing and reading the same stream, and rewind does both jobs.
    std::rewind(file);
    std::string text;
    // The result stays an int until it has been compared with EOF; as a char, a byte of 0xFF could
    // be taken for the end.
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    return text;
}

// `out` replaces the captured standard output when given.
Outcome RunKavro(std::vector<std::string> arguments, std::FILE* out = nullptr) {
    // The list is taken by value so that the program's name can be put in front without changing
    // the caller's.
    arguments.insert(arguments.begin(), "kavro");
    const File captured(std::tmpfile());
    const File err(std::tmpfile());
    if (!captured || !err) return {-1, "", "no temporary file", 0};
    int measured = 0;
    const int status =
        RunCommandLine(arguments, out != nullptr ? out : captured.get(), err.get(), [&] {
            ++measured;
            return SpeedTestResult{45'000, 45, "Pentium 300"};
        });
    // When the caller gave its own stream, nothing went to the captured one and `out` is empty.
    // Both files are read before they are closed, which removes them.
    return {status, Contents(captured.get()), Contents(err.get()), measured};
}

TEST(RunCommandLineTest, BadArgumentsGiveOneLineAndStatus2WithoutMeasuring) {
    const Outcome outcome = RunKavro({"--score", "--runs", "0"});
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err,
              "kavro: --runs takes a whole number from 1 to 100, not '0'. Try 'kavro --help'.\n");
    EXPECT_EQ(outcome.measured, 0);
}

TEST(RunCommandLineTest, PrintsVersionHelpAndMeasurements) {
    const Outcome version = RunKavro({"-v"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "kavro " + std::string(Version) + VersionSuffix() + "\n");
    EXPECT_EQ(version.err, "");

    const Outcome measurements = RunKavro({"--score", "--runs", "2"});
    // stderr is shown but not compared, since a sanitizer build puts its note there.
    EXPECT_EQ(measurements.status, 0) << measurements.err;
    EXPECT_EQ(measurements.measured, 2);
    EXPECT_EQ(measurements.out,
              "45 \u00B1 Pentium 300\n45 \u00B1 Pentium 300\n"
              "summary of 2 runs: median 45, min 45, max 45, cv 0.00%\n");

    const Outcome help = RunKavro({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--score", "--json", "--runs", "-h,--help", "-v,--version"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
}

// kavro-cli.exe names itself, says nothing of windows, and takes "/?" as
// Windows console programs do; the windowed program refuses "/?".
TEST(RunCommandLineTest, TheConsoleCompanionNamesItselfAndTakesTheWindowsHelpSwitch) {
    // Like RunKavro, but the program is a parameter: its name goes in as the first argument and
    // the program itself selects the behaviour. Measurements are not counted, so the last field is
    // a plain 0.
    const auto run = [](const CommandLineProgram& program, std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), program.name);
        const File out(std::tmpfile());
        const File err(std::tmpfile());
        const int status = RunCommandLine(
            arguments, out.get(), err.get(), [] { return SpeedTestResult{}; }, program);
        return Outcome{status, Contents(out.get()), Contents(err.get()), 0};
    };
    const Outcome help = run(ConsoleProgram, {"/?"});
    EXPECT_EQ(help.status, 0);
    // rfind with position 0 can match only at the start, which makes it a test for a prefix.
    EXPECT_EQ(help.out.rfind("Measures how often", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("Usage: kavro-cli"), std::string::npos) << help.out;
    EXPECT_EQ(help.out.find("windows"), std::string::npos) << help.out;
    EXPECT_EQ(help.out, run(ConsoleProgram, {"--help"}).out);

    const Outcome version = run(ConsoleProgram, {"--version"});
    EXPECT_EQ(version.out.rfind("kavro-cli ", 0), 0u) << version.out;

    const Outcome refused = run(ConsoleProgram, {"--fast"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "kavro-cli: Unknown option 'fast'. Try 'kavro-cli --help'.\n");

    const Outcome windowed = run(WindowedProgram, {"/?"});
    EXPECT_EQ(windowed.status, 2);
    EXPECT_EQ(windowed.err, "kavro: Unexpected argument '/?'. Try 'kavro --help'.\n");
}

// A report that cannot be written is a failure, not a success with nothing
// to show: status 1, the reason on stderr, and no further measuring.
TEST(RunCommandLineTest, AnUnwritableReportGivesStatus1) {
    // A stream open only for reading refuses every write, on every system.
    const std::string path = ::testing::TempDir() + "kavro_unwritable_report";
    // Creates the file and closes it again at the end of the statement; opening with "r" below
    // needs it to exist.
    ASSERT_TRUE(File(std::fopen(path.c_str(), "w")));
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--version"}, {"--help"}, {"--score", "--runs", "3"}}) {
        // Opened anew for each command, so the error state of one stream does not carry over to
        // the next.
        const File readOnly(std::fopen(path.c_str(), "r"));
        ASSERT_TRUE(readOnly);
        Outcome outcome = RunKavro(arguments, readOnly.get());
        EXPECT_EQ(outcome.status, 1) << arguments.front();
        // Only a measurement is preceded by the note, and it must go before the prefix is tested.
        // In an ordinary build its length is 0 and nothing is erased.
        if (arguments.front() == "--score") outcome.err.erase(0, MeasuringNote().size());
        EXPECT_EQ(outcome.err.rfind("kavro: write error: ", 0), 0u) << outcome.err;
        // The first newline is the last character, so the error is exactly one line.
        EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
        // Three runs were asked for; the first report that fails has to be the last one measured.
        EXPECT_LE(outcome.measured, 1) << arguments.front();
    }
    // Each stream was closed at the end of its pass through the loop; Windows would not remove a
    // file that is still open.
    std::remove(path.c_str());
}

}  // namespace
}  // namespace kavro
