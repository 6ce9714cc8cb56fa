// Draws every picture KAVRO shows and writes them into the folder named on
// the command line (the project's resources/ folder). The output is
// committed; run `cmake --build --preset dev --target pictures` after
// changing a drawing here.
//
// Everything is drawn from code with a fixed random seed, so a run gives the
// same pictures every time.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QTransform>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

// ---------------------------------------------------------------- helpers

// The 16 colours of the classic Windows palette, for the 16-colour icons.
const QList<QRgb>& SixteenColourPalette() {
    static const QList<QRgb> palette = {
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    return palette;
}

// Draws at four times the size and scales down, for smooth edges on small icons.
template <typename Draw>
QImage Supersampled(int size, Draw draw) {
    constexpr int kFactor = 4;
    QImage big(size * kFactor, size * kFactor, QImage::Format_ARGB32_Premultiplied);
    big.fill(Qt::transparent);
    {
        QPainter painter(&big);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(kFactor, kFactor);
        draw(painter, static_cast<double>(size));
    }
    return big.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

// Reduces an image to an indexed one with at most `colours` entries. Pixels
// that are mostly transparent become fully transparent: icon masks are 1 bit.
// A 16-colour image keeps its transparency in one more entry past the 16.
QImage Indexed(const QImage& image, int colours) {
    QImage opaque = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < opaque.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(opaque.scanLine(y));
        for (int x = 0; x < opaque.width(); ++x) {
            const QRgb p = line[x];
            line[x] = qAlpha(p) < 128 ? qRgba(0, 0, 0, 0) : qRgb(qRed(p), qGreen(p), qBlue(p));
        }
    }
    if (colours != 16) {
        return opaque.convertToFormat(QImage::Format_Indexed8,
                                      Qt::ThresholdDither | Qt::AvoidDither);
    }
    const QList<QRgb>& palette = SixteenColourPalette();
    QList<QRgb> table = palette;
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

void Save(const QImage& image, const QString& path, const char* format = nullptr,
          int quality = -1) {
    if (!image.save(path, format, quality)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    std::printf("wrote %s\n", qPrintable(path));
}

void Put16(QByteArray& out, quint16 value) {
    const quint16 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), 2);
}

void Put32(QByteArray& out, quint32 value) {
    const quint32 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), 4);
}

// An icon image and its colour depth: 4 bits for 16 colours, 8 for 256.
struct IconImage {
    QImage image;
    int bits;
};

// One icon image as a bottom-up device-independent bitmap of twice its
// height: the colour pixels, then the 1-bit transparency mask. Transparent
// pixels are colour 0 under a set mask bit.
QByteArray IconBitmap(const IconImage& icon) {
    const QImage& image = icon.image;
    const int bits = icon.bits;
    const int paletteSize = 1 << bits;
    const int w = image.width();
    const int h = image.height();
    const int colourStride = ((w * bits + 31) / 32) * 4;
    const int maskStride = ((w + 31) / 32) * 4;

    QByteArray out;
    Put32(out, 40);
    Put32(out, static_cast<quint32>(w));
    Put32(out, static_cast<quint32>(h * 2));
    Put16(out, 1);
    Put16(out, static_cast<quint16>(bits));
    Put32(out, 0);
    Put32(out, static_cast<quint32>((colourStride + maskStride) * h));
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, static_cast<quint32>(paletteSize));
    Put32(out, 0);
    const QList<QRgb> table = image.colorTable();
    for (int i = 0; i < paletteSize; ++i) {
        const QRgb c = i < table.size() ? table[i] : 0;
        out.append(static_cast<char>(qBlue(c)));
        out.append(static_cast<char>(qGreen(c)));
        out.append(static_cast<char>(qRed(c)));
        out.append('\0');
    }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(colourStride, '\0');
        for (int x = 0; x < w; ++x) {
            const bool transparent = qAlpha(image.color(image.pixelIndex(x, y))) == 0;
            const int index = transparent ? 0 : image.pixelIndex(x, y);
            if (bits == 8) {
                row[x] = static_cast<char>(index);
            } else {
                row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 ? index : index << 4));
            }
        }
        out.append(row);
    }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < w; ++x) {
            if (qAlpha(image.color(image.pixelIndex(x, y))) == 0) {
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
            }
        }
        out.append(row);
    }
    return out;
}

