// Standard bitmaps as editors write them, offered to Replace Texture: rows
// padded to 4 bytes beside the unpadded rows of older saves, and pixels
// described by bit-field masks.

#include "core/ByteOrder.h"
#include "pictures/BitmapLayout.h"
#include "tests/CodecTestSupport.h"
#include "textures/TextureCodec.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

using test::BitmapSpec;
using test::MakeRecord;
using test::Spec;
using Bytes = std::vector<std::uint8_t>;

// Each Encode call clears m_refusal first, so a refusal from an earlier case cannot show up in a
// later check.
class LayoutTest : public ::testing::Test {
protected:
    // The block for record from spec's bitmap, or an empty vector when refused.
    Bytes Encode(const TextureRecord& record, const BitmapSpec& spec, std::size_t count) {
        // Filling with 0xEE makes bytes the codec did not write stand out against the expected
        // block.
        Bytes output(kTextureBlockSize, 0xEE);
        m_refusal = {};
        // A non-zero return means refusal and gives an empty vector; otherwise only the first
        // count bytes are kept for comparison.
        if (m_codec.EncodeFromBitmap(record, output, test::MakeBitmapFile(spec), 0, &m_refusal) != 0) return {};
        return Bytes(output.begin(), output.begin() + static_cast<std::ptrdiff_t>(count));
    }
    CTextureCodec m_codec;
    Outcome m_refusal;
};

