/*
 * Turns finished drawings into the pixels and files the windows use. Indexed makes transparency
 * all or nothing, then either lets Qt choose the colours or matches each pixel to the fixed
 * sixteen. AddGrain changes an image in place, and Save writes one or ends the program. The
 * functions share no state except the palette, which is built on first use.
 */
#include "tools/drawing_helpers.h"

#include <QtGlobal>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace kavro::drawing {

// The 16 colours of the classic Windows palette, for the 16-colour icons.
const QList<QRgb>& SixteenColourPalette() {
    static const QList<QRgb> palette = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    return palette;
}

QImage Indexed(const QImage& image, int colours) {
    // The conversion undoes premultiplied alpha and guarantees the 32-bit pixels that the casts
    // below rely on.
    QImage opaque = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < opaque.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(opaque.scanLine(y));
        for (int x = 0; x < opaque.width(); ++x) {
            const QRgb p = line[x];
            // Alpha 127 becomes fully transparent and 128 fully opaque, since qRgb sets alpha to
            // 255. All transparent pixels get the same value and so need just one colour entry.
            line[x] = qAlpha(p) < 128 ? qRgba(0, 0, 0, 0) : qRgb(qRed(p), qGreen(p), qBlue(p));
        }
    }
    if (colours != 16) {
        return opaque.convertToFormat(QImage::Format_Indexed8,
                                      Qt::ThresholdDither | Qt::AvoidDither);
    }
    const QList<QRgb>& palette = SixteenColourPalette();
    QList<QRgb> table = palette;
    // The transparent entry gets index 16. The search below runs over the palette and not this
    // table, so an opaque black pixel can't match it.
    table.append(qRgba(0, 0, 0, 0));
    QImage indexed(opaque.size(), QImage::Format_Indexed8);
    indexed.setColorTable(table);
    for (int y = 0; y < opaque.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(opaque.constScanLine(y));
        for (int x = 0; x < opaque.width(); ++x) {
            const QRgb p = line[x];
            int nearest = static_cast<int>(palette.size());  // transparent
            if (qAlpha(p) != 0) {
                int best = INT_MAX;
                for (int i = 0; i < palette.size(); ++i) {
                    const int dr = qRed(p) - qRed(palette[i]), dg = qGreen(p) - qGreen(palette[i]),
                              db = qBlue(p) - qBlue(palette[i]);
                    const int distance = dr * dr + dg * dg + db * db;
                    // The strict comparison gives ties to the lower index. Grey 160 is equally far
                    // from 192 and 128 (3 * 32 * 32 = 3072), so it becomes 192, which comes first.
                    if (distance < best) {
                        best = distance;
                        nearest = i;
                    }
                }
            }
            indexed.setPixel(x, y, static_cast<uint>(nearest));
        }
    }
    return indexed;
}

void Save(const QImage& image, const QString& path, const char* format, int quality) {
    // With a null format, Qt goes by the file name's suffix.
    if (!image.save(path, format, quality)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    std::printf("wrote %s\n", qPrintable(path));
}

QColor Mix(const QColor& a, const QColor& b, double t) {
    // Values outside 0 to 1 give one of the end colours. The result is always opaque, as the alpha
    // of a and b is not used.
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

void AddGrain(QImage& image, int strength, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> grain(-strength, strength);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // One amount for all three channels changes the brightness and not the hue, except
            // where clamping cuts in: with +5, a channel at 253 stops at 255.
            const int g = grain(random);
            const QRgb p = line[x];
            line[x] = qRgba(std::clamp(qRed(p) + g, 0, 255), std::clamp(qGreen(p) + g, 0, 255),
                            std::clamp(qBlue(p) + g, 0, 255), qAlpha(p));
        }
    }
}

}  // namespace kavro::drawing
