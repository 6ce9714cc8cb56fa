#include "program/main_window_run.h"

#include <string>

#include "benchmark/speed_test.h"
#include "forms/form1.h"

namespace kavro {

namespace form1 = forms::form1;

MainWindowRun::MainWindowRun(MainWindowView& view, const ProgramHooks& hooks)
    : view_(view), hooks_(hooks), pending_(hooks.Grace) {}

void MainWindowRun::Load() {
    view_.SetText(form1::Label3[0], form1::WelcomeText);
    view_.SetText(form1::Label1, form1::VersionText);
}

void MainWindowRun::Start() {
    // One run at a time: a START while the screen reader's grace runs is
    // refused.
    if (IsPending()) return;
    view_.SetText(form1::Command1, form1::WaitCaption);
    // The measurement holds the thread for three seconds, so the caption
    // must be on the screen before it starts.
    view_.PaintNow(form1::Command1);
    // A screen reader is told too, and where one listens it is given time
    // to fetch what it says before the thread stops answering it. The grace
    // starts first: a reader may ask while it is told, and an ask before the
    // grace would be lost.
    const bool readerListening = Reader().Listening();
    if (readerListening) Arm(pending_.Start(view_.Now(), [this] { MeasureAndShow(); }));
    Reader().Announce(
        std::string(forms::WaitAnnouncement()), [this] { ReaderAsked(); },
        [this] { ReaderGone(); });
    if (!readerListening) MeasureAndShow();
}

void MainWindowRun::TimerFired() { Arm(pending_.Expired(view_.Now())); }

void MainWindowRun::ReaderAsked() { Arm(pending_.ReaderAsked(view_.Now())); }

void MainWindowRun::ReaderGone() { Arm(pending_.ReaderGone(view_.Now())); }

void MainWindowRun::WindowClosed() {
    view_.StopTimer();
    pending_.Cancel();
}

ScreenReader& MainWindowRun::Reader() {
    return hooks_.Reader != nullptr ? *hooks_.Reader : view_.SystemReader();
}

void MainWindowRun::Arm(std::optional<PendingRun::Time> delay) {
    if (!delay || view_.ArmTimer(*delay)) return;
    // No timer to be had: the run goes on as if the grace had run out.
    Arm(pending_.Expired(view_.Now() + *delay));
}

void MainWindowRun::MeasureAndShow() {
    const SpeedTestResult result = hooks_.Measure();
    const std::string rating = form1::ShownRating(result.Rating);
    view_.SetText(form1::Label3[0], std::to_string(result.Score));
    view_.SetFont(form1::Label1, form1::ResultFont);
    view_.SetText(form1::Label1, rating);
    view_.SetText(form1::Command1, form1::ThankYouCaption);
    // Screen readers speak no label's change: the result is told at once,
    // wherever the focus is.
    Reader().Announce(forms::ResultAnnouncement(result.Score, rating), {}, {});
}

}  // namespace kavro
