#include "qt/reader_grace_timer.h"

#include <algorithm>
#include <utility>

namespace kavro {

ReaderGraceTimer::ReaderGraceTimer(forms::GraceDurations durations, QObject* parent)
    : QObject(parent), grace_(durations) {
    clock_.start();
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &ReaderGraceTimer::Expired);
}

forms::ReaderGrace::Time ReaderGraceTimer::Now() const {
    return forms::ReaderGrace::Time(clock_.elapsed());
}

void ReaderGraceTimer::Start(std::function<void()> over) {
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
    timer_.stop();
    over_ = nullptr;
}

void ReaderGraceTimer::Arm() {
    const auto left = grace_.Deadline() - Now();
    timer_.start(static_cast<int>(std::max<forms::ReaderGrace::Time::rep>(0, left.count())));
}

void ReaderGraceTimer::Expired() {
    if (!IsRunning()) return;
    if (!grace_.IsOver(Now())) {
        Arm();
        return;
    }
    timer_.stop();
    std::exchange(over_, nullptr)();
}

}  // namespace kavro
