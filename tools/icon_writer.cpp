/*
 * Builds a Windows icon file in memory and writes it in one go. SaveIco makes all the bitmaps
 * first, because the directory ahead of them in the file states the size and position of each, and
 * then appends them in the same order. IconBitmap reads pixels as colour-table indices, so images
 * must be indexed, with a depth of 4 or 8 bits. Numbers are stored low byte first on every
 * machine.
 */
#include "tools/icon_writer.h"

#include <QFile>
#include <QtEndian>
#include <cstdio>
#include <cstdlib>

namespace kavro::drawing {
namespace {

void Put16(QByteArray& out, quint16 value) {
    const quint16 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), 2);
}

void Put32(QByteArray& out, quint32 value) {
    const quint32 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), 4);
}

// One icon image as a bottom-up device-independent bitmap of twice its
// height: the colour pixels, then the 1-bit transparency mask. Transparent
// pixels are colour 0 under a set mask bit.
QByteArray IconBitmap(const IconImage& icon) {
    const QImage& image = icon.image;
    const int bits = icon.bits;
    const int paletteSize = 1 << bits;
    const int w = image.width();
    const int h = image.height();
    // Rows are padded to whole groups of 4 bytes. At 16 pixels wide and 4 bits, a colour row takes
    // 8 bytes, and its mask row takes 4 although 2 would hold the bits.
    const int colourStride = ((w * bits + 31) / 32) * 4;
    const int maskStride = ((w + 31) / 32) * 4;

    QByteArray out;
    Put32(out, 40);
    Put32(out, static_cast<quint32>(w));
    // The height counts the colour rows and the mask rows together.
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
        // The table must have exactly paletteSize entries. A shorter one is filled up with black,
        // and a longer one is cut: at 4 bits, the transparent entry at index 16 is not written.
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
            // Index 16 does not fit in 4 bits and would spill into the neighbouring pixel, so
            // transparent pixels have to be replaced here.
            const int index = transparent ? 0 : image.pixelIndex(x, y);
            if (bits == 8) {
                row[x] = static_cast<char>(index);
            } else {
                // Two pixels share a byte, the left one in the high half: indices 7 and 12 give
                // 0x7C. The row must start out as zeros, as values are merged in.
                row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 ? index : index << 4));
            }
        }
        out.append(row);
    }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < w; ++x) {
            if (qAlpha(image.color(image.pixelIndex(x, y))) == 0) {
                // The leftmost pixel takes the highest bit: x = 10 sets 0x20 in byte 1.
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
            }
        }
        out.append(row);
    }
    return out;
}

}  // namespace

void SaveIco(const std::vector<IconImage>& images, const QString& path) {
    QByteArray out;
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, static_cast<quint16>(images.size()));
    std::vector<QByteArray> bitmaps;
    bitmaps.reserve(images.size());
    for (const IconImage& image : images) bitmaps.push_back(IconBitmap(image));

    // The first bitmap follows the 6-byte header and one 16-byte entry per image, so with six
    // images it starts at 102.
    quint32 offset = 6 + 16 * static_cast<quint32>(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const QImage& image = images[i].image;
        const bool sixteen = images[i].bits == 4;
        // Width and height have one byte each. A side of 256 is stored as 0, which the format
        // reads as 256; larger sides can't be expressed.
        out.append(static_cast<char>(image.width()));
        out.append(static_cast<char>(image.height()));
        out.append(static_cast<char>(sixteen ? 16 : 0));
        out.append('\0');
        Put16(out, 1);
        Put16(out, sixteen ? 4 : 8);
        Put32(out, static_cast<quint32>(bitmaps[i].size()));
        Put32(out, offset);
        // Moves on only after this entry is written, so that the next one points just past this
        // bitmap.
        offset += static_cast<quint32>(bitmaps[i].size());
    }
    for (const QByteArray& bitmap : bitmaps) out.append(bitmap);

    QFile file(path);
    // A write that stores fewer bytes than asked counts as a failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
    std::printf("wrote %s\n", qPrintable(path));
}

}  // namespace kavro::drawing
