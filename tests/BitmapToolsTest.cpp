// Bitmaps written by common tools, offered to the encoder: ImageMagick's
// "BMP3:" files (40-byte info header) and its default ones (124-byte header),
// and Qt's image writer.

#include "core/ByteOrder.h"
#include "tests/CodecTestSupport.h"
#include "tests/TempDir.h"
#include "textures/TextureCodec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace vx {
namespace {

using test::MakeRecord;
using Bytes = std::vector<std::uint8_t>;

// 32 x 16 gives 512 pixels, which is enough for every entry of a 256-colour palette.
constexpr int kWidth = 32;
constexpr int kHeight = 16;

struct Rgba {
    std::uint8_t red, green, blue, alpha;
};

// The game colour of a pixel, each channel cut to its top 5 bits.
std::uint16_t GameColour(const Rgba& c, bool alphaBit) {
    // Red goes in bits 15-11, green in 10-6, blue in 5-1 and the alpha flag in bit 0. For example,
    // an opaque pure red gives 31 << 11 | 1 = 0xF801.
    return static_cast<std::uint16_t>(((c.red >> 3) << 11) | ((c.green >> 3) << 6) | ((c.blue >> 3) << 1) |
                                      (alphaBit ? 1 : 0));
}

// The tests that use ImageMagick are skipped when the shell cannot find convert.
bool HaveImageMagick() { return std::system("command -v convert >/dev/null 2>&1") == 0; }

// Runs a command line made of paths under the test's own temporary folder.
void RunTool(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }

class BitmapToolsTest : public ::testing::Test {
protected:
    // A kWidth x kHeight picture, top row first, as raw bytes of `channels` per pixel.
    void WriteRaw(const std::string& name, int channels, const std::function<Rgba(int x, int y)>& pixel) {
        Bytes raw;
        m_picture.clear();
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Rgba c = pixel(x, y);
                m_picture.push_back(c);
                const std::uint8_t all[] = {c.red, c.green, c.blue, c.alpha};
                raw.insert(raw.end(), all, all + channels);
            }
        test::WriteAll(m_dir.File(name), raw);
    }
    // The picture's colour at texture pixel i: bitmaps store the bottom row
    // first, and the codec takes rows in stored order.
    const Rgba& AtTexturePixel(int i) const {
        // For example, i = 0 is in texture row 0, which reads picture row 15, the bottom row.
        const int row = i / kWidth;
        return m_picture[static_cast<std::size_t>((kHeight - 1 - row) * kWidth + i % kWidth)];
    }
    int Encode(std::uint16_t format, const std::string& name, std::uint8_t alphaFlag = 0) {
        // The block is zeroed and the refusal cleared before every encode, so results from a
        // previous format cannot carry over.
        m_block.assign(kTextureBlockSize, 0);
        m_refusal = {};
        return m_codec.EncodeFromBitmap(MakeRecord(format, kWidth, kHeight), m_block, m_dir.File(name), alphaFlag,
                                        &m_refusal);
    }
    Bytes FileBytes(const std::string& name) const { return test::ReadAll(m_dir.File(name)); }

    // Checks a "16-bit" and a "32-bit" texture made from a bitmap without alpha.
    void ExpectOpaqueDirectColour(const std::string& name) {
        ASSERT_EQ(Encode(kFormat16Bit, name), 0) << m_refusal.message << m_refusal.detail;
        for (int i = 0; i < kWidth * kHeight; ++i)
            ASSERT_EQ(LoadU16BE(&m_block[2 * i]), GameColour(AtTexturePixel(i), true)) << name << " pixel " << i;
        ASSERT_EQ(Encode(kFormat32Bit, name), 0) << m_refusal.message << m_refusal.detail;
        for (int i = 0; i < kWidth * kHeight; ++i) {
            const Rgba& c = AtTexturePixel(i);
            ASSERT_EQ(Bytes(&m_block[4 * i], &m_block[4 * i + 4]), (Bytes{c.red, c.green, c.blue, 255}))
                << name << " pixel " << i;
        }
    }

    test::TempDir m_dir;
    CTextureCodec m_codec;
    std::vector<Rgba> m_picture;
    Bytes m_block;
    Outcome m_refusal;
};

Rgba Gradient(int x, int y) {
    // The values stay within a byte without wrapping: red reaches 31*8+3 = 251, green 15*16+5 =
    // 245 and blue 46*5 = 230.
    return {static_cast<std::uint8_t>(x * 8 + 3), static_cast<std::uint8_t>(y * 16 + 5),
            static_cast<std::uint8_t>((x + y) * 5), 255};
}

std::string Size() { return std::to_string(kWidth) + "x" + std::to_string(kHeight); }

