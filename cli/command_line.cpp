#include "cli/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <vector>

#include "cli/console.h"
#include "cli/score_report.h"

namespace kavro {
namespace {

const QString kScore = QStringLiteral("score");
const QString kJson = QStringLiteral("json");
const QString kRuns = QStringLiteral("runs");

void DescribeOptions(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        QStringLiteral("Measures how often this computer can read its clock in %1 seconds and "
                       "rates the score.\nWithout options, opens the program's windows.")
            .arg(WindowSeconds));
    parser.addOption({kScore, QStringLiteral("Measure once, print the score and its rating, and "
                                             "exit. Needs no display.")});
    parser.addOption({kJson, QStringLiteral("With --score: print each run as a JSON object.")});
    parser.addOption({kRuns,
                      QStringLiteral("With --score: measure <n> times (1 to %1), then print a "
                                     "summary.")
                          .arg(MaximumRuns),
                      QStringLiteral("n")});
    parser.addHelpOption();
    parser.addVersionOption();
}

CommandLine Refusal(const QString& problem) {
    CommandLine refused;
    refused.action = CommandLine::Action::Refuse;
    refused.problem = problem;
    return refused;
}

void Write(std::FILE* stream, const QString& line) {
    // UTF-8 whatever the locale, so that the rating's marks arrive intact.
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

QString VersionText() {
    QString version = QStringLiteral(KAVRO_VERSION);
    if (!ScoresAreComparable) {
        version += QStringLiteral(" (%1)").arg(QLatin1String(UncomparableScoresNote));
    }
    return version;
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    DescribeOptions(parser);
    if (!parser.parse(arguments)) return Refusal(parser.errorText());
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
        CommandLine help;
        help.action = CommandLine::Action::ShowHelp;
        return help;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        CommandLine version;
        version.action = CommandLine::Action::ShowVersion;
        return version;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return Refusal(
            QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first()));
    }
    for (const QString& option : {kJson, kRuns}) {
        if (parser.isSet(option) && !parser.isSet(kScore)) {
            return Refusal(QStringLiteral("--%1 goes with --score.").arg(option));
        }
    }
    if (!parser.isSet(kScore)) return Refusal(QStringLiteral("No option given."));

    CommandLine measure;
    measure.action = CommandLine::Action::Measure;
    measure.json = parser.isSet(kJson);
    if (parser.isSet(kRuns)) {
        const QString value = parser.value(kRuns);
        bool isNumber = false;
        const int runs = value.toInt(&isNumber);
        if (!isNumber || runs < 1 || runs > MaximumRuns) {
            return Refusal(QStringLiteral("--runs takes a whole number from 1 to %1, not '%2'.")
                               .arg(MaximumRuns)
                               .arg(value));
        }
        measure.runs = runs;
        measure.summary = true;
    }
    return measure;
}

void RunMeasurements(const CommandLine& commandLine,
                     const std::function<SpeedTestResult()>& measure,
                     const std::function<void(const QString& line)>& print) {
    std::vector<std::int64_t> scores;
    for (int run = 0; run < commandLine.runs; ++run) {
        const SpeedTestResult result = measure();
        scores.push_back(result.Score);
        print(commandLine.json ? RunAsJson(result) : RunAsText(result));
    }
    if (commandLine.summary) {
        const RunSummary summary = Summarise(scores);
        print(commandLine.json ? SummaryAsJson(summary) : SummaryAsText(summary));
    }
}

int RunCommandLine(int argc, char** argv) {
    AttachToParentConsole();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kavro"));
    QCoreApplication::setApplicationVersion(VersionText());

    const CommandLine commandLine = ParseCommandLine(QCoreApplication::arguments());
    switch (commandLine.action) {
        case CommandLine::Action::ShowHelp: {
            QCommandLineParser parser;
            DescribeOptions(parser);
            std::fputs(parser.helpText().toUtf8().constData(), stdout);
            return 0;
        }
        case CommandLine::Action::ShowVersion:
            Write(stdout, QCoreApplication::applicationName() + QLatin1Char(' ') + VersionText());
            return 0;
        case CommandLine::Action::Measure:
            if (!ScoresAreComparable) {
                Write(stderr,
                      QStringLiteral("kavro: note: %1").arg(QLatin1String(UncomparableScoresNote)));
            }
            RunMeasurements(commandLine, &RunSpeedTest,
                            [](const QString& line) { Write(stdout, line); });
            return 0;
        case CommandLine::Action::Refuse:
            break;
    }
    Write(stderr, QStringLiteral("kavro: %1 Try 'kavro --help'.").arg(commandLine.problem));
    return 2;
}

}  // namespace kavro
