// The photograph of a processor card.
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

// A slot processor cartridge standing on its green card, lit from the top
// left as on a desk photograph.
QImage DrawProcessorCard(int scale) {
    const int w = 173, h = 121;
    QImage image(w * scale, h * scale, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);

    // The desk covers the whole image, so every pixel is opaque from here on, and no separate fill
    // is needed.
    QLinearGradient desk(0, 0, w, h);
    desk.setColorAt(0, QColor(228, 226, 220));
    desk.setColorAt(1, QColor(150, 148, 142));
    p.fillRect(QRect(0, 0, w, h), desk);

    // Shadow of the whole card on the desk.
    p.setPen(Qt::NoPen);
    // It reaches x 166 and y 114, while the card ends at 162 and 110, so a strip of 4 units shows
    // at the right and below once the card is painted over it.
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(QRectF(14, 14, 152, 100), 5, 5);

    // The green card, with its gold edge fingers along the bottom.
    const QRectF card(8, 70, 154, 40);
    QLinearGradient pcb(card.topLeft(), card.bottomLeft());
    pcb.setColorAt(0, QColor(40, 120, 60));
    pcb.setColorAt(1, QColor(14, 70, 34));
    p.setBrush(pcb);
    p.setPen(QPen(QColor(8, 40, 18), 1));
    p.drawRect(card);
    p.setPen(QPen(QColor(70, 160, 90, 120), 0.6));
    // Slanted traces, each 4 units further right at its foot. They stop 12 units above the card's
    // edge, clear of the gold fingers, which begin 9 above it.
    for (int i = 0; i < 14; ++i) {
        const double x = card.left() + 6 + i * 10.5;
        p.drawLine(QPointF(x, card.top() + 3), QPointF(x + 4, card.bottom() - 12));
    }
    const QRectF fingers(card.left() + 6, card.bottom() - 9, card.width() - 12, 8);
    // Fingers are 2 wide and 3 apart. The limit keeps the last one whole inside the strip: it
    // starts at 152, as the next, at 155, fails the test.
    for (int finger = 0; fingers.left() + finger * 3.0 < fingers.right() - 1; ++finger) {
        const double x = fingers.left() + finger * 3.0;
        // The notch is centred at 14 + 142 * 0.62 = 102.04, so the fingers at 101 and 104 are left
        // out and those at 98 and 107 stay.
        if (std::abs(x - (fingers.left() + fingers.width() * 0.62)) < 3) continue;  // the key notch
        QLinearGradient gold(x, fingers.top(), x, fingers.bottom());
        gold.setColorAt(0, QColor(255, 226, 120));
        gold.setColorAt(1, QColor(176, 128, 30));
        p.fillRect(QRectF(x, fingers.top(), 2.0, fingers.height()), gold);
    }
    p.setBrush(QColor(20, 20, 20));
    p.setPen(Qt::NoPen);
    // These parts span y 74 to 79. The shell drawn next reaches down to 78, so only their lower
    // edge shows.
    for (int i = 0; i < 6; ++i) p.drawRect(QRectF(20 + i * 22, card.top() + 4, 9, 5));

    // The black cartridge shell, with its bevelled top and a metal plate.
    const QRectF shell(14, 8, 142, 70);
    QLinearGradient plastic(shell.topLeft(), shell.bottomLeft());
    plastic.setColorAt(0, QColor(70, 70, 74));
    // The quick change within the first 8 percent, about 5.6 of 70 units, makes the top look
    // bevelled.
    plastic.setColorAt(0.08, QColor(38, 38, 42));
    plastic.setColorAt(1, QColor(14, 14, 16));
    p.setBrush(plastic);
    p.setPen(QPen(QColor(5, 5, 6), 1));
    p.drawRoundedRect(shell, 4, 4);
    p.setPen(QPen(QColor(120, 120, 128), 1));
    p.drawLine(QPointF(shell.left() + 4, shell.top() + 1.5),
               QPointF(shell.right() - 4, shell.top() + 1.5));

    const QRectF plate(24, 16, 122, 52);
    QLinearGradient steel(plate.topLeft(), plate.bottomRight());
    steel.setColorAt(0, QColor(206, 210, 218));
    steel.setColorAt(0.35, QColor(150, 156, 166));
    steel.setColorAt(0.6, QColor(198, 202, 210));
    steel.setColorAt(1, QColor(110, 114, 124));
    p.setBrush(steel);
    p.setPen(QPen(QColor(60, 62, 70), 1));
    p.drawRoundedRect(plate, 2, 2);
    p.setPen(QPen(QColor(255, 255, 255, 60), 0.5));
    // Faint lines every 2 units, from y 18 to 66, give the steel a brushed look. They come before
    // the label and hologram, which must cover them.
    for (int line = 0; plate.top() + 2 + line * 2.0 < plate.bottom() - 1; ++line) {
        const double y = plate.top() + 2 + line * 2.0;
        p.drawLine(QPointF(plate.left() + 2, y), QPointF(plate.right() - 2, y));
    }

    // A printed label and a small hologram on the plate.
    const QRectF label(32, 24, 74, 20);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(18, 34, 100));
    p.drawRect(label);
    QFont font("Liberation Sans");
    font.setPixelSize(9);
    font.setBold(true);
    p.setFont(font);
    // The label was drawn without a pen, and text is drawn with the pen, so one has to be set
    // again here.
    p.setPen(QColor(235, 235, 245));
    p.drawText(label, Qt::AlignCenter, QStringLiteral("SLOT 1 CPU"));
    // The gradient is in card coordinates and runs corner to corner around the hologram, so its
    // colours change diagonally.
    QLinearGradient rainbow(112, 24, 136, 44);
    rainbow.setColorAt(0, QColor(255, 120, 200));
    rainbow.setColorAt(0.3, QColor(120, 220, 255));
    rainbow.setColorAt(0.6, QColor(180, 255, 140));
    rainbow.setColorAt(1, QColor(255, 230, 120));
    p.setBrush(rainbow);
    p.setPen(QPen(QColor(90, 90, 90), 0.6));
    p.drawRect(QRectF(114, 26, 22, 16));
    font.setPixelSize(7);
    font.setBold(false);
    // The painter keeps its own copy of the font, so the changes above count only once it is set
    // again.
    p.setFont(font);
    p.setPen(QColor(40, 40, 48));
    p.drawText(QRectF(32, 48, 104, 14), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("450 MHz  512K  100 MHz"));

    // Light from the top left.
    QRadialGradient sheen(QPointF(40, 10), 140);
    sheen.setColorAt(0, QColor(255, 255, 255, 60));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRect(0, 0, w, h), sheen);
    // Painting must be over before AddGrain writes to the pixels directly.
    p.end();

    // The grain needs 32-bit pixels, so it goes before the conversion to RGB888. It works on real
    // pixels, not layout units, so at scale 2 it looks half as coarse.
    AddGrain(image, 5, 17);
    return image.convertToFormat(QImage::Format_RGB888);
}

}  // namespace kavro::drawing
