// The user's scenarios, written once and run against each frontend through
// its driver: START, EXIT, one window of each kind, the load beep, closing
// the main window first, the System Info message, where the windows go,
// where Tab and Shift+Tab go, and what a screen reader is told.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/announcements.h"
#include "forms/form1.h"
#include "forms/form2.h"
#include "forms/frm_about.h"
#include "forms/placement.h"
#include "frontend_driver.h"

namespace kavro::scenarios {
namespace {

namespace form1 = forms::form1;
namespace frm_about = forms::frm_about;

// Each test gets a freshly started program without a listening screen reader, so a click on START
// has finished its run when it returns. A failed assertion in SetUp keeps the test's body from
// running.
class Scenario : public ::testing::Test {
  protected:
    void SetUp() override {
        driver = MakeFrontendDriver();
        driver->Start();
        ASSERT_EQ(driver->OpenCount(Window::Main), 1);
    }
    void TearDown() override { driver.reset(); }

    std::unique_ptr<FrontendDriver> driver;
};

// The measurement's second field is the score on display: 16 appears, not the 16'012 of the first
// field.
TEST_F(Scenario, StartShowsTheWaitCaptionThenTheScoreAndRating) {
    driver->SetMeasurement({16'012, 16, "Pentium 100"});
    std::string captionDuringRun;
    // The wait caption has to be read from inside the run, because "Thank you" has replaced it by
    // the time Click returns.
    driver->DuringMeasurement(
        [&] { captionDuringRun = driver->TextOf(Window::Main, form1::Command1); });
    driver->Click(Window::Main, form1::Command1);
    EXPECT_EQ(captionDuringRun, "Wait 3 seconds...");
    EXPECT_EQ(driver->TextOf(Window::Main, form1::Label3[0]), "16");
    EXPECT_EQ(driver->TextOf(Window::Main, form1::Label1), "\u00B1 Pentium 100");
    EXPECT_EQ(driver->TextOf(Window::Main, form1::Command1), "Thank you");

    // A second run must overwrite the first one's texts. With an empty rating the label keeps its
    // sign and the space after it.
    driver->SetMeasurement({400, 0, ""});
    driver->Click(Window::Main, form1::Command1);
    EXPECT_EQ(driver->TextOf(Window::Main, form1::Label3[0]), "0");
    EXPECT_EQ(driver->TextOf(Window::Main, form1::Label1), "\u00B1 ");
}

TEST_F(Scenario, ExitClosesEveryWindowAndEndsTheProgram) {
    driver->Click(Window::Main, form1::Command3);
    driver->Click(Window::Main, form1::Command4);
    ASSERT_EQ(driver->OpenCount(Window::Information), 1);
    ASSERT_EQ(driver->OpenCount(Window::Statistics), 1);
    driver->Click(Window::Main, form1::Command2);
    EXPECT_EQ(driver->OpenCount(Window::Main), 0);
    EXPECT_EQ(driver->OpenCount(Window::Information), 0);
    EXPECT_EQ(driver->OpenCount(Window::Statistics), 0);
    EXPECT_TRUE(driver->Ended());
}

// The final count of two beeps also shows that opening the statistics window adds none: both
// belong to the two loads of the information dialog.
TEST_F(Scenario, EachWindowOpensOnceAndBeepsOncePerLoad) {
    driver->Click(Window::Main, form1::Command3);
    driver->Click(Window::Main, form1::Command3);
    EXPECT_EQ(driver->OpenCount(Window::Information), 1) << "INFO twice gives one dialog";
    EXPECT_EQ(driver->Beeps(), 1) << "brought to the front, it does not beep";
    driver->Click(Window::Main, form1::Command4);
    driver->Click(Window::Main, form1::Command4);
    EXPECT_EQ(driver->OpenCount(Window::Statistics), 1) << "the graph button twice gives one";

    driver->Close(Window::Information);
    EXPECT_EQ(driver->OpenCount(Window::Information), 0);
    driver->Click(Window::Main, form1::Command3);
    EXPECT_EQ(driver->OpenCount(Window::Information), 1);
    EXPECT_EQ(driver->Beeps(), 2) << "a new load beeps again";
}

// The program's end hangs on the last open window, not on the main one, so Ended is asked after
// each close.
TEST_F(Scenario, ClosingTheMainWindowFirstLeavesTheOthersUntilTheLastCloses) {
    driver->Click(Window::Main, form1::Command3);
    driver->Click(Window::Main, form1::Command4);
    driver->Close(Window::Main);
    EXPECT_EQ(driver->OpenCount(Window::Main), 0);
    EXPECT_EQ(driver->OpenCount(Window::Information), 1);
    EXPECT_EQ(driver->OpenCount(Window::Statistics), 1);
    EXPECT_FALSE(driver->Ended());
    driver->Close(Window::Statistics);
    EXPECT_FALSE(driver->Ended());
    driver->Close(Window::Information);
    EXPECT_TRUE(driver->Ended());
}

TEST_F(Scenario, SystemInfoWithoutAToolShowsTheMessageAndKeepsTheDialog) {
    driver->Click(Window::Main, form1::Command3);
    // Click has to return while the message is still up, or ShownMessage could not find it.
    driver->Click(Window::Information, frm_about::cmdSysInfo);
    const std::optional<Message> message = driver->ShownMessage();
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->text, "System Information Is Unavailable At This Time");
    EXPECT_EQ(message->title, "KAVRO");
    driver->DismissMessage();
    EXPECT_FALSE(driver->ShownMessage().has_value());
    EXPECT_EQ(driver->OpenCount(Window::Information), 1);
}

// The windows stand where the shared placement puts them, on whatever
// screen the frontend has: the main window and the dialog centred, the
// statistics window beside the main window or covering least of it.
TEST_F(Scenario, WindowsStandWhereTheSharedPlacementPutsThem) {
    const forms::ScreenRect workArea = driver->WorkArea();
    // Only the corner is compared. The size comes from the window's own frame, which is also what
    // the placement functions are given.
    const auto expectAt = [](const forms::ScreenRect& frame, forms::ScreenPoint place) {
        EXPECT_EQ(frame.left, place.x);
        EXPECT_EQ(frame.top, place.y);
    };
    const forms::ScreenRect main = driver->Frame(Window::Main);
    {
        SCOPED_TRACE("the main window");
        expectAt(main, forms::CentredPlace({main.width, main.height}, workArea));
    }

    driver->Click(Window::Main, form1::Command4);
    const forms::ScreenRect statistics = driver->Frame(Window::Statistics);
    {
        SCOPED_TRACE("the statistics window");
        expectAt(statistics,
                 forms::StatisticsWindowPlace({main, driver->Client(Window::Main), driver->Dpi()},
                                              {statistics.width, statistics.height}, workArea));
        const forms::ScreenRect client = driver->Client(Window::Main);
        // Tests for an overlap with the strip between the main frame's top and its client area.
        // With the main frame at top 100 and its client area at 120, a window spanning 110 to 300
        // covers the strip if it also overlaps sideways. The comparisons are strict, so a window
        // that merely touches the frame's right edge does not count.
        const bool overTitleBar = statistics.left < main.Right() &&
                                  statistics.Right() > main.left && statistics.top < client.top &&
                                  statistics.Bottom() > main.top;
        EXPECT_FALSE(overTitleBar);
    }

    // The statistics window is still open here and must not move the dialog off the centre.
    driver->Click(Window::Main, form1::Command3);
    const forms::ScreenRect about = driver->Frame(Window::Information);
    {
        SCOPED_TRACE("the information dialog");
        expectAt(about, forms::CentredPlace({about.width, about.height}, workArea));
    }
}

// Tab visits every Tab stop of the window data and comes round; Shift+Tab
// visits them backwards. The first takes the focus as the window opens.
TEST_F(Scenario, TabAndShiftTabVisitEachWindowsStopsAndComeRound) {
    struct Walk {
        const char* what;
        Window window;
        std::optional<forms::ControlRef> opener;  // the main window's button that opens it
        std::vector<std::string> stops;
    };
    // The main window comes first because clicking an opener can move its focus; its opening focus
    // is checked before any click.
    const Walk walks[] = {
        {"the main window",
         Window::Main,
         std::nullopt,
         {"Command1", "Command2", "Command3", "List1", "Text1", "Command4"}},
        {"the statistics window", Window::Statistics, form1::Command4, {"Image1"}},
        {"the information dialog",
         Window::Information,
         form1::Command3,
         {"cmdOK", "cmdSysInfo", "Label4", "Label5"}},
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.what);
        if (walk.opener) driver->Click(Window::Main, *walk.opener);
        // PressTab goes to the active window, and windows from earlier walks stay open, so the
        // right one must be brought forward first.
        driver->Activate(walk.window);
        EXPECT_EQ(driver->Focused(walk.window), walk.stops.front());
        const std::size_t count = walk.stops.size();
        std::vector<std::string> forwards;
        std::vector<std::string> expectedForwards;
        for (std::size_t i = 1; i <= count; ++i) {
            driver->PressTab(false);
            forwards.push_back(driver->Focused(walk.window));
            // The remainder turns the last step into the first stop: six stops give indices 1, 2,
            // 3, 4, 5, 0. With a single stop the focus is expected to stay on it.
            expectedForwards.push_back(walk.stops[i % count]);
        }
        // The routes are compared whole, so a failure shows the full order instead of just the
        // first wrong stop.
        EXPECT_EQ(forwards, expectedForwards) << "Tab";
        std::vector<std::string> backwards;
        std::vector<std::string> expectedBackwards;
        for (std::size_t i = 1; i <= count; ++i) {
            driver->PressTab(true);
            backwards.push_back(driver->Focused(walk.window));
            // The forward walk has ended on stop 0, so going back from there gives 5, 4, 3, 2, 1,
            // 0 for six stops. This loop relies on the first one having come round.
            expectedBackwards.push_back(walk.stops[(count - i) % count]);
        }
        EXPECT_EQ(backwards, expectedBackwards) << "Shift+Tab";
    }
}

// The label's "»" is told as the word "above", and the score joins the rating in one announcement.
// Copying the list from inside the run proves that the wait is told before the measurement starts,
// not along with the result.
TEST_F(Scenario, AScreenReaderIsToldTheWaitAndTheResult) {
    driver->SetMeasurement({87'123'456, 87'123, "\u00BBPentium 450"});
    std::vector<std::string> toldBeforeTheMeasurement;
    driver->DuringMeasurement([&] { toldBeforeTheMeasurement = driver->Announcements(); });
    driver->Click(Window::Main, form1::Command1);
    EXPECT_EQ(toldBeforeTheMeasurement, std::vector<std::string>{"Wait 3 seconds..."});
    EXPECT_EQ(
        driver->Announcements(),
        (std::vector<std::string>{"Wait 3 seconds...", "Score 87123, \u00B1 above Pentium 450"}));
}

// With a screen reader listening, a run first waits for the reader to fetch
// the wait, and for nothing else.
class ScenarioWithAReader : public ::testing::Test {
  protected:
    // Longer than any scenario waits: a grace that ends only by its quiet.
    static constexpr std::chrono::milliseconds Never{600'000};
    // How long a scenario lets the program run for what should come soon,
    // on however busy a machine.
    static constexpr std::chrono::milliseconds Patience{30'000};

    // Called by each test instead of a SetUp, since the grace differs and the driver needs it
    // before Start. The callback counts the runs that really reach the measurement.
    void Listen(forms::GraceDurations grace) {
        driver = MakeFrontendDriver(ListeningReader{grace});
        driver->Start();
        driver->DuringMeasurement([this] { ++measurements; });
    }
    // The driver's callback holds `this` and writes to `measurements`, which would be destroyed
    // before `driver` because it is declared after it. Resetting here ends the driver while the
    // counter still exists.
    void TearDown() override { driver.reset(); }

    // The caption changes to this at the end of a run, so it serves as the sign that one has
    // finished.
    bool ShowsTheResult() { return driver->TextOf(Window::Main, form1::Command1) == "Thank you"; }

    std::unique_ptr<FrontendDriver> driver;
    int measurements = 0;
};

TEST_F(ScenarioWithAReader, AReaderThatFetchedTheWaitHoldsTheRunOnlyForItsQuiet) {
    // Only the quiet can end this grace in time: the other two durations are 600 seconds, far
    // beyond the 30 of Patience. A run that missed the reader's fetch would therefore make
    // RunUntil return false.
    Listen({.quiet = std::chrono::milliseconds(10), .noReader = Never, .longest = Never});
    driver->Click(Window::Main, form1::Command1);
    EXPECT_TRUE(driver->RunUntil([&] { return ShowsTheResult(); }, Patience))
        << "the run waited as if no reader had come";
    EXPECT_EQ(measurements, 1);
    // No measurement was set, so 16 and "Pentium 100" are the driver's default result.
    EXPECT_EQ(driver->Announcements(),
              (std::vector<std::string>{"Wait 3 seconds...", "Score 16, \u00B1 Pentium 100"}));
}

// No duration can run out during the test, so the first run is still in its grace at the second
// click. A run started by that click would show as a second wait announcement. TearDown then
// destroys the driver with the grace pending.
TEST_F(ScenarioWithAReader, ASecondStartDuringTheGraceIsRefused) {
    Listen({.quiet = Never, .noReader = Never, .longest = Never});
    driver->Click(Window::Main, form1::Command1);
    EXPECT_EQ(driver->TextOf(Window::Main, form1::Command1), "Wait 3 seconds...");
    driver->Click(Window::Main, form1::Command1);
    EXPECT_EQ(measurements, 0);
    EXPECT_EQ(driver->Announcements(), std::vector<std::string>{"Wait 3 seconds..."})
        << "the second START was taken for a run";
}

TEST_F(ScenarioWithAReader, ClosingTheMainWindowDuringTheGraceEndsTheRun) {
    const std::chrono::milliseconds grace(1500);
    Listen({.quiet = grace, .noReader = grace, .longest = grace});
    // The dialog stays open to keep the program alive after the main window closes; otherwise the
    // program would end and a leftover run could not show itself.
    driver->Click(Window::Main, form1::Command3);
    driver->Click(Window::Main, form1::Command1);
    driver->Close(Window::Main);
    // A false result is the pass here, so the test lasts the full 3 seconds. That is twice the
    // 1.5-second grace, enough for a run that wrongly survived to reach its measurement.
    EXPECT_FALSE(driver->RunUntil([&] { return measurements > 0; }, 2 * grace))
        << "a run was measured for a main window that is gone";
    EXPECT_EQ(driver->OpenCount(Window::Information), 1);
    EXPECT_FALSE(driver->Ended());
}

}  // namespace
}  // namespace kavro::scenarios