// Writes a Windows icon file with one uncompressed bitmap entry per image.
// Each image is indexed (16 or 256 colours); a palette entry with alpha 0
// marks transparent pixels.
void SaveIco(const std::vector<IconImage>& images, const QString& path) {
    QByteArray out;
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, static_cast<quint16>(images.size()));
    std::vector<QByteArray> bitmaps;
    bitmaps.reserve(images.size());
    for (const IconImage& image : images) bitmaps.push_back(IconBitmap(image));

    quint32 offset = 6 + 16 * static_cast<quint32>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const QImage& image = images[i].image;
        const bool sixteen = images[i].bits == 4;
        out.append(static_cast<char>(image.width()));
        out.append(static_cast<char>(image.height()));
        out.append(static_cast<char>(sixteen ? 16 : 0));
        out.append('\0');
        Put16(out, 1);
        Put16(out, sixteen ? 4 : 8);
        Put32(out, static_cast<quint32>(bitmaps[i].size()));
        Put32(out, offset);
        offset += static_cast<quint32>(bitmaps[i].size());
    }
    for (const QByteArray& bitmap : bitmaps) out.append(bitmap);

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    std::printf("wrote %s\n", qPrintable(path));
}

// Smooth value noise in [0, 1], for textures.
class ValueNoise {
  public:
    explicit ValueNoise(unsigned seed) {
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        for (double& v : lattice_) v = unit(random);
    }

    double At(double x, double y) const {
        const int xi = static_cast<int>(std::floor(x));
        const int yi = static_cast<int>(std::floor(y));
        const double fx = Smooth(x - xi);
        const double fy = Smooth(y - yi);
        const double a = Lattice(xi, yi), b = Lattice(xi + 1, yi);
        const double c = Lattice(xi, yi + 1), d = Lattice(xi + 1, yi + 1);
        return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
    }

    double Fractal(double x, double y, int octaves) const {
        double sum = 0, amplitude = 0.5, total = 0;
        for (int i = 0; i < octaves; ++i) {
            sum += At(x, y) * amplitude;
            total += amplitude;
            x *= 2.03;
            y *= 2.03;
            amplitude *= 0.5;
        }
        return sum / total;
    }

  private:
    static double Smooth(double t) { return t * t * (3 - 2 * t); }
    double Lattice(int x, int y) const {
        return lattice_[((x & 255) * 131 + (y & 255) * 31) & 1023];
    }

    std::array<double, 1024> lattice_{};
};

QColor Mix(const QColor& a, const QColor& b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// Adds fine grain, as a photograph or a paper texture has.
void AddGrain(QImage& image, int strength, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> grain(-strength, strength);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int g = grain(random);
            const QRgb p = line[x];
            line[x] = qRgba(std::clamp(qRed(p) + g, 0, 255), std::clamp(qGreen(p) + g, 0, 255),
                            std::clamp(qBlue(p) + g, 0, 255), qAlpha(p));
        }
    }
}

// ---------------------------------------------------------------- pictures

