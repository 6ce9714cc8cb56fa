// The command line: measurements for scripts and terminals, with no window
// and no toolkit, shared by every frontend.
//
// Data flow: the program's arguments (UTF-8) -> ParseCommandLine -> CommandLine
//            -> RunMeasurements (RunSpeedTest, N times) -> lines on stdout.
// Started without arguments, the program opens its windows instead; its
// frontend decides that and calls RunCommandLine otherwise.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "benchmark/speed_test.h"

namespace kavro {

struct CommandLine {
    enum class Action { ShowHelp, ShowVersion, Measure, Refuse };

    Action action = Action::Refuse;
    bool json = false;
    int runs = 1;
    bool summary = false;  // --runs was given: a summary follows the runs
    std::string problem;   // with Refuse: what is wrong, for one line on stderr
};

inline constexpr int MaximumRuns = 100;

// The program the command line belongs to: its name in the help, the errors
// and the version, and what else it takes.
struct CommandLineProgram {
    const char* name = "kavro";
    // Without options, it opens the program's windows.
    bool opensWindows = true;
    // "/?" asks for the help, as it does of every Windows console program.
    bool takesWindowsHelpSwitch = false;
};

// The windowed program, on every system.
inline constexpr CommandLineProgram WindowedProgram{};
// kavro-cli.exe, the console companion on Windows.
inline constexpr CommandLineProgram ConsoleProgram{"kavro-cli", false, true};

// Reads the arguments; the first is the program's own name.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments,
                             const CommandLineProgram& program = WindowedProgram);

// The options and what they do, as --help prints it.
std::string HelpText(const CommandLineProgram& program = WindowedProgram);

// Runs the measurements `commandLine` asks for and hands each line of the
// report to `print` as soon as it is known. `print` returns false once the
// report can no longer be delivered; no further run is then measured.
void RunMeasurements(const CommandLine& commandLine,
                     const std::function<SpeedTestResult()>& measure,
                     const std::function<bool(const std::string& line)>& print);

// Writes all of `text` (UTF-8) to `stream` and flushes it; false, with
// errno set, where it could not.
using TextWriter = std::function<bool(std::FILE* stream, std::string_view text)>;

// The bytes as they are: what a file, a pipe or a terminal takes.
bool WriteBytes(std::FILE* stream, std::string_view text);

// The whole command-line program on the given streams: parses, prints the
// help, the version or the measurements to `out`, and problems to `err`.
// Returns the exit status: 0; 1 when `out` could not be written; 2 for bad
// arguments, after one line on `err` and without measuring. Leaves both
// streams open. Every text goes through `write`.
int RunCommandLine(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err,
                   const std::function<SpeedTestResult()>& measure = RunSpeedTest,
                   const CommandLineProgram& program = WindowedProgram,
                   const TextWriter& write = WriteBytes);

// The same on standard output and standard error, with the arguments as
// main() receives them, in UTF-8. Closes standard output, so that an error
// on closing it is reported too; call it last.
int RunCommandLine(int argc, char** argv);

}  // namespace kavro
