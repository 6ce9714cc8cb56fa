// What the drawings share: supersampling, the reduction to indexed colours,
// textures, and writing a picture to disk.
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QString>
#include <array>
#include <cmath>
#include <random>

namespace kavro::drawing {

// The 16 colours of the classic Windows palette, for the 16-colour icons.
const QList<QRgb>& SixteenColourPalette();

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
QImage Indexed(const QImage& image, int colours);

// Writes the picture, or ends the program with a message.
void Save(const QImage& image, const QString& path, const char* format = nullptr, int quality = -1);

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

// Mixes two colours, t = 0 giving a and 1 giving b.
QColor Mix(const QColor& a, const QColor& b, double t);

// Adds fine grain, as a photograph or a paper texture has.
void AddGrain(QImage& image, int strength, unsigned seed);

}  // namespace kavro::drawing