// A square processor package seen from above at an angle: a diamond-shaped
// top with a metal lid, a visible edge and gold pins along the two front sides.
void DrawChip(QPainter& p, double s) {
    const QPointF top(0.50 * s, 0.10 * s), right(0.96 * s, 0.40 * s), front(0.50 * s, 0.72 * s),
        left(0.04 * s, 0.40 * s);
    const double thickness = 0.10 * s;
    const QPointF down(0, thickness);

    // Pins hang below the two front edges.
    if (s >= 24) {
        const int pins = s >= 40 ? 7 : 5;
        QPen pinPen(QColor(214, 170, 52), std::max(0.9, s / 40.0));
        pinPen.setCapStyle(Qt::FlatCap);
        p.setPen(pinPen);
        for (int i = 1; i <= pins; ++i) {
            const double t = i / (pins + 1.0);
            const QPointF a = left + (front - left) * t + down;
            const QPointF b = front + (right - front) * t + down;
            p.drawLine(a, a + QPointF(0, 0.09 * s));
            p.drawLine(b, b + QPointF(0, 0.09 * s));
        }
    }

    // The package's two visible sides.
    p.setPen(QPen(QColor(20, 20, 24), std::max(0.6, s / 64.0)));
    p.setBrush(QColor(58, 60, 70));
    p.drawPolygon(QPolygonF({left, front, front + down, left + down}));
    p.setBrush(QColor(36, 38, 46));
    p.drawPolygon(QPolygonF({front, right, right + down, front + down}));

    // The ceramic top.
    QLinearGradient ceramic(left, right);
    ceramic.setColorAt(0, QColor(110, 114, 128));
    ceramic.setColorAt(1, QColor(70, 74, 88));
    p.setBrush(ceramic);
    p.drawPolygon(QPolygonF({top, right, front, left}));

    // The metal lid over the die, a smaller diamond in the middle.
    const QPointF centre = (top + front) / 2;
    auto inner = [&](const QPointF& corner) { return centre + (corner - centre) * 0.55; };
    QLinearGradient metal(inner(top), inner(front));
    metal.setColorAt(0, QColor(250, 250, 250));
    metal.setColorAt(0.5, QColor(176, 182, 196));
    metal.setColorAt(1, QColor(120, 126, 140));
    p.setBrush(metal);
    p.setPen(QPen(QColor(60, 60, 70), std::max(0.5, s / 80.0)));
    p.drawPolygon(QPolygonF({inner(top), inner(right), inner(front), inner(left)}));

    // Pin-one mark.
    if (s >= 32) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(214, 170, 52));
        const QPointF mark = left + (top - left) * 0.5 + QPointF(0.06 * s, 0.01 * s);
        p.drawEllipse(mark, 0.03 * s, 0.02 * s);
    }
}

// Red, blue, magenta and green bars rising from a grid.
void DrawBarChartIcon(QPainter& p, double s) {
    const double m = s / 16.0;
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1 * m, 1 * m, 14 * m, 14 * m));
    p.setPen(QPen(QColor(160, 160, 160), std::max(0.5, m / 2)));
    for (int i = 1; i <= 4; ++i) {
        const double y = (1 + i * 2.8) * m;
        p.drawLine(QPointF(1 * m, y), QPointF(15 * m, y));
    }
    for (int i = 1; i <= 4; ++i) {
        const double x = (1 + i * 2.8) * m;
        p.drawLine(QPointF(x, 1 * m), QPointF(x, 15 * m));
    }
    p.setPen(QPen(Qt::black, std::max(0.6, m / 2)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1 * m, 1 * m, 14 * m, 14 * m));

    const std::array<QColor, 4> colours{QColor(255, 0, 0), QColor(0, 0, 255), QColor(255, 0, 255),
                                        QColor(0, 160, 0)};
    const std::array<double, 4> heights{7, 11, 5, 9};
    for (int i = 0; i < 4; ++i) {
        const QRectF bar((2.2 + i * 3.2) * m, (15 - heights[i]) * m, 2.4 * m, heights[i] * m);
        p.setBrush(colours[i]);
        p.setPen(QPen(Qt::black, std::max(0.5, m / 3)));
        p.drawRect(bar);
    }
}

