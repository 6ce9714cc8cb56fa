// The pictures as stored: what is transparent in a drawing stays transparent
// in every file and every icon entry, the 16-colour ones included. And the
// pictures a second thread decodes ahead are the ones a window reads.
#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <thread>

#include "forms/form1.h"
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

// The main window's pictures decoded ahead on a second thread, as the
// program does while the toolkit starts, then read again once the rest is
// forgotten: the same pictures at the same ratio.
TEST(Pictures, DecodedAheadTheyAreTheSamePicturesAsReadOnDemand) {
    using kavro::forms::Picture;
    const auto readAll = [] {
        std::vector<QImage> images;
        for (const Picture picture : {Picture::Chip, Picture::Background, Picture::Logo,
                                      Picture::ProcessorCard, Picture::BarChart}) {
            for (const qreal ratio : {1.0, 2.0}) {
                const QPixmap shown = kavro::PictureAt(picture, ratio);
                EXPECT_EQ(shown.devicePixelRatio(), ratio);
                images.push_back(shown.toImage());
            }
        }
        return images;
    };
    std::thread ahead([] { kavro::pictures::DecodeAhead(kavro::forms::form1::Form); });
    ahead.join();
    const std::vector<QImage> decodedAhead = readAll();
    kavro::pictures::ForgetDecodedAhead();
    const std::vector<QImage> onDemand = readAll();
    ASSERT_EQ(decodedAhead.size(), onDemand.size());
    for (std::size_t i = 0; i < onDemand.size(); ++i) {
        EXPECT_FALSE(onDemand[i].isNull()) << "picture " << i;
        EXPECT_EQ(decodedAhead[i], onDemand[i]) << "picture " << i;
    }
}

}  // namespace
