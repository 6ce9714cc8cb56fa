// The main window's run against a view that records what the run asks of
// it and of the view's screen reader, on a clock the test moves: the order
// of a run's steps, the screen reader's grace over the view's one timer,
// and what closing the window does to a pending run.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forms/form1.h"
#include "program/main_window_run.h"
#include "recording_reader.h"

namespace kavro {
namespace {

namespace form1 = forms::form1;
using std::chrono::milliseconds;

// The view's system reader, its texts among the view's steps.
class StepReader : public testing::RecordingReader {
  public:
    // The list is kept by reference, so the vector must outlive this reader and stay where it is.
    explicit StepReader(std::vector<std::string>& steps) : steps_(steps) {}
    void Announce(const std::string& text, std::function<void()> readerAsked,
                  std::function<void()> readerGone) override {
        // Noted before the base class acts, because the base may call readerAsked inside Announce;
        // steps that follow from that call then stand after the announcement.
        steps_.push_back("announce " + text);
        RecordingReader::Announce(text, std::move(readerAsked), std::move(readerGone));
    }

  private:
    std::vector<std::string>& steps_;
};

// Texts, fonts, paints and announcements become lines in one shared list, so a test can compare
// their order. The timer is kept as state instead: the delay it is armed for, or nothing when it
// is stopped.
class RecordingView : public MainWindowView {
  public:
    void SetText(forms::ControlRef control, std::string_view utf8) override {
        steps.push_back("text " + std::string(form1::Form.controls[control.index].name) + " " +
                        std::string(utf8));
    }
    void SetFont(forms::ControlRef control, const forms::Font&) override {
        steps.push_back("font " + std::string(form1::Form.controls[control.index].name));
    }
    void PaintNow(forms::ControlRef control) override {
        steps.push_back("paint " + std::string(form1::Form.controls[control.index].name));
    }
    ScreenReader& SystemReader() override { return reader; }
    // Arming again replaces the earlier delay, as there is one timer. When no timer is to be had,
    // false is the run's only sign that TimerFired will not come.
    bool ArmTimer(milliseconds delay) override {
        if (!timerAvailable) return false;
        armedFor = delay;
        return true;
    }
    void StopTimer() override { armedFor.reset(); }
    milliseconds Now() const override { return now; }