// A grey tile with a triangle drawn in outline: the information dialog's icon.
void DrawTriangleIcon(QPainter& p, double s) {
    const double m = s / 16.0;
    p.setPen(QPen(QColor(64, 64, 64), std::max(0.8, m * 0.8)));
    p.setBrush(QColor(192, 192, 192));
    p.drawRect(QRectF(1 * m, 1 * m, 14 * m, 14 * m));
    p.setPen(QPen(Qt::black, std::max(1.0, m * 1.2)));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(
        QPolygonF({QPointF(8 * m, 3.2 * m), QPointF(13 * m, 12.5 * m), QPointF(3 * m, 12.5 * m)}));
}

// Dark blue marble: veins bent by fractal noise, crossed by fine fibres.
QImage DrawBackground() {
    const int w = 360, h = 288;
    QImage image(w, h, QImage::Format_RGB32);
    const ValueNoise noise(7);
    const QColor deep(6, 12, 54), mid(22, 40, 112), light(70, 98, 176);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double turbulence = noise.Fractal(x / 48.0, y / 48.0, 5);
            const double vein =
                std::abs(std::sin((x * 0.018 + y * 0.011) * 3.1 + turbulence * 9.0));
            const double shade = noise.Fractal(x / 90.0 + 11, y / 90.0 + 5, 3);
            QColor c = Mix(deep, mid, shade * 1.3);
            c = Mix(c, light, std::pow(1.0 - vein, 9.0) * 0.8);
            image.setPixel(x, y, c.rgb());
        }
    }
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    std::mt19937 random(11);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 900; ++i) {
        const double x = unit(random) * w, y = unit(random) * h;
        const double angle = 0.55 + (unit(random) - 0.5) * 0.5;
        const double length = 6 + unit(random) * 26;
        const int alpha = 20 + static_cast<int>(unit(random) * 50);
        const QColor fibre =
            unit(random) < 0.7 ? QColor(120, 150, 230, alpha) : QColor(0, 0, 20, alpha);
        p.setPen(QPen(fibre, 0.6 + unit(random) * 0.6));
        QPainterPath path(QPointF(x, y));
        path.quadTo(QPointF(x + std::cos(angle) * length * 0.5 + (unit(random) - 0.5) * 6,
                            y + std::sin(angle) * length * 0.5 + (unit(random) - 0.5) * 6),
                    QPointF(x + std::cos(angle) * length, y + std::sin(angle) * length));
        p.drawPath(path);
    }
    p.end();
    AddGrain(image, 4, 13);
    return image.convertToFormat(QImage::Format_RGB888);
}

