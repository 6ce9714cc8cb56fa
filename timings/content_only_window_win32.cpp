// KAVRO's main window on Windows as its content alone: the same window, made
// and shown by the same code (win32/form1), over a stand-in for the program
// that answers only the end: no program's window, no other window, and no
// COM apartment joined by the program itself.
// Between the bare window and kavro.exe, it tells how much of KAVRO's
// start-up is the window's content and how much the program's own.
#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>

#include <cstdio>
#include <memory>
#include <string>

#include "program/program_hooks.h"
#include "win32/form1.h"
#include "win32/program_services.h"

namespace {

using kavro::win32::FormWindow;

class ContentOnlyProgram final : public kavro::win32::ProgramServices {
  public:
    const kavro::ProgramHooks& hooks() const override { return hooks_; }
    void Beep() const override {}
    void ShowAbout() override {}
    void ShowStatistics() override {}
    void Exit(int exitCode) override { PostQuitMessage(exitCode); }
    void MainWindowClosed() override { PostQuitMessage(0); }
    void ShowMessageSoon(HWND, std::string, std::string) override {}
    void WindowDestroyed(FormWindow&) override { PostQuitMessage(0); }

  private:
    kavro::ProgramHooks hooks_;
};

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
    const INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    ContentOnlyProgram program;
    std::string failure;
    const std::unique_ptr<kavro::win32::Form1> window = kavro::win32::Form1::Load(program, failure);
    if (!window) {
        std::fprintf(stderr, "content_only_window: %s\n", failure.c_str());
        return 1;
    }
    window->Show(showCommand);
    // The dialog keys, as the program's own loop gives them.
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(window->Hwnd(), &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
