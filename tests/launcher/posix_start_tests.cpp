// The real POSIX platform: no registry, so System Info starts the desktop's
// own tool, found through PATH. The stand-in tool takes the tools' names.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "launcher/sys_info_launcher.h"
#include "mark_file.h"

namespace kavro {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts it back afterwards.
class ScopedEnvironment {
  public:
    ScopedEnvironment(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

class PosixStart : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("kavro-start-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        tools_ = folder_ / "tools with blanks";
        fs::create_directories(tools_);
        mark_ = folder_ / "mark";
        setenv("KAVRO_MARK_FILE", mark_.c_str(), 1);
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path Install(const std::string& name) {
        fs::path tool = tools_ / name;
        fs::copy_file(MARK_TOOL_PATH, tool);
        return tool;
    }

    // Presses System Info on desktop `desktop`, with PATH holding a relative
    // entry, an empty one and the tools' folder, on an X display unless
    // `display` says otherwise. Returns the messages the dialog shows for it.
    int PressSystemInfo(const char* desktop, std::optional<std::string> display = ":0") {
        const ScopedEnvironment desktopName(
            "XDG_CURRENT_DESKTOP", desktop ? std::optional<std::string>(desktop) : std::nullopt);
        const ScopedEnvironment x11("DISPLAY", display);
        const ScopedEnvironment path("PATH", "bin::" + tools_.string());
        return StartSysInfo(SystemPlatform()) ? 0 : 1;
    }

    fs::path folder_;
    fs::path tools_;
    fs::path mark_;
};

TEST_F(PosixStart, StartsTheDesktopsToolWithItsArgumentsAndLeavesNoZombie) {
    Install("hardinfo");
    const fs::path settings = Install("gnome-control-center");
    EXPECT_EQ(PressSystemInfo("GNOME"), 0);
    EXPECT_EQ(testing::ReadMark(mark_),
              (std::vector<std::string>{"started", settings.string(), "info-overview"}));
    // The tool ran as a grandchild that init reaps: this process has no
    // child left, running or dead.
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(PosixStart, FallsBackToHardinfoWhereTheDesktopHasNoToolOfItsOwn) {
    const fs::path hardinfo = Install("hardinfo");
    EXPECT_EQ(PressSystemInfo("KDE"), 0);
    EXPECT_EQ(testing::ReadMark(mark_), (std::vector<std::string>{"started", hardinfo.string()}));
}

TEST_F(PosixStart, AToolThatCannotStartShowsTheMessage) {
    // Not executable: skipped in the search, so nothing is found.
    std::ofstream(tools_ / "hardinfo2") << "text";
    // Executable, but no program the system can run.
    std::ofstream(tools_ / "hardinfo") << "text";
    fs::permissions(tools_ / "hardinfo", fs::perms::owner_all);
    EXPECT_EQ(PressSystemInfo(nullptr), 1);
    EXPECT_FALSE(fs::exists(mark_));
}

TEST_F(PosixStart, NoToolInstalledShowsTheMessageAndWritesTheReason) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(PressSystemInfo("GNOME"), 1);
    const std::string written = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(fs::exists(mark_));
    EXPECT_EQ(written,
              "kavro: System Info: none of gnome-control-center, hardinfo2, hardinfo is "
              "installed\n");
}

// Wayland alone: hardinfo, which draws on X11 only, would run unseen.
TEST_F(PosixStart, AnX11OnlyToolIsNotStartedWithoutAnXDisplay) {
    Install("hardinfo");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(PressSystemInfo("sway", std::nullopt), 1);
    const std::string written = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(fs::exists(mark_));
    EXPECT_EQ(written,
              "kavro: System Info: none of hardinfo2 is installed, and hardinfo needs an X "
              "display (DISPLAY is not set)\n");
}

// A started tool writes nowhere into KAVRO's output: its standard output and
// error lead to /dev/null.
TEST_F(PosixStart, TheStartedToolWritesNowhereIntoOurOutput) {
    const fs::path tool = tools_ / "hardinfo";
    std::ofstream(tool) << "#!/bin/sh\n"
                           "PATH=/usr/bin:/bin\n"
                           "out=$(readlink /proc/$$/fd/1); error=$(readlink /proc/$$/fd/2)\n"
                           "printf 'started\\n%s\\n%s\\n%s\\n' \"$0\" \"$out\" \"$error\" "
                           "> \"$KAVRO_MARK_FILE.part\"\n"
                           "mv \"$KAVRO_MARK_FILE.part\" \"$KAVRO_MARK_FILE\"\n";
    fs::permissions(tool, fs::perms::owner_all);
    EXPECT_EQ(PressSystemInfo(nullptr), 0);
    EXPECT_EQ(testing::ReadMark(mark_),
              (std::vector<std::string>{"started", tool.string(), "/dev/null", "/dev/null"}));
}

// Without a registry, the tool is looked up in PATH: the executable test
// takes only an ordinary file this user may run.
TEST_F(PosixStart, TheToolIsLookedUpInPathWithAnExecutableTest) {
    EXPECT_EQ(SystemPlatform().Registry(), nullptr);
    ASSERT_NE(SystemPlatform().Path(), nullptr);
    PathLookup& system = *SystemPlatform().Path();
    std::ofstream(folder_ / "tool") << "x";
    EXPECT_FALSE(system.IsExecutableFile((folder_ / "tool").string())) << "no execute bit";
    EXPECT_TRUE(system.IsExecutableFile(Install("tool").string()));
    EXPECT_FALSE(system.IsExecutableFile(tools_.string())) << "a folder";
    EXPECT_FALSE(system.IsExecutableFile((folder_ / "missing").string()));
    EXPECT_FALSE(system.IsExecutableFile(""));
}

}  // namespace
}  // namespace kavro
