// PNG out of textures and PNG of every colour type and depth read back.

#include "core/ByteOrder.h"
#include "pictures/PictureFile.h"
#include "pictures/PngFile.h"
#include "tests/CodecTestSupport.h"
#include "textures/TextureCodec.h"

#include <gtest/gtest.h>
#include <spng.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace vx {
namespace {

using test::Join;
using test::MakeBlock;
using test::MakeRecord;
using Bytes = std::vector<std::uint8_t>;

// Encodes raw samples (rows top first, 16-bit samples high byte first, as the
// PNG stores them) with libspng,
// so the reader meets each colour type and depth as the format defines it.
Bytes EncodeRaw(int width, int height, int colourType, int bitDepth, const Bytes& raw, bool interlaced = false,
                const Bytes& palette = {}, const Bytes& transparency = {}) {
    // The context is owned by unique_ptr with spng_ctx_free, so it is released on every return,
    // including after a failed EXPECT.
    std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> ctx(spng_ctx_new(SPNG_CTX_ENCODER), spng_ctx_free);
    // Encoding goes to a memory buffer that spng_get_png_buffer hands back at the end, not to a
    // file.
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<std::uint32_t>(width);
    ihdr.height = static_cast<std::uint32_t>(height);
    ihdr.bit_depth = static_cast<std::uint8_t>(bitDepth);
    ihdr.color_type = static_cast<std::uint8_t>(colourType);
    ihdr.interlace_method = interlaced ? SPNG_INTERLACE_ADAM7 : SPNG_INTERLACE_NONE;
    // EXPECT rather than ASSERT, because this function returns a value. A failure is recorded and
    // encoding carries on, and at worst empty bytes come back.
    EXPECT_EQ(spng_set_ihdr(ctx.get(), &ihdr), 0);
    if (!palette.empty()) {
        spng_plte plte{};
        // The palette arrives as flat RGB triples, so the entry count is size / 3. Alpha for
        // indexed pictures comes only from the tRNS chunk set below.
        plte.n_entries = static_cast<std::uint32_t>(palette.size() / 3);
        for (std::uint32_t k = 0; k < plte.n_entries; ++k)
            plte.entries[k] = {palette[3 * k], palette[3 * k + 1], palette[3 * k + 2], 255};
        EXPECT_EQ(spng_set_plte(ctx.get(), &plte), 0);
    }
    if (!transparency.empty()) {
        spng_trns trns{};
        if (colourType == SPNG_COLOR_TYPE_INDEXED) {
            // For indexed pictures, tRNS gives one alpha per leading palette entry; by the PNG
            // standard, entries past the list stay opaque.
            trns.n_type3_entries = static_cast<std::uint32_t>(transparency.size());
            std::copy(transparency.begin(), transparency.end(), trns.type3_alpha);
        } else {
            // For grey and RGB pictures, tRNS names a single colour that reads as fully
            // transparent. The modulo lets a one-byte list fill every field, so {0x12} makes grey,
            // red, green and blue all 0x12.
            trns.gray = transparency[0];
            trns.red = transparency[0];
            trns.green = transparency[1 % transparency.size()];
            trns.blue = transparency[2 % transparency.size()];
        }
        EXPECT_EQ(spng_set_trns(ctx.get(), &trns), 0);
    }
    // libspng takes 16-bit samples in the host's byte order.
    Bytes samples = raw;
    // For example, raw bytes 0x12, 0x34 load as 0x1234 and are stored back in host order for
    // libspng.
    if (bitDepth == 16)
        for (std::size_t i = 0; i + 1 < samples.size(); i += 2) {
            const std::uint16_t v = LoadU16BE(&raw[i]);
            std::memcpy(&samples[i], &v, 2);
        }
    // SPNG_ENCODE_FINALIZE writes the end chunk, so the buffer holds a complete file.
    EXPECT_EQ(spng_encode_image(ctx.get(), samples.data(), samples.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE), 0);
    std::size_t length = 0;
    int error = 0;
    // libspng allocates the buffer and std::free releases it; a null buffer after a failed encode
    // becomes empty Bytes.
    std::unique_ptr<std::uint8_t, decltype(&std::free)> buffer(static_cast<std::uint8_t*>(
                                                                   spng_get_png_buffer(ctx.get(), &length, &error)),
                                                               &std::free);
    return buffer ? Bytes(buffer.get(), buffer.get() + length) : Bytes{};
}

// Any failure is recorded together with the reader's reason, and the default Picture is returned
// so the caller's checks still run.
Picture Read(const Bytes& file) {
    Picture picture;
    std::string reason;
    EXPECT_EQ(ReadPicture(file, picture, reason), 0) << reason;
    return picture;
}

TEST(PngRead, EveryColourTypeAndDepth) {
    struct Case {
        const char* what;
        int colourType, bitDepth;
        Bytes raw;  // 2 x 1 pixels
        Bytes palette, transparency;
        Bytes rgba;  // expected, both pixels
        bool hasAlpha;
        int bitsPerPixel;
    };
    // Worked decodes: grey 2 0x70 splits into 01 and 11, scaled to 0x55 and 0xFF; grey 4 0x8F
    // gives 8 x 17 = 0x88 and 0xFF; grey 16 keeps the high byte of 0x1234, which is 0x12; indexed
    // 2 0x80 gives indices 2 then 0. bitsPerPixel is channels times depth (grey and alpha 16 gives
    // 32), while indexed pictures report their depth.
    const Case cases[] = {
        {"grey 1", 0, 1, {0x40}, {}, {}, {0, 0, 0, 255, 255, 255, 255, 255}, false, 1},
        {"grey 2", 0, 2, {0x70}, {}, {}, {0x55, 0x55, 0x55, 255, 255, 255, 255, 255}, false, 2},
        {"grey 4", 0, 4, {0x8F}, {}, {}, {0x88, 0x88, 0x88, 255, 255, 255, 255, 255}, false, 4},
        {"grey 8", 0, 8, {0x12, 0xFE}, {}, {}, {0x12, 0x12, 0x12, 255, 0xFE, 0xFE, 0xFE, 255}, false, 8},
        {"grey 16", 0, 16, {0x12, 0x34, 0xFE, 0xDC}, {}, {}, {0x12, 0x12, 0x12, 255, 0xFE, 0xFE, 0xFE, 255}, false, 16},
        {"grey 8 with a transparent grey",
         0,
         8,
         {0x12, 0xFE},
         {},
         {0x12},
         {0x12, 0x12, 0x12, 0, 0xFE, 0xFE, 0xFE, 255},
         true,
         8},
        {"RGB 8", 2, 8, {1, 2, 3, 4, 5, 6}, {}, {}, {1, 2, 3, 255, 4, 5, 6, 255}, false, 24},
        {"RGB 16", 2, 16, {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0}, {}, {}, {1, 2, 3, 255, 4, 5, 6, 255}, false, 48},
        {"indexed 1", 3, 1, {0x40}, {10, 20, 30, 40, 50, 60}, {}, {10, 20, 30, 255, 40, 50, 60, 255}, false, 1},
        {"indexed 2",
         3,
         2,
         {0x80},
         {10, 20, 30, 40, 50, 60, 70, 80, 90},
         {},
         {70, 80, 90, 255, 10, 20, 30, 255},
         false,
         2},
        {"indexed 4 with transparency",
         3,
         4,
         {0x10},
         {10, 20, 30, 40, 50, 60},
         {0, 128},
         {40, 50, 60, 128, 10, 20, 30, 0},
         true,
         4},
        {"indexed 8", 3, 8, {1, 0}, {10, 20, 30, 40, 50, 60}, {}, {40, 50, 60, 255, 10, 20, 30, 255}, false, 8},
        {"grey and alpha 8",
         4,
         8,
         {0x20, 0x80, 0x40, 0x00},
         {},
         {},
         {0x20, 0x20, 0x20, 0x80, 0x40, 0x40, 0x40, 0},
         true,
         16},
        {"grey and alpha 16",
         4,
         16,
         {0x20, 0, 0x80, 0, 0x40, 0, 0xFF, 0xFF},
         {},
         {},
         {0x20, 0x20, 0x20, 0x80, 0x40, 0x40, 0x40, 0xFF},
         true,
         32},
        {"RGBA 8", 6, 8, {1, 2, 3, 4, 5, 6, 7, 8}, {}, {}, {1, 2, 3, 4, 5, 6, 7, 8}, true, 32},
        {"RGBA 16", 6, 16, {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0}, {}, {}, {1, 2, 3, 4, 5, 6, 7, 8}, true, 64},
    };
    // Every case is a 2 x 1 non-interlaced picture, so rgba always holds 8 bytes.
    for (const Case& c : cases) {
        const Picture picture =
            Read(EncodeRaw(2, 1, c.colourType, c.bitDepth, c.raw, false, c.palette, c.transparency));
        EXPECT_EQ(picture.width, 2) << c.what;
        EXPECT_EQ(picture.height, 1) << c.what;
        EXPECT_EQ(picture.rgba, c.rgba) << c.what;
        EXPECT_EQ(picture.hasAlpha, c.hasAlpha) << c.what;
        EXPECT_EQ(picture.bitsPerPixel, c.bitsPerPixel) << c.what;
    }
}

TEST(PngRead, InterlacedGivesTheSamePixels) {
    Bytes raw;
    // 9 x 7 leaves partial Adam7 blocks at the edges; i * 7 wraps modulo 256 when cast, so
    // neighbouring samples differ.
    for (int i = 0; i < 9 * 7 * 3; ++i) raw.push_back(static_cast<std::uint8_t>(i * 7));
    const Picture plain = Read(EncodeRaw(9, 7, 2, 8, raw));
    const Bytes interlaced = EncodeRaw(9, 7, 2, 8, raw, true);
    // Offset 28 is the interlace byte: 8 signature bytes, then length and type, then width,
    // height, depth, colour type, compression and filter.
    ASSERT_EQ(interlaced[28], 1);  // the header's interlace method
    EXPECT_EQ(Read(interlaced).rgba, plain.rgba);
    // Pixel 10 is the second pixel of the second row, at RGBA offset 40 and raw RGB offset 30.
    EXPECT_EQ(plain.rgba[4 * 10], raw[3 * 10]);
}

TEST(PngRead, DamagedAndForeignFilesAreRefused) {
    const Bytes good = EncodeRaw(2, 1, 0, 8, {1, 2});
    struct Case {
        const char* what;
        Bytes file;
        const char* reason;
    };
    Bytes badCrc = good;
    // Offset 30 lies inside the header chunk's CRC (bytes 29 to 32), so only the checksum is
    // wrong.
    badCrc[30] ^= 1;
    const Case cases[] = {
        {"empty", {}, "not a picture"},
        {"text", {'h', 'e', 'l', 'l', 'o'}, "not a picture"},
        {"signature only", Bytes(good.begin(), good.begin() + 8), "damaged PNG"},
        {"cut in the data", Bytes(good.begin(), good.end() - 20), "damaged PNG"},
        {"header checksum wrong", badCrc, "damaged PNG"},
    };
    for (const Case& c : cases) {
        Picture picture;
        // A width of 7 acts as a sentinel: a failed read must leave the caller's picture
        // untouched.
        picture.width = 7;
        std::string reason;
        EXPECT_EQ(ReadPicture(c.file, picture, reason), -1) << c.what;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.what << ": " << reason;
        EXPECT_EQ(picture.width, 7) << c.what;
    }
}

// Palette entry k of these blocks is the game colour with red k, alpha bit k & 1.
Bytes GamePalette(int entries) {
    Bytes palette;
    for (int k = 0; k < entries; ++k) {
        // Red k & 31 goes in the top five bits and alpha k & 1 in bit 0, so entries 32 apart
        // repeat the same colour.
        const auto c = static_cast<std::uint16_t>(((k & 31) << 11) | (k & 1));
        palette.push_back(static_cast<std::uint8_t>(c >> 8));
        palette.push_back(static_cast<std::uint8_t>(c));
    }
    return palette;
}

TEST(TexturePng, EveryFormatGivesTheBitmapsPixels) {
    struct Case {
        const char* what;
        std::uint16_t format;
        int width, height;
        Bytes block;
        int bitDepth, colourType;
        Bytes rgba;  // top row first: the texture's last row in memory
    };
    // Worked cases: for 16 colours, 0x12 gives entry 1 and then entry 2 (high nibble first). Red 1
    // widens to 8 and is opaque; red 2 widens to 16 with alpha 0; the third pixel has no nibble
    // and comes out all zero. 16-bit 0x0842 has red, green and blue 1 and alpha bit 0, giving 8,
    // 8, 8, 0.
    const Case cases[] = {
        {"16 colours, 4-bit indexed with transparency",
         1,
         3,
         1,
         Join(GamePalette(16), {0x12}),
         4,
         3,
         {8, 0, 0, 255, 16, 0, 0, 0, 0, 0, 0, 0}},
        {"256 colours", 2, 1, 2, Join(GamePalette(256), {31, 2}), 8, 3, {16, 0, 0, 0, 255, 0, 0, 255}},
        {"16-bit as RGBA, alpha bit 0 or 255", 4, 2, 1, {0xF8, 0x01, 0x08, 0x42}, 8, 6, {255, 0, 0, 255, 8, 8, 8, 0}},
        {"32-bit as it stands", 8, 1, 2, {1, 2, 3, 4, 5, 6, 7, 8}, 8, 6, {5, 6, 7, 8, 1, 2, 3, 4}},
        {"greyscale as grey",
         16,
         3,
         1,
         {0, 0x80, 0xFF},
         8,
         0,
         {0, 0, 0, 255, 0x80, 0x80, 0x80, 255, 0xFF, 0xFF, 0xFF, 255}},
    };
    CTextureCodec codec;
    for (const Case& c : cases) {
        Bytes png;
        std::string reason;
        ASSERT_EQ(codec.DecodeToPng(MakeRecord(c.format, c.width, c.height), MakeBlock(c.block), png, reason), 0)
            << c.what << reason;
        ASSERT_TRUE(IsPng(png)) << c.what;
        // Bytes 24 and 25 are the header's bit depth and colour type.
        EXPECT_EQ(png[24], c.bitDepth) << c.what;
        EXPECT_EQ(png[25], c.colourType) << c.what;
        EXPECT_EQ(Read(png).rgba, c.rgba) << c.what;

        // The same picture without the file, as apply compares it.
        Picture shown;
        // DecodeToPicture builds the picture without encoding, and it must agree with the PNG as
        // read back.
        ASSERT_EQ(codec.DecodeToPicture(MakeRecord(c.format, c.width, c.height), MakeBlock(c.block), shown, reason), 0);
        const Picture read = Read(png);
        EXPECT_EQ(shown.rgba, c.rgba) << c.what;
        EXPECT_EQ(std::pair(shown.width, shown.height), std::pair(c.width, c.height)) << c.what;
        EXPECT_EQ(shown.hasAlpha, read.hasAlpha) << c.what;
        EXPECT_EQ(shown.bitsPerPixel, read.bitsPerPixel) << c.what;
        EXPECT_EQ(shown.colourEntries, read.colourEntries) << c.what;
    }
}

TEST(TexturePng, PaletteKeepsEveryEntryInItsPlace) {
    Bytes png;
    std::string reason;
    CTextureCodec codec;
    ASSERT_EQ(codec.DecodeToPng(MakeRecord(2, 2, 1), MakeBlock(Join(GamePalette(256), {200, 201})), png, reason), 0);
    // The palette chunk follows the 25-byte header chunk: 256 entries of 3 bytes.
    ASSERT_EQ(LoadU32BE(&png[33]), 768u);
    EXPECT_EQ(std::string(png.begin() + 37, png.begin() + 41), "PLTE");
    // Entry 17's red byte widens 5 bits by copying the top bits below them: (17 << 3) | (17 >> 2)
    // = 136 | 4 = 140.
    EXPECT_EQ(png[41 + 3 * 17], (17 << 3) | (17 >> 2));
}

TEST(TexturePng, TexturesWithoutAPictureGiveNoPng) {
    CTextureCodec codec;
    Bytes png = {1};
    std::string reason;
    // Format 0x8000 has no picture form, so DecodeToPng refuses it.
    EXPECT_EQ(codec.DecodeToPng(MakeRecord(0x8000, 4, 4), MakeBlock({}), png, reason), -1);
    // A 4 x 4 texture of format 8 needs 64 bytes, so a 63-byte block is refused.
    EXPECT_EQ(codec.DecodeToPng(MakeRecord(8, 4, 4), Bytes(63, 0), png, reason), -1);
    // Neither refusal may touch the output buffer.
    EXPECT_EQ(png, Bytes{1});
    Picture shown;
    EXPECT_EQ(codec.DecodeToPicture(MakeRecord(8, 4, 4), Bytes(63, 0), shown, reason), -1);
    // Two negative sides make a pixel count, not a picture.
    EXPECT_EQ(codec.DecodeToPng(MakeRecord(8, -4, -4), MakeBlock({}), png, reason), -1);
    EXPECT_EQ(png, Bytes{1});
}

}  // namespace
}  // namespace vx
