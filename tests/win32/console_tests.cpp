// kavro-cli.exe as a parent process meets it: the exit status, the bytes it
// writes to a pipe, and what a console shows of its texts, with the
// console's code page left as it was.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "win32/wide_text.h"

namespace kavro::win32::testing {
namespace {

// A path of the build tree as Windows sees it: Wine maps the Unix root to
// drive Z:.
std::wstring WindowsPath(const char* path) {
    std::wstring wide = Widen(path);
    if (!wide.empty() && wide.front() == L'/') wide = L"Z:" + wide;
    std::ranges::replace(wide, L'/', L'\\');
    return wide;
}

struct Finished {
    DWORD status = 0xFFFFFFFF;
    std::string output;  // standard output, byte for byte
};

// Runs kavro-cli.exe with `arguments`. With `toPipe`, its standard output
// goes to a pipe read here; otherwise it writes to this program's console.
Finished RunCli(const std::wstring& arguments, bool toPipe) {
    std::wstring commandLine = L"\"" + WindowsPath(KAVRO_CLI_EXE) + L"\" " + arguments;
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    if (toPipe) {
        EXPECT_TRUE(CreatePipe(&readEnd, &writeEnd, &inherit, 0));
        SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdOutput = writeEnd;
        startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    }
    PROCESS_INFORMATION process{};
    Finished finished;
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process)) {
        ADD_FAILURE() << "kavro-cli.exe did not start";
        return finished;
    }
    if (toPipe) {
        // Only the child holds the write end now: reading ends when it ends.
        CloseHandle(writeEnd);
        char buffer[4096];
        DWORD got = 0;
        while (ReadFile(readEnd, buffer, sizeof(buffer), &got, nullptr) && got > 0) {
            finished.output.append(buffer, got);
        }
        CloseHandle(readEnd);
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &finished.status);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return finished;
}

struct StatusCase {
    const wchar_t* arguments;
    DWORD status;
};

TEST(ConsoleTest, ParentSeesTheExitStatus) {
    for (const StatusCase& c :
         {StatusCase{L"--version", 0}, StatusCase{L"/?", 0}, StatusCase{L"--no-such-option", 2},
          StatusCase{L"--runs 0 --score", 2}}) {
        SCOPED_TRACE(Narrow(c.arguments));
        EXPECT_EQ(RunCli(c.arguments, true).status, c.status);
    }
}

TEST(ConsoleTest, ScoreReachesAPipeAsUtf8Bytes) {
    const Finished finished = RunCli(L"--score", true);
    EXPECT_EQ(finished.status, 0u);
    // "±" is C2 B1; the rating's mark "»" is C2 BB, "«" C2 AB.
    EXPECT_NE(finished.output.find("\xC2\xB1 "), std::string::npos) << finished.output;
    EXPECT_TRUE(finished.output.find("\xC2\xBB") != std::string::npos ||
                finished.output.find("\xC2\xAB") != std::string::npos)
        << finished.output;
}

// This test in a console of its own: the same program started again in a
// new console, running only this test. Its exit status is the verdict.
DWORD RunThisTestInANewConsole() {
    wchar_t self[MAX_PATH]{};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring commandLine =
        std::wstring(L"\"") + self +
        L"\" --gtest_filter=ConsoleTest.ConsoleShowsEveryCharacterAndKeepsItsCodePage";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_NEW_CONSOLE,
                        nullptr, nullptr, &startup, &process)) {
        return 0xFFFFFFFF;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0xFFFFFFFF;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return status;
}

// What the console shows, every cell of its buffer, as characters.
std::wstring ConsoleText() {
    const HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(console, &info)) return {};
    std::wstring text(static_cast<std::size_t>(info.dwSize.X) * info.dwSize.Y, L' ');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(console, text.data(), static_cast<DWORD>(text.size()), {0, 0},
                                &read);
    text.resize(read);
    return text;
}

// In a console whose code page is a user's own, not UTF-8: the rating's
// marks and an argument echoed in an error show as themselves, and the code
// page is the user's still.
TEST(ConsoleTest, ConsoleShowsEveryCharacterAndKeepsItsCodePage) {
    if (GetConsoleOutputCP() == 0) {
        // No console (under Wine, a test's output goes to a pipe).
        EXPECT_EQ(RunThisTestInANewConsole(), 0u);
        return;
    }
    ASSERT_TRUE(SetConsoleOutputCP(850));
    EXPECT_EQ(RunCli(L"--score", false).status, 0u);
    EXPECT_EQ(RunCli(L"--caf\u00e9", false).status, 2u);
    EXPECT_EQ(GetConsoleOutputCP(), 850u);
    const std::wstring shown = ConsoleText();
    EXPECT_NE(shown.find(L"\u00b1 "), std::wstring::npos) << Narrow(shown);
    EXPECT_TRUE(shown.find(L"\u00bb") != std::wstring::npos ||
                shown.find(L"\u00ab") != std::wstring::npos)
        << Narrow(shown);
    EXPECT_NE(shown.find(L"caf\u00e9"), std::wstring::npos) << Narrow(shown);
}

}  // namespace
}  // namespace kavro::win32::testing
