// BMP files read as the picture an editor shows.

#include "pictures/PictureFile.h"
#include "tests/CodecTestSupport.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

using test::Spec;
using Bytes = std::vector<std::uint8_t>;

// Read expects the file to be accepted and reports the refusal reason if it is not.
Picture Read(const test::BitmapSpec& spec) {
    Picture picture;
    std::string reason;
    EXPECT_EQ(ReadPicture(test::MakeBitmapFile(spec), picture, reason), 0) << reason;
    return picture;
}

TEST(BmpPicture, RowsAreShownTopFirstWhicheverWayTheyAreStored) {
    // Stored rows: blue, then red (24-bit, padded to 4 bytes).
    const Bytes pixels = {255, 0, 0, 0, 0, 0, 255, 0};
    const Picture bottomUp = Read(Spec(1, 2, 24, pixels));
    // Rows are stored bottom-up by default, so the second stored row (red) is shown first, as
    // RGBA.
    EXPECT_EQ(bottomUp.rgba, (Bytes{255, 0, 0, 255, 0, 0, 255, 255}));
    // A negative height marks rows stored top first; the picture reports the height as positive.
    const Picture topDown = Read(Spec(1, -2, 24, pixels));
    EXPECT_EQ(topDown.height, 2);
    EXPECT_EQ(topDown.rgba, (Bytes{0, 0, 255, 255, 255, 0, 0, 255}));
    EXPECT_FALSE(topDown.hasAlpha);
    EXPECT_EQ(topDown.bitsPerPixel, 24);
}

TEST(BmpPicture, AlphaOnlyWhereTheFileUsesIt) {
    struct Case {
        const char* what;
        int bitsPerPixel;
        Bytes pixels;
        Bytes rgba;
        bool hasAlpha;
    };
    const Case cases[] = {
        {"32-bit with alpha", 32, {1, 2, 3, 0, 4, 5, 6, 200}, {3, 2, 1, 0, 6, 5, 4, 200}, true},
        {"32-bit whose fourth bytes are all 0", 32, {1, 2, 3, 0, 4, 5, 6, 0}, {3, 2, 1, 255, 6, 5, 4, 255}, false},
        {"16-bit with the alpha bit", 16, {0x00, 0xFC, 0x1F, 0x00}, {255, 0, 0, 255, 0, 0, 255, 0}, true},
        {"16-bit without it", 16, {0x00, 0x7C, 0x10, 0x00}, {255, 0, 0, 255, 0, 0, 0x84, 255}, false},
    };
    for (const Case& c : cases) {
        const Picture picture = Read(Spec(2, 1, c.bitsPerPixel, c.pixels));
        EXPECT_EQ(picture.rgba, c.rgba) << c.what;
        EXPECT_EQ(picture.hasAlpha, c.hasAlpha) << c.what;
    }
}

TEST(BmpPicture, IndexedPixelsTakeTheirColourTable) {
    // 1 bit a pixel, 3 wide: one byte a row, padded to 4.
    const Bytes table = {0, 0, 0, 0, 0xFF, 0x80, 0x00, 0};
    // 0xA0 is 1010 in its top bits, so the three pixels use entries 1, 0 and 1.
    const Picture picture = Read(Spec(3, 1, 1, {0xA0, 0, 0, 0}, table));
    EXPECT_EQ(picture.rgba, (Bytes{0, 0x80, 0xFF, 255, 0, 0, 0, 255, 0, 0x80, 0xFF, 255}));
    // The eight-byte table gives two entries.
    EXPECT_EQ(picture.colourEntries, 2);
    // An index past the table's end is black.
    const Picture past = Read(Spec(1, 1, 8, {5, 0, 0, 0}, table));
    EXPECT_EQ(past.rgba, (Bytes{0, 0, 0, 255}));
}

TEST(BmpPicture, DamagedFilesAreRefusedAndChangeNothing) {
    Bytes cut = test::MakeBitmapFile(Spec(4, 4, 24, Bytes(48, 1)));
    cut.resize(cut.size() - 1);
    // The four damaged files are: one byte cut from the pixels, a bare "BM" header, zero width,
    // and 7 bits per pixel.
    for (const Bytes& file : {cut, Bytes{'B', 'M', 0, 0}, test::MakeBitmapFile(Spec(0, 4, 24, {})),
                              test::MakeBitmapFile(Spec(4, 4, 7, Bytes(64)))}) {
        Picture picture;
        picture.width = 9;
        std::string reason;
        EXPECT_EQ(ReadPicture(file, picture, reason), -1);
        EXPECT_NE(reason.find("damaged bitmap"), std::string::npos) << reason;
        // The width set before the call survives, so a refused file leaves the picture untouched.
        EXPECT_EQ(picture.width, 9);
    }
}

}  // namespace
}  // namespace vx
