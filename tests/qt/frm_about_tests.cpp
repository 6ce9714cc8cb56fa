/*
 * Tests the About dialog in two ways. Some cases build frmAbout directly and check its layout,
 * size, texts, fonts and painted pixels; the others reach it by clicking Command3 on a real Form1
 * and follow it through loading, closing and its System Info message. The second group shares a
 * fixture that counts beeps and gives the main window an in-memory platform without the tool. Its
 * helpers return null when the expected window is not there, so a test asserts on the pointer
 * before using it, and deferred deletes are flushed before a window's disappearance is checked.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "in_memory_platform.h"
#include "qt/form1.h"
#include "qt/frm_about.h"
#include "support/window_testing.h"
#include "version/version.h"

namespace {

using kavro::testing::Find;
using kavro::testing::FlushDeletes;
using kavro::testing::GeometryCase;
using kavro::testing::OpenWindows;

// Runs once per row of the table below, with the control's name as the test's suffix, so a
// misplaced control fails under its own name.
class FrmAboutLayout : public testing::TestWithParam<GeometryCase> {};

TEST_P(FrmAboutLayout, ControlSitsWhereTheLayoutPutsIt) {
    frmAbout dialog([] {});
    kavro::testing::ExpectGeometry(dialog, GetParam());
}

// Label2 lies inside Frame1; picIcon has sized itself to its 32-pixel picture.
INSTANTIATE_TEST_SUITE_P(
    Controls, FrmAboutLayout,
    testing::Values(
        GeometryCase{"picIcon", 16, 0, 36, 36}, GeometryCase{"lblTitle", 72, 0, 91, 24},
        GeometryCase{"Label6", 72, 24, 73, 17}, GeometryCase{"Label1", 192, 8, 185, 33},
        GeometryCase{"Frame1", 8, 40, 369, 129}, GeometryCase{"Label2", 8, 16, 353, 105},
        GeometryCase{"Label3", 16, 192, 105, 17}, GeometryCase{"Label4", 120, 192, 153, 17},
        GeometryCase{"Label5", 24, 208, 241, 17}, GeometryCase{"cmdOK", 288, 184, 84, 23},
        GeometryCase{"cmdSysInfo", 288, 208, 83, 23}, GeometryCase{"Label8", 384, 32, 153, 25},
        GeometryCase{"Label7", 384, 56, 153, 177}),
    [](const testing::TestParamInfo<GeometryCase>& info) { return std::string(info.param.name); });

TEST(FrmAboutWindow, IsAFixedLightBlueDialog) {
    frmAbout dialog([] {});
    EXPECT_EQ(dialog.windowTitle(), "KAVRO RESULTS");
    EXPECT_EQ(dialog.size(), QSize(546, 238));
    // Equal minimum and maximum sizes are what keep the user from resizing the dialog.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_FALSE(dialog.isModal());
    // Samples (542, 3), right of Label1, which ends at x 376, and above Label8, which starts at y
    // 32, so only the dialog's own background is there.
    EXPECT_EQ(kavro::testing::PaintedColour(dialog, {dialog.width() - 4, 3}),
              QColor(185, 218, 255));
    EXPECT_FALSE(dialog.windowIcon().isNull());
    EXPECT_EQ(Find<QLabel>(dialog, "picIcon")->pixmap().size(), QSize(32, 32));
}

// Inside, the frame is the dialog's own light blue; its top line runs above
// the description, not through its first line.
TEST(FrmAboutWindow, TheFrameIsLightBlueInsideAndItsLineClearsTheText) {
    frmAbout dialog([] {});
    const QImage seen = dialog.grab().toImage();
    const QRect frame = Find<QWidget>(dialog, "Frame1")->geometry();
    const QColor lightBlue(185, 218, 255);
    // Both samples lie at y 164: the frame's last row is 168, and Label2 ends at 160 in dialog
    // coordinates. They therefore hit the frame's own interior and not the label's.
    EXPECT_EQ(seen.pixelColor(frame.bottomLeft() + QPoint(4, -4)), lightBlue);
    EXPECT_EQ(seen.pixelColor(frame.center().x(), frame.bottom() - 4), lightBlue);

    const int x = frame.right() - 10;  // right of the caption
    int lineBottom = -1;
    // Walks down one column, x 366, from the frame's top. lineBottom follows the non-blue pixels,
    // and the first blue one after them ends the walk, so a line several pixels thick counts as
    // one. Without the break, the description's letters or anything lower in the column could
    // overwrite the result.
    for (int y = frame.top(); y < frame.bottom(); ++y) {
        if (seen.pixelColor(x, y) != lightBlue) lineBottom = y;
        if (lineBottom >= 0 && seen.pixelColor(x, y) == lightBlue) break;
    }
    // Label2's position is relative to Frame1, so it is mapped to the dialog to compare with the
    // grabbed image: 40 + 16 gives 56.
    const int textTop = Find<QWidget>(dialog, "Label2")->mapTo(&dialog, QPoint(0, 0)).y();
    // Must come before the comparison: with no line found, lineBottom stays -1 and would pass as
    // being above the text.
    ASSERT_GE(lineBottom, 0) << "no top line found";
    EXPECT_LT(lineBottom, textTop);
}

TEST(FrmAboutWindow, ShowsItsTextsVerbatim) {
    frmAbout dialog([] {});
    // The version row is joined by the compiler, so KAVRO_VERSION_TEXT has to be a string literal.
    // Label texts are compared in full, including punctuation.
    const std::pair<const char*, const char*> texts[] = {
        {"lblTitle", "KAVRO"},
        {"Label6", "Version " KAVRO_VERSION_TEXT},
        {"Label1", "Information"},
        {"Label3", "Sent your results to:"},
        {"Label8", "KAVRO Betatesters"},
        {"Label2",
         "This program is distributed by the Vantrelo ZORBEL site. It runs an assimilation test "
         "and prints a value, representing your systemspeed. You can compare your result with a "
         "lot of other systems. But please note that these are averages, depending on your "
         "configuration, so your score may differ. To make further improvements to this program "
         "possible, I encourage you to submit us your score together with your system "
         "configuration). For updates, or information about CPU processor and/or overclocking, "
         "please visit the ZORBEL SITE. Thank you for using KAVRO."},
    };
    for (const auto& [name, text] : texts)
        EXPECT_EQ(Find<QLabel>(dialog, name)->text(), text) << name;
    EXPECT_EQ(Find<QGroupBox>(dialog, "Frame1")->title(), "What to do with this program?");
    EXPECT_EQ(Find<QPushButton>(dialog, "cmdOK")->text(), "OK");
    EXPECT_EQ(Find<QPushButton>(dialog, "cmdSysInfo")->text(), "&System Info...");
    EXPECT_TRUE(Find<QLabel>(dialog, "Label4")->text().endsWith("@example.org"));
    EXPECT_TRUE(Find<QLabel>(dialog, "Label5")->text().contains("example.com"));
}

TEST(FrmAboutWindow, ListsThirtySevenTestersAlphabetically) {
    frmAbout dialog([] {});
    const QString text = Find<QLabel>(dialog, "Label7")->text();
    // A closing full stop would stay attached to the last name after the split.
    EXPECT_FALSE(text.endsWith('.'));
    const QStringList names = text.split(", ");
    EXPECT_EQ(names.size(), 37);
    QStringList sorted = names;
    // Ignores case, so a name in lower case is expected among its neighbours and not after the
    // capitals.
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(names, sorted);
    // Catches uneven separators: a comma without its space leaves two names in one piece with the
    // comma inside, and a doubled space leaves a blank at the start of the next piece.
    for (const QString& name : names) {
        EXPECT_FALSE(name.contains(',')) << qPrintable(name);
        EXPECT_EQ(name.trimmed(), name);
    }
}

TEST(FrmAboutWindow, LongTextsFitTheirLabels) {
    frmAbout dialog([] {});
    for (const char* name : {"Label2", "Label7"}) {
        const auto* label = Find<QLabel>(dialog, name);
        // heightForWidth gives the height the text needs when wrapped at the label's present
        // width; contentsRect leaves out any frame, so the comparison is with the room really left
        // for text.
        EXPECT_LE(label->heightForWidth(label->width()), label->contentsRect().height()) << name;
    }
}

TEST(FrmAboutWindow, LabelsAskForTheirFaces) {
    frmAbout dialog([] {});
    // QFont::family gives the family that was asked for, not the one the system substitutes, so
    // these rows hold on a machine without the faces installed.
    struct {
        const char* control;
        const char* face;
        double points;
        bool bold;
    } const cases[] = {
        {"lblTitle", "Arial", 12, true},          {"Label1", "BrushScript BT", 18, false},
        {"Frame1", "MS Sans Serif", 8.25, true},  {"Label2", "MS Sans Serif", 8.25, false},
        {"Label4", "MS Sans Serif", 8.25, true},  {"Label5", "MS Sans Serif", 9.75, true},
        {"Label8", "MS Sans Serif", 9.75, true},  {"Label7", "MS Serif", 6.75, false},
        {"Label6", "MS Sans Serif", 8.25, false},
    };
    for (const auto& expected : cases) {
        const QFont font = Find<QWidget>(dialog, expected.control)->font();
        EXPECT_EQ(font.family(), expected.face) << expected.control;
        EXPECT_DOUBLE_EQ(font.pointSizeF(), expected.points) << expected.control;
        EXPECT_EQ(font.bold(), expected.bold) << expected.control;
    }
    // The colours as painted.
    auto* heading = Find<QLabel>(dialog, "Label8");
    EXPECT_EQ(kavro::testing::PaintedColour(*heading, {3, heading->height() / 2}),
              QColor(0, 0, 192));
    // A lower bound and not an exact count, because the number of pixels in the pure text colour
    // varies with the font and its smoothing.
    EXPECT_GT(kavro::testing::PaintedPixels(*heading, QColor(255, 255, 192)), 20);
    auto* testers = Find<QLabel>(dialog, "Label7");
    EXPECT_EQ(
        kavro::testing::PaintedColour(*testers, {testers->width() - 4, testers->height() - 4}),
        QColor(192, 255, 255));
}

// The dialog as the user reaches it: through INFO on the main window.
class FrmAboutFromMainWindow : public testing::Test {
  protected:
    void SetUp() override { form_.show(); }
    // Hides whatever a test left open, the main window included, and flushes deferred deletes
    // while form_ and noTool_ still exist, so nothing carries over to the next test.
    void TearDown() override {
        for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
        FlushDeletes();
    }

    // The System Info message, where one is up.
    static QMessageBox* ShownMessage() {
        // topLevelWidgets also lists hidden windows, so a box that was dismissed but not yet
        // deleted must be passed over.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(window);
            if (box && box->isVisible()) return box;
        }
        return nullptr;
    }

    // Gives the dialog only if exactly one is open after the click. A second copy yields null just
    // as a missing one does, which is how the tests notice that INFO opened a duplicate.
    QWidget* PressInfo() {
        QTest::mouseClick(Find<QPushButton>(form_, "Command3"), Qt::LeftButton);
        const QList<QWidget*> open = OpenWindows("frmAbout");
        return open.size() == 1 ? open.first() : nullptr;
    }

    // INFO, then System Info: the dialog with the message up over it, or
    // null where either is missing.
    QWidget* PressInfoThenSystemInfo() {
        QWidget* dialog = PressInfo();
        if (dialog == nullptr) return nullptr;
        QTest::mouseClick(Find<QPushButton>(*dialog, "cmdSysInfo"), Qt::LeftButton);
        return ShownMessage() != nullptr ? dialog : nullptr;
    }

    int beeps_ = 0;
    // A system with no System Information tool at all.
    kavro::testing::InMemoryPlatform noTool_;
    // Declared last on purpose of lifetime: the hooks hold a pointer to noTool_ and count into
    // beeps_, and members are built in declaration order and destroyed in reverse, so both outlive
    // the window that uses them.
    Form1 form_{Form1Hooks{{}, [this] { ++beeps_; }, &noTool_}};
};

// The count goes 1 on the first load, 2 on the load after Esc, and stays at 2 when INFO is pressed
// with the dialog still open.
TEST_F(FrmAboutFromMainWindow, BeepsOnEveryLoadButNotWhenBroughtToTheFront) {
    QWidget* dialog = PressInfo();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(beeps_, 1);
    QTest::keyClick(dialog, Qt::Key_Escape);
    FlushDeletes();
    EXPECT_TRUE(OpenWindows("frmAbout").isEmpty());

    ASSERT_NE(PressInfo(), nullptr);
    EXPECT_EQ(beeps_, 2);
    ASSERT_NE(PressInfo(), nullptr) << "INFO twice leaves one dialog";
    EXPECT_EQ(beeps_, 2);
}

struct CloseCase {
    const char* focus;  // control holding the focus, or empty for the dialog itself
    Qt::Key key;
};

// Found by GoogleTest through the argument's namespace, so it must stay beside CloseCase; without
// it a failing case would be printed as raw bytes.
void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << (*c.focus ? c.focus : "dialog") << " key " << c.key;
}

// Adds only the parameter interface, because the fixture already derives from testing::Test and
// TestWithParam would bring in a second copy of that base.
class FrmAboutCloses : public FrmAboutFromMainWindow,
                       public testing::WithParamInterface<CloseCase> {};

TEST_P(FrmAboutCloses, EnterAndEscPressOkFromAnyControl) {
    QWidget* dialog = PressInfo();
    ASSERT_NE(dialog, nullptr);
    // Turns null when the dialog is destroyed, so it can be tested afterwards, when the plain
    // pointer would dangle.
    QPointer<QWidget> watched(dialog);
    QWidget* target = dialog;
    if (*GetParam().focus) {
        target = Find<QWidget>(*dialog, GetParam().focus);
        target->setFocus();
    }
    QTest::keyClick(target, GetParam().key);
    // Deletion is deferred, so the pending deletes have to run before the pointer is checked.
    FlushDeletes();
    EXPECT_TRUE(watched.isNull()) << "the dialog is unloaded";
    EXPECT_EQ(beeps_, 1);
}

// Enter on cmdSysInfo is left out because there it presses that button and not OK; the System Info
// test below covers it.
INSTANTIATE_TEST_SUITE_P(Keys, FrmAboutCloses,
                         testing::Values(CloseCase{"", Qt::Key_Escape},
                                         CloseCase{"", Qt::Key_Return},
                                         CloseCase{"cmdOK", Qt::Key_Escape},
                                         CloseCase{"cmdOK", Qt::Key_Return},
                                         CloseCase{"cmdSysInfo", Qt::Key_Escape}));

// Two passes with a fresh dialog in each make two beeps, which shows that the first one was really
// unloaded and that closing adds no beep.
TEST_F(FrmAboutFromMainWindow, OkAndTheCloseBoxUnloadTheDialog) {
    for (bool closeBox : {false, true}) {
        QWidget* dialog = PressInfo();
        ASSERT_NE(dialog, nullptr);
        QPointer<QWidget> watched(dialog);
        if (closeBox) {
            dialog->close();
        } else {
            QTest::mouseClick(Find<QPushButton>(*dialog, "cmdOK"), Qt::LeftButton);
        }
        FlushDeletes();
        EXPECT_TRUE(watched.isNull()) << (closeBox ? "close box" : "OK");
    }
    EXPECT_EQ(beeps_, 2);
}

TEST(FrmAboutWindow, AltSIsTheAccessKeyOfSystemInfo) {
    frmAbout dialog([] {});
    // Qt derives this shortcut from the ampersand in the caption "&System Info...", so moving the
    // ampersand changes the key.
    EXPECT_EQ(Find<QPushButton>(dialog, "cmdSysInfo")->shortcut(),
              QKeySequence(Qt::ALT | Qt::Key_S));
}

// On a system without the tool, System Info shows its message and the
// dialog stays open, clicked or pressed with Enter while it has the focus.
TEST_F(FrmAboutFromMainWindow, SystemInfoShowsTheMessageAndLeavesTheDialogOpen) {
    // The dialog survives the first pass, so on the second PressInfo finds the same one still open
    // and the message has to come up from it again.
    for (bool keyboard : {true, false}) {
        QWidget* dialog = PressInfo();
        ASSERT_NE(dialog, nullptr);
        auto* sysInfo = Find<QPushButton>(*dialog, "cmdSysInfo");
        if (keyboard) {
            sysInfo->setFocus();
            QTest::keyClick(sysInfo, Qt::Key_Return);
        } else {
            QTest::mouseClick(sysInfo, Qt::LeftButton);
        }
        QMessageBox* box = ShownMessage();
        ASSERT_NE(box, nullptr) << keyboard;
        EXPECT_EQ(box->text(), "System Information Is Unavailable At This Time");
        EXPECT_EQ(box->windowTitle(), "KAVRO");
        EXPECT_EQ(box->buttons().size(), 1);
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);

        box->button(QMessageBox::Ok)->click();
        FlushDeletes();
        EXPECT_EQ(ShownMessage(), nullptr);
        EXPECT_EQ(OpenWindows("frmAbout").size(), 1) << "the dialog stays open";
        // Focus returns only once the window system has reactivated the dialog, so this waits for
        // it and does not check at once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return sysInfo->hasFocus(); }))
            << "the focus comes back to System Info";
    }
}

// The message's text sits between even margins: as far from the left edge
// as from the right, in the pixels the user sees.
TEST_F(FrmAboutFromMainWindow, TheMessageTextHasEvenMargins) {
    QWidget* dialog = PressInfo();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(Find<QPushButton>(*dialog, "cmdSysInfo"), Qt::LeftButton);
    QMessageBox* box = ShownMessage();
    ASSERT_NE(box, nullptr);
    const QImage image = box->grab().toImage();
    // Only rows above the OK button are scanned; the button's own pixels would otherwise count as
    // text.
    const int textBottom = box->button(QMessageBox::Ok)->mapTo(box, QPoint(0, 0)).y();
    const QColor background = image.pixelColor(1, 1);
    // Starts from opposite extremes, so the first differing pixel sets both ends and later ones
    // only widen the span.
    int first = image.width(), last = -1;
    for (int y = 0; y < textBottom; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == background) continue;
            first = std::min(first, x);
            last = std::max(last, x);
        }
    }
    const int left = first;
    // Counts the background columns after the last text pixel: in a box 300 wide with last at 279,
    // columns 280 to 299 give 20, which matches a left margin whose first text pixel is at 20.
    const int right = image.width() - 1 - last;
    EXPECT_GE(left, 6);
    EXPECT_GE(right, 6);
    EXPECT_LE(std::abs(left - right), 4) << "left " << left << ", right " << right;
    box->button(QMessageBox::Ok)->click();
}

// A close from the desktop (a compositor's, a window manager's) waits while
// the message is up: the message blocks its dialog and is answered first.
TEST_F(FrmAboutFromMainWindow, TheDesktopsCloseWaitsForTheMessage) {
    QWidget* dialog = PressInfoThenSystemInfo();
    ASSERT_NE(dialog, nullptr);
    QPointer<QMessageBox> box = ShownMessage();

    dialog->close();
    FlushDeletes();
    // Stops here if the close took the message with it, since the lines below use the box.
    ASSERT_FALSE(box.isNull());
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(dialog->isVisible());

    box->button(QMessageBox::Ok)->click();
    FlushDeletes();
    // Once the message is answered, a new close request goes through, and the main window stays
    // open.
    dialog->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return OpenWindows("frmAbout").isEmpty(); }));
    FlushDeletes();
    EXPECT_TRUE(form_.isVisible());
}

// A screen reader presses OK through the accessibility interface, which no
// modal window holds back: the dialog goes, and its message with it; the
// main window stays.
TEST_F(FrmAboutFromMainWindow, AScreenReadersOkClosesTheDialogUnderItsMessage) {
    QWidget* dialog = PressInfoThenSystemInfo();
    ASSERT_NE(dialog, nullptr);
    QPointer<QMessageBox> box = ShownMessage();

    // Qt owns the returned interface, so the test does not delete it.
    QAccessibleInterface* ok =
        QAccessible::queryAccessibleInterface(Find<QPushButton>(*dialog, "cmdOK"));
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(ok->actionInterface(), nullptr);
    ok->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // An accessibility action presses the button as a click would look,
    // down for a moment first.
    EXPECT_TRUE(QTest::qWaitFor([&] { return OpenWindows("frmAbout").isEmpty(); }));
    FlushDeletes();
    EXPECT_TRUE(box.isNull()) << "the message went with its dialog";
    // A modal window left behind would block input to the main window, and the INFO click below
    // would not get through.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(form_.isVisible());

    // The program goes on as before: INFO loads the dialog afresh.
    ASSERT_NE(PressInfo(), nullptr);
    EXPECT_EQ(OpenWindows("frmAbout").size(), 1);
    // The list is taken once, before the first close, and the deferred deletes run only after the
    // loop.
    for (QWidget* window : OpenWindows("frmAbout")) window->close();
    FlushDeletes();
}

}  // namespace
