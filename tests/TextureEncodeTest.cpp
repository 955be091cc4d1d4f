/*
 * Checks EncodeFromBitmap, which reads a bitmap from bytes or a path and writes the texture block
 * for a record in the game's layout. The EncodeTest fixture fills the output with 0xEE before each
 * call, so a test can see exactly which bytes were written and that a failure wrote none. Failures
 * come in two kinds. A mismatch between record and bitmap fills the Outcome's message, built here
 * by Refusal. An unusable file or texture leaves that message empty and puts a short reason in
 * detail. The remaining tests trace each depth and format, with and without the alpha flag, to the
 * exact bytes written.
 */
#include "core/ByteOrder.h"
#include "tests/CodecTestSupport.h"
#include "tests/TempDir.h"
#include "textures/TextureCodec.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vx {
namespace {

using test::BitmapSpec;
using test::MakeRecord;
using test::Spec;
using Bytes = std::vector<std::uint8_t>;

// This is the opening of every refusal message, and its spacing is part of what the tests compare.
const std::string kRefusalStart = "  Texture not replaced!!             \n\n  Expecting ";

// Builds the whole message from the two "W x H kind" descriptions, for example Refusal("4 x 4
// 16bit", "8 x 4 16bit").
std::string Refusal(const std::string& expected, const std::string& received) {
    return kRefusalStart + expected + "\n  Received " + received + "          ";
}

// Encodes spec's bitmap bytes for record.
class EncodeTest : public ::testing::Test {
protected:
    // Builds the file with MakeBitmapFile, so every header field comes from spec.
    int Encode(const TextureRecord& record, const BitmapSpec& spec, std::uint8_t alphaFlag = 0) {
        return EncodeBytes(record, test::MakeBitmapFile(spec), alphaFlag);
    }
    int EncodeBytes(const TextureRecord& record, const Bytes& bitmap, std::uint8_t alphaFlag = 0) {
        // 0xEE marks every byte the codec did not write. The refusal is cleared so that no earlier
        // result leaks into the checks.
        m_output.assign(kTextureBlockSize, 0xEE);
        m_refusal = {};
        return m_codec.EncodeFromBitmap(record, m_output, bitmap, alphaFlag, &m_refusal);
    }
    // Works like EncodeBytes, but the codec reads the bitmap from path itself.
    int EncodeFile(const TextureRecord& record, const std::string& path, std::uint8_t alphaFlag = 0) {
        m_output.assign(kTextureBlockSize, 0xEE);
        m_refusal = {};
        return m_codec.EncodeFromBitmap(record, m_output, path, alphaFlag, &m_refusal);
    }
    Bytes Output(std::size_t count) const { return Bytes(m_output.begin(), m_output.begin() + count); }
    // True when the codec wrote nothing, which is the rule for every refused or failed encode.
    bool OutputUntouched() const {
        return std::all_of(m_output.begin(), m_output.end(), [](std::uint8_t b) { return b == 0xEE; });
    }