TEST_F(BitmapToolsTest, ImageMagickTrueColourBitmaps) {
    if (!HaveImageMagick()) GTEST_SKIP() << "ImageMagick's convert is not installed";
    WriteRaw("in.rgb", 3, Gradient);
    const std::string input = " -size " + Size() + " -depth 8 rgb:" + m_dir.File("in.rgb") + " ";
    RunTool("convert" + input + "BMP3:" + m_dir.File("bmp3.bmp"));
    RunTool("convert" + input + m_dir.File("default.bmp"));
    // Offset 14 is the info header size, which directly follows the 14-byte file header.
    EXPECT_EQ(LoadU32LE(&FileBytes("bmp3.bmp")[14]), 40u);
    EXPECT_EQ(LoadU32LE(&FileBytes("default.bmp")[14]), 124u);
    ExpectOpaqueDirectColour("bmp3.bmp");
    ExpectOpaqueDirectColour("default.bmp");
}

TEST_F(BitmapToolsTest, ImageMagickBitmapWithAlpha) {
    if (!HaveImageMagick()) GTEST_SKIP() << "ImageMagick's convert is not installed";
    WriteRaw("in.rgba", 4, [](int x, int y) {
        Rgba c = Gradient(x, y);
        c.alpha = static_cast<std::uint8_t>((x % 3) * 100);  // 0, 100 and 200
        return c;
    });
    RunTool("convert -size " + Size() + " -depth 8 rgba:" + m_dir.File("in.rgba") + " " + m_dir.File("alpha.bmp"));
    // Offset 28 is the bits-per-pixel field, so 32 confirms the alpha channel was kept.
    ASSERT_EQ(LoadU16LE(&FileBytes("alpha.bmp")[28]), 32u);

    ASSERT_EQ(Encode(kFormat32Bit, "alpha.bmp"), 0) << m_refusal.message << m_refusal.detail;
    for (int i = 0; i < kWidth * kHeight; ++i) {
        const Rgba& c = AtTexturePixel(i);
        ASSERT_EQ(Bytes(&m_block[4 * i], &m_block[4 * i + 4]), (Bytes{c.red, c.green, c.blue, c.alpha})) << i;
    }
    ASSERT_EQ(Encode(kFormat16Bit, "alpha.bmp"), 0) << m_refusal.message << m_refusal.detail;
    for (int i = 0; i < kWidth * kHeight; ++i)
        ASSERT_EQ(LoadU16BE(&m_block[2 * i]), GameColour(AtTexturePixel(i), AtTexturePixel(i).alpha != 0)) << i;
}

TEST_F(BitmapToolsTest, ImageMagickPalettedBitmaps) {
    if (!HaveImageMagick()) GTEST_SKIP() << "ImageMagick's convert is not installed";
    // Exactly 256 colours, so the palette keeps every one of them.
    WriteRaw("in.rgb", 3, [](int x, int y) {
        // 16 reds times 16 greens gives exactly 256 distinct colours.
        return Rgba{static_cast<std::uint8_t>((x % 16) * 16 + 8), static_cast<std::uint8_t>(y * 16), 0x40, 255};
    });
    // ImageMagick run-length encodes palettised bitmaps unless told not to.
    const std::string input = " -size " + Size() + " -depth 8 rgb:" + m_dir.File("in.rgb") + " -type Palette ";
    RunTool("convert" + input + "BMP3:" + m_dir.File("bmp3.bmp"));
    RunTool("convert" + input + m_dir.File("default.bmp"));
    RunTool("convert" + input + "-compress none BMP3:" + m_dir.File("plain.bmp"));
    // Offset 30 is the compression field: 1 (RLE8) for the default output and 0 where compression
    // was turned off.
    EXPECT_EQ(LoadU32LE(&FileBytes("default.bmp")[30]), 1u);
    EXPECT_EQ(LoadU32LE(&FileBytes("plain.bmp")[30]), 0u);
    for (const char* name : {"bmp3.bmp", "default.bmp", "plain.bmp"}) {
        ASSERT_EQ(LoadU16LE(&FileBytes(name)[28]), 8u) << name;
        ASSERT_EQ(Encode(kFormat256Colours, name, 1), 0) << name << m_refusal.message << m_refusal.detail;
        for (int i = 0; i < kWidth * kHeight; ++i) {
            // The 256-colour block starts with 256 two-byte palette entries, so the index of pixel
            // i is at byte 512 + i.
            const std::uint8_t index = m_block[512 + i];
            ASSERT_EQ(LoadU16BE(&m_block[2 * index]), GameColour(AtTexturePixel(i), true)) << name << " pixel " << i;
        }
        // Offered to a 16-bit texture, the message counts the 256 colours
        // behind either header size.
        EXPECT_EQ(Encode(kFormat16Bit, name), -1) << name;
        EXPECT_EQ(m_refusal.status, OutcomeStatus::Refused);
        // This only requires the message to contain the text; the rest of the message is not
        // checked.
        EXPECT_NE(m_refusal.message.find("Received 32 x 16 256 Colour  "), std::string::npos) << m_refusal.message;
    }
}

