#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>

#include "cli/score_report.h"
#include "version/version.h"

namespace kavro {
namespace {

// The options as CLI11 knows them. Every check of how they combine is ours,
// so that each refusal names its problem in one line.
struct Options {
    CLI::App app;
    CLI::Option* score = nullptr;
    CLI::Option* json = nullptr;
    CLI::Option* runs = nullptr;
    CLI::Option* help = nullptr;
    CLI::Option* version = nullptr;
    std::string runsValue;

    explicit Options(const CommandLineProgram& program)
        : app("Measures how often this computer can read its clock in " +
                  std::to_string(WindowSeconds) + " seconds and rates the score." +
                  (program.opensWindows ? "\nWithout options, opens the program's windows." : ""),
              program.name) {
        // One behaviour on every system: "/score" is not an option on Windows either.
        app.allow_windows_style_options(false);
        // Unknown options and stray arguments are collected, not thrown, so
        // that the refusal can name the first of them.
        app.allow_extras();
        app.set_help_flag();
        score = AddFlag(
            "--score", "Measure once, print the score and its rating, and exit. Needs no display.");
        json = AddFlag("--json", "With --score: print each run as a JSON object.");
        runs = app.add_option("--runs", runsValue,
                              "With --score: measure <n> times (1 to " +
                                  std::to_string(MaximumRuns) + "), then print a summary.");
        runs->type_name("<n>")->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
        help = AddFlag("-h,--help", "Print this help and exit.");
        version = AddFlag("-v,--version", "Print the version and exit.");
    }

    // A flag takes no value: "--score=no" is refused rather than read as
    // its opposite.
    CLI::Option* AddFlag(const std::string& names, const std::string& description) {
        return app.add_flag(names, description)->disable_flag_override();
    }
};

CommandLine Refusal(std::string problem) {
    CommandLine refused;
    refused.action = CommandLine::Action::Refuse;
    // One line on stderr, whatever the parser's message looked like.
    std::replace(problem.begin(), problem.end(), '\n', ' ');
    refused.problem = std::move(problem);
    return refused;
}

CommandLine WithAction(CommandLine::Action action) {
    CommandLine commandLine;
    commandLine.action = action;
    return commandLine;
}

bool ReadRuns(const std::string& value, int& runs) {
    const char* end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(value.data(), end, runs);
    return error == std::errc{} && stop == end && runs >= 1 && runs <= MaximumRuns;
}

std::string VersionText() {
    std::string version(Version);
    if (!ScoresAreComparable) version += std::string(" (") + UncomparableScoresNote + ")";
    return version;
}

// A stream the report goes to. It remembers why writing first failed, so
// that the program can say so at the end rather than exit as if all was well.
class ReportStream {
  public:
    ReportStream(std::FILE* stream, const TextWriter& write) : stream_(stream), write_(write) {}

    // Flushes at once, so that each run shows as soon as it is measured.
    bool Write(std::string_view text) {
        if (error_ != 0) return false;
        errno = 0;
        if (!write_(stream_, text)) Failed();
        return error_ == 0;
    }

    bool WriteLine(std::string line) { return Write(line += '\n'); }

    // Whether everything written reached its destination.
    bool Finish() {
        errno = 0;
        if (error_ == 0 && (std::fflush(stream_) != 0 || std::ferror(stream_))) Failed();
        return error_ == 0;
    }

    int Error() const { return error_; }

  private:
    void Failed() { error_ = errno != 0 ? errno : EIO; }

