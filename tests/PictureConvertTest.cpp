// Replace from Picture's conversions, against values worked out by hand.

#include "core/ByteOrder.h"
#include "tests/CodecTestSupport.h"
#include "textures/GameColour.h"
#include "textures/MedianCut.h"
#include "textures/PictureConvert.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

using test::Join;
using test::MakeBlock;
using test::MakeRecord;
using Bytes = std::vector<std::uint8_t>;

// A picture of the given pixels (red, green, blue, alpha), rows top first.
Picture MakePicture(int width, int height, Bytes rgba, bool hasAlpha, int bitsPerPixel = 32) {
    Picture p;
    p.width = width;
    p.height = height;
    p.rgba = std::move(rgba);
    p.hasAlpha = hasAlpha;
    p.bitsPerPixel = bitsPerPixel;
    return p;
}

Bytes Palette(std::initializer_list<std::uint16_t> colours, int entries) {
    Bytes palette(2u * entries, 0);
    int k = 0;
    for (std::uint16_t c : colours) StoreU16BE(&palette[2 * k++], c);
    return palette;
}

class ConvertTest : public ::testing::Test {
protected:
    // The first count bytes of the converted block; empty when refused.
    Bytes Convert(const TextureRecord& record, const Picture& picture, std::size_t count, const Bytes& current = {},
                  PaletteChoice choice = PaletteChoice::Keep) {
        Bytes output(kTextureBlockSize, 0xEE);
        m_result = ConvertPicture(record, picture, MakeBlock(current), choice, output, m_loss, m_message);
        if (m_result != 0) return {};
        return Bytes(output.begin(), output.begin() + static_cast<std::ptrdiff_t>(count));
    }
    int m_result = 0;
    ConversionLoss m_loss;
    std::string m_message;
};

TEST_F(ConvertTest, SixteenBitRoundsToFiveBitsAndCutsAlphaAtHalf) {
    // Top row: red with alpha 200; bottom row, memory's first: red 100 (not a
    // 5-bit level: rounds to 12), green 8 (level 1), blue 132 (level 16), alpha 100.
    const Picture picture = MakePicture(1, 2, {255, 0, 0, 200, 100, 8, 132, 100}, true);
    EXPECT_EQ(Convert(MakeRecord(4, 1, 2), picture, 4), (Bytes{0x60, 0x60, 0xF8, 0x01}));
    EXPECT_EQ(m_loss.roundedPixels, 1);
    EXPECT_EQ(m_loss.alphaCutPixels, 2);
    EXPECT_EQ(m_loss.Describe(),
              "32-bit picture converted; 1 pixels rounded to 5 bits; 2 pixels' alpha cut to on or off");

    // Without alpha in the picture every pixel is opaque; the levels that
    // editors widen 5 bits to in their own ways all count as exact.
    const Picture levels = MakePicture(4, 1, {248, 0, 0, 0, 255, 0, 0, 0, 246, 0, 0, 0, 247, 0, 0, 0}, false, 24);
    EXPECT_EQ(Convert(MakeRecord(4, 4, 1), levels, 8), (Bytes{0xF8, 0x01, 0xF8, 0x01, 0xF0, 0x01, 0xF0, 0x01}));
    EXPECT_TRUE(m_loss.Exact());
    EXPECT_EQ(m_loss.Describe(), "");
}

TEST_F(ConvertTest, ThirtyTwoBitTakesPixelsAsTheyAreAndOpaqueWithoutAlpha) {
    const Bytes rgba = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(Convert(MakeRecord(8, 2, 1), MakePicture(2, 1, rgba, true), 8), rgba);
    EXPECT_EQ(Convert(MakeRecord(8, 2, 1), MakePicture(2, 1, rgba, false, 24), 8), (Bytes{1, 2, 3, 255, 5, 6, 7, 255}));
    EXPECT_TRUE(m_loss.Exact());
}

TEST_F(ConvertTest, GreyscaleFromLuminance) {
    // Greys stay; red gives (299 x 255 + 500) / 1000 = 76; (10, 200, 30)
    // gives (2990 + 117400 + 3420 + 500) / 1000 = 124.
    const Picture picture = MakePicture(3, 1, {10, 10, 10, 255, 255, 0, 0, 128, 10, 200, 30, 255}, true);
    EXPECT_EQ(Convert(MakeRecord(16, 3, 1), picture, 3), (Bytes{10, 76, 124}));
    EXPECT_EQ(m_loss.greyedPixels, 2);
    EXPECT_EQ(m_loss.droppedAlphaPixels, 1);
}

TEST_F(ConvertTest, KeptPaletteMapsExactlyAndKeepsRepeatedEntries) {
    // Entries: 0 transparent black, 1 and 2 the same red, 3 green.
    const Bytes palette = Palette({0x0000, 0xF801, 0xF801, 0x07C1}, 16);
    const Bytes current = Join(palette, {0x21, 0x03});
    // A 24-bit picture: red, red, black, a blue not in the palette.
    const Picture picture =
        MakePicture(4, 1, {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 0, 255, 0, 0, 200, 255}, false, 24);
    const Bytes block = Convert(MakeRecord(1, 4, 1), picture, 34, current);
    ASSERT_FALSE(block.empty()) << m_message;
    EXPECT_EQ(Bytes(block.begin(), block.begin() + 32), palette);
    // Each red keeps its own entry; the blue's nearest is black (200 away).
    EXPECT_EQ(Bytes(block.begin() + 32, block.end()), (Bytes{0x21, 0x00}));
    EXPECT_EQ(m_loss.nearestColours, 1);
    EXPECT_EQ(m_loss.Describe(), "24-bit picture converted; 1 colour not in the palette mapped to the nearest");

    // Where the pixel's entry shows another colour, the lowest entry of the
    // colour is taken: red over green gives 1.
    const Bytes moved = Convert(MakeRecord(1, 4, 1), picture, 34, Join(palette, {0x33, 0x30}));
    EXPECT_EQ(Bytes(moved.begin() + 32, moved.end()), (Bytes{0x11, 0x00}));
}

