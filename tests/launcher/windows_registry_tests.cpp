// The launcher against the real Windows registry, file system and process
// start. The tests write the two lookups themselves, so they belong in a
// throwaway Windows installation (a Wine prefix made for the test run),
// never a user's own.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "launcher/sys_info_launcher.h"
#include "launcher/utf16_text_win32.h"
#include "mark_file.h"

namespace kavro {
namespace {

namespace fs = std::filesystem;

// Paths go to the launcher as UTF-8, whatever the system's code page.
std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

fs::path PathFromUtf8(const std::string& text) {
    return fs::path(std::u8string(text.begin(), text.end()));
}

fs::path ThisProgramsFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return fs::path(path).parent_path();
}

// A registry key the test opened, closed on every road out.
class TestKey {
  public:
    TestKey() = default;
    TestKey(const TestKey&) = delete;
    TestKey& operator=(const TestKey&) = delete;
    ~TestKey() {
        if (key_ != nullptr) RegCloseKey(key_);
    }
    HKEY get() const { return key_; }
    HKEY* put() { return &key_; }

  private:
    HKEY key_ = nullptr;
};

void DeleteKey(const char* path) { RegDeleteTreeW(HKEY_LOCAL_MACHINE, ToUtf16(path).c_str()); }

void WriteValue(const char* keyPath, const char* name, DWORD type, const void* data, DWORD size) {
    TestKey key;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, ToUtf16(keyPath).c_str(), 0, nullptr, 0,
                              KEY_WRITE, nullptr, key.put(), nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key.get(), ToUtf16(name).c_str(), 0, type,
                             static_cast<const BYTE*>(data), size),
              ERROR_SUCCESS);
}

// Stored in UTF-16, with its terminating 0 or without it. Without: the
// registry would still keep a 0 that happens to follow the given length, so
// what follows the text in memory is no 0.
void WriteString(const char* keyPath, const char* name, const std::string& text, bool withZero) {
    const std::wstring wide = ToUtf16(text);
    const std::wstring data = withZero ? wide : wide + L'X';
    WriteValue(keyPath, name, REG_SZ, data.c_str(),
               static_cast<DWORD>((wide.size() + (withZero ? 1 : 0)) * sizeof(wchar_t)));
}

// The number of bytes the registry holds for a value, in UTF-16.
DWORD StoredSize(const char* keyPath, const char* name) {
    TestKey key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, ToUtf16(keyPath).c_str(), 0, KEY_READ, key.put()) !=
        ERROR_SUCCESS) {
        return 0;
    }
    DWORD size = 0;
    RegQueryValueExW(key.get(), ToUtf16(name).c_str(), nullptr, nullptr, nullptr, &size);
    return size;
}

// The system's own registry and program start, remembering each program it
// started: whether a launch started anything is known when it
// returns, with no wait for a mark that should never appear.
class RecordingPlatform final : public LauncherPlatform {
  public:
    explicit RecordingPlatform(LauncherPlatform& system) : system_(system) {}

    std::vector<std::string> started;

    RegistryLookup* Registry() override { return system_.Registry(); }
    PathLookup* Path() override { return system_.Path(); }
    // A start the system refuses throws, and started nothing.
    void StartProgram(const std::string& path, const std::vector<std::string>& arguments) override {
        system_.StartProgram(path, arguments);
        started.push_back(path);
    }

  private:
    LauncherPlatform& system_;
};

void PlantTool(const fs::path& where) {
    fs::create_directories(where.parent_path());
    fs::copy_file(ThisProgramsFolder() / "mark_tool.exe", where,
                  fs::copy_options::overwrite_existing);
}

