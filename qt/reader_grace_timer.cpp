/*
 * Passes clock readings to run_, which may answer with a delay; Arm turns that into a wake-up, and
 * Expired asks run_ again, so one timeout can lead to another wait.
 */
#include "qt/reader_grace_timer.h"

#include <utility>

namespace kavro {

ReaderGraceTimer::ReaderGraceTimer(forms::GraceDurations durations, QObject* parent)
    : QObject(parent), run_(durations) {
    clock_.start();
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &ReaderGraceTimer::Expired);
}

forms::ReaderGrace::Time ReaderGraceTimer::Now() const {
    return forms::ReaderGrace::Time(clock_.elapsed());
}

void ReaderGraceTimer::Start(std::function<void()> over) {
    Arm(run_.Start(Now(), std::move(over)));
}

void ReaderGraceTimer::ReaderAsked() { Arm(run_.ReaderAsked(Now())); }

void ReaderGraceTimer::Cancel() {
    timer_.stop();
    run_.Cancel();
}

void ReaderGraceTimer::Arm(std::optional<forms::PendingRun::Time> delay) {
    // Starting a running timer restarts it, so at most one wake-up is pending; no delay leaves the
    // timer as it is.
    if (delay) timer_.start(static_cast<int>(delay->count()));
}

void ReaderGraceTimer::Expired() { Arm(run_.Expired(Now())); }

}  // namespace kavro
