// The statistics window: the reference scores as a bar chart.
#pragma once

#include <memory>
#include <string>

#include "win32/form_window.h"

namespace kavro::win32 {

class Form2 : public FormWindow {
  public:
    // `owner` owns the window where its data keeps it off the taskbar; null,
    // with `failure` saying what failed, when it cannot be made.
    static std::unique_ptr<Form2> Load(ProgramServices& program, HWND owner, std::string& failure);
    // Shows it beside the main window, or centred when there is none.
    void Show(HWND mainWindow);

  protected:
    void ControlClicked(forms::ControlRef) override {}

  private:
    explicit Form2(ProgramServices& program);
};

}  // namespace kavro::win32
