// The compiled-in pictures and sounds: every number the window asks for is
// there, at the size its window lays out for it.
#include "core/ByteOrder.h"
#include "ui/Resources.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QImage>

#include <cstdlib>
#include <span>

namespace vx {
namespace {

// One row of the expected table: a resource number, and the width and height in pixels that the
// loaded picture must have.
struct ExpectedBitmap {
    int id;
    int width;
    int height;
};

// Skin pieces, title-bar and command buttons, logo, backgrounds and the
// dialogs' buttons, with the sizes their windows place them at.
constexpr ExpectedBitmap kExpectedBitmaps[] = {
    {136, 38, 38},  {138, 1, 38},    {130, 38, 38},   {133, 38, 1},    {134, 1, 1},   {135, 38, 1},  {131, 38, 38},
    {139, 1, 38},   {132, 38, 38},   {144, 17, 17},   {140, 17, 17},   {145, 17, 17}, {163, 17, 17}, {161, 17, 17},
    {162, 17, 17},  {160, 17, 17},   {164, 17, 17},   {165, 17, 17},   {142, 30, 30}, {141, 30, 30}, {146, 30, 30},
    {195, 30, 30},  {155, 30, 30},   {153, 30, 30},   {154, 30, 30},   {196, 30, 30}, {152, 30, 30}, {150, 30, 30},
    {151, 30, 30},  {193, 30, 30},   {149, 30, 30},   {147, 30, 30},   {148, 30, 30}, {190, 30, 30}, {158, 30, 30},
    {156, 30, 30},  {157, 30, 30},   {191, 30, 30},   {198, 30, 30},   {202, 30, 30}, {203, 30, 30}, {197, 30, 30},
    {143, 117, 13}, {166, 269, 175}, {186, 269, 210}, {169, 269, 250}, {170, 20, 20}, {171, 20, 20}, {172, 20, 20},
    {173, 50, 20},  {174, 50, 20},   {175, 50, 20},   {176, 50, 20},   {177, 50, 20}, {178, 50, 20},
};

// For each table row, checks three things: the path names the number, loading gives a picture, and
// that picture has the listed size at a device pixel ratio of 1.0. That ratio keeps the pixmap's
// size in pixels equal to the size it is laid out at.
TEST(ResourcesTest, EveryBitmapExistsAtItsSize) {
    for (const ExpectedBitmap& expected : kExpectedBitmaps) {
        // Puts the resource number into any failure message, so a bad row can be found among the
        // fifty-odd entries.
        SCOPED_TRACE(expected.id);
        EXPECT_TRUE(BitmapResourcePath(expected.id).contains(QStringLiteral("bitmap_%1_").arg(expected.id)));
        const QPixmap pixmap = LoadBitmapResource(expected.id);
        ASSERT_FALSE(pixmap.isNull());
        EXPECT_EQ(pixmap.size(), QSize(expected.width, expected.height));
        EXPECT_EQ(pixmap.devicePixelRatio(), 1.0);
    }
}

// For screens of twice the density: beside every bitmap the same picture
// drawn at twice the size, which shrunk back comes close to the small one.
TEST(ResourcesTest, EveryBitmapHasOneOfTwiceTheSize) {
    for (const ExpectedBitmap& expected : kExpectedBitmaps) {
        SCOPED_TRACE(expected.id);
        QString path = BitmapResourcePath(expected.id);
        const QImage small = QImage(path).convertToFormat(QImage::Format_ARGB32);
        const QImage large = QImage(path.insert(path.size() - 4, QLatin1String("@2x")));
        ASSERT_EQ(large.size(), QSize(2 * expected.width, 2 * expected.height));
        // The large picture is shrunk to exactly the small one's size, aspect ratio ignored, then
        // both are in ARGB32. That makes pixel() return comparable values for each pair of pixels.
        const QImage shrunk = large.scaled(small.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                  .convertToFormat(QImage::Format_ARGB32);
        double difference = 0;
        for (int y = 0; y < small.height(); ++y)
            for (int x = 0; x < small.width(); ++x) {
                const QRgb a = small.pixel(x, y);
                const QRgb b = shrunk.pixel(x, y);
                // Sums the absolute difference of all four channels, alpha included, so a
                // transparent corner drawn differently also counts.
                difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                              std::abs(qBlue(a) - qBlue(b)) + std::abs(qAlpha(a) - qAlpha(b));
            }
        // Divides by the number of channel values to get the mean. A 38 by 38 bitmap has 4 * 1444
        // = 5776 of them, and their mean difference must stay below 24 out of 255.
        EXPECT_LT(difference / (4.0 * small.width() * small.height()), 24.0) << "mean difference per channel";
    }
}

// Numbers are kept per kind. 137 lies between listed bitmaps but is none, 0 is no resource, and
// 166 is a bitmap but no wave.
TEST(ResourcesTest, UnknownNumbersGiveNothing) {
    EXPECT_TRUE(LoadBitmapResource(137).isNull());
    EXPECT_TRUE(BitmapResourcePath(0).isEmpty());
    EXPECT_TRUE(WaveResourceUrl(166).isEmpty());
}

TEST(ResourcesTest, ProgramIconExists) { EXPECT_FALSE(LoadProgramIcon().isNull()); }

TEST(ResourcesTest, WavesArePcmFilesOfTheirSizes) {
    // Each wave's number paired with the byte size of its whole file.
    const std::pair<int, qint64> waves[] = {{167, 114124}, {181, 55776}};
    for (const auto& [id, size] : waves) {
        SCOPED_TRACE(id);
        const QUrl url = WaveResourceUrl(id);
        ASSERT_EQ(url.scheme(), QStringLiteral("qrc"));
        // A qrc URL's path prefixed with ':' is the same file in Qt's resource system, which QFile
        // can open.
        QFile file(QLatin1Char(':') + url.path());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        ASSERT_EQ(bytes.size(), size);
        // Views the loaded bytes so the header's little-endian fields can be read by offset.
        const CByteReader reader(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size())));
        EXPECT_EQ(bytes.left(4), QByteArray("RIFF"));
        // The RIFF size excludes the "RIFF" tag and the size field themselves, so for 114124 bytes
        // it must read 114116.
        EXPECT_EQ(reader.U32LE(4), std::uint32_t(size - 8));
        EXPECT_EQ(bytes.mid(8, 8), QByteArray("WAVEfmt "));
        EXPECT_EQ(reader.U16LE(20), 1u);  // PCM
        EXPECT_EQ(reader.U16LE(22), 1u);  // mono
        // Bits per sample, at offset 34 of a canonical header.
        EXPECT_EQ(reader.U16LE(34), 16u);
        EXPECT_EQ(bytes.mid(36, 4), QByteArray("data"));
        // The data chunk must fill the rest of the file after a 44-byte header, for example 55776
        // - 44 = 55732. Any extra chunk between fmt and data would fail this.
        EXPECT_EQ(reader.U32LE(40), std::uint32_t(size - 44));
    }
}

}  // namespace
}  // namespace vx
