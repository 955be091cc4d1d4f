/*
 * Checks the texture codec's per-format arithmetic: total and palette byte counts and display
 * names for each format code. It also checks that a negative side yields a size beyond console
 * memory, so nothing is read, and that ReadTextureBytes puts a separate palette ahead of the pixel
 * bytes in the block it fills.
 */
#include "core/MemoryImage.h"
#include "textures/TextureCodec.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

// Width and height are narrowed to int8_t, so 127 is the largest side and a negative side stays
// negative, which the size tests rely on.
TextureRecord Record(std::uint16_t format, int width, int height) {
    TextureRecord r;
    r.format = format;
    r.width = static_cast<std::int8_t>(width);
    r.height = static_cast<std::int8_t>(height);
    return r;
}

struct SizeCase {
    std::uint16_t format;
    int width, height;
    std::uint32_t total, palette;
    const char* name;
};

TEST(TextureFormat, SizesAndNames) {
    const SizeCase cases[] = {
        {1, 32, 32, 544, 32, "16 Colours"},   {0, 32, 32, 544, 32, "????"},      {4, 32, 32, 3072, 0, "16-bit"},
        {5, 32, 32, 3072, 0, "????"},         {0x8000, 16, 16, 416, 32, "????"}, {0x8001, 16, 16, 416, 32, "????"},
        {2, 16, 16, 768, 512, "256 Colours"}, {3, 16, 16, 768, 512, "????"},     {8, 127, 127, 64516, 0, "32-bit"},
        {16, 8, 4, 32, 0, "Greyscale"},       {1, 3, 3, 36, 32, "16 Colours"},   {6, 32, 32, 0, 0, "????"},
        {0x4000, 32, 32, 0, 0, "????"},
    };
    CTextureCodec codec;
    for (const SizeCase& c : cases) {
        TextureRecord r = Record(c.format, c.width, c.height);
        EXPECT_EQ(codec.TextureByteSize(r, 0), c.total) << c.format;
        EXPECT_EQ(codec.TextureByteSize(r, 1), c.palette) << c.format;
        EXPECT_STREQ(codec.FormatName(c.format), c.name) << c.format;
    }
}

TEST(TextureFormat, NegativeSidesGiveAHugeSizeThatIsNeverRead) {
    CTextureCodec codec;
    TextureRecord r = Record(4, -32, 32);
    r.dataAddress = 0x80001000u;
    // The wrapped size is larger than the whole image, so ReadTextureBytes must refuse before
    // reading: it returns 0 and leaves the 0xAB fill untouched.
    EXPECT_GT(codec.TextureByteSize(r, 0), CMemoryImage::kMemorySize);
    CMemoryImage image;
    std::vector<std::uint8_t> buffer(kTextureBlockSize, 0xAB);
    EXPECT_EQ(codec.ReadTextureBytes(r, buffer, image), 0);
    EXPECT_EQ(buffer[0], 0xAB);
}

TEST(TextureFormat, ReadTextureBytesPutsThePaletteFirst) {
    CMemoryImage image;
    for (std::uint32_t i = 0; i < 64; ++i) {
        std::uint8_t v = static_cast<std::uint8_t>(i);
        image.Write(0x80002000u + i, &v, 1);
        std::uint8_t w = static_cast<std::uint8_t>(0x80 + i);
        image.Write(0x80003000u + i, &w, 1);
    }
    CTextureCodec codec;
    TextureRecord separate = Record(1, 4, 4);  // 32 palette + 8 pixel bytes
    separate.paletteAddress = 0x80003000u;
    separate.dataAddress = 0x80002000u;
    std::vector<std::uint8_t> buffer(kTextureBlockSize, 0);
    // With a palette address set, the block holds the 32 bytes from 0x80003000 first and then the
    // 8 pixel bytes from 0x80002000, so buffer[32] is data byte 0.
    codec.ReadTextureBytes(separate, buffer, image);
    EXPECT_EQ(buffer[0], 0x80);
    EXPECT_EQ(buffer[31], 0x80 + 31);
    EXPECT_EQ(buffer[32], 0);
    EXPECT_EQ(buffer[39], 7);
    EXPECT_EQ(buffer[40], 0) << "nothing past the texture's total";

    TextureRecord inlinePalette = Record(1, 4, 4);
    inlinePalette.dataAddress = 0x80002000u;
    std::vector<std::uint8_t> other(kTextureBlockSize, 0);
    // Without a palette address the 40 bytes come in one run from the data address, so other[0] is
    // data byte 0 and other[39] is data byte 39.
    codec.ReadTextureBytes(inlinePalette, other, image);
    EXPECT_EQ(other[0], 0);
    EXPECT_EQ(other[39], 39);
}

}  // namespace
}  // namespace vx
