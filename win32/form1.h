// The main window: START runs a measurement and shows its score and rating;
// INFO, the graph button and EXIT open the other windows or end the program.
#pragma once

#include <memory>
#include <string>

#include "win32/form_window.h"
#include "win32/reader_grace_timer.h"

namespace kavro::win32 {

class Form1 : public FormWindow {
  public:
    // Makes the window with its controls and runs Form_Load; null, with
    // `failure` saying what failed, when it cannot be made.
    static std::unique_ptr<Form1> Load(Program& program, std::string& failure);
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
    explicit Form1(Program& program);
    void FillList();
    void MeasureAndShow();

    ReaderGraceTimer readerGrace_;
};

}  // namespace kavro::win32