// "KAVRO" in large olive-green letters with a dark outline and a light rim.
QImage DrawLogo() {
    const int w = 264, h = 62;
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QFont font("Liberation Serif");
    font.setPixelSize(100);
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    QPainterPath text;
    text.addText(0, 0, font, QStringLiteral("KAVRO"));
    const QRectF bounds = text.boundingRect();
    const QRectF target(6, 5, w - 12, h - 10);
    QTransform fit;
    fit.translate(target.left(), target.top());
    fit.scale(target.width() / bounds.width(), target.height() / bounds.height());
    fit.translate(-bounds.left(), -bounds.top());
    const QPainterPath letters = fit.map(text);

    // Drop shadow, then the outline, then the fill with a rim of light.
    p.translate(2.5, 2.5);
    p.fillPath(letters, QColor(0, 0, 0, 150));
    p.translate(-2.5, -2.5);
    p.setPen(QPen(QColor(28, 30, 6), 4.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(letters);
    QLinearGradient olive(0, target.top(), 0, target.bottom());
    olive.setColorAt(0, QColor(190, 196, 70));
    olive.setColorAt(0.45, QColor(128, 128, 0));
    olive.setColorAt(1, QColor(82, 86, 10));
    p.fillPath(letters, olive);
    p.setPen(QPen(QColor(230, 236, 150), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(letters);
    return image;
}

// A slot processor cartridge standing on its green card, lit from the top
// left as on a desk photograph.
QImage DrawProcessorCard() {
    const int w = 173, h = 121;
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient desk(0, 0, w, h);
    desk.setColorAt(0, QColor(228, 226, 220));
    desk.setColorAt(1, QColor(150, 148, 142));
    p.fillRect(image.rect(), desk);

    // Shadow of the whole card on the desk.
    p.setPen(Qt::NoPen);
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
    for (int i = 0; i < 14; ++i) {
        const double x = card.left() + 6 + i * 10.5;
        p.drawLine(QPointF(x, card.top() + 3), QPointF(x + 4, card.bottom() - 12));
    }
    const QRectF fingers(card.left() + 6, card.bottom() - 9, card.width() - 12, 8);
    for (int finger = 0; fingers.left() + finger * 3.0 < fingers.right() - 1; ++finger) {
        const double x = fingers.left() + finger * 3.0;
        if (std::abs(x - (fingers.left() + fingers.width() * 0.62)) < 3) continue;  // the key notch
        QLinearGradient gold(x, fingers.top(), x, fingers.bottom());
        gold.setColorAt(0, QColor(255, 226, 120));
        gold.setColorAt(1, QColor(176, 128, 30));
        p.fillRect(QRectF(x, fingers.top(), 2.0, fingers.height()), gold);
    }
    p.setBrush(QColor(20, 20, 20));
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 6; ++i) p.drawRect(QRectF(20 + i * 22, card.top() + 4, 9, 5));

    // The black cartridge shell, with its bevelled top and a metal plate.
    const QRectF shell(14, 8, 142, 70);
    QLinearGradient plastic(shell.topLeft(), shell.bottomLeft());
    plastic.setColorAt(0, QColor(70, 70, 74));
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
    p.setPen(QColor(235, 235, 245));
    p.drawText(label, Qt::AlignCenter, QStringLiteral("SLOT 1 CPU"));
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
    p.setFont(font);
    p.setPen(QColor(40, 40, 48));
    p.drawText(QRectF(32, 48, 104, 14), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("450 MHz  512K  100 MHz"));

    // Light from the top left.
    QRadialGradient sheen(QPointF(40, 10), 140);
    sheen.setColorAt(0, QColor(255, 255, 255, 60));
    sheen.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(image.rect(), sheen);
    p.end();

    AddGrain(image, 5, 17);
    return image.convertToFormat(QImage::Format_RGB888);
}

struct ChartBar {
    int score;
    const char* label;
};

// Thirteen of the reference systems as a horizontal bar chart, longest first.
QImage DrawChart() {
    const int w = 414, h = 233;
    const std::array<ChartBar, 13> bars{{
        {64, "Pentium II 450 (100x4.5)"},
        {64, "Celeron 333A @416 (83x5)"},
        {63, "Celeron 300A @464 (103x4.5)"},
        {58, "Pentium II 400 (100x4)"},
        {52, "Pentium II 350 (100x3.5)"},
        {48, "Pentium II 333 (66x5)"},
        {45, "Celeron 300A (66x4.5)"},
        {43, "Pentium II 300 (66x4.5)"},
        {40, "Cyrix M II 300 (75x3)"},
        {37, "Pentium II 266 (66x4)"},
        {27, "Celeron 266 (66x4)"},
        {25, "Pentium 200MMX (66x3)"},
        {16, "Pentium 100 (66x1.5)"},
    }};
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient paper(0, 0, 0, h);
    paper.setColorAt(0, QColor(252, 252, 246));
    paper.setColorAt(1, QColor(232, 236, 244));
    p.fillRect(image.rect(), paper);

    const double plotLeft = 150, plotRight = 402, plotTop = 6, plotBottom = 212;
    const double perPoint = (plotRight - plotLeft) / 70.0;
    const double rowHeight = (plotBottom - plotTop) / bars.size();

    QFont small("Liberation Sans");
    small.setPixelSize(10);
    small.setBold(true);
    p.setFont(small);

    // Grid and axis, marked every 10.
    for (int mark = 0; mark <= 70; mark += 10) {
        const double x = plotLeft + mark * perPoint;
        p.setPen(QPen(mark == 0 ? QColor(40, 40, 40) : QColor(196, 200, 210), 1));
        p.drawLine(QPointF(x, plotTop), QPointF(x, plotBottom));
        p.setPen(QColor(30, 30, 30));
        p.drawLine(QPointF(x, plotBottom), QPointF(x, plotBottom + 3));
        p.drawText(QRectF(x - 15, plotBottom + 4, 30, 14), Qt::AlignHCenter | Qt::AlignTop,
                   QString::number(mark));
    }
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.drawLine(QPointF(plotLeft, plotBottom), QPointF(plotRight, plotBottom));

    for (std::size_t i = 0; i < bars.size(); ++i) {
        const double top = plotTop + static_cast<double>(i) * rowHeight + 2.5;
        const double height = rowHeight - 5;
        const QRectF bar(plotLeft + 0.5, top, bars[i].score * perPoint, height);

        QLinearGradient fill(plotLeft, 0, plotLeft + 64 * perPoint, 0);
        fill.setColorAt(0.0, QColor(40, 60, 220));
        fill.setColorAt(0.3, QColor(0, 190, 220));
        fill.setColorAt(0.55, QColor(40, 200, 60));
        fill.setColorAt(0.8, QColor(250, 210, 0));
        fill.setColorAt(1.0, QColor(230, 40, 30));
        p.setPen(QPen(QColor(30, 30, 60), 0.8));
        p.setBrush(fill);
        p.drawRect(bar);
        QLinearGradient gloss(0, top, 0, top + height);
        gloss.setColorAt(0, QColor(255, 255, 255, 110));
        gloss.setColorAt(0.5, QColor(255, 255, 255, 0));
        gloss.setColorAt(1, QColor(0, 0, 0, 50));
        p.fillRect(bar, gloss);

        p.setPen(QColor(20, 20, 50));
        p.drawText(QRectF(2, top - 2, plotLeft - 6, height + 4), Qt::AlignRight | Qt::AlignVCenter,
                   QString::fromLatin1(bars[i].label));
    }
    p.end();
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_pictures OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.exists()) {
        std::fprintf(stderr, "no such folder: %s\n", argv[1]);
        return 2;
    }

    std::vector<IconImage> chipIcons;
    for (int size : {16, 32, 48}) {
        const QImage chip = Supersampled(size, DrawChip);
        const QImage colours256 = Indexed(chip, 256);
        Save(colours256, out.filePath(QStringLiteral("chip_%1.png").arg(size)));
        chipIcons.push_back({colours256, 8});
        chipIcons.push_back({Indexed(chip, 16), 4});
    }
    SaveIco(chipIcons, out.filePath(QStringLiteral("kavro.ico")));
    // Larger icons, in full colour, for the desktop and software centres.
    for (int size : {64, 128, 256}) {
        Save(Supersampled(size, DrawChip), out.filePath(QStringLiteral("chip_%1.png").arg(size)));
    }

    for (int size : {16, 32}) {
        Save(Indexed(Supersampled(size, DrawBarChartIcon), 16),
             out.filePath(QStringLiteral("bar_chart_%1.png").arg(size)));
        Save(Indexed(Supersampled(size, DrawTriangleIcon), 16),
             out.filePath(QStringLiteral("about_%1.png").arg(size)));
    }

    Save(DrawBackground(), out.filePath(QStringLiteral("background.bmp")));
    Save(DrawLogo(), out.filePath(QStringLiteral("logo.png")));
    Save(DrawProcessorCard(), out.filePath(QStringLiteral("processor_card.jpg")), "JPG", 90);
    Save(DrawChart(), out.filePath(QStringLiteral("chart.jpg")), "JPG", 92);
    return 0;
}
