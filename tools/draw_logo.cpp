// The program's name as a logo.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cmath>
#include <random>

#include "tools/drawing_helpers.h"
#include "tools/drawings.h"

namespace kavro::drawing {

// "KAVRO" in large olive-green letters with a dark outline and a light rim.
QImage DrawLogo(int scale) {
    const int w = 264, h = 62;
    QImage image(w * scale, h * scale, QImage::Format_ARGB32_Premultiplied);
    // The letters cover only part of the image, and a new QImage holds undefined pixels, so the
    // rest must be cleared first.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);

    QFont font("Liberation Serif");
    // The size only shapes the outlines; the transform below sets the final size.
    font.setPixelSize(100);
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    QPainterPath text;
    text.addText(0, 0, font, QStringLiteral("KAVRO"));
    const QRectF bounds = text.boundingRect();
    const QRectF target(6, 5, w - 12, h - 10);
    // The steps reach a point in reverse order: the last translate moves the text's corner to the
    // origin, then it is scaled, then moved to (6, 5). Width and height scale separately, so the
    // letters fill the 252 x 52 target whatever the font's proportions.
    QTransform fit;
    fit.translate(target.left(), target.top());
    fit.scale(target.width() / bounds.width(), target.height() / bounds.height());
    fit.translate(-bounds.left(), -bounds.top());
    const QPainterPath letters = fit.map(text);

    // Drop shadow, then the outline, then the fill with a rim of light.
    p.translate(2.5, 2.5);
    p.fillPath(letters, QColor(0, 0, 0, 150));
    p.translate(-2.5, -2.5);
    // The pen straddles the letter edge, 2 units each side. The olive fill painted afterwards
    // hides the inner half, so this must come first.
    p.setPen(QPen(QColor(28, 30, 6), 4.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(letters);
    QLinearGradient olive(0, target.top(), 0, target.bottom());
    olive.setColorAt(0, QColor(190, 196, 70));
    olive.setColorAt(0.45, QColor(128, 128, 0));
    olive.setColorAt(1, QColor(82, 86, 10));
    p.fillPath(letters, olive);
    // This thinner rim covers 0.6 units each side of the edge, leaving 1.4 units of dark outline
    // outside it.
    p.setPen(QPen(QColor(230, 236, 150), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(letters);
    return image;
}

}  // namespace kavro::drawing