    std::FILE* stream_;
    const TextWriter& write_;
    int error_ = 0;
};

// A reader that has stopped reading (`kavro --score | head -c 1`, where
// SIGPIPE is ignored) ended the report on purpose: the status still says the
// report is not whole, but nothing is said of it, as with SIGPIPE itself.
void ReportWriteError(std::FILE* err, int error, const CommandLineProgram& program,
                      const TextWriter& write = WriteBytes) {
    if (error == EPIPE) return;
    std::string line = program.name;
    line += ": write error: ";
    line += std::strerror(error);
    line += '\n';
    write(err, line);
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments,
                             const CommandLineProgram& program) {
    if (program.takesWindowsHelpSwitch && arguments.size() == 2 && arguments[1] == "/?") {
        return WithAction(CommandLine::Action::ShowHelp);
    }
    Options options(program);
    // CLI11 takes the arguments after the program's name, last first.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    if (!reversed.empty()) reversed.pop_back();
    try {
        options.app.parse(reversed);
    } catch (const CLI::ArgumentMismatch& error) {
        // "--runs" at the end, or a flag given a value as in "--score=yes".
        const std::string message = error.what();
        if (message.find("--runs") != std::string::npos) {
            return Refusal("Missing value after '--runs'.");
        }
        return Refusal(message + '.');
    } catch (const CLI::ParseError& error) {
        return Refusal(error.what());
    }

    // After "--" every argument is a stray one, even one that looks like an
    // option.
    bool afterSeparator = false;
    for (const std::string& extra : options.app.remaining()) {
        if (extra == "--" && !afterSeparator) {
            afterSeparator = true;
        } else if (!afterSeparator && extra.size() > 1 && extra.front() == '-') {
            // "--fast=1" names the option "fast".
            const std::size_t nameAt = extra.find_first_not_of('-');
            const std::string name = nameAt == std::string::npos
                                         ? extra
                                         : extra.substr(nameAt, extra.find('=') - nameAt);
            return Refusal("Unknown option '" + name + "'.");
        } else {
            return Refusal("Unexpected argument '" + extra + "'.");
        }
    }
    if (options.help->count() > 0) return WithAction(CommandLine::Action::ShowHelp);
    if (options.version->count() > 0) return WithAction(CommandLine::Action::ShowVersion);
    for (const CLI::Option* option : {options.json, options.runs}) {
        if (option->count() > 0 && options.score->count() == 0) {
            return Refusal(option->get_name() + " goes with --score.");
        }
    }
    if (options.score->count() == 0) return Refusal("No option given.");

    CommandLine measure = WithAction(CommandLine::Action::Measure);
    measure.json = options.json->count() > 0;
    if (options.runs->count() > 0) {
        if (!ReadRuns(options.runsValue, measure.runs)) {
            return Refusal("--runs takes a whole number from 1 to " + std::to_string(MaximumRuns) +
                           ", not '" + options.runsValue + "'.");
        }
        measure.summary = true;
    }
    return measure;
}

std::string HelpText(const CommandLineProgram& program) { return Options(program).app.help(); }

void RunMeasurements(const CommandLine& commandLine,
                     const std::function<SpeedTestResult()>& measure,
                     const std::function<bool(const std::string& line)>& print) {
    std::vector<std::int64_t> scores;
    for (int run = 0; run < commandLine.runs; ++run) {
        const SpeedTestResult result = measure();
        scores.push_back(result.Score);
        if (!print(commandLine.json ? RunAsJson(result) : RunAsText(result))) return;
    }
    if (commandLine.summary) {
        const RunSummary summary = Summarise(scores);
        print(commandLine.json ? SummaryAsJson(summary) : SummaryAsText(summary));
    }
}

bool WriteBytes(std::FILE* stream, std::string_view text) {
    return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
           std::fflush(stream) == 0;
}

int RunCommandLine(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err,
                   const std::function<SpeedTestResult()>& measure,
                   const CommandLineProgram& program, const TextWriter& write) {
    const CommandLine commandLine = ParseCommandLine(arguments, program);
    ReportStream report(out, write);
    // One line on `err`, named by the program. Appended a piece at a time:
    // GCC 12 warns falsely of overlapping copies in chains of additions.
    const auto problem = [&](std::string_view text) {
        std::string line = program.name;
        line += ": ";
        line += text;
        line += '\n';
        write(err, line);
    };
    switch (commandLine.action) {
        case CommandLine::Action::ShowHelp:
            report.Write(HelpText(program));
            break;
        case CommandLine::Action::ShowVersion:
            report.WriteLine(std::string(program.name) + ' ' + VersionText());
            break;
        case CommandLine::Action::Measure:
            if (!ScoresAreComparable) {
                std::string note = "note: ";
                note += UncomparableScoresNote;
                problem(note);
            }
            RunMeasurements(commandLine, measure,
                            [&](const std::string& line) { return report.WriteLine(line); });
            break;
        case CommandLine::Action::Refuse: {
            std::string refusal = commandLine.problem;
            refusal += " Try '";
            refusal += program.name;
            refusal += " --help'.";
            problem(refusal);
            return 2;
        }
    }
    if (!report.Finish()) {
        ReportWriteError(err, report.Error(), program, write);
        return 1;
    }
    return 0;
}

int RunCommandLine(int argc, char** argv) {
    const std::vector<std::string> arguments(argv, argv + argc);
    const int status = RunCommandLine(arguments, stdout, stderr);
    // An error can still come with closing, on a disk that takes the data
    // late; the status must not claim success then.
    errno = 0;
    if (std::fclose(stdout) != 0 && status == 0) {
        ReportWriteError(stderr, errno != 0 ? errno : EIO, WindowedProgram);
        return 1;
    }
    return status;
}

}  // namespace kavro
