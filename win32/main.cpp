// KAVRO on Windows: the main window, and the message loop until the last
// window closes or EXIT is pressed.
#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>
#include <objbase.h>

#include <cstdio>
#include <optional>
#include <string>

#include "win32/program.h"

namespace {

// The windows' thread is a single-threaded apartment, as the accessibility
// services it asks for expect, from the message loop's start to the end.
struct ComApartment {
    ComApartment() = default;
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    ~ComApartment() {
        if (SUCCEEDED(joined)) CoUninitialize();
    }
    HRESULT joined = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
};

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int showCommand) {
    // Made before the program, so that it outlives every window.
    std::optional<ComApartment> apartment;
    const INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    kavro::win32::Program program(kavro::ProgramHooks{});
    if (const std::string failure = program.Start(showCommand); !failure.empty()) {
        // Where no window opens there may be nobody to show a message box
        // to; a console or a log started from one still says why.
        std::fprintf(stderr, "kavro: cannot open the main window: %s\n", failure.c_str());
        return 1;
    }
    // Joined once the main window is up, before the loop that answers a
    // screen reader's questions: making and showing the window needs no COM,
    // and joining first kept the window from the screen while COM started.
    apartment.emplace();
    return program.Run();
}
