// KAVRO on Windows: the main window, and the message loop until the last
// window closes or EXIT is pressed.
#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>

#include <cstdio>

#include "win32/program.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
    const INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    kavro::win32::Program program(kavro::ProgramHooks{});
    if (!program.Start(showCommand)) {
        // Without a display there is nobody to show a message box to; a
        // console or a log started from one still says why.
        std::fputs("kavro: cannot open a window: no display is available\n", stderr);
        return 1;
    }
    return program.Run();
}
