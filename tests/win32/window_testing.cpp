/*
 * Starts a Program whose hooks lead back into the test fixture, and drives its windows from the
 * test's own thread. SetUp fills the hooks, moves them into the program and starts it; from then
 * on the hooks count or record calls in the fixture's members, which the tests read. Click and
 * PressKey deliver their input at once and then call Pump, which stands for the message loop, so
 * posted work is handled before they return. TearDown destroys the program before the members its
 * hooks point to.
 */
#include "window_testing.h"

#include <commctrl.h>

#include "benchmark/speed_test.h"
#include "win32/wide_text.h"

namespace kavro::win32::testing {

void ProgramTest::SetUp() {
    const INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    Hooks hooks;
    hooks.Measure = [this] {
        ++measurements;
        if (duringMeasurement) duringMeasurement();
        // The passes follow from the score, so the result agrees with itself whatever nextScore a
        // test chooses.
        SpeedTestResult result;
        result.Score = nextScore;
        result.PassCount = static_cast<std::uint64_t>(nextScore) * PassesPerPoint;
        result.Rating = RatingFor(nextScore);
        return result;
    };
    hooks.Beep = [this] { ++beeps; };
    hooks.SysInfoPlatform = &registry;
    hooks.ShowMessage = [this](const std::string& text, const std::string& title) {
        messages.push_back({Widen(text), Widen(title)});
        if (duringMessage) duringMessage();
    };
    hooks.Quit = [this](int) { ++quits; };
    // Read once, here: a test that changes readerListening or grace must do so before SetUp runs.
    reader.listening = readerListening;
    hooks.Reader = &reader;
    hooks.Grace = grace;
    program = std::make_unique<Program>(std::move(hooks));
    ASSERT_EQ(program->Start(SW_SHOWNORMAL), "") << "the main window could not be made";
    Pump();
}

void ProgramTest::TearDown() {
    program.reset();
    Pump();
}

void ProgramTest::Pump() {
    MSG message;
    // Bounded: a window that keeps posting to itself fails the test rather
    // than hanging it.
    for (int i = 0; i < 10000 && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++i) {
        if (message.message == WM_QUIT) continue;
        // The program sees each message first, and one it takes is not dispatched again. TearDown
        // pumps with no program left, hence the null check.
        if (program && program->PreTranslate(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void ProgramTest::Click(HWND button) {
    ASSERT_NE(button, nullptr);
    SendMessageW(button, BM_CLICK, 0, 0);
    Pump();
}

void ProgramTest::PressKey(UINT virtualKey) {
    MSG message{};
    message.hwnd = GetFocus();
    message.message = WM_KEYDOWN;
    message.wParam = virtualKey;
    message.lParam = 1;
    if (!program->PreTranslate(message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    Pump();
}

std::string ProgramTest::Text(HWND window) {
    // One character more for the terminating null, which GetWindowTextW writes but does not count;
    // the resize then drops it.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return Narrow(text);
}

int ProgramTest::WindowsOfClass(const wchar_t* className) {
    struct Count {
        const wchar_t* className;
        int found;
    } count{className, 0};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM counting) -> BOOL {
            auto* count = reinterpret_cast<Count*>(counting);
            wchar_t name[64]{};
            GetClassNameW(window, name, 64);
            if (lstrcmpW(name, count->className) == 0) ++count->found;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count.found;
}

LOGFONTW FontOf(HWND control) {
    // Stays all zero if the control reports no font, as one using the system font does.
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof(font),
               &font);
    return font;
}

}  // namespace kavro::win32::testing
