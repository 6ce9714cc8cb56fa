// Many cycles of what a user does: opening and closing the secondary windows
// and running measurements. Under the sanitizers this shows leaks and
// use-after-free; here it checks that no window is ever made twice.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "qt/form1.h"
#include "support/window_testing.h"

namespace {

using kavro::testing::Find;
using kavro::testing::FlushDeletes;

constexpr int kCycles = 200;

// Every top-level widget of that name that still exists, shown or not.
int Instances(const QString& name) {
    int count = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) count += window->objectName() == name;
    return count;
}

class Stress : public testing::Test {
  protected:
    void SetUp() override { form_.show(); }
    void Press(const char* button) {
        QTest::mouseClick(Find<QPushButton>(form_, button), Qt::LeftButton);
    }

    int beeps_ = 0;
    int runs_ = 0;
    Form1 form_{Form1Hooks{[this] {
                               ++runs_;
                               return kavro::SpeedTestResult{
                                   static_cast<std::uint64_t>(runs_) * 1000, runs_,
                                   kavro::RatingFor(runs_)};
                           },
                           [this] { ++beeps_; }}};
};

TEST_F(Stress, InformationDialogOpensAndClosesRepeatedly) {
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        Press("Command3");
        Press("Command3");
        ASSERT_EQ(Instances("frmAbout"), 1) << "cycle " << cycle;
        QWidget* dialog = kavro::testing::OpenWindows("frmAbout").value(0);
        ASSERT_NE(dialog, nullptr);
        QTest::keyClick(dialog, cycle % 2 ? Qt::Key_Escape : Qt::Key_Return);
        FlushDeletes();
        ASSERT_EQ(Instances("frmAbout"), 0) << "cycle " << cycle;
    }
    EXPECT_EQ(beeps_, kCycles);
}

TEST_F(Stress, StatisticsWindowOpensAndClosesRepeatedly) {
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        Press("Command4");
        Press("Command4");
        ASSERT_EQ(Instances("Form2"), 1) << "cycle " << cycle;
        kavro::testing::OpenWindows("Form2").value(0)->close();
        FlushDeletes();
        ASSERT_EQ(Instances("Form2"), 0) << "cycle " << cycle;
    }
}

TEST_F(Stress, StartRunsRepeatedly) {
    for (int cycle = 1; cycle <= kCycles; ++cycle) {
        Press("Command1");
        ASSERT_EQ(Find<QLabel>(form_, "Label3_0")->text(), QString::number(cycle));
    }
    EXPECT_EQ(runs_, kCycles);
    EXPECT_EQ(Find<QLabel>(form_, "Label1")->text(), "\u00B1 \u00BBPentium 450");
}

}  // namespace
