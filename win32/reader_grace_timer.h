// The screen reader's grace before a run, on a window timer: the shared rule
// of forms/announcements.h decides when it ends, one timer of the window
// wakes the program then, and nothing waits in between. The message loop
// runs on throughout, so the reader's questions are answered as they come.
#pragma once

#include <windows.h>

#include <functional>
#include <optional>

#include "forms/announcements.h"

namespace kavro::win32 {

class ReaderGraceTimer {
  public:
    // The timer is a window's, with `timerId`; the window hands its
    // WM_TIMER for that id to Expired.
    ReaderGraceTimer(forms::GraceDurations durations, UINT_PTR timerId);
    ReaderGraceTimer(const ReaderGraceTimer&) = delete;
    ReaderGraceTimer& operator=(const ReaderGraceTimer&) = delete;
    ~ReaderGraceTimer();

    // Starts the grace on `window`'s timer; `over` is called once, when it
    // ends.
    void Start(HWND window, std::function<void()> over);
    // The reader came for the announcement: the quiet time starts again.
    void ReaderAsked();
    // Ends the grace without calling `over`.
    void Cancel();
    bool IsRunning() const { return run_.IsPending(); }
    // The window's timer fired.
    void Expired();

  private:
    static forms::ReaderGrace::Time Now();
    void Arm(std::optional<forms::PendingRun::Time> delay);

    forms::PendingRun run_;
    HWND window_ = nullptr;
    UINT_PTR timerId_;
};

}  // namespace kavro::win32