TEST_F(LayoutTest, PaddedAndUnpaddedRowsGiveTheSameTexture) {
    struct Case {
        const char* what;
        std::uint16_t format;
        int width, height, bitsPerPixel;
        Bytes padded, unpadded, table, block;
    };
    const Bytes table256(1024, 0), table16(64, 0);
    // Padded rows are filled with 0xAA up to a multiple of 4 bytes. For example, a 16-bit row 3
    // wide has 6 bytes and is padded to 8. The expected blocks show stored value 1 coming out as
    // big-endian 2, and BGR bytes 3,2,1 coming out as 1,2,3 with alpha 255.
    const Case cases[] = {
        {"16 bits, 3 wide",
         4,
         3,
         2,
         16,
         {1, 0, 2, 0, 3, 0, 0xAA, 0xAA, 4, 0, 5, 0, 6, 0, 0xAA, 0xAA},
         {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0},
         {},
         {0, 2, 0, 4, 0, 6, 0, 8, 0, 10, 0, 12}},
        {"24 bits, 1 wide",
         8,
         1,
         2,
         24,
         {3, 2, 1, 0xAA, 6, 5, 4, 0xAA},
         {3, 2, 1, 6, 5, 4},
         {},
         {1, 2, 3, 255, 4, 5, 6, 255}},
        {"8 bits, 5 wide",
         16,
         5,
         2,
         8,
         {1, 2, 3, 4, 5, 0xAA, 0xAA, 0xAA, 6, 7, 8, 9, 10, 0xAA, 0xAA, 0xAA},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         table256,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        // 4 bits: unpadded rows run on across the row's end.
        {"4 bits, 3 wide",
         1,
         3,
         2,
         4,
         {0x12, 0x3A, 0xAA, 0xAA, 0x45, 0x6A, 0xAA, 0xAA},
         {0x12, 0x34, 0x56},
         table16,
         {0x12, 0x34, 0x56}},
    };
    for (const Case& c : cases) {
        const TextureRecord record = MakeRecord(c.format, c.width, c.height);
        // Format 1 starts with 16 palette entries of 2 bytes each, so the pixels begin at byte 32;
        // this is also why count adds the offset.
        const std::size_t offset = c.format == 1 ? 32 : 0;  // behind the 16-colour palette
        const Bytes fromPadded =
            Encode(record, Spec(c.width, c.height, c.bitsPerPixel, c.padded, c.table), offset + c.block.size());
        ASSERT_FALSE(fromPadded.empty()) << c.what << ": " << m_refusal.detail;
        EXPECT_EQ(Bytes(fromPadded.begin() + static_cast<std::ptrdiff_t>(offset), fromPadded.end()), c.block) << c.what;
        const Bytes fromUnpadded =
            Encode(record, Spec(c.width, c.height, c.bitsPerPixel, c.unpadded, c.table), offset + c.block.size());
        // Both layouts must produce identical bytes, including the palette prefix that the case
        // does not check directly.
        EXPECT_EQ(fromUnpadded, fromPadded) << c.what;
    }
}

TEST_F(LayoutTest, RowsShorterThanEitherLayoutAreRefused) {
    // 11 bytes is one short of the 12 that unpadded 3 x 2 rows at 16 bits need, and the padded
    // layout needs 16.
    const Bytes unpaddedLessOne(11, 0);
    EXPECT_TRUE(Encode(MakeRecord(4, 3, 2), Spec(3, 2, 16, unpaddedLessOne), 12).empty());
    // This refusal fills only the detail and leaves the message empty.
    EXPECT_TRUE(m_refusal.message.empty());
    EXPECT_EQ(m_refusal.detail, "too short for the bitmap it describes");
}

TEST_F(LayoutTest, BitFieldMasksAreHonoured) {
    struct Case {
        const char* what;
        std::uint16_t format;
        int bitsPerPixel;
        std::uint32_t infoHeaderSize, compression;
        std::vector<std::uint32_t> masks;  // red, green, blue[, alpha]
        Bytes pixel, block;
    };
    // One pixel of red 31, green 62 of 63 (or 31), blue 1 in each layout.
    const Case cases[] = {
        {"5-6-5 after a 40-byte header",
         4,
         16,
         40,
         3,
         {0xF800, 0x07E0, 0x001F},
         {0xC1, 0xFF},
         {0xFF, 0xC3}},  // green 62 of 63 truncates to 31; no alpha mask: opaque
        {"5-5-5 after a 40-byte header", 4, 16, 40, 3, {0x7C00, 0x03E0, 0x001F}, {0xE1, 0x7F}, {0xFF, 0xC3}},
        {"1-5-5-5 with an alpha mask in a V4 header",
         4,
         16,
         108,
         3,
         {0x7C00, 0x03E0, 0x001F, 0x8000},
         {0xE1, 0x7F},
         {0xFF, 0xC2}},
        {"32 bits in RGBA byte order, V5 header",
         8,
         32,
         124,
         3,
         {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000},
         {0x10, 0x20, 0x30, 0x40},
         {0x10, 0x20, 0x30, 0x40}},
        {"32 bits in the usual order, V5 header",
         8,
         32,
         124,
         3,
         {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
         {0x30, 0x20, 0x10, 0x40},
         {0x10, 0x20, 0x30, 0x40}},
        {"32 bits without alpha mask come out opaque",
         8,
         32,
         40,
         3,
         {0xFF000000, 0x00FF0000, 0x0000FF00},
         {0x00, 0x30, 0x20, 0x10},
         {0x10, 0x20, 0x30, 0xFF}},
        {"alpha bit fields after a 40-byte header",
         8,
         32,
         40,
         6,
         {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000},
         {0x10, 0x20, 0x30, 0x00},
         {0x10, 0x20, 0x30, 0x00}},
        {"10-bit channels keep their top 8 bits",
         8,
         32,
         40,
         3,
         {0x3FF00000, 0x000FFC00, 0x000003FF},
         {0x00, 0x00, 0x08, 0x10},
         {0x40, 0x80, 0x00, 0xFF}},
        {"masks in a V4 header are ignored without bit fields",
         8,
         32,
         108,
         0,
         {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000},
         {0x30, 0x20, 0x10, 0x40},
         {0x10, 0x20, 0x30, 0x40}},
    };
    for (const Case& c : cases) {
        // Compression 3 is the BMP bit-field mode and 6 the alpha bit-field mode; with 0, any
        // masks in a V4 header must be ignored and the usual BGRA order applies.
        BitmapSpec spec = Spec(1, 1, c.bitsPerPixel, c.pixel);
        spec.infoHeaderSize = c.infoHeaderSize;
        spec.compression = c.compression;
        // After a 40-byte header the masks are stored where the colour table would be, as
        // little-endian 32-bit words; larger headers carry them inside the header.
        if (c.infoHeaderSize == 40) {
            for (std::uint32_t mask : c.masks) {
                const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(mask), static_cast<std::uint8_t>(mask >> 8),
                                               static_cast<std::uint8_t>(mask >> 16),
                                               static_cast<std::uint8_t>(mask >> 24)};
                spec.colourTable.insert(spec.colourTable.end(), bytes, bytes + 4);
            }
        } else {
            spec.headerMasks = c.masks;
        }
        EXPECT_EQ(Encode(MakeRecord(c.format, 1, 1), spec, c.block.size()), c.block)
            << c.what << m_refusal.message << m_refusal.detail;
    }
}

// A channel is widened by repeating its bits. For example, 5-bit 0x10 (10000) becomes 10000100 =
// 0x84, and 6-bit 62 (111110) becomes 11111011 = 0xFB. Channels wider than 8 bits keep their top
// byte, and a zero mask gives 255.
TEST(BitmapLayout, ChannelsWidenByRepeatingTheirBits) {
    EXPECT_EQ(ChannelOf(0x1F, 0x1F), 255);
    EXPECT_EQ(ChannelOf(0x10, 0x1F), 0x84);
    EXPECT_EQ(ChannelOf(0x01, 0x01), 255);
    EXPECT_EQ(ChannelOf(0x3E << 5, 0x07E0), 0xFB);
    EXPECT_EQ(ChannelOf(0xABCD, 0xFFFF), 0xAB);
    EXPECT_EQ(ChannelOf(0x1234, 0), 255);
}

TEST(BitmapLayout, MasksCutOffByTheFileEndAreRefused) {
    BitmapSpec spec;
    spec.width = 1;
    spec.height = 1;
    spec.bitsPerPixel = 16;
    spec.compression = 3;
    Bytes file = test::MakeBitmapFile(spec);
    // 58 bytes is the 14-byte file header, the 40-byte info header and room for only one of the
    // three 4-byte masks.
    file.resize(58);
    EXPECT_FALSE(ReadBitmapInfo(CByteReader(file)).has_value());
}

}  // namespace
}  // namespace vx
