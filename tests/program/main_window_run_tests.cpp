// The main window's run against a view that records what the run asks of
// it, on a clock the test moves: the order of a run's steps, the screen
// reader's grace over the view's one timer, and what closing the window
// does to a pending run.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forms/form1.h"
#include "program/main_window_run.h"

namespace kavro {
namespace {

namespace form1 = forms::form1;
using std::chrono::milliseconds;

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
    void Announce(const std::string& text, std::function<void()> readerAsked) override {
        steps.push_back("announce " + text);
        if (!readerAsked) return;
        lastReaderAsked = std::move(readerAsked);
        // As Qt 6.8 reports its announcements: the reader asks at once.
        if (readerAsksWhileTold) lastReaderAsked();
    }
    bool PlatformReaderListening() const override { return readerListening; }
    bool ArmTimer(milliseconds delay) override {
        if (!timerAvailable) return false;
        armedFor = delay;
        return true;
    }
    void StopTimer() override { armedFor.reset(); }
    milliseconds Now() const override { return now; }

    std::vector<std::string> steps;
    std::function<void()> lastReaderAsked;
    bool readerListening = false;
    bool readerAsksWhileTold = false;
    bool timerAvailable = true;
    std::optional<milliseconds> armedFor;
    milliseconds now{10'000};
};

class MainWindowRunTest : public testing::Test {
  protected:
    MainWindowRunTest() {
        hooks.Measure = [this] {
            ++measurements;
            view.steps.push_back("measure");
            return SpeedTestResult{87'123'000, 87'123, "\u00BBPentium 450"};
        };
    }

    // The timer fires when it is due.
    void FireTimer() {
        ASSERT_TRUE(view.armedFor.has_value()) << "no timer armed";
        view.now += *view.armedFor;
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
    view.readerListening = true;
    run.Start();
    EXPECT_EQ(view.armedFor, milliseconds(2000));
    EXPECT_EQ(measurements, 0);
    run.Start();
    EXPECT_EQ(std::count(view.steps.begin(), view.steps.end(), "paint Command1"), 1)
        << "a second START during the grace was not refused";
    view.now += milliseconds(100);
    view.lastReaderAsked();
    EXPECT_EQ(view.armedFor, milliseconds(300));
    FireTimer();
    EXPECT_EQ(measurements, 1);
    EXPECT_EQ(view.steps.back(), "announce Score 87123, \u00B1 above Pentium 450");
}

TEST_F(MainWindowRunTest, AReaderAskingAsItIsToldIsCounted) {
    view.readerListening = true;
    view.readerAsksWhileTold = true;
    run.Start();
    EXPECT_EQ(view.armedFor, milliseconds(300)) << "the grace waited as if no reader had come";
}

TEST_F(MainWindowRunTest, TheReadersBusGoingEndsTheGraceAtOnce) {
    view.readerListening = true;
    run.Start();
    view.now += milliseconds(100);
    run.ReaderGone();
    EXPECT_EQ(view.armedFor, milliseconds(0)) << "the grace waited for a reader that cannot come";
    EXPECT_EQ(measurements, 0) << "measured inside the bus's own handler";
    FireTimer();
    EXPECT_EQ(measurements, 1);
    run.ReaderGone();
    EXPECT_FALSE(view.armedFor.has_value()) << "armed with no run pending";
}

TEST_F(MainWindowRunTest, ClosingTheWindowDropsAPendingRun) {
    view.readerListening = true;
    run.Start();
    run.WindowClosed();
    EXPECT_FALSE(view.armedFor.has_value()) << "the timer was left running";
    run.TimerFired();
    EXPECT_EQ(measurements, 0);
    EXPECT_FALSE(run.IsPending());
}

TEST_F(MainWindowRunTest, WithoutATimerTheRunGoesOnAtOnce) {
    view.readerListening = true;
    view.timerAvailable = false;
    run.Start();
    EXPECT_EQ(measurements, 1);
}

TEST_F(MainWindowRunTest, TheHookDecidesWhetherAReaderListensWhereTheTestGivesOne) {
    view.readerListening = true;
    hooks.ReaderListening = [] { return false; };
    run.Start();
    EXPECT_EQ(measurements, 1);
}

TEST_F(MainWindowRunTest, LoadShowsTheWelcomeAndTheVersion) {
    run.Load();
    ASSERT_EQ(view.steps.size(), 2u);
    EXPECT_EQ(view.steps[0], "text Label3(0) Welcome to KAVRO");
    EXPECT_EQ(view.steps[1], "text Label1 version " + std::string(forms::Version));
}

}  // namespace
}  // namespace kavro
