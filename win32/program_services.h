// What a window may ask of the program: the hooks its run and System Info
// read, the load beep, the other windows, the end, a message shown once its
// handler has returned, and the news that it is gone. A window reaches the
// program through this alone, so that it can be made without the program
// behind it (a test's stand-in, or a start-up timing's).
#pragma once

#include <windows.h>

#include <string>

#include "program/program_hooks.h"

namespace kavro::win32 {

class FormWindow;

class ProgramServices {
  public:
    // Measurement, screen reader, grace, System Info's platform, message box
    // and end, each the system's own where the hook is empty.
    virtual const ProgramHooks& hooks() const = 0;
    // The information dialog's load signal.
    virtual void Beep() const = 0;

    // Loads the window and shows it, or brings an open one to the front.
    virtual void ShowAbout() = 0;
    virtual void ShowStatistics() = 0;
    // Closes every window at once and ends the program with `exitCode`.
    virtual void Exit(int exitCode) = 0;
    // The main window was closed by the user: the program decides what
    // stays open.
    virtual void MainWindowClosed() = 0;
    // Shows a message owned by `owner` once the handler that asks for it has
    // returned; not shown where the owner has gone by then.
    virtual void ShowMessageSoon(HWND owner, std::string text, std::string title) = 0;
    // The window's own window is destroyed; the object is released once no
    // handler of it is running.
    virtual void WindowDestroyed(FormWindow& window) = 0;

  protected:
    ~ProgramServices() = default;
};

}  // namespace kavro::win32
