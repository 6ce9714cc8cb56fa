// The real file test and program start on POSIX systems, with the registry
// still in memory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "about/launcher/sys_info_launcher.h"
#include "in_memory_platform.h"
#include "mark_file.h"

namespace kavro {
namespace {

namespace fs = std::filesystem;
using testing::InMemoryPlatform;
using testing::StringValue;

// Only the registry is in memory here; the file test and the program start go through to
// SystemPlatform(). The evidence that a program ran is the mark file, because a separate process
// cannot report back to the test directly.
class PosixStart : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ =
            fs::temp_directory_path() /
            ("kavro-start-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A mark left by an earlier run would let MarkAppears succeed at once, so the folder is
        // emptied before it is made anew.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        mark_ = folder_ / "mark";
        // A started program inherits this variable, so it has to be set before Launch.
        setenv("KAVRO_MARK_FILE", mark_.c_str(), 1);
        platform_.realFilesAndPrograms = &SystemPlatform();
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Stores the path as the first lookup's value and returns how many messages were shown. A 0
    // means only that no failure was reported, so callers also wait for the mark.
    int Launch(const std::string& path) {
        platform_.registry[SysInfoPathKey][SysInfoPathValue] = StringValue(path);
        int messages = 0;
        StartSysInfo(platform_, [&](const std::string&, const std::string&) { ++messages; });
        return messages;
    }

    fs::path folder_;
    fs::path mark_;
    InMemoryPlatform platform_;
};

TEST_F(PosixStart, StartsTheProgramTheRegistryNames) {
    EXPECT_EQ(Launch(MARK_TOOL_PATH), 0);
    EXPECT_TRUE(testing::MarkAppears(mark_));
}

TEST_F(PosixStart, StartsAPathWithBlanksAsOneProgram) {
    // Both the folder and the file name hold a blank; a start that split its text at blanks would
    // look for a program ending in "Program". The copy stays executable because copy_file takes
    // over the permissions.
    const fs::path withBlanks = folder_ / "Program Files" / "msinfo 32";
    fs::create_directories(withBlanks.parent_path());
    fs::copy_file(MARK_TOOL_PATH, withBlanks);
    EXPECT_EQ(Launch(withBlanks.string()), 0);
    EXPECT_TRUE(testing::MarkAppears(mark_));
}

TEST_F(PosixStart, APathThatNamesNoProgramShowsTheMessage) {
    const fs::path notAProgram = folder_ / "notes.txt";
    std::ofstream(notAProgram) << "text";
    // Four ways to fail: nothing at the path, a folder, a file without execute permission and an
    // empty path. Each must show exactly one message.
    for (const std::string& path :
         {(folder_ / "missing").string(), folder_.string(), notAProgram.string(), std::string()}) {
        EXPECT_EQ(Launch(path), 1) << path;
    }
    EXPECT_FALSE(fs::exists(mark_));
}

TEST_F(PosixStart, TheFileTestAcceptsOrdinaryFilesOnly) {
    std::ofstream(folder_ / "tool") << "x";
    // On POSIX systems a leading dot marks a file as hidden, and the file test refuses it although
    // it exists.
    std::ofstream(folder_ / ".hidden") << "x";
    LauncherPlatform& system = SystemPlatform();
    EXPECT_TRUE(system.IsOrdinaryFile((folder_ / "tool").string()));
    EXPECT_FALSE(system.IsOrdinaryFile((folder_ / ".hidden").string()));
    EXPECT_FALSE(system.IsOrdinaryFile(folder_.string()));
    EXPECT_FALSE(system.IsOrdinaryFile((folder_ / "missing").string()));
    EXPECT_FALSE(system.IsOrdinaryFile(""));
}

TEST(PosixRegistry, WithoutARegistryTheMessageAlwaysShows) {
    int messages = 0;
    StartSysInfo(SystemPlatform(), [&](const std::string&, const std::string&) { ++messages; });
    EXPECT_EQ(messages, 1);
}

}  // namespace
}  // namespace kavro