TEST_F(ConvertTest, KeptPaletteWithAlphaMatchesAlphaToo) {
    const Bytes palette = Palette({0x0000, 0xF801, 0x07C1}, 16);
    // Clear black is entry 0; opaque black is not in the palette: of the
    // opaque entries red (entry 1) and green lie equally far, the lower wins.
    const Picture picture = MakePicture(2, 1, {0, 0, 0, 0, 0, 0, 0, 255}, true);
    const Bytes block = Convert(MakeRecord(1, 2, 1), picture, 33, Join(palette, {0x22}));
    ASSERT_FALSE(block.empty());
    EXPECT_EQ(block[32], 0x01);
    EXPECT_EQ(m_loss.nearestColours, 1);
}

TEST_F(ConvertTest, TwoHundredFiftySixColoursAndAnOddSixteenColourCount) {
    const Bytes palette = Palette({0x0001, 0xFFFF, 0x003F}, 256);
    const Picture picture = MakePicture(3, 1, {0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255}, false, 24);
    const Bytes block = Convert(MakeRecord(2, 3, 1), picture, 515, Join(palette, {0, 0, 0}));
    ASSERT_FALSE(block.empty());
    EXPECT_EQ(Bytes(block.begin() + 512, block.end()), (Bytes{2, 1, 0}));
    EXPECT_TRUE(m_loss.Exact());

    // Three pixels of 16 colours fill one byte; the third has no nibble.
    const Bytes small = Convert(MakeRecord(1, 3, 1), picture, 34, Join(Palette({0x0001, 0xFFFF, 0x003F}, 16), {}));
    EXPECT_EQ(Bytes(small.begin() + 32, small.end()), (Bytes{0x21, 0xEE}));
}

TEST_F(ConvertTest, NewPaletteHoldsThePicturesColoursOrReducesThem) {
    const Picture three = MakePicture(4, 1, {255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255, 8, 8, 8, 255}, true);
    const Bytes block = Convert(MakeRecord(1, 4, 1), three, 34, {}, PaletteChoice::New);
    ASSERT_FALSE(block.empty());
    // First-seen order; unused entries black and clear.
    EXPECT_EQ(block, Join(Palette({0xF801, 0x0000, 0x0843}, 16), {0x01, 0x02}));
    EXPECT_TRUE(m_loss.Exact());

    // Twenty reds into sixteen entries.
    Bytes reds;
    for (int k = 0; k < 20; ++k) reds.insert(reds.end(), {Widen5(static_cast<unsigned>(k)), 0, 0, 255});
    Convert(MakeRecord(1, 20, 1), MakePicture(20, 1, reds, false), 42, {}, PaletteChoice::New);
    ASSERT_EQ(m_result, 0);
    EXPECT_EQ(m_loss.pictureColours, 20);
    EXPECT_EQ(m_loss.paletteColours, 16);
    EXPECT_GT(m_loss.meanError, 0);
    EXPECT_LT(m_loss.meanError, 3);
    EXPECT_NE(m_loss.Describe().find("20 colours reduced to a palette of 16"), std::string::npos) << m_loss.Describe();
}

TEST_F(ConvertTest, RefusalsChangeNothing) {
    const Picture picture = MakePicture(3, 1, Bytes(12, 0), true);
    EXPECT_TRUE(Convert(MakeRecord(1, 4, 1), picture, 1).empty());
    EXPECT_EQ(m_result, -1);
    EXPECT_EQ(m_message,
              "  Texture not replaced!!             \n\n  Expecting 4 x 1 16 Colour (Indexed)\n  Received 3 x 1 "
              "32bit          ");
    Picture indexed = MakePicture(3, 2, Bytes(24, 0), false, 8);
    indexed.colourEntries = 256;
    Convert(MakeRecord(4, 3, 1), indexed, 1);
    EXPECT_EQ(m_message,
              "  Texture not replaced!!             \n\n  Expecting 3 x 1 16bit\n  Received 3 x 2 256 Colour         "
              " ");

    EXPECT_TRUE(Convert(MakeRecord(0x8000, 3, 1), picture, 1).empty());
    EXPECT_EQ(m_result, -2);
    EXPECT_EQ(m_message, "a texture of format 0x8000 has no picture form");
}

TEST(MedianCut, SplitsWhereHalfThePixelsLie) {
    // Reds 0 and 2 (10 pixels each), 30 and 31 (1 each), into two entries:
    // the cut falls after red 2; each entry is its group's weighted mean.
    const std::vector<std::pair<std::uint16_t, int>> histogram = {{0x8000, 10},
                                                                  {0x8000 | (2 << 10), 10},
                                                                  {0x8000 | (30 << 10), 1},
                                                                  {0x8000 | (31 << 10), 1}};
    EXPECT_EQ(MedianCutPalette(histogram, 2), (std::vector<std::uint16_t>{0x8000 | (1 << 10), 0x8000 | (31 << 10)}));
    // Clear and opaque colours part first.
    const std::vector<std::pair<std::uint16_t, int>> mixed = {{0x0000, 1}, {0x8001, 1}, {0x8002, 1}};
    EXPECT_EQ(MedianCutPalette(mixed, 2).front(), 0x0000);
    EXPECT_EQ(MedianCutPalette(histogram, 8).size(), 4u);
}

}  // namespace
}  // namespace vx
