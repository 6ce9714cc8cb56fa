// A window moved from an output at scale 1 to one at scale 2 shows the
// double-size pictures there, as drawn, not the small ones enlarged. Two
// offscreen screens side by side stand for the two outputs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QWindow>
#include <cstdlib>

#include "qt/form1.h"
#include "qt/frm_about.h"
#include "qt/look.h"
#include "support/window_testing.h"

namespace {

using kavro::testing::Find;

QScreen* ScreenWithRatio(qreal ratio) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->devicePixelRatio() == ratio) return screen;
    }
    return nullptr;
}

// What the control shows, as a screen of its window's ratio gets it.
QImage Shown(QWidget& control) {
    return control.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// How far what the control shows lies from the drawing at `path` stretched
// over its contents, as the window data asks, in the pixels of the screen
// it is on: the mean difference per colour channel, 0 to 255, over the
// drawing's opaque pixels.
double DistanceFromDrawing(QWidget& control, const QString& path) {
    const qreal ratio = control.devicePixelRatioF();
    const QRect contents = control.contentsRect();
    const QRect pixels(contents.topLeft() * ratio, contents.size() * ratio);
    const QImage shown = Shown(control).copy(pixels);
    const QImage drawing =
        QImage(path)
            .convertToFormat(QImage::Format_ARGB32)
            .scaled(pixels.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Where the drawing is see-through, the control's background shows.
    double sum = 0;
    int compared = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb a = shown.pixel(x, y);
            const QRgb b = drawing.pixel(x, y);
            if (qAlpha(b) != 255) continue;
            sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                   std::abs(qBlue(a) - qBlue(b));
            ++compared;
        }
    }
    return sum / (3.0 * compared);
}

// Whether the control shows the drawing at `sharp` rather than the one at
// `other`, enlarged or reduced to the same place.
bool ShowsDrawing(QWidget& control, const QString& sharp, const QString& other) {
    const double toSharp = DistanceFromDrawing(control, sharp);
    const double toOther = DistanceFromDrawing(control, other);
    return toSharp < toOther;
}

// Moves the window to `screen`, as a user drags it there.
void MoveTo(QWidget& window, QScreen* screen) {
    window.move(screen->geometry().topLeft() + QPoint(20, 20));
    window.windowHandle()->setScreen(screen);
    QCoreApplication::processEvents();
}

TEST(ScreenChange, PicturesAreChosenAgainForTheScreenTheWindowMovesTo) {
    QScreen* normal = ScreenWithRatio(1);
    QScreen* doubled = ScreenWithRatio(2);
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(doubled, nullptr);

    Form1 main;
    main.show();
    MoveTo(main, normal);
    ASSERT_EQ(main.devicePixelRatioF(), 1);
    auto* logo = Find<QLabel>(main, "Image2");
    EXPECT_TRUE(ShowsDrawing(*logo, ":/logo.png", ":/logo@2x.png")) << "the logo at scale 1";

    MoveTo(main, doubled);
    ASSERT_EQ(main.devicePixelRatioF(), 2);
    EXPECT_TRUE(ShowsDrawing(*logo, ":/logo@2x.png", ":/logo.png")) << "the sharp logo at scale 2";
    // The texture behind the controls, in the window's top left corner.
    const QImage texture = QImage(":/background@2x.jpg").convertToFormat(QImage::Format_RGB32);
    const QImage window = Shown(main);
    EXPECT_EQ(window.pixel(2, 2), texture.pixel(2, 2));

    MoveTo(main, normal);
    EXPECT_TRUE(ShowsDrawing(*logo, ":/logo.png", ":/logo@2x.png")) << "back to scale 1";
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Two outputs side by side, at scale 1 and 2. The scale is Qt's own, per
    // screen: the offscreen platform's windows keep a ratio of 1 whatever
    // their screen says (Qt 6.8), as a real platform's do not.
    qputenv("QT_SCREEN_SCALE_FACTORS", "normal=1;doubled=2");
    const QString config = QDir::temp().filePath(
        QStringLiteral("kavro-two-screens-%1.json").arg(QCoreApplication::applicationPid()));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return 1;
    file.write(R"({"screens": [
        {"name": "normal", "x": 0, "y": 0, "width": 1024, "height": 768},
        {"name": "doubled", "x": 1024, "y": 0, "width": 2048, "height": 1536}]})");
    file.close();
    const QByteArray platform = "offscreen:configfile=" + QFile::encodeName(config);
    std::vector<char*> arguments(argv, argv + argc);
    QByteArray platformOption = "-platform";
    arguments.push_back(platformOption.data());
    QByteArray platformValue = platform;
    arguments.push_back(platformValue.data());
    int count = static_cast<int>(arguments.size());
    QApplication app(count, arguments.data());
    kavro::ApplyProgramLook();
    const int result = RUN_ALL_TESTS();
    QFile::remove(config);
    return result;
}