    // Declared above the reader that refers to it, so it is built first and destroyed last.
    std::vector<std::string> steps;
    StepReader reader{steps};
    bool timerAvailable = true;
    std::optional<milliseconds> armedFor;
    milliseconds now{10'000};
};

class MainWindowRunTest : public ::testing::Test {
  protected:
    MainWindowRunTest() {
        // Set after `run` was built from `hooks`, and one test sets hooks.Reader later still, so
        // these tests need a run that looks at the hooks when it starts.
        hooks.Measure = [this] {
            ++measurements;
            view.steps.push_back("measure");
            return SpeedTestResult{87'123'000, 87'123, "\u00BBPentium 450"};
        };
    }

    // The timer fires when it is due.
    void FireTimer() {
        // A failed ASSERT leaves only this helper, before the empty delay is read below; the
        // calling test goes on.
        ASSERT_TRUE(view.armedFor.has_value()) << "no timer armed";
        view.now += *view.armedFor;
        // Cleared before the run is told, so that a timer armed again from inside TimerFired is
        // not wiped out.
        view.armedFor.reset();
        run.TimerFired();
    }

    RecordingView view;
    ProgramHooks hooks;
    int measurements = 0;
    MainWindowRun run{view, hooks};
};

TEST_F(MainWindowRunTest, WithoutAReaderTheRunGoesStepByStepAtOnce) {
    run.Start();
    const std::vector<std::string> expected{
        "text Command1 Wait 3 seconds...",
        "paint Command1",
        "announce Wait 3 seconds...",
        "measure",
        "text Label3(0) 87123",
        "font Label1",
        "text Label1 \u00B1 \u00BBPentium 450",
        "text Command1 Thank you",
        "announce Score 87123, \u00B1 above Pentium 450",
    };
    EXPECT_EQ(view.steps, expected);
    EXPECT_FALSE(view.armedFor.has_value());
}

TEST_F(MainWindowRunTest, AListeningReadersQuietEndsTheGraceAndASecondStartIsRefused) {
    view.reader.listening = true;
    run.Start();
    EXPECT_EQ(view.armedFor, milliseconds(2000));
    EXPECT_EQ(measurements, 0);
    run.Start();
    // A run that goes through paints the button once, so a count of 1 means that the second Start
    // did not get that far.
    EXPECT_EQ(std::count(view.steps.begin(), view.steps.end(), "paint Command1"), 1)
        << "a second START during the grace was not refused";
    view.now += milliseconds(100);
    view.reader.lastReaderAsked();
    // The question comes at 10100 and the timer now has 300 ms to go, so FireTimer moves the clock
    // to 10400, well before the first wait's end at 12000.
    EXPECT_EQ(view.armedFor, milliseconds(300));
    FireTimer();
    EXPECT_EQ(measurements, 1);
    EXPECT_EQ(view.steps.back(), "announce Score 87123, \u00B1 above Pentium 450");
}

TEST_F(MainWindowRunTest, AReaderAskingAsItIsToldIsCounted) {
    view.reader.listening = true;
    view.reader.asksWhileTold = true;
    run.Start();
    // The question arrives while Start is still telling the reader. A run that missed it, or set
    // its first wait afterwards, would show 2000 here.
    EXPECT_EQ(view.armedFor, milliseconds(300)) << "the grace waited as if no reader had come";
}

TEST_F(MainWindowRunTest, TheReadersBusGoingEndsTheGraceAtOnce) {
    view.reader.listening = true;
    run.Start();
    ASSERT_TRUE(view.reader.lastReaderGone) << "the wait was told with no word of the bus going";
    // Kept as a copy, because announcing the score replaces lastReaderGone and the last check
    // needs the callback that belonged to the wait.
    const std::function<void()> waitsReaderGone = view.reader.lastReaderGone;
    view.now += milliseconds(100);
    view.reader.lastReaderGone();
    EXPECT_EQ(view.armedFor, milliseconds(0)) << "the grace waited for a reader that cannot come";
    EXPECT_EQ(measurements, 0) << "measured inside the bus's own handler";
    FireTimer();
    EXPECT_EQ(measurements, 1);
    waitsReaderGone();
    EXPECT_FALSE(view.armedFor.has_value()) << "armed with no run pending";
}

TEST_F(MainWindowRunTest, ClosingTheWindowDropsAPendingRun) {
    view.reader.listening = true;
    run.Start();
    run.WindowClosed();
    EXPECT_FALSE(view.armedFor.has_value()) << "the timer was left running";
    // Called directly, since FireTimer insists on an armed timer. It stands for a timer event that
    // still arrives after the window has closed.
    run.TimerFired();
    EXPECT_EQ(measurements, 0);
    EXPECT_FALSE(run.IsPending());
}

TEST_F(MainWindowRunTest, WithoutATimerTheRunGoesOnAtOnce) {
    view.reader.listening = true;
    view.timerAvailable = false;
    run.Start();
    // With listening on and no timer, a run left pending would never be made.
    EXPECT_EQ(measurements, 1);
}

TEST_F(MainWindowRunTest, TheHooksReaderStandsInForTheSystemsWhole) {
    view.reader.listening = true;
    testing::RecordingReader own;
    hooks.Reader = &own;
    run.Start();
    // The two readers differ on purpose: the system's listens and `own` does not, so a measurement
    // without any wait shows which of them was asked.
    EXPECT_EQ(measurements, 1) << "the system's reader was asked whether it listens";
    EXPECT_EQ(own.told, (std::vector<std::string>{"Wait 3 seconds...",
                                                  "Score 87123, \u00B1 above Pentium 450"}));
    EXPECT_TRUE(view.reader.told.empty()) << "the system's reader was told too";
}

TEST_F(MainWindowRunTest, LoadShowsTheWelcomeAndTheVersion) {
    run.Load();
    // Stops the test before the indexing below could read past the end, and shows that loading
    // paints and announces nothing.
    ASSERT_EQ(view.steps.size(), 2u);
    EXPECT_EQ(view.steps[0], "text Label3(0) Welcome to KAVRO");
    EXPECT_EQ(view.steps[1], "text Label1 version " + std::string(forms::Version));
}

}  // namespace
}  // namespace kavro
