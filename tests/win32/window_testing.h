// A program with every hook replaced: a measurement that returns at once
// with a chosen score, a counted beep, an in-memory registry, a recorded
// message box and end of the loop, and a screen reader of the test's; and
// the means to drive its windows as the message loop would. WindowTest adds
// the program's windows themselves.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "in_memory_platform.h"
#include "recording_reader.h"
#include "win32/form1.h"
#include "win32/form2.h"
#include "win32/form_window.h"
#include "win32/frm_about.h"
#include "win32/program.h"

namespace kavro::win32::testing {

struct ShownMessage {
    std::wstring text;
    std::wstring title;
};

class ProgramTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Handles every message waiting for the test's windows.
    void Pump();
    // Clicks a button as the mouse would, and lets the windows react.
    void Click(HWND button);
    // A key pressed where the focus is, through the program's dialog keys.
    void PressKey(UINT virtualKey);
    // The window's text, as UTF-8.
    static std::string Text(HWND window);
    // How many windows of the window class the test's thread has.
    static int WindowsOfClass(const wchar_t* className);

    std::int64_t nextScore = 16;
    int measurements = 0;
    int beeps = 0;
    int quits = 0;
    kavro::testing::InMemoryPlatform registry;
    std::vector<ShownMessage> messages;
    // Called inside each measurement, while the real one would hold the
    // thread.
    std::function<void()> duringMeasurement;
    // Called while a message is up, as its modal loop would deliver what comes.
    std::function<void()> duringMessage;
    // Whether a screen reader listens, and the grace a run gives it; set
    // before SetUp.
    bool readerListening = false;
    forms::GraceDurations grace{};
    // The screen reader, and what the program told it.
    kavro::testing::RecordingReader reader;
    const std::vector<std::string>& announced = reader.told;
    std::unique_ptr<Program> program;
};

class WindowTest : public ProgramTest {
  protected:
    Form1& Main() { return *program->MainWindow(); }
    HWND MainControl(std::string_view name) { return Main().Control(name); }

    // Every window of the program, open.
    std::vector<FormWindow*> OpenEveryWindow() {
        Click(MainControl("Command3"));
        Click(MainControl("Command4"));
        return {program->MainWindow(), program->AboutDialog(), program->Statistics()};
    }
};

// The font the control draws its text in.
LOGFONTW FontOf(HWND control);

}  // namespace kavro::win32::testing
