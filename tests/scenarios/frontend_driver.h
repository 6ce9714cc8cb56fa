// What the shared scenarios ask of a frontend: a small driver that starts
// the program with its outside world replaced, clicks, reads texts, knows
// which windows are open and where they stand. Each frontend's tests
// implement it over its own toolkit (tests/qt/qt_driver.cpp,
// tests/win32/win32_driver.cpp); tests/scenarios/scenarios.cpp is written
// once against it, so a frontend that drifts from the other fails there.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "benchmark/speed_test.h"
#include "forms/announcements.h"
#include "forms/form_data.h"
#include "forms/placement.h"
#include "program/program_hooks.h"
#include "recording_reader.h"

namespace kavro::scenarios {

enum class Window { Main, Information, Statistics };

struct Message {
    std::string text;
    std::string title;
};

// A screen reader, where a scenario has one: it listens from the start, a
// run gives it a grace of these durations, and it asks about each
// announcement as the announcement is told (as Qt 6.8 reports its own).
struct ListeningReader {
    forms::GraceDurations grace;
};

// The hooks' screen reader, `standIn`: the scenario's where it has one,
// none whatever the machine says where it has not; every announcement is
// kept in its `told`.
inline void HookReader(ProgramHooks& hooks, const std::optional<ListeningReader>& reader,
                       testing::RecordingReader& standIn) {
    standIn.listening = reader.has_value();
    standIn.asksWhileTold = true;
    if (reader) hooks.Grace = reader->grace;
    hooks.Reader = &standIn;
}

class FrontendDriver {
  public:
    virtual ~FrontendDriver() = default;

    // The measurement START gets, and what happens while it runs.
    virtual void SetMeasurement(SpeedTestResult result) = 0;
    virtual void DuringMeasurement(std::function<void()> look) = 0;

    // Loads the main window and shows it, as the program starts.
    virtual void Start() = 0;

    virtual void Click(Window window, forms::ControlRef control) = 0;
    // The close box.
    virtual void Close(Window window) = 0;
    // Brings the window to the front, as a click on its title bar does, and
    // waits until it is the active window.
    virtual void Activate(Window window) = 0;
    // Tab, or Shift+Tab where `backwards`, pressed on the active window.
    virtual void PressTab(bool backwards) = 0;
    // The name in the window data of the window's control with the focus;
    // empty where none of its controls has it.
    virtual std::string Focused(Window window) = 0;
    virtual std::string TextOf(Window window, forms::ControlRef control) = 0;

    // How many windows of the kind are open (shown).
    virtual int OpenCount(Window window) = 0;
    // Whether the program has ended.
    virtual bool Ended() = 0;
    virtual int Beeps() = 0;

    // The System Info message on the screen, if one is.
    virtual std::optional<Message> ShownMessage() = 0;
    virtual void DismissMessage() = 0;

    // Where an open window stands, frame and client area, in the frontend's
    // own pixels at `Dpi()`; and the work area of its screen.
    virtual forms::ScreenRect Frame(Window window) = 0;
    virtual forms::ScreenRect Client(Window window) = 0;
    virtual forms::ScreenRect WorkArea() = 0;
    virtual int Dpi() = 0;

    // What the frontend has told a screen reader so far.
    virtual std::vector<std::string> Announcements() = 0;

    // Lets the program run, as its event loop would, until `done` holds or
    // `atMost` has passed; whether `done` held.
    virtual bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds atMost) = 0;
};

// The driver of the frontend these scenarios are built with; with a
// listening screen reader where one is given.
std::unique_ptr<FrontendDriver> MakeFrontendDriver(
    std::optional<ListeningReader> reader = std::nullopt);

}  // namespace kavro::scenarios
