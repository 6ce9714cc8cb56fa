// The shared scenarios' driver for the Win32 frontend: the program with its
// outside world replaced (measurement, beep, registry, message box, end of
// the loop), its windows made in the test process under Wine and driven
// with messages, as the message loop would deliver them.
// clang-format off
#include <windows.h>
#include <commctrl.h>  // builds on windows.h
// clang-format on

#include <cstdio>
#include <cstdlib>
#include <string>

#include "frontend_driver.h"
#include "in_memory_platform.h"
#include "win32/form1.h"
#include "win32/form2.h"
#include "win32/form_layout.h"
#include "win32/frm_about.h"
#include "win32/program.h"
#include "win32/wide_text.h"

namespace kavro::scenarios {
namespace {

using win32::ToScreenRect;

// Runs the program in the test's own thread, with its hooks writing into this object's fields,
// which the scenario reads back. Input is sent as messages and followed by Pump, so that posted
// work is done before the scenario looks. Nearly every lookup goes through Shown, so a hidden
// window answers like one that does not exist: actions on it do nothing and reads come back empty
// or zero. Start comes first, since WorkArea and Dpi use the main window unchecked.
class Win32Driver : public FrontendDriver {
  public:
    explicit Win32Driver(std::optional<ListeningReader> reader) {
        const INITCOMMONCONTROLSEX controls{sizeof(controls),
                                            ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
        InitCommonControlsEx(&controls);
        ProgramHooks hooks;
        // The look runs inside the measurement, while the program is still busy with the run, so
        // it sees the windows as they stand at that moment. The result is returned as a copy and
        // serves repeated runs.
        hooks.Measure = [this] {
            if (duringMeasurement_) duringMeasurement_();
            return measurement_;
        };
        hooks.Beep = [this] { ++beeps_; };
        hooks.SysInfoPlatform = &noTool_;
        // The message box returns at once here: the message counts as shown
        // until the scenario dismisses it.
        hooks.ShowMessage = [this](const std::string& text, const std::string& title) {
            message_ = Message{text, title};
        };
        // Only notes the end and drops the exit code. The test process goes on, and the scenario
        // asks Ended.
        hooks.Quit = [this](int) { ended_ = true; };
        HookReader(hooks, reader, reader_);
        program_ = std::make_unique<win32::Program>(std::move(hooks));
    }

    ~Win32Driver() override {
        // Members are destroyed in reverse order, so program_, declared first, would go last,
        // after the fields its hooks point into. Resetting it here lets it shut down while they
        // still exist.
        program_.reset();
        // Clears what the closing windows left in the thread's queue, so that a later driver on
        // this thread does not receive it. program_ is already null here, which Pump allows for.
        Pump();
    }

    void SetMeasurement(SpeedTestResult result) override { measurement_ = std::move(result); }
    void DuringMeasurement(std::function<void()> look) override {
        duringMeasurement_ = std::move(look);
    }

    void Start() override {
        if (const std::string failure = program_->Start(SW_SHOWNORMAL); !failure.empty()) {
            // Every scenario needs the main window: none can go on without it.
            std::fprintf(stderr, "the main window could not be made: %s\n", failure.c_str());
            std::abort();
        }
        Pump();
    }

    void Click(Window window, forms::ControlRef control) override {
        const HWND button = Control(window, control);
        if (button == nullptr) return;
        // Sent, not posted: the button's click handling has run by the time this returns, and Pump
        // then delivers what it posted.
        SendMessageW(button, BM_CLICK, 0, 0);
        Pump();
    }

    void Close(Window window) override {
        if (win32::FormWindow* shown = Shown(window)) {
            SendMessageW(shown->Hwnd(), WM_CLOSE, 0, 0);
            Pump();
        }
    }

    void Activate(Window window) override {
        win32::FormWindow* shown = Shown(window);
        if (shown == nullptr) return;
        SetForegroundWindow(shown->Hwnd());
        SetActiveWindow(shown->Hwnd());
        // Activation may need messages to be handled first, hence the wait. Its result is dropped,
        // so a window that never becomes active shows only in the scenario's later checks.
        RunUntil([&] { return GetActiveWindow() == shown->Hwnd(); }, std::chrono::seconds(10));
    }

    // As the message loop would deliver the key to the control with the
    // focus, with the Shift key held where `backwards`.
    void PressTab(bool backwards) override {
        BYTE keys[256]{};
        GetKeyboardState(keys);
        const BYTE shift = keys[VK_SHIFT];
        // The high bit marks a key as held. A message made by hand does not change the thread's
        // key state, so code that asks for Shift through GetKeyState would otherwise miss it.
        keys[VK_SHIFT] = backwards ? 0x80 : 0;
        SetKeyboardState(keys);
        MSG message{};
        // With no focus window, Windows gives keystrokes to the active window, and so does this.
        message.hwnd = GetFocus() != nullptr ? GetFocus() : GetActiveWindow();
        message.message = WM_KEYDOWN;
        message.wParam = VK_TAB;
        message.lParam = 1;
        // Same order as in Pump: the program may take the key for itself, and only a key it leaves
        // is dispatched.
        if (!program_->PreTranslate(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Pump();
        // Put back after Pump, so that messages the key gave rise to still see the same Shift
        // state.
        keys[VK_SHIFT] = shift;
        SetKeyboardState(keys);
    }

    std::string Focused(Window window) override {
        win32::FormWindow* shown = Shown(window);
        const HWND focus = GetFocus();
        if (shown == nullptr || focus == nullptr) return {};
        for (const forms::Control& control : shown->Data().controls) {
            if (shown->Control(control.name) == focus) return std::string(control.name);
        }
        return {};
    }

    std::string TextOf(Window window, forms::ControlRef control) override {
        const HWND child = Control(window, control);
        if (child == nullptr) return {};
        // One more than the length, for the terminating null. "Thank you" needs a buffer of 10;
        // GetWindowTextW returns 9, and the resize cuts the null off again.
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(child)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(
            GetWindowTextW(child, text.data(), static_cast<int>(text.size()))));
        return win32::Narrow(text);
    }

    // Every shown window of the kind's class, as the user sees them.
    int OpenCount(Window window) override {
        struct Count {
            const wchar_t* className;
            int shown;
        } count{ClassName(window), 0};
        // Asks the system, not program_, so a window opened twice by mistake counts as 2. Hidden
        // windows are passed over.
        EnumThreadWindows(
            GetCurrentThreadId(),
            [](HWND candidate, LPARAM counting) -> BOOL {
                auto* count = reinterpret_cast<Count*>(counting);
                wchar_t name[64]{};
                GetClassNameW(candidate, name, 64);
                if (lstrcmpW(name, count->className) == 0 && IsWindowVisible(candidate)) {
                    ++count->shown;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&count));
        return count.shown;
    }
    bool Ended() override { return ended_; }
    int Beeps() override { return beeps_; }

    std::optional<Message> ShownMessage() override { return message_; }
    void DismissMessage() override { message_.reset(); }

    forms::ScreenRect Frame(Window window) override {
        RECT frame{};
        if (win32::FormWindow* shown = Shown(window)) GetWindowRect(shown->Hwnd(), &frame);
        return ToScreenRect(frame);
    }
    forms::ScreenRect Client(Window window) override {
        RECT client{};
        if (win32::FormWindow* shown = Shown(window)) {
            GetClientRect(shown->Hwnd(), &client);
            // Treats the rectangle as two points and moves both to screen coordinates: a client
            // area of 360 by 288 whose corner lies at (8, 31) becomes 8, 31, 368, 319.
            MapWindowPoints(shown->Hwnd(), nullptr, reinterpret_cast<POINT*>(&client), 2);
        }
        return ToScreenRect(client);
    }
    forms::ScreenRect WorkArea() override {
        MONITORINFO monitor{};
        // GetMonitorInfoW fails unless the size is filled in beforehand.
        monitor.cbSize = sizeof(monitor);
        GetMonitorInfoW(MonitorFromWindow(program_->MainWindow()->Hwnd(), MONITOR_DEFAULTTOPRIMARY),
                        &monitor);
        return ToScreenRect(monitor.rcWork);
    }
    int Dpi() override { return static_cast<int>(GetDpiForWindow(program_->MainWindow()->Hwnd())); }

    std::vector<std::string> Announcements() override { return reader_.told; }

    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds atMost) override {
        const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(atMost.count());
        // The condition is tested before the clock, so one that already holds succeeds even with
        // no time allowed, and one met by the last Pump still counts.
        while (!done()) {
            const ULONGLONG now = GetTickCount64();
            if (now >= end) return false;
            // Woken by the next message, or at the end.
            MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(end - now), QS_ALLINPUT,
                                        MWMO_INPUTAVAILABLE);
            Pump();
        }
        return true;
    }

  private:
    static const wchar_t* ClassName(Window window) {
        switch (window) {
            case Window::Main:
                return L"KavroForm1";
            case Window::Information:
                return L"KavroFrmAbout";
            case Window::Statistics:
                break;
        }
        return L"KavroForm2";
    }

    win32::FormWindow* Shown(Window window) const {
        win32::FormWindow* form = nullptr;
        switch (window) {
            case Window::Main:
                form = program_->MainWindow();
                break;
            case Window::Information:
                form = program_->AboutDialog();
                break;
            case Window::Statistics:
                form = program_->Statistics();
                break;
        }
        // A form that is kept but hidden, such as a closed main window still owning another,
        // counts as not shown.
        return form != nullptr && IsWindowVisible(form->Hwnd()) ? form : nullptr;
    }

    HWND Control(Window window, const forms::ControlRef& control) const {
        win32::FormWindow* shown = Shown(window);
        return shown != nullptr ? shown->Control(control) : nullptr;
    }

    void Pump() {
        MSG message;
        // Bounded: a window that keeps posting to itself fails the scenario
        // rather than hanging it.
        for (int i = 0; i < 10000 && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++i) {
            // A quit message must not stop the pumping: the messages behind it still have to be
            // delivered.
            if (message.message == WM_QUIT) continue;
            if (program_ && program_->PreTranslate(message)) continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    std::unique_ptr<win32::Program> program_;
    kavro::testing::InMemoryPlatform noTool_;
    // The result of each run until SetMeasurement gives another.
    SpeedTestResult measurement_{16'012, 16, "Pentium 100"};
    std::function<void()> duringMeasurement_;
    std::optional<Message> message_;
    kavro::testing::RecordingReader reader_;
    int beeps_ = 0;
    bool ended_ = false;
};

}  // namespace

std::unique_ptr<FrontendDriver> MakeFrontendDriver(std::optional<ListeningReader> reader) {
    return std::make_unique<Win32Driver>(std::move(reader));
}

}  // namespace kavro::scenarios
