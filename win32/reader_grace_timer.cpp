#include "win32/reader_grace_timer.h"

#include <chrono>
#include <utility>

namespace kavro::win32 {

ReaderGraceTimer::ReaderGraceTimer(forms::GraceDurations durations, UINT_PTR timerId)
    : run_(durations), timerId_(timerId) {}

ReaderGraceTimer::~ReaderGraceTimer() { Cancel(); }

forms::ReaderGrace::Time ReaderGraceTimer::Now() {
    return std::chrono::duration_cast<forms::ReaderGrace::Time>(
        std::chrono::steady_clock::now().time_since_epoch());
}

void ReaderGraceTimer::Start(HWND window, std::function<void()> over) {
    window_ = window;
    Arm(run_.Start(Now(), std::move(over)));
}

void ReaderGraceTimer::ReaderAsked() { Arm(run_.ReaderAsked(Now())); }

void ReaderGraceTimer::Cancel() {
    if (window_ != nullptr && IsWindow(window_)) KillTimer(window_, timerId_);
    run_.Cancel();
}

void ReaderGraceTimer::Arm(std::optional<forms::PendingRun::Time> delay) {
    if (!delay) return;
    // Setting the same timer again moves its time.
    if (SetTimer(window_, timerId_, static_cast<UINT>(delay->count()), nullptr) == 0) {
        // No timer to be had: the run goes on without the grace.
        Arm(run_.Expired(Now() + *delay));
    }
}

void ReaderGraceTimer::Expired() {
    // A window timer fires again and again: stopped here, armed again where
    // the grace goes on.
    KillTimer(window_, timerId_);
    Arm(run_.Expired(Now()));
}

}  // namespace kavro::win32