class WindowsRegistry : public ::testing::Test {
  protected:
    void SetUp() override {
        DeleteKey(SysInfoPathKey);
        DeleteKey(SysInfoFolderKey);
        // Under "C:\Program Files", in a folder whose name has a blank too.
        folder_ = fs::path("C:\\Program Files") /
                  (std::string("kavro ") +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        tool_ = folder_ / "MSINFO32.EXE";
        PlantTool(tool_);
        mark_ = folder_ / "mark.txt";
        SetEnvironmentVariableW(L"KAVRO_MARK_FILE", mark_.c_str());
        previousFolder_ = fs::current_path();
        // Relative paths resolve against the current folder and drive.
        fs::current_path(folder_);
    }
    void TearDown() override {
        fs::current_path(previousFolder_);
        DeleteKey(SysInfoPathKey);
        DeleteKey(SysInfoFolderKey);
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
        for (const char* planted :
             {"C:\\Program.exe", "C:\\Program Files\\kavro.exe", "C:\\MSINFO32.EXE"}) {
            fs::remove(planted, ignored);
        }
    }

    // The path of the copy of the tool that ran, or empty if none did.
    fs::path StartedTool() {
        const std::vector<std::string> lines = testing::ReadMark(mark_);
        return lines.size() >= 2 ? PathFromUtf8(lines[1]) : fs::path();
    }

    // The last launch started no program, and no tool has left its mark.
    bool NothingStarts() { return platform_.started.empty() && !fs::exists(mark_); }

    // Presses System Info: the messages the dialog shows for it.
    int Launch() {
        platform_.started.clear();
        return StartSysInfo(platform_) ? 0 : 1;
    }

    RecordingPlatform platform_{SystemPlatform()};
    fs::path folder_;
    fs::path tool_;
    fs::path mark_;
    fs::path previousFolder_;
};

// The path has blanks: the programs a split path would name are planted,
// and must not be the one that runs.
TEST_F(WindowsRegistry, PathPresentStartsTheToolAndNoProgramItsBlanksCouldName) {
    PlantTool("C:\\Program.exe");
    PlantTool("C:\\Program Files\\kavro.exe");
    WriteString(SysInfoPathKey, SysInfoPathValue, Utf8(tool_), true);
    EXPECT_EQ(Launch(), 0);
    EXPECT_TRUE(fs::equivalent(StartedTool(), tool_)) << Utf8(StartedTool());
}

TEST_F(WindowsRegistry, PathStoredWithoutItsTerminatingZeroStartsTheTool) {
    WriteString(SysInfoPathKey, SysInfoPathValue, Utf8(tool_), false);
    ASSERT_EQ(StoredSize(SysInfoPathKey, SysInfoPathValue),
              tool_.wstring().size() * sizeof(wchar_t))
        << "stored without a terminating 0";
    EXPECT_EQ(Launch(), 0);
    EXPECT_TRUE(fs::equivalent(StartedTool(), tool_)) << Utf8(StartedTool());
}

TEST_F(WindowsRegistry, FolderHoldingTheToolStartsIt) {
    WriteString(SysInfoFolderKey, SysInfoFolderValue, Utf8(tool_.parent_path()), true);
    EXPECT_EQ(Launch(), 0);
    EXPECT_TRUE(fs::equivalent(StartedTool(), tool_)) << Utf8(StartedTool());
}

// In a folder whose name the system's code page cannot write (Greek and
// Japanese letters), the tool starts by either lookup.
TEST_F(WindowsRegistry, ToolOutsideTheCodePageStartsByEitherLookup) {
    const fs::path tool = folder_ / u8"Σύστημα 情報" / "MSINFO32.EXE";
    PlantTool(tool);
    const struct {
        const char* key;
        const char* value;
        std::string text;
    } lookups[] = {
        {SysInfoPathKey, SysInfoPathValue, Utf8(tool)},
        {SysInfoFolderKey, SysInfoFolderValue, Utf8(tool.parent_path())},
    };
    for (const auto& lookup : lookups) {
        SCOPED_TRACE(lookup.key);
        DeleteKey(SysInfoPathKey);
        DeleteKey(SysInfoFolderKey);
        fs::remove(mark_);
        WriteString(lookup.key, lookup.value, lookup.text, true);
        EXPECT_EQ(Launch(), 0);
        if (platform_.started.empty()) continue;
        EXPECT_EQ(platform_.started.front(), Utf8(tool));
        EXPECT_TRUE(fs::equivalent(StartedTool(), tool)) << Utf8(StartedTool());
    }
}

TEST_F(WindowsRegistry, BothAbsentShowsTheMessage) { EXPECT_EQ(Launch(), 1); }

TEST_F(WindowsRegistry, PathNamingAMissingFileShowsTheMessageWithoutTryingTheFolder) {
    WriteString(SysInfoPathKey, SysInfoPathValue, Utf8(folder_ / "missing.exe"), true);
    WriteString(SysInfoFolderKey, SysInfoFolderValue, Utf8(tool_.parent_path()), true);
    EXPECT_EQ(Launch(), 1);
    EXPECT_TRUE(NothingStarts());
}

// A value the buffer cannot hold is refused like a missing one: lookup 2
// is tried, and starts the tool.
TEST_F(WindowsRegistry, PathLongerThanTheBufferIsRefusedAndTheFolderUsed) {
    WriteString(SysInfoPathKey, SysInfoPathValue, std::string(2000, 'x'), true);
    WriteString(SysInfoFolderKey, SysInfoFolderValue, Utf8(tool_.parent_path()), true);
    EXPECT_EQ(Launch(), 0);
    EXPECT_TRUE(fs::equivalent(StartedTool(), tool_)) << Utf8(StartedTool());
}

// Only full paths are started: each of these would name a program planted
// in the current folder or at the root of the current drive.
TEST_F(WindowsRegistry, PathsThatAreNotFullStartNothing) {
    PlantTool("C:\\MSINFO32.EXE");
    PlantTool(folder_ / "4660" / "MSINFO32.EXE");
    struct {
        const char* name;
        std::function<void()> write;
    } const cases[] = {
        {"empty folder", [] { WriteString(SysInfoFolderKey, SysInfoFolderValue, "", true); }},
        {"number folder",
         [] {
             const DWORD number = 4660;
             WriteValue(SysInfoFolderKey, SysInfoFolderValue, REG_DWORD, &number, sizeof(number));
         }},
        {"relative path",
         [] { WriteString(SysInfoPathKey, SysInfoPathValue, "MSINFO32.EXE", true); }},
    };
    for (const auto& shape : cases) {
        DeleteKey(SysInfoPathKey);
        DeleteKey(SysInfoFolderKey);
        shape.write();
        EXPECT_EQ(Launch(), 1) << shape.name;
        EXPECT_TRUE(NothingStarts())
            << shape.name << " started " << ::testing::PrintToString(platform_.started);
    }
}

TEST_F(WindowsRegistry, PathOfTypeNumberShowsTheMessage) {
    const DWORD number = 42;
    WriteValue(SysInfoPathKey, SysInfoPathValue, REG_DWORD, &number, sizeof(number));
    std::string KeyVal;
    EXPECT_TRUE(GetKeyValue(*SystemPlatform().Registry(), HKEY_LOCAL_MACHINE_Root, SysInfoPathKey,
                            SysInfoPathValue, KeyVal));
    EXPECT_EQ(KeyVal, "42");
    EXPECT_EQ(Launch(), 1);
}

TEST_F(WindowsRegistry, TheFileTestRefusesFoldersAndHiddenFiles) {
    ASSERT_NE(SystemPlatform().Registry(), nullptr);
    RegistryLookup& system = *SystemPlatform().Registry();
    EXPECT_TRUE(system.IsOrdinaryFile(Utf8(tool_)));
    EXPECT_FALSE(system.IsOrdinaryFile(Utf8(folder_)));
    const fs::path hidden = folder_ / "hidden.exe";
    fs::copy_file(tool_, hidden);
    SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN);
    EXPECT_FALSE(system.IsOrdinaryFile(Utf8(hidden)));
}

}  // namespace
}  // namespace kavro
