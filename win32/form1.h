// The main window: START runs a measurement and shows its score and rating;
// INFO, the graph button and EXIT open the other windows or end the program.
// A run is the shared MainWindowRun's (program/main_window_run.h); the
// window is its view: texts, a font, an immediate paint, the screen reader
// told from this window, and one window timer.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "program/main_window_run.h"
#include "win32/form_window.h"
#include "win32/screen_reader.h"

namespace kavro::win32 {

class Form1 : public FormWindow, private MainWindowView {
  public:
    // Makes the window with its controls and runs Form_Load; null, with
    // `failure` saying what failed, when it cannot be made.
    static std::unique_ptr<Form1> Load(ProgramServices& program, std::string& failure);
    // Shows it centred, with the focus on START.
    void Show(int showCommand);

    void Form_Load();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

  protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void ControlClicked(forms::ControlRef control) override;
    void OnClose(HWND hwnd) override;

  private:
    explicit Form1(ProgramServices& program);
    void FillList();

    // The run's view.
    void SetText(forms::ControlRef control, std::string_view utf8) override;
    void SetFont(forms::ControlRef control, const forms::Font& font) override;
    void PaintNow(forms::ControlRef control) override;
    ScreenReader& SystemReader() override { return reader_; }
    bool ArmTimer(std::chrono::milliseconds delay) override;
    void StopTimer() override;
    std::chrono::milliseconds Now() const override;

    SystemScreenReader reader_;
    MainWindowRun run_;
};

}  // namespace kavro::win32
