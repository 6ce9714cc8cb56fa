// The command line: measurements for scripts and terminals, with no window.
//
// Data flow: the program's arguments -> ParseCommandLine -> CommandLine
//            -> RunMeasurements (RunSpeedTest, N times) -> lines on stdout.
// Started without arguments, the program opens its windows instead.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "benchmark/speed_test.h"

namespace kavro {

struct CommandLine {
    enum class Action { ShowHelp, ShowVersion, Measure, Refuse };

    Action action = Action::Refuse;
    bool json = false;
    int runs = 1;
    bool summary = false;  // --runs was given: a summary follows the runs
    QString problem;       // with Refuse: what is wrong, for one line on stderr
};

inline constexpr int MaximumRuns = 100;

// Reads the arguments; the first is the program's own name.
CommandLine ParseCommandLine(const QStringList& arguments);

// Runs the measurements `commandLine` asks for and hands each line of the
// report to `print` as soon as it is known.
void RunMeasurements(const CommandLine& commandLine,
                     const std::function<SpeedTestResult()>& measure,
                     const std::function<void(const QString& line)>& print);

// The whole command-line program: parses, prints help, the version or the
// measurements, and returns the exit status (0, or 2 for bad arguments).
int RunCommandLine(int argc, char** argv);

}  // namespace kavro
