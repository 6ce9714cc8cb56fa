// The real kavro.exe, started as a user would start it and driven from this
// second program through Win32 alone: windows found by class and caption,
// buttons clicked with BM_CLICK, keys typed with SendInput, texts read with
// WM_GETTEXT, the active window read with GetGUIThreadInfo. Nothing of the
// program is replaced: START measures for 3 seconds, System Info reads the
// registry and starts what it names.
//
// KAVRO_EXPECTED_DPI says at what dpi the Wine prefix draws (96 unless set).
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, which they build on.
#include <objbase.h>
#include <oleacc.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cwctype>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "accessible_object.h"
#include "benchmark/speed_test.h"
#include "forms/announcements.h"
#include "forms/form1.h"
#include "forms/form2.h"
#include "mark_file.h"
#include "screen_pixels.h"
#include "version/version.h"
#include "win32/announcement.h"
#include "win32/form_window.h"
#include "win32/handles.h"
#include "win32/wide_text.h"

namespace kavro::win32::testing {
namespace {

using namespace std::chrono_literals;

constexpr auto Patience = 60s;

// A path of the build tree as Windows sees it: Wine maps the Unix root to
// drive Z:.
std::wstring WindowsPath(const char* path) {
    std::wstring wide = Widen(path);
    if (!wide.empty() && wide.front() == L'/') wide = L"Z:" + wide;
    std::ranges::replace(wide, L'/', L'\\');
    return wide;
}

// Polls `condition` until it holds or the patience runs out; a busy machine
// under Wine can be slow, so the bound is generous and only a failure waits
// for all of it.
bool WaitFor(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + Patience;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(20ms);
    }
    return condition();
}

// The text through WM_GETTEXT, as an accessibility tool reads it.
std::wstring TextOf(HWND window) {
    wchar_t text[512]{};
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                        5000, &copied);
    return text;
}

// Whether `upper` lies above `lower` among the top-level windows.
bool Above(HWND upper, HWND lower) {
    for (HWND window = GetTopWindow(nullptr); window != nullptr;
         window = GetWindow(window, GW_HWNDNEXT)) {
        if (window == upper) return true;
        if (window == lower) return false;
    }
    return false;
}

// A window as a failure names it: its class and caption.
std::string Describe(HWND window) {
    if (window == nullptr) return "none";
    wchar_t className[64]{};
    GetClassNameW(window, className, 64);
    wchar_t caption[128]{};
    InternalGetWindowText(window, caption, 128);
    return Narrow(std::wstring(className) + L" \"" + caption + L"\"");
}

HWND ActiveWindowOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
    return info.hwndActive;
}

void TypeKey(WORD key) {
    INPUT input[2]{};
    input[0].type = INPUT_KEYBOARD;
    input[0].ki.wVk = key;
    input[1] = input[0];
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof(INPUT));
}

// A click that returns at once: the program's handler may hold its thread
// (the measurement) or open a modal message.
void Click(HWND button) {
    ASSERT_NE(button, nullptr);
    PostMessageW(button, BM_CLICK, 0, 0);
}

HWND Child(HWND parent, const wchar_t* className, const wchar_t* text) {
    return FindWindowExW(parent, nullptr, className, text);
}

void SetSystemInfoPath(const std::wstring* path) {
    constexpr const wchar_t* Key = L"SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
    if (path == nullptr) {
        RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, Key, L"PATH");
        RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Shared Tools Location",
                           L"MSINFO");
        return;
    }
    ASSERT_EQ(RegSetKeyValueW(HKEY_LOCAL_MACHINE, Key, L"PATH", REG_SZ, path->c_str(),
                              static_cast<DWORD>((path->size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
}

class EndToEndTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The program's windows are read in their own pixels, as a program
        // aware of each monitor's dpi reads them: one that is not gets them
        // scaled to 96 dpi (as Windows does, and Wine from 10 on).
        SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
        const char* dpi = std::getenv("KAVRO_EXPECTED_DPI");
        expectedDpi = dpi != nullptr ? std::atoi(dpi) : 96;
        wchar_t temp[MAX_PATH]{};
        GetTempPathW(MAX_PATH, temp);
        // A blank in the path, as in "Program Files".
        folder = std::filesystem::path(temp) / L"kavro end to end";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        mark = folder / L"mark.txt";
        SetEnvironmentVariableW(L"KAVRO_MARK_FILE", mark.c_str());
    }

    void TearDown() override {
        if (process.hProcess != nullptr) {
            if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT) {
                TerminateProcess(process.hProcess, 99);
            }
            CloseHandle(process.hProcess);
            CloseHandle(process.hThread);
        }
        SetSystemInfoPath(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // Starts kavro.exe and waits for its main window.
    void Start() {
        std::wstring commandLine = L"\"" + WindowsPath(KAVRO_EXE) + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &startup, &process));
        ASSERT_TRUE(WaitFor([&] {
            return (main = FindWindowW(L"KavroForm1", L"KAVRO")) != nullptr;
        })) << "no main window";
        ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(main); }));
    }

    // A window is found from its creation on, before its controls are made:
    // it counts once it is shown.
    HWND WaitForWindow(const wchar_t* className, const wchar_t* caption) {
        HWND found = nullptr;
        WaitFor([&] {
            found = FindWindowW(className, caption);
            return found != nullptr && IsWindowVisible(found);
        });
        return found;
    }

    int expectedDpi = 96;
    std::filesystem::path folder;
    std::filesystem::path mark;
    PROCESS_INFORMATION process{};
    HWND main = nullptr;
};

