/*
 * Holds one callback until its grace ends; the stored function doubles as the pending flag, so
 * late events get no delay.
 */
#include "program/pending_run.h"

#include <algorithm>
#include <utility>

namespace kavro {

PendingRun::Time PendingRun::Left(Time now) const {
    // A passed deadline gives 0: deadline 500 at 620 is 0, not -120.
    return std::max(Time{0}, grace_.Deadline() - now);
}

PendingRun::Time PendingRun::Start(Time now, std::function<void()> run) {
    run_ = std::move(run);
    grace_.Start(now);
    return Left(now);
}

std::optional<PendingRun::Time> PendingRun::ReaderAsked(Time now) {
    if (!IsPending()) return std::nullopt;
    grace_.ReaderAsked(now);
    return Left(now);
}

std::optional<PendingRun::Time> PendingRun::ReaderGone(Time now) {
    if (!IsPending()) return std::nullopt;
    grace_.ReaderGone(now);
    return Left(now);
}

std::optional<PendingRun::Time> PendingRun::Expired(Time now) {
    if (!IsPending()) return std::nullopt;
    if (!grace_.IsOver(now)) return Left(now);
    // Emptied before the call, so the run no longer counts as pending while it executes.
    std::exchange(run_, nullptr)();
    return std::nullopt;
}

}  // namespace kavro
