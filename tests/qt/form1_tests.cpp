/*
 * Builds the Qt main window and checks it from the outside, finding controls by object name and
 * reading their properties, painted pixels, keyboard focus and accessibility data. The first tests
 * look at a window at rest: layout, texts, fonts, colours, stacking and tab order. The later ones
 * press START, mostly with an injected measurement that returns a chosen result at once, and then
 * read the button and both result labels. One gives the form a listening reader and waits through
 * its grace with the event loop running, and the last measures for real. Tests that depend on
 * focus show the window and wait until it is active before they go on.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <chrono>

#include "forms/form1.h"
#include "qt/colours.h"
#include "qt/form1.h"
#include "qt/form_widgets.h"
#include "qt/look.h"
#include "recording_reader.h"
#include "support/window_testing.h"
#include "version/version.h"

namespace {

using kavro::SpeedTestResult;
using kavro::testing::Find;
using kavro::testing::GeometryCase;

// Holds nothing itself. It lets the table below become one test per control, each named after its
// control and run on a form of its own.
class Form1Layout : public testing::TestWithParam<GeometryCase> {};

TEST_P(Form1Layout, ControlSitsWhereTheLayoutPutsIt) {
    Form1 form;
    kavro::testing::ExpectGeometry(form, GetParam());
}

// Positions of Label3_0 and Label1 are inside Frame1.
INSTANTIATE_TEST_SUITE_P(
    Controls, Form1Layout,
    testing::Values(
        GeometryCase{"Image2", 8, 8, 160, 27}, GeometryCase{"Image1", 176, 8, 126, 100},
        GeometryCase{"Command1", 32, 40, 113, 33}, GeometryCase{"Command3", 32, 72, 41, 33},
        GeometryCase{"Command4", 72, 72, 33, 33}, GeometryCase{"Command2", 104, 72, 41, 33},
        GeometryCase{"Text1", 240, 91, 57, 10}, GeometryCase{"Frame1", 8, 112, 297, 105},
        GeometryCase{"Label3_0", 8, 16, 137, 17}, GeometryCase{"Label1", 152, 16, 137, 17},
        GeometryCase{"List1", 16, 152, 281, 56}),
    [](const testing::TestParamInfo<GeometryCase>& info) { return std::string(info.param.name); });

TEST(Form1Window, IsAFixedWindowWithTheDesignedClientArea) {
    Form1 form;
    // A sanitizer build says beside the name that its scores do not compare.
    EXPECT_EQ(form.windowTitle(), kavro::ScoresAreComparable
                                      ? QString("KAVRO")
                                      : QString("KAVRO (sanitizer build: scores not comparable)"));
    EXPECT_EQ(form.size(), QSize(312, 228));
    // Equal limits are what keep the user from resizing the window.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_FALSE(form.windowIcon().isNull());
}

TEST(Form1Window, StartsWithItsWelcomeTexts) {
    Form1 form;
    EXPECT_EQ(Find<QLabel>(form, "Label3_0")->text(), "Welcome to KAVRO");
    // The version macro is joined to the text before it by the compiler, so it has to be a string
    // literal.
    EXPECT_EQ(Find<QLabel>(form, "Label1")->text(), "version " KAVRO_VERSION_TEXT);
    EXPECT_EQ(Find<QLineEdit>(form, "Text1")->text(), "version " KAVRO_VERSION_TEXT);
    EXPECT_EQ(Find<QPushButton>(form, "Command1")->text(), "START");
    EXPECT_EQ(Find<QPushButton>(form, "Command3")->text(), "INFO");
    EXPECT_EQ(Find<QPushButton>(form, "Command2")->text(), "EXIT");
    EXPECT_EQ(Find<QPushButton>(form, "Command4")->text(), "");
    EXPECT_FALSE(Find<QPushButton>(form, "Command4")->icon().isNull());
    EXPECT_EQ(Find<QGroupBox>(form, "Frame1")->title(), "Output");
}

TEST(Form1Window, ShowsItsPicturesAtTheirDesignedSizes) {
    Form1 form;
    // This is the size of the picture itself, not of the label: Image2 holds 264 by 62 pixels
    // while the layout gives its label 160 by 27.
    EXPECT_EQ(Find<QLabel>(form, "Image2")->pixmap().size(), QSize(264, 62));
    EXPECT_EQ(Find<QLabel>(form, "Image1")->pixmap().size(), QSize(173, 121));
    EXPECT_EQ(Find<QPushButton>(form, "Command4")->iconSize(), QSize(32, 32));
}

struct FontCase {
    const char* control;
    const char* face;
    double points;
    bool bold;
};

TEST(Form1Window, ControlsAskForTheirFaces) {
    Form1 form;
    const FontCase cases[] = {
        {"Command1", "MS Sans Serif", 8.25, true}, {"Command3", "MS Sans Serif", 8.25, true},
        {"Command2", "MS Sans Serif", 8.25, true}, {"Label3_0", "MS Sans Serif", 8.25, true},
        {"Label1", "MS Sans Serif", 8.25, true},   {"Text1", "MS Serif", 6, false},
        {"List1", "MS Sans Serif", 8.25, false},
    };
    for (const FontCase& expected : cases) {
        // font() gives the face that was asked for, even on a machine that lacks it, so this test
        // does not depend on the installed fonts. The next one looks at the face really used.
        const QFont font = Find<QWidget>(form, expected.control)->font();
        EXPECT_EQ(font.family(), expected.face) << expected.control;
        EXPECT_DOUBLE_EQ(font.pointSizeF(), expected.points) << expected.control;
        EXPECT_EQ(font.bold(), expected.bold) << expected.control;
    }
}

TEST(Form1Window, MissingWindowsFacesFallBackToMetricCompatibleOnes) {
    Form1 form;
    // Only where the real face is missing, as on a Linux desktop.
    const QString sans = QFontInfo(Find<QWidget>(form, "Command1")->font()).family();
    // Where the real face is installed there is no fallback to judge, and the check is left out.
    if (sans != "MS Sans Serif") {
        EXPECT_EQ(sans, "Liberation Sans");
    }
    const QString serif = QFontInfo(Find<QWidget>(form, "Text1")->font()).family();
    if (serif != "MS Serif") {
        EXPECT_EQ(serif, "Liberation Serif");
    }
}

// Read from the painted pixels, as the user sees them.
TEST(Form1Window, ControlsShowTheirColours) {
    using kavro::testing::PaintedColour;
    using kavro::testing::PaintedPixels;
    Form1 form;
    const QColor yellow(255, 255, 0);
    auto* score = Find<QLabel>(form, "Label3_0");
    // The sampled point must be one that no letter covers, or the text's colour would be read in
    // place of the background's.
    EXPECT_EQ(PaintedColour(*score, {3, score->height() / 2}), yellow);
    // Counted over the whole label, because where the letters fall depends on the font in use.
    EXPECT_GT(PaintedPixels(*score, QColor(64, 0, 0)), 20) << "dark red text";
    auto* rating = Find<QLabel>(form, "Label1");
    EXPECT_EQ(PaintedColour(*rating, {3, rating->height() / 2}), yellow);
    auto* frame = Find<QGroupBox>(form, "Frame1");
    // In the frame's own coordinates List1 starts at 16 - 8 = 8 across and both labels at 8 or
    // more, so a point at 4 across lies on the bare frame.
    EXPECT_EQ(PaintedColour(*frame, {4, 45}), QColor(Qt::black));
    auto* list = Find<QListWidget>(form, "List1");
    EXPECT_EQ(PaintedColour(*list, {list->width() - 30, 4}), QColor(Qt::white));
    const auto* version = Find<QLineEdit>(form, "Text1");
    EXPECT_FALSE(version->hasFrame());
    // The alignment also carries a vertical part, which has to be masked off before comparing.
    EXPECT_EQ(version->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

// Which button Enter or Space will press shows from the start, before any
// Tab: the focused button looks clearly different, the graph button too.
TEST(Form1Window, TheFocusedButtonIsMarked) {
    Form1 form;
    form.show();
    form.activateWindow();
    // Focus takes effect only in an active window. Without this wait both pictures could show the
    // unfocused look.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    for (const char* name : {"Command1", "Command3", "Command4", "Command2"}) {
        auto* button = Find<QPushButton>(form, name);
        // Moves the focus off the buttons first, so that the picture without it is true for each
        // button, also for the one that had the focus at the start.
        Find<QWidget>(form, "List1")->setFocus();
        const QImage without = button->grab().toImage();
        button->setFocus();
        const QImage with = button->grab().toImage();
        int changed = 0;
        for (int y = 0; y < with.height(); ++y) {
            for (int x = 0; x < with.width(); ++x)
                changed += with.pixel(x, y) != without.pixel(x, y);
        }
        // The graph button is 33 by 33, or 1089 pixels, so 80 changed ones are more than a stray
        // dot but less than its full outline.
        EXPECT_GE(changed, 80) << name;
    }
}

// A list with the focus is marked as clearly as a button: a ring around it,
// at 3:1 or better against the unfocused look.
TEST(Form1Window, TheFocusedListIsMarkedAsClearlyAsAButton) {
    Form1 form;
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    auto* list = Find<QListWidget>(form, "List1");
    Find<QWidget>(form, "Command1")->setFocus();
    const QImage without = list->grab().toImage();
    list->setFocus();
    const QImage with = list->grab().toImage();
    int marked = 0;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            // Each pixel is compared with the same pixel before the focus came, not with its
            // neighbours, and counts as 0 or 1.
            marked +=
                kavro::ContrastRatio(QColor(with.pixel(x, y)), QColor(without.pixel(x, y))) >= 3.0;
        }
    }
    // For the 281 by 56 list this asks for 674 pixels. A ring one pixel wide has only 670, since
    // its corners are shared, so at that scale a thin line alone is not enough.
    EXPECT_GE(marked, 2 * (list->width() + list->height()));
}

// Around its picture, the graph button shows its light blue face, where the
// picture is transparent.
TEST(Form1Window, GraphButtonShowsItsFaceAroundThePicture) {
    Form1 form;
    auto* button = Find<QPushButton>(form, "Command4");
    // The picture covers part of the button, so the face colour is counted over the whole of it
    // and not read at one point.
    EXPECT_GE(kavro::testing::PaintedPixels(*button, QColor(185, 218, 255)), 30);
}

TEST(Form1Window, OverlappingControlsStackAsDesigned) {
    Form1 form;
    // Qt paints siblings in the order of this list, so a later child lies on top. Only direct
    // children are in it: a control nested in another would get -1.
    const QObjectList& children = form.children();
    auto depth = [&](const char* name) {
        return children.indexOf(form.findChild<QWidget*>(QString::fromLatin1(name)));
    };
    EXPECT_GT(depth("Text1"), depth("Image1"));
    EXPECT_GT(depth("List1"), depth("Frame1"));
}

TEST(Form1Window, EveryControlHasItsTooltipAndAnAccessibleName) {
    Form1 form;
    const std::pair<const char*, const char*> tooltips[] = {
        {"Command1", "Press this button to start KAVRO"},
        {"Command3", "Read what this program is all about?"},
        {"Command4", "Graphical scores"},
        {"Command2", "Exit this program"},
        {"List1", "These are previous tested systems, with their represented values"},
        {"Label1", "This is an estimation of your system"},
        {"Label3_0", "This is the score output"},
    };
    for (const auto& [name, tooltip] : tooltips) {
        EXPECT_EQ(Find<QWidget>(form, name)->toolTip(), tooltip) << name;
    }
    for (QWidget* control : form.findChildren<QWidget*>()) {
        // Leaves out the parts that Qt's own widgets are made of, which have no name or one that
        // starts with "qt_".
        if (control->objectName().isEmpty() || control->objectName().startsWith("qt_")) continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(accessible, nullptr);
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty())
            << qPrintable(control->objectName());
    }
}

TEST(Form1Window, ListsTheReferenceScoresOfTheDataInOrder) {
    Form1 form;
    QStringList expected;
    // Taken from the same data the form is built from, so a changed entry needs no change here.
    // What is tested is that none is lost, added, reordered or garbled on the way from UTF-8.
    for (std::string_view entry : kavro::forms::form1::List1Entries) {
        expected << kavro::FromUtf8(entry);
    }
    const auto* list = Find<QListWidget>(form, "List1");
    QStringList entries;
    for (int row = 0; row < list->count(); ++row) entries << list->item(row)->text();
    EXPECT_EQ(entries, expected);
}

TEST(Form1Window, TabVisitsTheControlsInOrderFromStart) {
    Form1 form;
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    // focusWidget() is null while no window of the program is active, so the wait above must come
    // first.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "Command1");

    QStringList visited;
    // Six presses for six stops: the last one has to come back to Command1, which shows that the
    // circle is closed and that neither the list nor the text box keeps Tab for itself.
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(visited,
              QStringList({"Command2", "Command3", "List1", "Text1", "Command4", "Command1"}));
}

TEST(Form1Window, ScreenReadersSeeAWindowWithItsTitle) {
    Form1 form;
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    // Compared with the window's own title and not a fixed text, so it also holds for a sanitizer
    // build.
    EXPECT_EQ(window->text(QAccessible::Name), form.windowTitle());
}

TEST(Form1Window, TypingIntoTheVersionBoxChangesOnlyWhatItShows) {
    Form1 form;
    auto* version = Find<QLineEdit>(form, "Text1");
    version->setFocus();
    // The keys go in at the cursor, behind the version. Were the text selected when the focus
    // came, they would replace it.
    QTest::keyClicks(version, " beta");
    EXPECT_EQ(version->text(), "version " KAVRO_VERSION_TEXT " beta");
    EXPECT_EQ(Find<QLabel>(form, "Label1")->text(), "version " KAVRO_VERSION_TEXT);
}

// Records the caption of a button each time it is really painted.
class PaintedCaptions : public QObject {
  public:
    explicit PaintedCaptions(QPushButton* button) : button_(button) {
        button_->installEventFilter(this);
    }
    QStringList captions;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The filter sees the event before the button does, so the caption noted is the one about
        // to be drawn. A text that was set but not yet painted is not noted.
        if (watched == button_ && event->type() == QEvent::Paint) captions << button_->text();
        // Returning true would swallow the event, and the button would no longer be painted.
        return false;
    }

  private:
    QPushButton* button_;
};

// START, with a measurement injected so the test need not wait.
class Form1Run : public testing::Test {
  protected:
    Form1Run()
        : form_(Form1Hooks{[this] {
                               // The measurement blocks the event loop: only
                               // what was painted by now is on the screen.
                               lastCaptionPainted_ = painted_.captions.isEmpty()
                                                         ? std::string()
                                                         : painted_.captions.last().toStdString();
                               return nextResult_;
                           },
                           {}}),
          painted_(Find<QPushButton>(form_, "Command1")) {
        // A hidden window gets no paint events, so it has to be on the screen before a test can
        // ask what was painted.
        form_.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form_));
    }

    // Clears the earlier captions so that only paints caused by this press count. The tests read
    // the labels straight after the click, so they rely on the whole run taking place inside it,
    // with no wait for a screen reader.
    void PressStart(SpeedTestResult result) {
        nextResult_ = std::move(result);
        painted_.captions.clear();
        QTest::mouseClick(Find<QPushButton>(form_, "Command1"), Qt::LeftButton);
    }

    QString Score() { return Find<QLabel>(form_, "Label3_0")->text(); }
    QLabel* Rating() { return Find<QLabel>(form_, "Label1"); }

    // The order matters: painted_ needs a button of the finished form. The measurement hook uses
    // the members below form_, which is fine because it runs only when START is pressed, after all
    // of them exist.
    Form1 form_;
    PaintedCaptions painted_;
    SpeedTestResult nextResult_;
    std::string lastCaptionPainted_;
};

TEST_F(Form1Run, ShowsScoreAndRatingAndThanksTheUser) {
    // Of 16012 and 16 it is the second that appears as the score; the first is not shown.
    PressStart({16'012, 16, "Pentium 100"});
    EXPECT_EQ(lastCaptionPainted_, "Wait 3 seconds...") << "on the screen during the measurement";
    EXPECT_EQ(Find<QPushButton>(form_, "Command1")->text(), "Thank you");
    EXPECT_EQ(Score(), "16");
    EXPECT_EQ(Rating()->text(), "\u00B1 Pentium 100");
    // The rating starts in bold MS Sans Serif at 8.25 points, so these three checks show that the
    // run changed its font.
    EXPECT_EQ(Rating()->font().family(), "MS Serif");
    EXPECT_DOUBLE_EQ(Rating()->font().pointSizeF(), 8.0);
    EXPECT_FALSE(Rating()->font().bold());
}

TEST_F(Form1Run, EnterAndReturnPressTheFocusedButton) {
    auto* start = Find<QPushButton>(form_, "Command1");
    // Qt has separate key codes for the main Return key and the keypad's Enter, so both are tried.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        // Puts the caption back, or the second key would pass on the "Thank you" left by the
        // first.
        start->setText("START");
        start->setFocus();
        nextResult_ = {45'000, 45, "Pentium 300"};
        QTest::keyClick(start, key);
        EXPECT_EQ(start->text(), "Thank you") << key;
    }
}

TEST_F(Form1Run, ASecondRunReplacesBothLabelsAndKeepsTheRatingFont) {
    PressStart({45'000, 45, "Pentium 300"});
    // Differs from the first result in both score and rating, so a label that was not replaced, or
    // was added to, shows up.
    PressStart({87'123'456, 87'123, "\u00BBPentium 450"});
    EXPECT_EQ(Score(), "87123");
    EXPECT_EQ(Rating()->text(), "\u00B1 \u00BBPentium 450");
    EXPECT_EQ(Rating()->font().family(), "MS Serif");
    EXPECT_DOUBLE_EQ(Rating()->font().pointSizeF(), 8.0);
    EXPECT_FALSE(Rating()->font().bold());
    EXPECT_EQ(Find<QPushButton>(form_, "Command1")->text(), "Thank you");
}

TEST_F(Form1Run, AScoreOfZeroShowsZeroAndTheBareSign) {
    PressStart({400, 0, ""});
    EXPECT_EQ(Score(), "0");
    // With no rating name the sign and the space after it remain.
    EXPECT_EQ(Rating()->text(), "\u00B1 ");
}

TEST_F(Form1Run, ResultLabelsExposeTheirCurrentTextToAssistiveTools) {
    PressStart({22'000, 22, "Pentium 200"});
    // Read after a run, so an accessible name fixed when the window was built would fail here.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Find<QLabel>(form_, "Label3_0"))
                  ->text(QAccessible::Name),
              "22");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Rating())->text(QAccessible::Name),
              "\u00B1 Pentium 200");
}

// Where a screen reader listens, a run waits for it with the event loop
// running; meanwhile START is refused, whatever presses it.
TEST(Form1RunForAReader, APendingRunRefusesEverySecondStart) {
    int measurements = 0;
    kavro::testing::RecordingReader reader;
    reader.listening = true;
    // The form is given the reader's address and a hook that refers to the counter, so both are
    // declared before it and outlive it. All three grace times are equal, so the wait is 3 seconds
    // whichever of them applies.
    Form1 form(Form1Hooks{.Measure =
                              [&] {
                                  ++measurements;
                                  return SpeedTestResult{45'000, 45, "Pentium 300"};
                              },
                          .Reader = &reader,
                          // Long enough for the presses below on a busy machine.
                          .Grace = {.quiet = std::chrono::milliseconds(3000),
                                    .noReader = std::chrono::milliseconds(3000),
                                    .longest = std::chrono::milliseconds(3000)}});
    form.show();
    auto* start = Find<QPushButton>(form, "Command1");
    QTest::mouseClick(start, Qt::LeftButton);
    EXPECT_EQ(start->text(), "Wait 3 seconds...");
    // The click has returned and the caption has changed, but the measurement still waits for the
    // event loop.
    EXPECT_EQ(measurements, 0) << "the reader's grace comes first";

    QTest::mouseClick(start, Qt::LeftButton);
    start->setFocus();
    QTest::keyClick(start, Qt::Key_Space);
    QTest::keyClick(start, Qt::Key_Return);
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(start);
    ASSERT_NE(button, nullptr);
    // Presses the button with no mouse or key event from the test, so refusing input events alone
    // would not be enough.
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(measurements, 0);

    // Runs the event loop, which the grace needs to come to its end. The 10 seconds are only a
    // limit, well above the 3 of the grace.
    EXPECT_TRUE(QTest::qWaitFor([&] { return start->text() == "Thank you"; }, 10'000));
    // One measurement for five presses: the refused ones were dropped, not saved up for later.
    EXPECT_EQ(measurements, 1);
    EXPECT_EQ(Find<QLabel>(form, "Label3_0")->text(), "45");

    // Once shown, START runs again.
    QTest::mouseClick(start, Qt::LeftButton);
    // The second run goes through the grace again, so its measurement has to be waited for as
    // well.
    EXPECT_TRUE(QTest::qWaitFor([&] { return measurements == 2; }, 10'000));
}

TEST(Form1RealRun, StartMeasuresForRealAndShowsTheResult) {
    Form1 form;
    form.show();
    QTest::mouseClick(Find<QPushButton>(form, "Command1"), Qt::LeftButton);
    bool isNumber = false;
    // A text that is no number is converted to 0, which would pass as a score, so the flag has to
    // be checked too.
    const qlonglong score = Find<QLabel>(form, "Label3_0")->text().toLongLong(&isNumber);
    EXPECT_TRUE(isNumber);
    EXPECT_GE(score, 0);
    // The real score differs from machine to machine, so the rating is worked out from the score
    // on the label and the two need only agree with each other.
    EXPECT_EQ(Find<QLabel>(form, "Label1")->text(),
              QStringLiteral("\u00B1 ") + QString::fromStdString(kavro::RatingFor(score)));
    EXPECT_EQ(Find<QPushButton>(form, "Command1")->text(), "Thank you");
}

}  // namespace
