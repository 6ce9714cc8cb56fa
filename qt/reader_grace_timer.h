// The screen reader's grace before a run, on Qt's timers: the shared rule of
// forms/announcements.h decides when it ends, one single-shot timer wakes the
// program then, and nothing waits in between. The event loop runs on
// throughout, so the reader's questions are answered as they come.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

#include "forms/announcements.h"

namespace kavro {

class ReaderGraceTimer : public QObject {
  public:
    explicit ReaderGraceTimer(forms::GraceDurations durations, QObject* parent = nullptr);

    // Starts the grace; `over` is called once, when it ends.
    void Start(std::function<void()> over);
    // The reader came for the announcement: the quiet time starts again.
    void ReaderAsked();
    // Ends the grace without calling `over`.
    void Cancel();
    bool IsRunning() const { return run_.IsPending(); }

  private:
    forms::ReaderGrace::Time Now() const;
    void Arm(std::optional<forms::PendingRun::Time> delay);
    void Expired();

    forms::PendingRun run_;
    QElapsedTimer clock_;
    QTimer timer_;
};

}  // namespace kavro
