// On a screen with twice the pixels (device pixel ratio 2), the windows show
// their pictures from the double-size drawings, not blown up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "qt/form1.h"
#include "qt/form2.h"
#include "qt/frm_about.h"
#include "qt/look.h"
#include "support/window_testing.h"

namespace {

using kavro::testing::Find;

// Both checks are needed: a small picture merely marked with ratio 2 would pass the first and fail
// the second. `designed` is in device-independent pixels, so the logo's 264 by 62 must be stored
// as 528 by 124.
void ExpectDoubleSize(const QPixmap& picture, QSize designed, const char* what) {
    EXPECT_EQ(picture.devicePixelRatio(), 2.0) << what;
    EXPECT_EQ(picture.size(), designed * 2) << what;
}

TEST(HighDpi, WindowsUseTheDoubleSizePictures) {
    ASSERT_EQ(qApp->devicePixelRatio(), 2.0);
    Form1 main;
    ExpectDoubleSize(Find<QLabel>(main, "Image2")->pixmap(), QSize(264, 62), "logo");
    ExpectDoubleSize(Find<QLabel>(main, "Image1")->pixmap(), QSize(173, 121), "processor card");
    Form2 statistics;
    ExpectDoubleSize(Find<QLabel>(statistics, "Image1")->pixmap(), QSize(414, 233), "chart");
    frmAbout about([] {});
    auto* chip = Find<QLabel>(about, "picIcon");
    ExpectDoubleSize(chip->pixmap(), QSize(32, 32), "chip");
    // A 32-pixel picture sits in a 36-pixel box; its 64 stored pixels must not make the label
    // grow.
    EXPECT_EQ(chip->size(), QSize(36, 36)) << "the picture box keeps its size";
}

TEST(HighDpi, TheGraphButtonShowsTheDoubleSizeChart) {
    Form1 main;
    auto* button = Find<QPushButton>(main, "Command4");
    // The icon is asked for at ratio 2, so an icon size of 32 by 32 has to yield 64 by 64 pixels.
    const QImage shown = button->icon().pixmap(button->iconSize(), 2.0).toImage();
    const QImage drawn = QImage(":/bar_chart_32@2x.png");
    ASSERT_EQ(shown.size(), QSize(64, 64));
    // Images of different formats never compare equal, so both sides are brought to ARGB32 first.
    EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32),
              drawn.convertToFormat(QImage::Format_ARGB32));
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Qt reads the scale factor and the platform while QApplication is constructed, so both must
    // be in the environment before that.
    qputenv("QT_SCALE_FACTOR", "2");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kavro::ApplyProgramLook();
    return RUN_ALL_TESTS();
}
