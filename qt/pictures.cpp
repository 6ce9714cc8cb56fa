#include "qt/pictures.h"

#include <QFileInfo>
#include <QImageReader>
#include <cmath>
#include <utility>

#include "forms/units.h"

namespace kavro::pictures {
namespace {

// A picture's files: an icon's at each of its sizes; any other picture's
// at its own size and at twice it.
QStringList IconFiles(forms::Picture picture) {
    switch (picture) {
        case forms::Picture::Chip:
            return {":/chip_16.png", ":/chip_32.png", ":/chip_48.png", ":/chip_64.png",
                    ":/chip_96.png"};
        case forms::Picture::BarChart:
            return {":/bar_chart_16.png", ":/bar_chart_32.png", ":/bar_chart_32@2x.png"};
        case forms::Picture::AboutIcon:
            return {":/about_16.png", ":/about_32.png", ":/about_32@2x.png"};
        default:
            return {};
    }
}

struct SizedFiles {
    QString single;
    QString doubleSize;
};

SizedFiles PictureFiles(forms::Picture picture) {
    switch (picture) {
        case forms::Picture::Background:
            return {":/background.bmp", ":/background@2x.jpg"};
        case forms::Picture::Logo:
            return {":/logo.png", ":/logo@2x.png"};
        case forms::Picture::ProcessorCard:
            return {":/processor_card.png", ":/processor_card@2x.png"};
        case forms::Picture::Chart:
            return {":/chart.jpg", ":/chart@2x.jpg"};
        default:
            return {};
    }
}

// Reads a picture by its own format alone. Left to guess, Qt asks every image
// plugin whether it knows the file, loading each of them at start-up; told the
// format, it reads PNG and BMP itself and loads only the JPEG plugin.
QImage Decode(const QString& path) {
    const QString suffix = QFileInfo(path).suffix();
    QImageReader reader(path, suffix == u"jpg" ? QByteArrayLiteral("jpeg") : suffix.toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QPixmap Read(const QString& path) { return QPixmap::fromImage(Decode(path)); }

// Pixmaps rather than files, which QIcon would read with every plugin asked.
QIcon IconFrom(const QStringList& paths) {
    QIcon icon;
    for (const QString& path : paths) icon.addPixmap(Read(path));
    return icon;
}

// The picture at its own size, or at twice it where the screen has the
// pixels for it, where it carries its ratio of 2.
QPixmap AtRatio(forms::Picture picture, qreal ratio) {
    const SizedFiles files = PictureFiles(picture);
    if (files.single.isEmpty()) return {};
    if (PictureRatioFor(ratio) == 1) return Read(files.single);
    QPixmap doubleSize = Read(files.doubleSize);
    doubleSize.setDevicePixelRatio(2.0);
    return doubleSize;
}

}  // namespace

qreal PictureRatioFor(qreal screenRatio) {
    // A ratio just under the threshold's is not rounded up to it.
    return forms::PictureScaleAt(static_cast<int>(std::floor(screenRatio * forms::StandardDpi)));
}

}  // namespace kavro::pictures

namespace kavro {

QIcon IconOf(forms::Picture picture) { return pictures::IconFrom(pictures::IconFiles(picture)); }

QPixmap PictureAt(forms::Picture picture, qreal ratio) {
    if (forms::IsIcon(picture)) {
        // The icon's own drawing at the size, or at twice it where the
        // screen has the pixels, as every other picture is chosen.
        const QSize size(forms::ControlIconPixels, forms::ControlIconPixels);
        return IconOf(picture).pixmap(size, pictures::PictureRatioFor(ratio));
    }
    return pictures::AtRatio(picture, ratio);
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
