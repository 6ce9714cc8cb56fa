// Which windows are open, and when the program ends, as the user opens and
// closes them from the main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "qt/form1.h"
#include "support/window_testing.h"

namespace {

using kavro::testing::Find;
using kavro::testing::FlushDeletes;
using kavro::testing::OpenWindows;

// Runs the event loop until the program would end, with `act` as the first
// thing that happens in it. Returns false when the loop did not end by itself
// within the deadline.
bool EventLoopEnds(const std::function<void()>& act) {
    bool endedByItself = true;
    QTimer deadline;
    deadline.setSingleShot(true);
    // exec() returns the same way for this quit as for the program's own end, so the flag must
    // tell them apart.
    QObject::connect(&deadline, &QTimer::timeout, [&] {
        endedByItself = false;
        QCoreApplication::quit();
    });
    deadline.start(10'000);
    // Runs once the loop is running: a quit before exec() would have no effect, and the loop would
    // then go on to the deadline.
    QTimer::singleShot(0, act);
    QApplication::exec();
    return endedByItself;
}

void Click(QWidget& window, const char* button) {
    QTest::mouseClick(Find<QPushButton>(window, button), Qt::LeftButton);
}

class WindowLifetime : public testing::Test {
  protected:
    void SetUp() override {
        form_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
    }
    void TearDown() override {
        // Hiding, unlike closing, deletes nothing, which matters for form_, a member of the
        // fixture. It also keeps leftover windows out of OpenWindows, which counts visible ones;
        // the flush then deletes those closed earlier.
        for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
        FlushDeletes();
    }

    Form1 form_{Form1Hooks{{}, [] {}}};
};

TEST_F(WindowLifetime, ExitEndsTheProgramWithEveryWindow) {
    Click(form_, "Command4");
    Click(form_, "Command3");
    ASSERT_EQ(OpenWindows("Form2").size(), 1);
    ASSERT_EQ(OpenWindows("frmAbout").size(), 1);

    EXPECT_TRUE(EventLoopEnds([this] { Click(form_, "Command2"); }));
    EXPECT_TRUE(OpenWindows("Form1").isEmpty());
    EXPECT_TRUE(OpenWindows("Form2").isEmpty());
    EXPECT_TRUE(OpenWindows("frmAbout").isEmpty());
}

TEST_F(WindowLifetime, ClosingTheMainWindowLeavesTheOthersOpenUntilTheLastCloses) {
    // One round for each of the other windows; the main window is shown again at the end of a
    // round for the next.
    for (const char* button : {"Command4", "Command3"}) {
        Click(form_, button);
        bool stillRunningAfterMainClosed = false;
        EXPECT_TRUE(EventLoopEnds([&] {
            form_.close();
            // The 50 ms give the loop time to end wrongly with the main window. It would then
            // return before this runs and the flag would stay false, while EventLoopEnds alone
            // would still report true.
            QTimer::singleShot(50, [&] {
                const QList<QWidget*> others =
                    OpenWindows(button == std::string("Command4") ? "Form2" : "frmAbout");
                stillRunningAfterMainClosed = others.size() == 1;
                for (QWidget* other : others) other->close();
            });
        })) << button;
        EXPECT_TRUE(stillRunningAfterMainClosed) << button;
        form_.show();
    }
}

TEST_F(WindowLifetime, StatisticsWindowOpensOnceAndAfreshAfterClosing) {
    Click(form_, "Command4");
    Click(form_, "Command4");
    ASSERT_EQ(OpenWindows("Form2").size(), 1);
    QWidget* first = OpenWindows("Form2").first();
    EXPECT_EQ(Find<QLabel>(*first, "Image1")->pixmap().size(), QSize(414, 233));
    EXPECT_NE(first->pos(), form_.pos()) << "placed beside the main window, not over it";

    // Turns null when the window is destroyed, which the plain pointer cannot show.
    QPointer<QWidget> closed(first);
    first->close();
    // Closing only posts the deletion; with no event loop running here, it has to be carried out
    // by hand.
    FlushDeletes();
    EXPECT_TRUE(closed.isNull()) << "closing unloads the window";

    Click(form_, "Command4");
    ASSERT_EQ(OpenWindows("Form2").size(), 1);
    EXPECT_EQ(Find<QLabel>(*OpenWindows("Form2").first(), "Image1")->pixmap().size(),
              QSize(414, 233));
    EXPECT_TRUE(form_.isEnabled()) << "the main window stays usable";
}

}  // namespace
