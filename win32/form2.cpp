/*
 * Makes the statistics window, owned by the window it is given, and shows it in front once it has
 * been placed; Load must succeed before Show is called.
 */
#include "win32/form2.h"

#include "forms/form2.h"

namespace kavro::win32 {

Form2::Form2(ProgramServices& program) : FormWindow(forms::form2::Form, program) {}

std::unique_ptr<Form2> Form2::Load(ProgramServices& program, HWND owner, std::string& failure) {
    std::unique_ptr<Form2> window(new Form2(program));
    failure = window->Create(L"KavroForm2", owner);
    if (!failure.empty()) return nullptr;
    return window;
}

void Form2::Show(HWND mainWindow) {
    PlaceOnLoad(mainWindow);
    ShowWindow(Hwnd(), SW_SHOW);
    SetForegroundWindow(Hwnd());
}

}  // namespace kavro::win32