HWND ControlOf(HWND window, const forms::ControlRef& control) {
    return GetDlgItem(window, FirstControlId + static_cast<int>(control.index));
}

TEST_F(EndToEndTest, RunInformationStatisticsAndExit) {
    ASSERT_NO_FATAL_FAILURE(Start());
    RECT client;
    GetClientRect(main, &client);
    // 4680 by 3420 twips: 312 by 228 pixels at 96 dpi, twice that at 192.
    ASSERT_TRUE(expectedDpi == 96 || expectedDpi == 192) << expectedDpi;
    const int scale = expectedDpi / 96;
    EXPECT_EQ(client.right, 312 * scale);
    EXPECT_EQ(client.bottom, 228 * scale);

    // START: a real measurement of 3 seconds.
    const HWND start = Child(main, L"Button", L"START");
    const HWND score = Child(main, L"Static", L"Welcome to KAVRO");
    const HWND rating = Child(main, L"Static", L"version " KAVRO_VERSION_TEXT);
    ASSERT_NE(score, nullptr);
    ASSERT_NE(rating, nullptr);
    Click(start);
    // While the measurement holds the program's thread it answers no
    // message: the caption is read from the window as the system keeps it.
    EXPECT_TRUE(WaitFor([&] {
        wchar_t caption[64]{};
        InternalGetWindowText(start, caption, 64);
        return std::wstring(caption) == L"Wait 3 seconds...";
    })) << "the waiting caption was never seen";
    ASSERT_TRUE(WaitFor([&] { return TextOf(start) == L"Thank you"; }));
    const std::wstring scoreText = TextOf(score);
    ASSERT_FALSE(scoreText.empty());
    EXPECT_TRUE(std::ranges::all_of(scoreText, [](wchar_t c) { return std::iswdigit(c) != 0; }))
        << Narrow(scoreText);
    EXPECT_EQ(Narrow(TextOf(rating)), "± " + RatingFor(std::stoll(scoreText)));
    // A reader in another process hears the rating's marks as words.
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    EXPECT_EQ(AccessibleText(rating, false), forms::SpokenText(Narrow(TextOf(rating))));

    // INFO, then Esc typed on the keyboard closes the dialog.
    Click(Child(main, L"Button", L"INFO"));
    const HWND dialog = WaitForWindow(L"KavroFrmAbout", L"KAVRO RESULTS");
    ASSERT_NE(dialog, nullptr);
    // Owned by the program's hidden window: off the taskbar, and the main
    // window, brought to the front, comes in front of the larger dialog.
    EXPECT_NE(GetWindow(dialog, GW_OWNER), main);
    EXPECT_NE(GetWindow(dialog, GW_OWNER), nullptr);
    SetWindowPos(main, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_TRUE(WaitFor([&] { return Above(main, dialog); }));
    SetForegroundWindow(dialog);
    ASSERT_TRUE(
        WaitFor([&] { return ActiveWindowOf(main) == dialog && GetForegroundWindow() == dialog; }));
    TypeKey(VK_ESCAPE);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(dialog); }));
    EXPECT_TRUE(WaitFor([&] { return GetForegroundWindow() == main; }))
        << "the main window is active again";

    // The graph button, named for the screen reader as it has no caption.
    Click(Child(main, L"Button", L"Graphical scores"));
    const HWND statistics = WaitForWindow(L"KavroForm2", L"KAVRO STATISTICS");
    ASSERT_NE(statistics, nullptr);
    // The chart read from outside as the systems and their scores.
    EXPECT_EQ(AccessibleText(ControlOf(statistics, forms::form2::Image1), true),
              forms::DescriptionOf(forms::form2::Form.controls[forms::form2::Image1.index]));
    CoUninitialize();

    // EXIT ends the program with all its windows.
    Click(Child(main, L"Button", L"EXIT"));
    ASSERT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    EXPECT_EQ(exitCode, 0u);
    EXPECT_FALSE(IsWindow(statistics));
    EXPECT_EQ(FindWindowW(L"KavroForm1", nullptr), nullptr);
}

