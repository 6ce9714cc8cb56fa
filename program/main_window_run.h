// The main window's run, from START to the announced result, written once
// for both frontends. A frontend gives it a small view of the window and
// forwards START, its one timer and the window's closing; every decision of
// the run is taken here.
//
// Data flow of one run: Start -> the wait caption, painted now -> where a
// screen reader listens, its grace starts, then the wait is announced (a
// reader asking at once is counted) -> the view's timer, re-armed each time
// the reader comes for the wait, and for no time once no reader can come ->
// MeasureAndShow: Measure -> the score, the result font, the rating, "Thank
// you" -> the result announced. A pending run refuses every second START;
// closing the window drops it.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "forms/announcements.h"
#include "forms/form_data.h"
#include "program/pending_run.h"
#include "program/program_hooks.h"
#include "program/screen_reader.h"

namespace kavro {

// What the run needs of a main window.
class MainWindowView {
  public:
    virtual ~MainWindowView() = default;

    virtual void SetText(forms::ControlRef control, std::string_view utf8) = 0;
    virtual void SetFont(forms::ControlRef control, const forms::Font& font) = 0;
    // Paints the control at once: the measurement is about to hold the
    // thread.
    virtual void PaintNow(forms::ControlRef control) = 0;
    // The system's screen reader, told from this window.
    virtual ScreenReader& SystemReader() = 0;
    // The view's one single-shot timer: armed again, it fires after the new
    // delay only, and then calls the run's TimerFired. False where no timer
    // could be had.
    virtual bool ArmTimer(std::chrono::milliseconds delay) = 0;
    virtual void StopTimer() = 0;
    // A monotonic clock, in any fixed origin.
    virtual std::chrono::milliseconds Now() const = 0;
};

class MainWindowRun {
  public:
    // `hooks` must outlive the run; so must `view`.
    MainWindowRun(MainWindowView& view, const ProgramHooks& hooks);

    // The window's first texts: the welcome and the version.
    void Load();
    // START, by mouse, key or an accessibility action.
    void Start();
    // The view's timer fired.
    void TimerFired();
    // The main window closes: a pending run is dropped, and the other
    // windows answer at once.
    void WindowClosed();
    bool IsPending() const { return pending_.IsPending(); }

  private:
    // The hooks' reader, else the system's.
    ScreenReader& Reader();
    // The reader came for the wait: its quiet time starts again.
    void ReaderAsked();
    // No reader can come for the wait any more (the accessibility bus has
    // gone): the run goes on at once, from the view's timer.
    void ReaderGone();
    void Arm(std::optional<PendingRun::Time> delay);
    void MeasureAndShow();

    MainWindowView& view_;
    const ProgramHooks& hooks_;
    PendingRun pending_;
};

}  // namespace kavro
