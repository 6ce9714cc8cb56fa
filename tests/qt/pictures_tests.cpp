// The pictures as stored: what is transparent in a drawing stays transparent
// in every file and every icon entry, the 16-colour ones included.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>

#include "qt/pictures.h"

namespace {

// All four corners of each icon lie outside its drawing.
void ExpectTransparentCorners(const QImage& image, const std::string& what) {
    ASSERT_FALSE(image.isNull()) << what;
    const int right = image.width() - 1, bottom = image.height() - 1;
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)}) {
        EXPECT_EQ(image.pixelColor(corner).alpha(), 0)
            << what << " at " << corner.x() << "," << corner.y();
    }
}

TEST(Pictures, IconsKeepTheirTransparencyInSixteenColours) {
    for (const char* name : {":/bar_chart_16.png", ":/bar_chart_32.png", ":/about_16.png",
                             ":/about_32.png", ":/chip_16.png", ":/chip_32.png", ":/chip_48.png"}) {
        ExpectTransparentCorners(QImage(QString::fromLatin1(name)), name);
    }
}

TEST(Pictures, EveryEntryOfTheWindowsIconIsTransparentAroundTheChip) {
    QImageReader reader(QStringLiteral(KAVRO_ICO_PATH));
    ASSERT_EQ(reader.imageCount(), 6) << "16, 32 and 48 pixels, in 256 and in 16 colours";
    for (int entry = 0; entry < reader.imageCount(); ++entry) {
        ASSERT_TRUE(reader.jumpToImage(entry));
        ExpectTransparentCorners(reader.read().convertToFormat(QImage::Format_ARGB32),
                                 "kavro.ico entry " + std::to_string(entry));
    }
}

}  // namespace
