// The main window at the start and through a run: the result shown after
// the caption is painted, and a run kept waiting for a screen reader.
#include <windows.h>
// After windows.h, which it builds on.
#include <commctrl.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "forms/form1.h"
#include "version/version.h"
#include "win32/fonts.h"
#include "win32/wide_text.h"
#include "window_testing.h"

namespace kavro::win32::testing {
namespace {

TEST_F(WindowTest, StartShowsTheWelcomeTextsTheListAndFocusOnStart) {
    EXPECT_EQ(Text(MainControl("Label3(0)")), "Welcome to KAVRO");
    EXPECT_EQ(Text(MainControl("Label1")), "version " KAVRO_VERSION_TEXT);
    EXPECT_EQ(GetFocus(), MainControl("Command1"));
    EXPECT_TRUE(IsWindowVisible(Main().Hwnd()));
    const HWND list = MainControl("List1");
    ASSERT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0),
              static_cast<LRESULT>(forms::form1::List1Entries.size()));
    for (std::size_t i = 0; i < forms::form1::List1Entries.size(); ++i) {
        wchar_t entry[128]{};
        SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(entry));
        EXPECT_EQ(Narrow(entry), forms::form1::List1Entries[i]);
    }
}

struct RunCase {
    std::int64_t score;
    const char* scoreText;
    const char* ratingText;
};

class RunTest : public WindowTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RunTest, CaptionIsPaintedBeforeTheRunAndTheResultShownAfterIt) {
    const HWND start = MainControl("Command1");
    std::vector<std::string> painted;
    SetWindowSubclass(
        start,
        [](HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
           DWORD_PTR record) -> LRESULT {
            if (message == WM_PAINT) {
                reinterpret_cast<std::vector<std::string>*>(record)->push_back(Text(window));
            }
            return DefSubclassProc(window, message, wParam, lParam);
        },
        1, reinterpret_cast<DWORD_PTR>(&painted));
    duringMeasurement = [&] {
        EXPECT_EQ(Text(start), "Wait 3 seconds...");
        ASSERT_FALSE(painted.empty());
        EXPECT_EQ(painted.back(), "Wait 3 seconds...");
        EXPECT_FALSE(GetUpdateRect(start, nullptr, FALSE)) << "a paint of START is still due";
    };
    nextScore = GetParam().score;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        Click(start);
        EXPECT_EQ(measurements, run);
        EXPECT_EQ(Text(MainControl("Label3(0)")), GetParam().scoreText);
        EXPECT_EQ(Text(MainControl("Label1")), GetParam().ratingText);
        EXPECT_EQ(Text(start), "Thank you");
        const LOGFONTW font = FontOf(MainControl("Label1"));
        // "MS Serif", or the serif face that stands in for it.
        EXPECT_EQ(font.lfFaceName, FaceToUse("MS Serif"));
        // 8 points: 11 pixels at 96 dpi, 21 at 192.
        ASSERT_TRUE(Main().Dpi() == 96 || Main().Dpi() == 192) << Main().Dpi();
        EXPECT_EQ(font.lfHeight, Main().Dpi() == 96 ? -11 : -21);
        EXPECT_LT(font.lfWeight, FW_BOLD);
    }
}

INSTANTIATE_TEST_SUITE_P(Scores, RunTest,
                         ::testing::Values(RunCase{16, "16", "± Pentium 100"},
                                           RunCase{0, "0", "± "}));

// Where a screen reader listens, a run waits for it with the message loop
// running; meanwhile START is refused, whatever presses it.
class ReaderGraceTest : public WindowTest {
  protected:
    void SetUp() override {
        readerListening = true;
        // Long enough for the presses below on a busy machine.
        grace = {.quiet = std::chrono::milliseconds(3000),
                 .noReader = std::chrono::milliseconds(3000),
                 .longest = std::chrono::milliseconds(3000)};
        WindowTest::SetUp();
    }

    // Runs the message loop until `done` holds, for at most 30 seconds.
    bool PumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            Pump();
        }
        return done();
    }
};

TEST_F(ReaderGraceTest, APendingRunRefusesEverySecondStart) {
    const HWND start = MainControl("Command1");
    Click(start);
    EXPECT_EQ(Text(start), "Wait 3 seconds...");
    EXPECT_EQ(measurements, 0) << "the reader's grace comes first";
    EXPECT_EQ(announced, std::vector<std::string>{"Wait 3 seconds..."});

    Click(start);
    SetFocus(start);
    PressKey(VK_SPACE);
    PressKey(VK_RETURN);
    Pump();
    EXPECT_EQ(measurements, 0);

    EXPECT_TRUE(PumpUntil([&] { return Text(start) == "Thank you"; }));
    EXPECT_EQ(measurements, 1);
    EXPECT_EQ(Text(MainControl("Label3(0)")), "16");
    EXPECT_EQ(announced.size(), 2u);

    // Once shown, START runs again.
    Click(start);
    EXPECT_TRUE(PumpUntil([&] { return measurements == 2; }));
}

// The main window closed while the grace runs, kept hidden for the
// statistics window it owns: nothing is measured for it, even once the grace
// is over and the run's timer, had it been left, has fired.
TEST_F(ReaderGraceTest, ClosingTheMainWindowEndsAPendingRun) {
    Click(MainControl("Command4"));
    Click(MainControl("Command1"));
    // Read once the run has armed its timer, on the run's own clock: the
    // grace is over by then, whatever a reader asks.
    const auto graceOver = std::chrono::steady_clock::now() + grace.longest;
    SendMessageW(Main().Hwnd(), WM_CLOSE, 0, 0);
    Pump();
    PumpUntil([&] { return std::chrono::steady_clock::now() >= graceOver; });
    // The timer messages that fell due as it ended.
    Pump();
    EXPECT_EQ(measurements, 0);
}

}  // namespace
}  // namespace kavro::win32::testing