TEST_F(BitmapToolsTest, ImageMagickSixteenColourBitmap) {
    if (!HaveImageMagick()) GTEST_SKIP() << "ImageMagick's convert is not installed";
    // Sixteen colours, black among them: the one that becomes transparent.
    WriteRaw("in.rgb", 3, [](int x, int y) {
        // Red and green each take 0, 80, 160 or 240, which gives 16 colours; pixels with both at 0
        // are black.
        return Rgba{static_cast<std::uint8_t>((x % 4) * 80), static_cast<std::uint8_t>((y % 4) * 80), 0, 255};
    });
    RunTool("convert -size " + Size() + " -depth 8 rgb:" + m_dir.File("in.rgb") +
            " -colors 16 -type Palette -compress none BMP3:" + m_dir.File("16.bmp"));
    ASSERT_EQ(LoadU16LE(&FileBytes("16.bmp")[28]), 4u);
    ASSERT_EQ(Encode(kFormat16Colours, "16.bmp"), 0) << m_refusal.message << m_refusal.detail;
    for (int i = 0; i < kWidth * kHeight; ++i) {
        // After the 32-byte palette, each byte holds two pixels, the first in the high nibble.
        const std::uint8_t pair = m_block[32 + i / 2];
        const int index = i % 2 ? pair & 15 : pair >> 4;
        const Rgba& c = AtTexturePixel(i);
        const bool black = c.red == 0 && c.green == 0;
        // Black palette entries have the alpha bit cleared; all others have it set.
        ASSERT_EQ(LoadU16BE(&m_block[2 * index]), GameColour(c, !black)) << "pixel " << i;
    }
}

TEST_F(BitmapToolsTest, ImageMagickGreyBitmapGivesTheGreysItShows) {
    if (!HaveImageMagick()) GTEST_SKIP() << "ImageMagick's convert is not installed";
    Bytes raw;
    // i * 3 wraps modulo 256 over the 512 pixels, so the greys repeat.
    for (int i = 0; i < kWidth * kHeight; ++i) raw.push_back(static_cast<std::uint8_t>(i * 3));
    test::WriteAll(m_dir.File("in.gray"), raw);
    RunTool("convert -size " + Size() + " -depth 8 gray:" + m_dir.File("in.gray") +
            " -type Palette -compress none BMP3:" + m_dir.File("grey.bmp"));
    const Bytes file = FileBytes("grey.bmp");
    ASSERT_EQ(LoadU16LE(&file[28]), 8u);
    ASSERT_EQ(Encode(kFormatGreyscale, "grey.bmp"), 0) << m_refusal.message << m_refusal.detail;
    // The colour table starts right after the file header and the info header, and offset 10 holds
    // the start of the pixel data. Rows of 32 one-byte pixels need no padding, so byte pixels + i
    // is pixel i in stored order.
    const std::uint32_t table = 14 + LoadU32LE(&file[14]);
    const std::uint32_t pixels = LoadU32LE(&file[10]);
    for (int i = 0; i < kWidth * kHeight; ++i) {
        const std::uint8_t shown = file[table + 4 * file[pixels + i]];  // blue of the entry
        ASSERT_EQ(m_block[i], shown) << "pixel " << i;
    }
}

TEST_F(BitmapToolsTest, QtImageWriterBitmap) {
#ifndef VX_QT_BITMAP_WRITER
    GTEST_SKIP() << "built without Qt";
#else
    // Qt writes a 32-bit image as a 24-bit bitmap with a 40-byte info header,
    // dropping the alpha channel; the textures come out opaque.
    WriteRaw("in.rgba", 4, [](int x, int y) {
        Rgba c = Gradient(x, y);
        // The varying alpha shows that the writer drops it: every pixel still has to come out
        // opaque.
        c.alpha = static_cast<std::uint8_t>(x * 8);
        return c;
    });
    RunTool(std::string(VX_QT_BITMAP_WRITER) + " " + std::to_string(kWidth) + " " + std::to_string(kHeight) + " " +
            m_dir.File("in.rgba") + " " + m_dir.File("qt.bmp"));
    const Bytes file = FileBytes("qt.bmp");
    EXPECT_EQ(LoadU32LE(&file[14]), 40u);
    EXPECT_EQ(LoadU16LE(&file[28]), 24u);
    ExpectOpaqueDirectColour("qt.bmp");
#endif
}

}  // namespace
}  // namespace vx
