// POSIX systems have no registry: the launcher looks for the desktop's own
// system information program instead. Programs are started detached, with
// no shell, and leave no zombie behind.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "launcher/launcher_platform.h"

namespace kavro {
namespace {

class PosixPlatform : public LauncherPlatform, public PathLookup {
  public:
    RegistryLookup* Registry() override { return nullptr; }
    PathLookup* Path() override { return this; }

    bool IsExecutableFile(const std::string& path) override {
        struct stat status = {};
        return !path.empty() && ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
               ::access(path.c_str(), X_OK) == 0;
    }

    std::string Environment(const std::string& name) override {
        const char* value = std::getenv(name.c_str());
        return value ? value : "";
    }

    void StartProgram(const std::string& path, const std::vector<std::string>& arguments) override {
        if (path.empty()) throw LaunchError("no program to start");
        // Everything the child needs is made before the fork: between fork
        // and exec only async-signal-safe calls are allowed.
        std::vector<std::string> words{path};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        argv.reserve(words.size() + 1);
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);

        // The exec's error comes back through a pipe that closes on success.
        int report[2];
        if (::pipe2(report, O_CLOEXEC) != 0) throw LaunchError("cannot start " + path);

        // A child that starts the program as its own child and ends at once:
        // the program then belongs to init, which reaps it, and runs in a
        // session of its own, away from this program's terminal.
        const pid_t child = ::fork();
        if (child < 0) {
            ::close(report[0]);
            ::close(report[1]);
            throw LaunchError("cannot start " + path);
        }
        if (child == 0) {
            ::setsid();
            const pid_t grandchild = ::fork();
            if (grandchild == 0) {
                // The tool reads nothing of ours and writes nowhere into our
                // output: a tool's report is no part of KAVRO's.
                const int nothing = ::open("/dev/null", O_RDWR);
                if (nothing >= 0) {
                    ::dup2(nothing, STDIN_FILENO);
                    ::dup2(nothing, STDOUT_FILENO);
                    ::dup2(nothing, STDERR_FILENO);
                }
                ::execv(path.c_str(), argv.data());
                const int error = errno;
                (void)!::write(report[1], &error, sizeof(error));
                ::_exit(127);
            }
            if (grandchild < 0) {
                const int error = errno;
                (void)!::write(report[1], &error, sizeof(error));
            }
            ::_exit(0);
        }
        ::close(report[1]);
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        int error = 0;
        ssize_t got = 0;
        while ((got = ::read(report[0], &error, sizeof(error))) < 0 && errno == EINTR) {
        }
        ::close(report[0]);
        if (got > 0) throw LaunchError("cannot start " + path + ": " + std::strerror(error));
    }
};

}  // namespace

LauncherPlatform& SystemPlatform() {
    static PosixPlatform platform;
    return platform;
}

}  // namespace kavro
