#include "qt/pictures.h"

#include <QFileInfo>
#include <QImageReader>
#include <utility>

namespace kavro::pictures {
namespace {

// Reads a picture by its own format alone. Left to guess, Qt asks every image
// plugin whether it knows the file, loading each of them at start-up; told the
// format, it reads PNG and BMP itself and loads only the JPEG plugin. A "@2x"
// file's picture carries its ratio of 2.
QPixmap Read(const QString& path) {
    const QString suffix = QFileInfo(path).suffix();
    QImageReader reader(path, suffix == u"jpg" ? QByteArrayLiteral("jpeg") : suffix.toLatin1());
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// The picture at `path`, or its double-size version where the screen has
// the pixels for it.
QPixmap AtRatio(const QString& path, const QString& doubleSizePath, qreal ratio) {
    if (PictureRatioFor(ratio) == 1) return Read(path);
    QPixmap picture = Read(doubleSizePath);
    picture.setDevicePixelRatio(2.0);
    return picture;
}

// Pixmaps rather than files, which QIcon would read with every plugin asked.
QIcon IconOf(const QStringList& paths) {
    QIcon icon;
    for (const QString& path : paths) icon.addPixmap(Read(path));
    return icon;
}

}  // namespace

qreal PictureRatioFor(qreal screenRatio) { return screenRatio < 1.5 ? 1 : 2; }

QIcon ChipIcon() {
    return IconOf(
        {":/chip_16.png", ":/chip_32.png", ":/chip_48.png", ":/chip_64.png", ":/chip_96.png"});
}

QPixmap Background(qreal ratio) {
    return AtRatio(":/background.bmp", ":/background@2x.jpg", ratio);
}

QPixmap Logo(qreal ratio) { return AtRatio(":/logo.png", ":/logo@2x.png", ratio); }

QPixmap ProcessorCard(qreal ratio) {
    return AtRatio(":/processor_card.png", ":/processor_card@2x.png", ratio);
}

QIcon BarChartIcon() {
    return IconOf({":/bar_chart_16.png", ":/bar_chart_32.png", ":/bar_chart_32@2x.png"});
}

QPixmap Chart(qreal ratio) { return AtRatio(":/chart.jpg", ":/chart@2x.jpg", ratio); }

QIcon AboutIcon() { return IconOf({":/about_16.png", ":/about_32.png", ":/about_32@2x.png"}); }

}  // namespace kavro::pictures

namespace kavro {

QIcon IconOf(forms::Picture picture) {
    switch (picture) {
        case forms::Picture::Chip:
            return pictures::ChipIcon();
        case forms::Picture::BarChart:
            return pictures::BarChartIcon();
        case forms::Picture::AboutIcon:
            return pictures::AboutIcon();
        default:
            return {};
    }
}

QPixmap PictureAt(forms::Picture picture, qreal ratio) {
    if (forms::IsIcon(picture)) {
        // The icon's own drawing at the size, or at twice it where the
        // screen has the pixels, as every other picture is chosen.
        const QSize size(forms::ControlIconPixels, forms::ControlIconPixels);
        return IconOf(picture).pixmap(size, pictures::PictureRatioFor(ratio));
    }
    switch (picture) {
        case forms::Picture::Background:
            return pictures::Background(ratio);
        case forms::Picture::Logo:
            return pictures::Logo(ratio);
        case forms::Picture::ProcessorCard:
            return pictures::ProcessorCard(ratio);
        case forms::Picture::Chart:
            return pictures::Chart(ratio);
        default:
            return {};
    }
}

bool SuitPictureToScreen(QPixmap& shown, forms::Picture picture, qreal screenRatio) {
    if (!shown.isNull() && shown.devicePixelRatio() == pictures::PictureRatioFor(screenRatio)) {
        return false;
    }
    QPixmap chosen = PictureAt(picture, screenRatio);
    if (chosen.isNull()) return false;  // no picture
    shown = std::move(chosen);
    return true;
}

}  // namespace kavro
