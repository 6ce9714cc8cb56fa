// The program's windows and what they share: at most one of each window, the
// message loop that gives them dialog keys (Tab, Enter, Esc, access keys),
// and the hooks through which the windows reach the world outside, which
// tests replace.
//
// Data flow: WinMain -> Program::Start (Form1, loaded and shown) -> Run (the
// message loop) -> the windows' handlers -> ShowAbout / ShowStatistics /
// Exit, which the windows reach through ProgramServices alone; a destroyed window reports back
// through WindowDestroyed, and the last one ends the loop. A window's object is released (deleted)
// from the program's own window, once the handlers that closed it have returned.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "program/program_hooks.h"
#include "win32/handles.h"
#include "win32/program_services.h"

namespace kavro::win32 {

class FormWindow;
class Form1;
class Form2;
class FrmAbout;

// What the windows use from outside themselves, shared with the Qt frontend;
// an empty hook is the system's own: MessageBeep, the registry, MessageBoxW
// owned by the dialog, PostQuitMessage.
using Hooks = ProgramHooks;

class Program final : public ProgramServices {
  public:
    explicit Program(Hooks hooks);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program();

    // Loads the main window and shows it, centred, with the focus on START.
    // Returns what failed; empty when the window is shown.
    std::string Start(int showCommand);
    // The message loop; returns the exit code.
    int Run();
    // Dialog keys for the window the message is for; true when handled.
    bool PreTranslate(MSG& message);

    // Each window, while it is open; null otherwise.
    Form1* MainWindow() const;
    FrmAbout* AboutDialog() const;
    Form2* Statistics() const;

    // What the windows ask of it.
    void ShowAbout() override;
    void ShowStatistics() override;
    void Exit(int exitCode) override;
    // A window could not be opened while the program runs: says what failed
    // on the standard error and ends the program with status 1.
    void Fail(const std::string& failure);
    // The main window was closed while other windows stay open: it is kept,
    // hidden, as their owner until the last of them closes.
    void MainWindowClosed() override;
    // The message is shown from the program's own window: a window that can
    // be destroyed never has the modal message box on its stack.
    void ShowMessageSoon(HWND owner, std::string text, std::string title) override;
    const Hooks& hooks() const override { return hooks_; }
    void Beep() const override;
    void WindowDestroyed(FormWindow& window) override;

  private:
    struct PendingMessage {
        HWND owner = nullptr;
        std::string text;  // UTF-8
        std::string title;
    };

    static LRESULT CALLBACK ProgramWindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                              LPARAM lParam);
    // Returns what failed; empty when the window was made.
    std::string CreateProgramWindow();
    void ShowPendingMessage();
    bool AnyOpen() const;
    void EndIfNoneOpen();
    // Takes the window's object out of its place, to be deleted once no
    // handler of it is running: the Win32 form of a deferred delete.
    template <typename Window>
    void Release(std::unique_ptr<Window>& window);
    void DeleteReleased();

    Hooks hooks_;
    std::unique_ptr<Form1> form1_;
    std::unique_ptr<FrmAbout> frmAbout_;
    std::unique_ptr<Form2> form2_;
    // A window of the program's own, never shown and alive as long as it is:
    // it takes the messages the program posts itself, and owns the
    // information dialog.
    UniqueWindow programWindow_;
    std::optional<PendingMessage> pendingMessage_;
    // A message is up: one is shown at a time.
    bool messageShown_ = false;
    std::vector<std::unique_ptr<FormWindow>> released_;
    bool mainWindowClosed_ = false;
    bool ending_ = false;
};

}  // namespace kavro::win32