// The dark pixels of the window as the screen shows it: the ink of its
// caption on a light face.
int InkOnScreen(HWND window) {
    RECT place;
    GetWindowRect(window, &place);
    const int width = place.right - place.left;
    const int height = place.bottom - place.top;
    const HDC screen = GetDC(nullptr);
    const std::vector<COLORREF> pixels = PixelsOf(screen, place);
    ReleaseDC(nullptr, screen);
    int ink = 0;
    // Inside the button's edges.
    for (int y = 4; y < height - 4; ++y) {
        for (int x = 4; x < width - 4; ++x) {
            const COLORREF pixel = pixels[static_cast<std::size_t>(y * width + x)];
            ink += GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) < 300 ? 1 : 0;
        }
    }
    return ink;
}

// START pressed with the Space bar, as a keyboard user presses it: while the
// measurement holds the program, the screen shows "Wait 3 seconds..." on the
// button, more ink than "START".
TEST_F(EndToEndTest, SpaceShowsTheWaitingCaptionOnTheScreen) {
    // Read at 96 dpi only: in the 192-dpi prefix Wine hands this process
    // screen pixels that are not where the button is.
    if (expectedDpi != 96) GTEST_SKIP() << "read at 96 dpi";
    ASSERT_NO_FATAL_FAILURE(Start());
    const HWND start = Child(main, L"Button", L"START");
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(WaitFor([&] { return ActiveWindowOf(main) == main; }));
    SetForegroundWindow(main);
    // Once the button is on the screen: a light face with its caption.
    RECT place;
    GetWindowRect(start, &place);
    const int area = (place.right - place.left) * (place.bottom - place.top);
    int startInk = 0;
    ASSERT_TRUE(WaitFor([&] {
        startInk = InkOnScreen(start);
        return startInk > 0 && startInk < area / 4;
    })) << "START never showed";
    TypeKey(VK_SPACE);
    const auto waiting = [&] {
        wchar_t caption[64]{};
        InternalGetWindowText(start, caption, 64);
        return std::wstring(caption) == L"Wait 3 seconds...";
    };
    ASSERT_TRUE(WaitFor(waiting)) << "the waiting caption was never set";
    int mostInk = 0;
    while (waiting()) mostInk = std::max(mostInk, InkOnScreen(start));
    // Bold "START" against the longer caption, squeezed into the same button
    // (seen: 209 against 283 pixels); a button still showing "START",
    // pressed or not, has the same ink as before.
    EXPECT_GT(5 * mostInk, 6 * startInk) << "START: " << startInk << ", at most " << mostInk;
    ASSERT_TRUE(WaitFor([&] { return TextOf(start) == L"Thank you"; }));
}

TEST_F(EndToEndTest, SystemInfoShowsItsMessageThenStartsThePlantedTool) {
    SetSystemInfoPath(nullptr);
    ASSERT_NO_FATAL_FAILURE(Start());
    Click(Child(main, L"Button", L"INFO"));
    const HWND dialog = WaitForWindow(L"KavroFrmAbout", L"KAVRO RESULTS");
    ASSERT_NE(dialog, nullptr);
    const HWND sysInfo = Child(dialog, L"Button", L"&System Info...");
    ASSERT_NE(sysInfo, nullptr);

    // No tool: the message, owned by the dialog; Enter dismisses it and the
    // dialog is usable again.
    Click(sysInfo);
    HWND message = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        message = FindWindowW(L"#32770", L"KAVRO");
        return message != nullptr && IsWindowVisible(message);
    }));
    EXPECT_EQ(GetWindow(message, GW_OWNER), dialog);
    EXPECT_NE(Child(message, L"Static", L"System Information Is Unavailable At This Time"),
              nullptr);
    ASSERT_TRUE(WaitFor([&] { return ActiveWindowOf(dialog) == message; }));
    TypeKey(VK_RETURN);
    EXPECT_TRUE(WaitFor([&] { return !IsWindow(message); }));
    EXPECT_TRUE(IsWindowEnabled(dialog)) << "the message left its owner disabled";
    // Which window is activated then is the system's choice: Windows gives it
    // to the owner; under Wine the window manager has the last word, and
    // openbox picks the main window when this click came before it had ever
    // focused the dialog (it focuses each window some time after its map).
    // Either way one of the program's windows has it.
    EXPECT_TRUE(WaitFor([&] {
        const HWND active = ActiveWindowOf(dialog);
        return active == dialog || active == main;
    })) << "active: "
        << Describe(ActiveWindowOf(dialog));
    EXPECT_FALSE(std::filesystem::exists(mark));

    // The tool planted through the registry, in a folder with a blank.
    const std::filesystem::path tool = folder / L"MSINFO32.EXE";
    ASSERT_TRUE(CopyFileW(WindowsPath(MARK_TOOL).c_str(), tool.c_str(), FALSE));
    const std::wstring toolPath = tool.wstring();
    SetSystemInfoPath(&toolPath);
    Click(sysInfo);
    const std::vector<std::string> lines = kavro::testing::ReadMark(mark);
    ASSERT_GE(lines.size(), 2u) << "the tool was not started";
    EXPECT_EQ(Widen(lines[1]), toolPath);
    EXPECT_TRUE(IsWindow(dialog)) << "the dialog stays open";
    EXPECT_EQ(FindWindowW(L"#32770", L"KAVRO"), nullptr) << "no message this time";
}

