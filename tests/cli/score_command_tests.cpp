// The built program, started as a script would start it: no display, and a
// locale that cannot show the rating's marks.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "benchmark/speed_test.h"

extern char** environ;

namespace {

// passes / 1000, rounded half to even, in whole numbers only.
std::int64_t ExpectedScore(std::int64_t passes) {
    const std::int64_t whole = passes / 1000;
    const std::int64_t rest = passes % 1000;
    return whole + (rest > 500 || (rest == 500 && whole % 2 == 1) ? 1 : 0);
}

struct Finished {
    int status = -1;  // the exit status; -1 if the program did not exit normally
    std::string out;
    std::string err;
};

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Runs the program with `arguments`, its standard output going to `outPath`
// (a file in the test's folder unless given) and standard error to a file.
Finished RunProgram(const std::vector<std::string>& arguments, std::string outPath = "") {
    // Named after this process: CTest may run the other tests at the same time.
    const std::string prefix =
        ::testing::TempDir() + "kavro_score_command_" + std::to_string(getpid());
    const std::string errPath = prefix + "_err";
    const bool ownOut = outPath.empty();
    if (ownOut) outPath = prefix + "_out";

    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string entry = *variable;
        const std::string name = entry.substr(0, entry.find('='));
        if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "QT_QPA_PLATFORM" &&
            name != "LC_ALL") {
            environment.push_back(entry);
        }
    }
    environment.push_back("LC_ALL=C");

    std::vector<std::string> argumentStrings{KAVRO_PROGRAM};
    argumentStrings.insert(argumentStrings.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    argv.reserve(argumentStrings.size() + 1);
    for (std::string& argument : argumentStrings) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    envp.reserve(environment.size() + 1);
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, KAVRO_PROGRAM, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    Finished finished;
    if (spawned != 0) {
        finished.err = "could not start " KAVRO_PROGRAM;
        return finished;
    }
    int waitStatus = 0;
    while (waitpid(child, &waitStatus, 0) == -1 && errno == EINTR) {
    }
    if (WIFEXITED(waitStatus)) finished.status = WEXITSTATUS(waitStatus);
    finished.err = ReadFile(errPath);
    std::remove(errPath.c_str());
    if (ownOut) {
        finished.out = ReadFile(outPath);
        std::remove(outPath.c_str());
    }
    return finished;
}

class MeasuringCommand : public ::testing::TestWithParam<std::vector<std::string>> {};

// Qt's own options may stand beside the command line's: they are Qt's to
// read and leave the measurement alone.
TEST_P(MeasuringCommand, MeasuresWithoutADisplayAndPrintsOneJsonObject) {
    const Finished program = RunProgram(GetParam());
    ASSERT_EQ(program.status, 0) << program.err;

    static const std::regex kRun(
        R"re(\{"passes":(\d+),"rating":"([^"]*)","score":(\d+),"seconds":(\d+)\}\n)re");
    std::smatch run;
    ASSERT_TRUE(std::regex_match(program.out, run, kRun)) << program.out;
    const std::int64_t passes = std::stoll(run[1]);
    const std::int64_t score = std::stoll(run[3]);
    EXPECT_GE(passes, 1);
    EXPECT_EQ(score, ExpectedScore(passes));
    EXPECT_EQ(run[2], kavro::RatingFor(score));
    EXPECT_EQ(run[4], "3");
}

INSTANTIATE_TEST_SUITE_P(Arguments, MeasuringCommand,
                         ::testing::Values(std::vector<std::string>{"--score", "--json"},
                                           std::vector<std::string>{"-platform", "offscreen",
                                                                    "--score", "--json"}));

// Qt's own options alone (here, a session manager restoring the program)
// ask for the windows, not for the command line: without a display, the
// windows' message and status 1, not an unknown option.
TEST(WindowsCommand, QtOptionsAloneAskForTheWindows) {
    const Finished program = RunProgram({"-session", "restored-session"});
    EXPECT_EQ(program.status, 1) << program.err;
    EXPECT_NE(program.err.find("graphical display"), std::string::npos) << program.err;
}

// A full disk must not look like success to the script that started the
// program.
TEST(ScoreCommand, AFullOutputGivesStatus1AndTheReason) {
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--version"}, {"--help"}, {"--score"}}) {
        const Finished program = RunProgram(arguments, "/dev/full");
        EXPECT_EQ(program.status, 1) << arguments.front() << ": " << program.err;
        // A sanitizer build notes first that its scores do not compare.
        const std::string note =
            kavro::ScoresAreComparable || arguments.front() != "--score"
                ? ""
                : std::string("kavro: note: ") + kavro::UncomparableScoresNote + "\n";
        EXPECT_EQ(program.err, note + "kavro: write error: No space left on device\n")
            << arguments.front();
    }
}

}  // namespace