    test::TempDir m_dir;
    CTextureCodec m_codec;
    Bytes m_output;
    // Filled by the codec on failure: the status, the message for a mismatch, and detail for other
    // failures.
    Outcome m_refusal;
};

// A colour table of `entries` entries, all zero except those given.
Bytes Table(int entries, std::initializer_list<std::pair<int, std::array<std::uint8_t, 4>>> set = {}) {
    Bytes table(4u * entries, 0);
    // Entries are four bytes each in bitmap order (blue, green, red, fourth byte), so entry k
    // starts at 4k.
    for (const auto& [k, e] : set) std::copy(e.begin(), e.end(), table.begin() + 4 * k);
    return table;
}

// Formats 1 and 2 take indexed bitmaps, and format 1 also takes 4-bit ones. Formats 4 and 8 take
// 16, 24 or 32 bits, and greyscale 16 takes 8-bit intensities.
TEST_F(EncodeTest, EachFormatAcceptsItsDepthsAndRefusesTheRest) {
    struct Case {
        std::uint16_t format;
        std::vector<int> accepted;
    };
    const Case cases[] = {
        {1, {4, 8}}, {2, {8}}, {4, {16, 24, 32}}, {8, {16, 24, 32}}, {16, {8}},
    };
    for (const Case& c : cases) {
        for (int depth : {1, 4, 8, 16, 24, 32}) {
            // Pixel bytes for 4 x 4: 8 for the 1- and 4-bit depths, otherwise 16 pixels times
            // depth / 8, for example 48 at 24 bits.
            const int bytes = depth < 8 ? 8 : 16 * depth / 8;
            // A 256-entry table lets the indexed depths pass the size checks, so only the depth
            // decides the result.
            const int result = Encode(MakeRecord(c.format, 4, 4), Spec(4, 4, depth, Bytes(bytes, 1), Table(256)));
            const bool accepted = std::find(c.accepted.begin(), c.accepted.end(), depth) != c.accepted.end();
            EXPECT_EQ(result, accepted ? 0 : -1) << "format " << c.format << " depth " << depth;
            // A refusal always carries the message, and a success leaves it empty.
            EXPECT_EQ(!m_refusal.message.empty(), !accepted) << "format " << c.format << " depth " << depth;
        }
    }
}

TEST_F(EncodeTest, MismatchesAreRefusedWithTheExactMessage) {
    struct Case {
        const char* what;
        TextureRecord record;
        BitmapSpec bitmap;
        std::string message;
    };
    // Behind a 124-byte info header the table starts at 14 + 124, and it must still be counted as
    // 256 colours.
    BitmapSpec withLargeHeader = Spec(4, 4, 8, Bytes(16), Table(256));
    withLargeHeader.infoHeaderSize = 124;
    // An 8-bit bitmap with 256 entries puts its pixels at 54 + 1024 = 1078.
    BitmapSpec at1078 = Spec(32, 16, 8, Bytes(512), Table(256));
    // The received side names 16bit, 32bit, 256 Colour, 16 Colour (for 4 bits or a 16-entry 8-bit
    // table), or nothing for 24 bits. The expected side adds (Indexed) for paletted formats and
    // shows Greyscale for format 16.
    const Case cases[] = {
        {"wrong size", MakeRecord(4, 32, 16), Spec(16, 32, 16, Bytes(1024)), Refusal("32 x 16 16bit", "16 x 32 16bit")},
        {"8 bits to a 16-bit texture", MakeRecord(4, 32, 16), at1078, Refusal("32 x 16 16bit", "32 x 16 256 Colour")},
        {"colour count measured after a 124-byte info header", MakeRecord(4, 4, 4), withLargeHeader,
         Refusal("4 x 4 16bit", "4 x 4 256 Colour")},
        {"24 bits have no kind text", MakeRecord(16, 4, 4), Spec(4, 4, 24, Bytes(48)),
         Refusal("4 x 4 Greyscale", "4 x 4 ")},
        {"4 bits", MakeRecord(2, 4, 4), Spec(4, 4, 4, Bytes(8), Table(16)),
         Refusal("4 x 4 256 Colour (Indexed)", "4 x 4 16 Colour")},
        {"32 bits", MakeRecord(1, 4, 4), Spec(4, 4, 32, Bytes(64)),
         Refusal("4 x 4 16 Colour (Indexed)", "4 x 4 32bit")},
        {"16 colours counted", MakeRecord(8, 4, 4), Spec(4, 4, 8, Bytes(16), Table(16)),
         Refusal("4 x 4 32bit", "4 x 4 16 Colour")},
        {"top-down of the wrong size shows its absolute height", MakeRecord(8, 8, 8), Spec(8, -4, 32, Bytes(128)),
         Refusal("8 x 8 32bit", "8 x 4 32bit")},
        {"wrong width only", MakeRecord(8, 8, 8), Spec(9, 8, 32, Bytes(288)), Refusal("8 x 8 32bit", "9 x 8 32bit")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Encode(c.record, c.bitmap), -1) << c.what;
        EXPECT_EQ(m_refusal.status, OutcomeStatus::Refused) << c.what;
        EXPECT_EQ(m_refusal.message, c.message) << c.what;
        EXPECT_TRUE(OutputUntouched()) << c.what;
    }
    // The message's two leading blanks, 13 after the marks and 10 trailing.
    EXPECT_EQ(Refusal("a", "b"), "  Texture not replaced!!             \n\n  Expecting a\n  Received b          ");
}

TEST_F(EncodeTest, UnusableFilesAndTexturesFailWithoutTheMessage) {
    struct Case {
        const char* what;
        TextureRecord record;
        Bytes file;
        const char* reason;  // part of the short reason
    };
    BitmapSpec good = Spec(4, 4, 16, Bytes(32));
    const Bytes goodFile = test::MakeBitmapFile(good);
    const BitmapSpec indexed = Spec(4, 4, 8, Bytes(16), Table(16));
    // Bytes of goodFile with one 32-bit field changed.
    auto patched = [&](const Bytes& file, std::size_t offset, std::uint32_t value) {
        Bytes f = file;
        StoreU32LE(&f[offset], value);
        return f;
    };
    // Offset 10 is the pixel offset, 14 the info header size (whose end starts the table), 18 the
    // width and 22 the height. A pixel offset of 0xFFFFFFF0 plus 32 pixel bytes passes 2^32, yet
    // it must still be reported as too short. Formats 0, 3 and 5 decode but are not encoded.
    const Case cases[] = {
        {"empty file", MakeRecord(4, 4, 4), {}, "too short"},
        {"header cut before the depth", MakeRecord(4, 4, 4), Bytes(goodFile.begin(), goodFile.begin() + 29),
         "too short"},
        {"pixel array cut by one byte", MakeRecord(4, 4, 4), Bytes(goodFile.begin(), goodFile.end() - 1), "too short"},
        {"pixel array far past the end", MakeRecord(4, 4, 4), patched(goodFile, 10, 0xFFFFFFF0), "too short"},
        {"16-entry table where 256 are needed", MakeRecord(2, 4, 4), test::MakeBitmapFile(indexed), "too short"},
        {"table offset past the end", MakeRecord(1, 4, 4), patched(test::MakeBitmapFile(indexed), 14, 0xFFFFFFFF),
         "too short"},
        {"format 0", MakeRecord(0, 4, 4), goodFile, "format 0x0000"},
        {"format 3", MakeRecord(3, 4, 4), goodFile, "format 0x0003"},
        {"format 0x8000", MakeRecord(0x8000, 4, 4), goodFile, "format 0x8000"},
        {"format 5", MakeRecord(5, 4, 4), goodFile, "format 0x0005"},
        {"negative width matched by the bitmap", MakeRecord(4, -4, 4),
         patched(goodFile, 18, static_cast<std::uint32_t>(-4)), "-4 x 4 pixels"},
        {"no pixels", MakeRecord(4, 4, 0), patched(goodFile, 22, 0), "4 x 0 pixels"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeBytes(c.record, c.file), -1) << c.what;
        // These failures are not mismatches: the message stays empty, and only detail gives the
        // reason.
        EXPECT_TRUE(m_refusal.message.empty()) << c.what;
        EXPECT_NE(m_refusal.detail.find(c.reason), std::string::npos) << c.what << ": " << m_refusal.detail;
        EXPECT_TRUE(OutputUntouched()) << c.what;
    }
}

TEST_F(EncodeTest, FilesThatCannotBeReadNameThePathAndTheReason) {
    EXPECT_EQ(EncodeFile(MakeRecord(4, 4, 4), m_dir.File("absent.bmp")), -1);
    EXPECT_TRUE(m_refusal.message.empty());
    // detail is the path, a colon, and the system's text for the open error.
    EXPECT_EQ(m_refusal.detail, m_dir.File("absent.bmp") + ": No such file or directory");

    std::filesystem::create_directory(m_dir.File("folder.bmp"));
    EXPECT_EQ(EncodeFile(MakeRecord(4, 4, 4), m_dir.File("folder.bmp")), -1);
    EXPECT_EQ(m_refusal.detail, m_dir.File("folder.bmp") + ": Is a directory");
    EXPECT_TRUE(OutputUntouched());

    // Without a refusal to fill, the result alone tells.
    EXPECT_EQ(m_codec.EncodeFromBitmap(MakeRecord(4, 4, 4), m_output, m_dir.File("absent.bmp"), 0), -1);

    // A file the codec cannot use is named too; the window's message is not.
    test::WriteAll(m_dir.File("short.bmp"), Bytes(20, 0));
    // Twenty zero bytes can be read, but they are too short for any bitmap, so detail names the
    // path with that reason.
    EXPECT_EQ(EncodeFile(MakeRecord(4, 4, 4), m_dir.File("short.bmp")), -1);
    EXPECT_EQ(m_refusal.detail, m_dir.File("short.bmp") + ": too short for the bitmap it describes");
    test::WriteAll(m_dir.File("wide.bmp"), test::MakeBitmapFile(Spec(8, 4, 16, Bytes(64))));
    EXPECT_EQ(EncodeFile(MakeRecord(4, 4, 4), m_dir.File("wide.bmp")), -1);
    // An 8-wide bitmap for a 4-wide texture is a mismatch: the message is set and detail stays
    // empty.
    EXPECT_EQ(m_refusal.message, Refusal("4 x 4 16bit", "8 x 4 16bit"));
    EXPECT_EQ(m_refusal.detail, "");
}

TEST_F(EncodeTest, FileAndBytesGiveTheSameBlock) {
    const Bytes bitmap = test::MakeBitmapFile(Spec(2, 1, 32, {8, 16, 24, 0, 8, 16, 24, 1}));
    test::WriteAll(m_dir.File("in.bmp"), bitmap);
    ASSERT_EQ(EncodeFile(MakeRecord(8, 2, 1), m_dir.File("in.bmp")), 0);
    const Bytes fromFile = m_output;
    ASSERT_EQ(EncodeBytes(MakeRecord(8, 2, 1), bitmap), 0);
    // The whole output is compared, 0xEE tail included, so both inputs must write the same bytes
    // and no more.
    EXPECT_EQ(m_output, fromFile);
}

TEST_F(EncodeTest, SixteenBitPixelsFromEveryDepth) {
    // v 0x7C00 (red, alpha clear) and 0x801F (blue, alpha set).
    ASSERT_EQ(Encode(MakeRecord(4, 2, 1), Spec(2, 1, 16, {0x00, 0x7C, 0x1F, 0x80})), 0);
    // For 16 bits, the game value is the bitmap value shifted left by one, with bit 15 dropped and
    // alpha in bit 0, stored big-endian. So 0x801F gives 0x003E | 1 = 0x003F.
    EXPECT_EQ(Output(4), (Bytes{0xF8, 0x00, 0x00, 0x3F}));
    // With the flag, every pixel's alpha bit is set, so 0xF800 becomes 0xF801.
    ASSERT_EQ(Encode(MakeRecord(4, 2, 1), Spec(2, 1, 16, {0x00, 0x7C, 0x1F, 0x80}), 1), 0);
    EXPECT_EQ(Output(4), (Bytes{0xF8, 0x01, 0x00, 0x3F}));

    // 24 bits: blue 0xFF, red 0x08 truncate to 31 and 1; opaque without the flag.
    ASSERT_EQ(Encode(MakeRecord(4, 1, 1), Spec(1, 1, 24, {0xFF, 0x07, 0x08})), 0);
    // Red 1 << 11, green 0 << 6, blue 31 << 1 and alpha 1 combine to 0x083F.
    EXPECT_EQ(Output(2), (Bytes{0x08, 0x3F}));

    // 32 bits: any non-zero fourth byte is alpha.
    ASSERT_EQ(Encode(MakeRecord(4, 2, 1), Spec(2, 1, 32, {8, 16, 24, 0, 8, 16, 24, 1})), 0);
    // Blue 8, green 16 and red 24 shift down by three to 1, 2 and 3. So 3 << 11 | 2 << 6 | 1 << 1
    // = 0x1882, which becomes 0x1883 once the fourth byte is non-zero.
    EXPECT_EQ(Output(4), (Bytes{0x18, 0x82, 0x18, 0x83}));
}

TEST_F(EncodeTest, AlphaFlagOnAThirtyTwoBySixteenTexture) {
    Bytes pixels;
    for (int i = 0; i < 32 * 16; ++i) {
        pixels.push_back(static_cast<std::uint8_t>(i));
        pixels.push_back(static_cast<std::uint8_t>((i >> 8) & 0x7F));  // bit 15 clear
    }
    for (std::uint8_t flag : {std::uint8_t{0}, std::uint8_t{1}}) {
        ASSERT_EQ(Encode(MakeRecord(4, 32, 16), Spec(32, 16, 16, pixels), flag), 0);
        // m_output[2i + 1] is the low byte of pixel i, and its bit 0 is alpha.
        for (int i = 0; i < 32 * 16; ++i) ASSERT_EQ(m_output[2 * i + 1] & 1, flag) << i;
    }
    // 24 bits carry no alpha: opaque with either command.
    for (std::uint8_t flag : {std::uint8_t{0}, std::uint8_t{1}}) {
        ASSERT_EQ(Encode(MakeRecord(4, 32, 16), Spec(32, 16, 24, Bytes(32 * 16 * 3, 0)), flag), 0);
        for (int i = 0; i < 32 * 16; ++i) ASSERT_EQ(m_output[2 * i + 1] & 1, 1) << i << " flag " << int(flag);
    }
}

TEST_F(EncodeTest, ThirtyTwoBitPixelsFromEveryDepth) {
    ASSERT_EQ(Encode(MakeRecord(8, 1, 1), Spec(1, 1, 32, {0x30, 0x20, 0x10, 0x40})), 0);
    // Bitmap BGRA becomes RGBA. With the flag, alpha is forced to 0xFF, and 24-bit input always
    // gets 0xFF.
    EXPECT_EQ(Output(4), (Bytes{0x10, 0x20, 0x30, 0x40}));
    ASSERT_EQ(Encode(MakeRecord(8, 1, 1), Spec(1, 1, 32, {0x30, 0x20, 0x10, 0x40}), 1), 0);
    EXPECT_EQ(Output(4), (Bytes{0x10, 0x20, 0x30, 0xFF}));
    ASSERT_EQ(Encode(MakeRecord(8, 1, 1), Spec(1, 1, 24, {0x30, 0x20, 0x10})), 0);
    EXPECT_EQ(Output(4), (Bytes{0x10, 0x20, 0x30, 0xFF}));
    // 16 bits widen each channel by eight; bit 15 gives alpha 255.
    ASSERT_EQ(Encode(MakeRecord(8, 2, 1), Spec(2, 1, 16, {0xFF, 0xFF, 0x21, 0x04})), 0);
    // 0xFFFF gives 0xF8 in every channel with alpha 0xFF. 0x0421 has 1 in each 5-bit channel,
    // giving 8, 8, 8 with alpha 0 because bit 15 is clear.
    EXPECT_EQ(Output(8), (Bytes{0xF8, 0xF8, 0xF8, 0xFF, 0x08, 0x08, 0x08, 0x00}));
}

TEST_F(EncodeTest, GreyscaleCopiesIntensitiesAndIgnoresTableAndFlag) {
    const Bytes table = Table(256, {{0x80, {1, 2, 3, 4}}});
    for (std::uint8_t flag : {std::uint8_t{0}, std::uint8_t{1}}) {
        ASSERT_EQ(Encode(MakeRecord(16, 3, 1), Spec(3, 1, 8, {0x80, 0x00, 0xFF}, table), flag), 0);
        // Intensity 0x80 is kept even though the table maps it to other bytes. The fourth byte
        // stays 0xEE because only three bytes are written.
        EXPECT_EQ(Output(4), (Bytes{0x80, 0x00, 0xFF, 0xEE}));
    }
}

TEST_F(EncodeTest, SixteenColourPaletteMakesOnlyBlackTransparent) {
    const Bytes table = Table(16, {{1, {0x08, 0, 0, 0}},          // blue 8
                                   {2, {0, 0, 0, 0xFF}},          // black, fourth byte set
                                   {3, {0xFF, 0xFF, 0xFF, 0}},    // white, fourth byte clear
                                   {4, {0x07, 0x07, 0x07, 0}}});  // below 8 in every channel
    const Bytes pixels = {0x01, 0x23, 0x40, 0x00};
    // The 4-bit pixels, two per byte, are copied as they stand after a 32-byte palette of 16
    // big-endian entries.
    ASSERT_EQ(Encode(MakeRecord(1, 8, 1), Spec(8, 1, 4, pixels, table)), 0);
    // Entry 1 is blue 1, so 1 << 1 | 1 = 0x0003, and entry 3 is white 0xFFFF. Entries 0, 2 and 4
    // are black after truncation, so they come out 0x0000 and transparent, whatever their fourth
    // byte.
    Bytes palette(32, 0);
    palette[3] = 0x03;
    palette[5] = 0x01;
    palette[6] = 0xFF;
    palette[7] = 0xFF;
    EXPECT_EQ(Output(32), palette);
    EXPECT_EQ(Output(36), [&] {
        Bytes b = palette;
        b.insert(b.end(), pixels.begin(), pixels.end());
        return b;
    }());

    ASSERT_EQ(Encode(MakeRecord(1, 8, 1), Spec(8, 1, 4, pixels, table), 1), 0);
    // With the flag, every entry's alpha bit is set, even for black, so entry 0 becomes 0x0001.
    for (int k = 0; k < 16; ++k) EXPECT_EQ(m_output[2 * k + 1] & 1, 1) << k;
    EXPECT_EQ(Output(2), (Bytes{0x00, 0x01}));
}

TEST_F(EncodeTest, EightBitIndicesToSixteenColoursKeepTheLowNibble) {
    // Each index keeps its low nibble (17 gives 1, 0xF3 gives 3), and pairs pack left pixel high
    // into 0x12 and 0xF3. The fifth, unpaired pixel is not written, so byte 34 stays 0xEE.
    ASSERT_EQ(Encode(MakeRecord(1, 5, 1), Spec(5, 1, 8, {17, 2, 0x0F, 0xF3, 0x77}, Table(256))), 0);
    EXPECT_EQ(Output(32 + 3), [] {
        Bytes b(32, 0);
        b.push_back(0x12);
        b.push_back(0xF3);
        b.push_back(0xEE);
        return b;
    }());
}

TEST_F(EncodeTest, TwoHundredFiftySixColoursUseTheGeneralRule) {
    // For 256 colours, alpha follows the fourth byte rather than the colour. Entry 1, blue with
    // 0x80, becomes 0x003F, and entry 255, red with 0, becomes 0xF800.
    const Bytes table = Table(256, {{1, {0xFF, 0, 0, 0x80}}, {255, {0, 0, 0xFF, 0}}});
    ASSERT_EQ(Encode(MakeRecord(2, 2, 1), Spec(2, 1, 8, {0xFF, 0x01}, table)), 0);
    EXPECT_EQ(Output(4), (Bytes{0x00, 0x00, 0x00, 0x3F}));
    // 256 entries fill 512 bytes, so entry 255 sits at 510 and the indices follow unchanged at
    // 512.
    EXPECT_EQ(Bytes(m_output.begin() + 510, m_output.begin() + 514), (Bytes{0xF8, 0x00, 0xFF, 0x01}));
    ASSERT_EQ(Encode(MakeRecord(2, 2, 1), Spec(2, 1, 8, {0xFF, 0x01}, table), 1), 0);
    EXPECT_EQ(Output(4), (Bytes{0x00, 0x01, 0x00, 0x3F}));
    EXPECT_EQ(Bytes(m_output.begin() + 510, m_output.begin() + 512), (Bytes{0xF8, 0x01}));
}

TEST_F(EncodeTest, ColourTableFollowsALargerInfoHeader) {
    // Editors write 108- and 124-byte info headers; the table starts behind them.
    for (std::uint32_t infoHeaderSize : {108u, 124u}) {
        // Entry 0 is red and entry 1 is blue. With no fourth byte set they become 0xF800 and
        // 0x003E, which comes out only if the table is read from 14 + infoHeaderSize.
        BitmapSpec spec = Spec(2, 1, 8, {0, 1}, Table(256, {{0, {0, 0, 0xFF, 0}}, {1, {0xFF, 0, 0, 0}}}));
        spec.infoHeaderSize = infoHeaderSize;
        ASSERT_EQ(Encode(MakeRecord(2, 2, 1), spec), 0) << infoHeaderSize;
        EXPECT_EQ(Output(4), (Bytes{0xF8, 0x00, 0x00, 0x3E})) << infoHeaderSize;
        EXPECT_EQ(Bytes(m_output.begin() + 512, m_output.begin() + 514), (Bytes{0, 1})) << infoHeaderSize;
    }
}

TEST_F(EncodeTest, TopDownBitmapsKeepTheStoredRowOrder) {
    const Bytes pixels = {0x01, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04, 0x00};
    for (int height : {2, -2}) {
        ASSERT_EQ(Encode(MakeRecord(4, 2, 2), Spec(2, height, 16, pixels)), 0) << height;
        // Bitmap values 1 to 4 become 2 to 8. The same output for heights 2 and -2 shows that rows
        // are taken in stored order either way.
        EXPECT_EQ(Output(8), (Bytes{0, 2, 0, 4, 0, 6, 0, 8})) << height;
    }
}

TEST_F(EncodeTest, PixelArrayIsTakenFromItsOffset) {
    BitmapSpec spec = Spec(1, 1, 32, Bytes(4 + 4, 0));
    spec.pixels = {9, 9, 9, 9, 0x30, 0x20, 0x10, 0x40};
    spec.pixelOffset = 54;
    Bytes file = test::MakeBitmapFile(spec);
    // The offset field is moved past the four 9 bytes, so the codec must read the pixels at 58
    // rather than right after the header.
    StoreU32LE(&file[10], 58);
    ASSERT_EQ(EncodeBytes(MakeRecord(8, 1, 1), file), 0);
    EXPECT_EQ(Output(4), (Bytes{0x10, 0x20, 0x30, 0x40}));
}

TEST(PackNibbles, KeepsTheLowFourBitsOfEachWholePair) {
    CTextureCodec codec;
    const std::uint8_t source[] = {0x1A, 0x2B, 0xF3, 0x44, 0x55};
    std::uint8_t destination[3] = {9, 9, 9};
    // Five bytes give two whole pairs: low nibbles A and B pack to 0xAB, and 3 and 4 pack to 0x34.
    // 0x55 is left out, so the third byte stays 9.
    codec.PackNibbles(source, destination, 5);
    EXPECT_EQ(Bytes(destination, destination + 3), (Bytes{0xAB, 0x34, 9}));
}

}  // namespace
}  // namespace vx