// What a screen reader hears, as one hears it: the events the program
// raises, caught out of context in this process, and the name of the object
// each one is about, read through Active Accessibility as the event arrives.
struct Heard {
    DWORD event;
    std::wstring name;
};

std::vector<Heard> heard;

void CALLBACK HearEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                        DWORD) {
    if (event != EVENT_OBJECT_NAMECHANGE && event != EVENT_OBJECT_LIVEREGIONCHANGED) return;
    IAccessible* accessible = nullptr;
    VARIANT self{};
    if (FAILED(AccessibleObjectFromEvent(window, static_cast<DWORD>(object),
                                         static_cast<DWORD>(child), &accessible, &self))) {
        return;
    }
    BSTR name = nullptr;
    accessible->get_accName(self, &name);
    heard.push_back({event, name != nullptr ? name : L""});
    SysFreeString(name);
    VariantClear(&self);
    accessible->Release();
}

// Says a screen reader runs, as screen readers do, for as long as it lives.
class ScreenReaderFlag {
  public:
    ScreenReaderFlag() {
        SystemParametersInfoW(SPI_GETSCREENREADER, 0, &before_, 0);
        SystemParametersInfoW(SPI_SETSCREENREADER, TRUE, nullptr, SPIF_SENDCHANGE);
    }
    ScreenReaderFlag(const ScreenReaderFlag&) = delete;
    ScreenReaderFlag& operator=(const ScreenReaderFlag&) = delete;
    ~ScreenReaderFlag() {
        SystemParametersInfoW(SPI_SETSCREENREADER, static_cast<UINT>(before_), nullptr,
                              SPIF_SENDCHANGE);
    }

  private:
    BOOL before_ = FALSE;
};

// With a screen reader running, START is told as it starts and the result
// once shown; the program waits for the reader to fetch the first before the
// measurement holds its thread, so the wait is heard as it is, not after.
TEST_F(EndToEndTest, AScreenReaderHearsTheWaitBeforeTheRunAndTheResultAfterIt) {
    if (kavro::win32::AnnouncesThroughUiAutomation()) {
        GTEST_SKIP() << "told through UI Automation notifications here, not the live region";
    }
    const ScreenReaderFlag readerRuns;
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    heard.clear();
    const HWINEVENTHOOK hook =
        SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr, HearEvent,
                        process.dwProcessId, 0, WINEVENT_OUTOFCONTEXT);
    ASSERT_NE(hook, nullptr);
    const HWND start = Child(main, L"Button", L"START");
    Click(start);

    // The events come as messages to this thread.
    const auto label = [&](const forms::ControlRef& control) {
        return TextOf(GetDlgItem(main, FirstControlId + static_cast<int>(control.index)));
    };
    const auto listening = [&] {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        return TextOf(start) == L"Thank you" && std::ranges::any_of(heard, [](const Heard& one) {
                   return one.event == EVENT_OBJECT_LIVEREGIONCHANGED &&
                          one.name.starts_with(L"Score ");
               });
    };
    const bool resultHeard = WaitFor(listening);
    UnhookWinEvent(hook);
    CoUninitialize();

    std::vector<std::wstring> live;
    std::wstring all;
    for (const Heard& one : heard) {
        if (one.event == EVENT_OBJECT_LIVEREGIONCHANGED) live.push_back(one.name);
        all += (one.event == EVENT_OBJECT_LIVEREGIONCHANGED ? L" live:" : L" name:") + one.name;
    }
    ASSERT_TRUE(resultHeard) << "heard:" << Narrow(all);
    const std::string score = Narrow(label(forms::form1::Label3[0]));
    const std::string rating = Narrow(label(forms::form1::Label1));
    const std::vector<std::wstring> told{
        Widen(forms::WaitAnnouncement()),
        Widen(forms::ResultAnnouncement(std::stoll(score), rating))};
    EXPECT_EQ(live, told) << "heard:" << Narrow(all);
}

}  // namespace
}  // namespace kavro::win32::testing
