/*
 * Pins what a user gets from the statistics window Form2: its look against literal sizes, colours
 * and fonts, its accessible role and name, and where PlaceBeside puts it. Each test builds its own
 * Form2, so no state passes between them. The placement test uses a plain QWidget of fixed size as
 * the main window and repeats the check for several positions on the primary screen.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "qt/form2.h"
#include "qt/window_placement.h"
#include "support/window_testing.h"

namespace {

using kavro::testing::Find;
using kavro::testing::GeometryCase;

TEST(Form2Window, IsAFixedLightBlueWindowWithItsChart) {
    Form2 form;
    EXPECT_EQ(form.windowTitle(), "KAVRO STATISTICS");
    EXPECT_EQ(form.size(), QSize(420, 251));
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    // Samples x = 418, y = 2. Label1 ends at x = 416 and Image1 at x = 417, so this pixel is the
    // window's own background.
    EXPECT_EQ(kavro::testing::PaintedColour(form, {form.width() - 2, 2}), QColor(185, 218, 255));
    EXPECT_FALSE(form.windowIcon().isNull());

    for (const GeometryCase& expected :
         {GeometryCase{"Label1", 0, 0, 417, 17}, GeometryCase{"Image1", 0, 16, 418, 237}}) {
        kavro::testing::ExpectGeometry(form, expected);
    }

    const auto* title = Find<QLabel>(form, "Label1");
    EXPECT_EQ(title->text(), "GRAPHICAL OUTPUT OF KAVRO SCORES");
    EXPECT_EQ(title->alignment(), Qt::AlignCenter);
    EXPECT_EQ(title->font().family(), "MS Sans Serif");
    EXPECT_DOUBLE_EQ(title->font().pointSizeF(), 9.75);
    EXPECT_TRUE(title->font().bold());

    // At its natural size: the box is the picture plus its border.
    const auto* chart = Find<QLabel>(form, "Image1");
    EXPECT_EQ(chart->pixmap().size(), QSize(414, 233));
    EXPECT_FALSE(chart->hasScaledContents());
    // The 418 by 237 box less the 414 by 233 picture leaves a border of 2 pixels on each side.
    EXPECT_EQ(chart->contentsRect().size(), QSize(414, 233));
}

TEST(Form2Window, ScreenReadersSeeAWindowWithItsTitle) {
    Form2 form;
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), "KAVRO STATISTICS");
}

// Wherever the main window is, the statistics window lands on the screen
// and beside it, not over it and not centred.
TEST(Form2Window, IsPlacedBesideTheMainWindowOnTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize mainSize(312, 228);
    // QRect's right() and bottom() name the last pixel inside, hence the + 1. On a screen 800 wide
    // starting at 0, right() is 799 and the main window starts at 488, covering 488 to 799.
    const QPoint mainPlaces[] = {
        screen.topLeft(),
        QPoint(screen.right() + 1 - mainSize.width(), screen.top()),
        QPoint(screen.center().x() - mainSize.width() / 2, screen.top()),
        QPoint(screen.center().x() - mainSize.width() / 2, screen.bottom() + 1 - mainSize.height()),
    };
    for (const QPoint& mainPlace : mainPlaces) {
        QWidget main;
        main.setGeometry(QRect(mainPlace, mainSize));
        Form2 form;
        kavro::PlaceBeside(form, main);
        const QRect placed = form.geometry();
        EXPECT_TRUE(screen.contains(placed)) << mainPlace.x() << "," << mainPlace.y();
        EXPECT_FALSE(placed.intersects(main.geometry())) << mainPlace.x() << "," << mainPlace.y();
        EXPECT_NE(placed.center(), screen.center());
    }
}

}  // namespace
