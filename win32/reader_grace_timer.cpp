#include "win32/reader_grace_timer.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace kavro::win32 {

ReaderGraceTimer::ReaderGraceTimer(forms::GraceDurations durations, UINT_PTR timerId)
    : grace_(durations), timerId_(timerId) {}

ReaderGraceTimer::~ReaderGraceTimer() { Cancel(); }

forms::ReaderGrace::Time ReaderGraceTimer::Now() {
    return std::chrono::duration_cast<forms::ReaderGrace::Time>(
        std::chrono::steady_clock::now().time_since_epoch());
}

void ReaderGraceTimer::Start(HWND window, std::function<void()> over) {
    window_ = window;
    over_ = std::move(over);
    grace_.Start(Now());
    Arm();
}

void ReaderGraceTimer::ReaderAsked() {
    if (!IsRunning()) return;
    grace_.ReaderAsked(Now());
    Arm();
}

void ReaderGraceTimer::Cancel() {
    if (window_ != nullptr && IsWindow(window_)) KillTimer(window_, timerId_);
    over_ = nullptr;
}

void ReaderGraceTimer::Arm() {
    const auto left =
        std::max<forms::ReaderGrace::Time::rep>(0, (grace_.Deadline() - Now()).count());
    // Setting the same timer again moves its time.
    if (SetTimer(window_, timerId_, static_cast<UINT>(left), nullptr) == 0) {
        // No timer to be had: the run goes on without the grace.
        KillTimer(window_, timerId_);
        std::exchange(over_, nullptr)();
    }
}

void ReaderGraceTimer::Expired() {
    if (!IsRunning()) {
        KillTimer(window_, timerId_);
        return;
    }
    if (!grace_.IsOver(Now())) {
        Arm();
        return;
    }
    KillTimer(window_, timerId_);
    std::exchange(over_, nullptr)();
}

}  // namespace kavro::win32
