// The launcher against the real Windows registry, file system and process
// start. The tests write the two lookups themselves, so they belong in a
// throwaway Windows installation (a Wine prefix made for the test run),
// never a user's own.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "about/launcher/sys_info_launcher.h"
#include "mark_file.h"

namespace kavro {
namespace {

namespace fs = std::filesystem;

// A null module handle stands for the running program itself. SetUp expects mark_tool.exe to lie
// in this same folder.
fs::path ThisProgramsFolder() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return fs::path(path).parent_path();
}

// Removes the key with everything below it. The result is not looked at, because the key is often
// absent already.
void DeleteKey(const char* path) { RegDeleteTreeA(HKEY_LOCAL_MACHINE, path); }

// Returns void because ASSERT_EQ can only be used in such functions; a failed assertion leaves
// this helper, not the test that called it. The size is in bytes and decides whether a string's
// terminating zero is stored.
void WriteValue(const char* keyPath, const char* name, DWORD type, const void* data, DWORD size) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, keyPath, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

// Stored with its terminating 0 or without it.
void WriteString(const char* keyPath, const char* name, const std::string& text, bool withZero) {
    // c_str() guarantees a zero just after the text, so counting one byte more stores that zero.
    WriteValue(keyPath, name, REG_SZ, text.c_str(),
               static_cast<DWORD>(text.size() + (withZero ? 1 : 0)));
}

// Everything is real here, including the machine-wide registry, so both keys are removed before
// and after each test and two of these tests must not run at the same time.
class WindowsRegistry : public ::testing::Test {
  protected:
    void SetUp() override {
        DeleteKey(SysInfoPathKey);
        DeleteKey(SysInfoFolderKey);
        folder_ = fs::temp_directory_path() /
                  (std::string("kavro ") +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "Program Files");
        // A path with a blank, as under "C:\Program Files".
        tool_ = folder_ / "Program Files" / "MSINFO32.EXE";
        fs::copy_file(ThisProgramsFolder() / "mark_tool.exe", tool_);
        mark_ = folder_ / "mark.txt";
        // Set in this process before the launch, so that the started tool inherits it.
        SetEnvironmentVariableA("KAVRO_MARK_FILE", mark_.string().c_str());
    }
    void TearDown() override {
        DeleteKey(SysInfoPathKey);
        DeleteKey(SysInfoFolderKey);
        // With an error code, remove_all reports a failure instead of throwing. Windows will not
        // delete the file of a program that is still running, and the tool may not have ended yet.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // Runs the launcher on the real platform, checks the words of each message and returns how
    // many were shown.
    int Launch() {
        int messages = 0;
        StartSysInfo(SystemPlatform(), [&](const std::string& text, const std::string& title) {
            EXPECT_EQ(text, "System Information Is Unavailable At This Time");
            EXPECT_EQ(title, "KAVRO");
            ++messages;
        });
        return messages;
    }

    fs::path folder_;
    fs::path tool_;
    fs::path mark_;
};

TEST_F(WindowsRegistry, PathPresentStartsTheTool) {
    WriteString(SysInfoPathKey, SysInfoPathValue, tool_.string(), true);
    EXPECT_EQ(Launch(), 0);
    EXPECT_TRUE(testing::MarkAppears(mark_));
}

TEST_F(WindowsRegistry, PathStoredWithoutItsTerminatingZeroStartsTheTool) {
    WriteString(SysInfoPathKey, SysInfoPathValue, tool_.string(), false);
    EXPECT_EQ(Launch(), 0);
    EXPECT_TRUE(testing::MarkAppears(mark_));
}

TEST_F(WindowsRegistry, FolderHoldingTheToolStartsIt) {
    WriteString(SysInfoFolderKey, SysInfoFolderValue, tool_.parent_path().string(), true);
    EXPECT_EQ(Launch(), 0);
    EXPECT_TRUE(testing::MarkAppears(mark_));
}

TEST_F(WindowsRegistry, BothAbsentShowsTheMessage) { EXPECT_EQ(Launch(), 1); }

// The folder holds a tool that would start, so a fall back to it would leave a mark.
TEST_F(WindowsRegistry, PathNamingAMissingFileShowsTheMessageWithoutTryingTheFolder) {
    WriteString(SysInfoPathKey, SysInfoPathValue, (folder_ / "missing.exe").string(), true);
    WriteString(SysInfoFolderKey, SysInfoFolderValue, tool_.parent_path().string(), true);
    EXPECT_EQ(Launch(), 1);
    // A tool started by mistake would need a moment to write its mark, so its absence is checked
    // only after a wait.
    Sleep(500);
    EXPECT_FALSE(fs::exists(mark_));
}

TEST_F(WindowsRegistry, PathLongerThanTheBufferShowsTheMessage) {
    // With its zero this value takes 2001 bytes and cannot be read. The launcher then tries the
    // folder, whose key SetUp removed, so the message shows.
    WriteString(SysInfoPathKey, SysInfoPathValue, std::string(2000, 'x'), true);
    EXPECT_EQ(Launch(), 1);
}

// The number is read successfully as the text "42", but no file of that name is there to start, so
// the launcher shows the message.
TEST_F(WindowsRegistry, PathOfTypeNumberShowsTheMessage) {
    const DWORD number = 42;
    WriteValue(SysInfoPathKey, SysInfoPathValue, REG_DWORD, &number, sizeof(number));
    std::string KeyVal;
    EXPECT_TRUE(GetKeyValue(SystemPlatform(), HKEY_LOCAL_MACHINE_Root, SysInfoPathKey,
                            SysInfoPathValue, KeyVal));
    EXPECT_EQ(KeyVal, "42");
    EXPECT_EQ(Launch(), 1);
}

TEST_F(WindowsRegistry, TheFileTestRefusesFoldersAndHiddenFiles) {
    LauncherPlatform& system = SystemPlatform();
    EXPECT_TRUE(system.IsOrdinaryFile(tool_.string()));
    EXPECT_FALSE(system.IsOrdinaryFile(folder_.string()));
    const fs::path hidden = folder_ / "hidden.exe";
    // A copy of the file accepted above, so the hidden attribute alone accounts for the refusal.
    fs::copy_file(tool_, hidden);
    SetFileAttributesA(hidden.string().c_str(), FILE_ATTRIBUTE_HIDDEN);
    EXPECT_FALSE(system.IsOrdinaryFile(hidden.string()));
}

}  // namespace
}  // namespace kavro
