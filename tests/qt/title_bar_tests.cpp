// The title bar the program draws where the compositor draws none: the
// statistics window, made as on weston.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include "qt/form2.h"
#include "qt/title_bar.h"
#include "support/window_testing.h"

namespace {

// Windows made while it lives get the program's title bar.
class DrawnTitleBars {
  public:
    // The switch holds for the whole program, so this guard must be declared before the form: the
    // form is then made with it on and, as locals die in reverse order, is gone before it goes
    // off.
    DrawnTitleBars() { kavro::DrawTitleBars(true); }
    ~DrawnTitleBars() { kavro::DrawTitleBars(false); }
    DrawnTitleBars(const DrawnTitleBars&) = delete;
    DrawnTitleBars& operator=(const DrawnTitleBars&) = delete;
};

TEST(DrawnTitleBar, SitsAboveTheWholeClientAreaAndOffersOnlyTheCloseBox) {
    const DrawnTitleBars drawn;
    Form2 form;
    form.show();
    const int bar = kavro::ClientTop(form);
    // A height of 0 would let the size below match a window without a bar.
    ASSERT_GT(bar, 0);

    // The client area keeps its size and its places, below the bar.
    EXPECT_EQ(form.size(), QSize(420, 251 + bar));
    kavro::testing::ExpectGeometry(form, {"Image1", 0, 16 + bar, 418, 237});
    const QColor lightBlue(185, 218, 255);
    // Two pixels in from the right edge and two below the bar lies the client area's own colour;
    // the middle of the bar must differ from it.
    EXPECT_EQ(kavro::testing::PaintedColour(form, {form.width() - 2, bar + 2}), lightBlue);
    EXPECT_NE(kavro::testing::PaintedColour(form, {form.width() / 2, bar / 2}), lightBlue);

    const auto buttons =
        form.findChild<QWidget*>(QStringLiteral("titleBar"))->findChildren<QAbstractButton*>();
    ASSERT_EQ(buttons.size(), 1);
    EXPECT_EQ(buttons.front()->accessibleName(), "Close");
    EXPECT_EQ(buttons.front()->focusPolicy(), Qt::NoFocus);
    buttons.front()->click();
    EXPECT_FALSE(form.isVisible());
}

TEST(DrawnTitleBar, ItsIconOpensTheWindowMenuWhichCanOnlyClose) {
    const DrawnTitleBars drawn;
    Form2 form;
    form.show();
    auto* bar = form.findChild<QWidget*>(QStringLiteral("titleBar"));
    // A press without a release is enough: the menu is expected to be open already when this
    // returns.
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(6, bar->height() / 2));
    auto* menu = bar->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().front()->text(), "&Close");
    menu->actions().front()->trigger();
    EXPECT_FALSE(form.isVisible());
}

// No guard here, so this also relies on the guards of the other tests having switched the bar off
// again when they run in one process.
TEST(DrawnTitleBar, IsNotThereWhereOthersDrawTheTitleBar) {
    Form2 form;
    EXPECT_EQ(kavro::ClientTop(form), 0);
    EXPECT_EQ(form.size(), QSize(420, 251));
    EXPECT_EQ(form.findChild<QWidget*>(QStringLiteral("titleBar")), nullptr);
}

}  // namespace
