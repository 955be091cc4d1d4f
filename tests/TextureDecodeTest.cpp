/*
 * Checks how CTextureCodec turns a texture record and its block into a bitmap: the fixed 54-byte
 * header, rows padded to four bytes, the pixel conversion for each format code, and the refusal of
 * codes or sides that have no picture. Each test builds a record with MakeRecord and a block with
 * MakeBlock, then calls DecodeToBitmap into a byte vector or a path, where -1 means no bitmap. The
 * tests on paths also check what is left on disk after a failure, forcing writes to fail with a
 * file size limit or /dev/full. UnpackNibbles is checked on its own.
 */
#include "core/ByteOrder.h"
#include "tests/CodecTestSupport.h"
#include "tests/TempDir.h"
#include "textures/TextureCodec.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <csignal>
#include <filesystem>

namespace vx {
namespace {

using test::Join;
using test::MakeBlock;
using test::MakeRecord;
using Bytes = std::vector<std::uint8_t>;

// The pixel array of a written bitmap (everything after the 54-byte header).
Bytes PixelsOf(const Bytes& file) { return file.size() < 54 ? Bytes{} : Bytes(file.begin() + 54, file.end()); }

// Game 16-bit pixels are big-endian with alpha in bit 0. The bitmap value is the pixel shifted
// right by one with that bit moved to bit 15, so 0xF801 becomes 0xFC00 and 0x0002 becomes 1. Block
// rows keep their order in the pixel array.
TEST(TextureDecode, HeaderIsTheFixed54BytesAndRowsArePaddedToFourBytes) {
    CTextureCodec codec;
    // 3 x 2 at 16 bits: 6-byte rows, each padded to 8.
    const Bytes block = MakeBlock({0xF8, 0x01, 0x00, 0x02, 0x00, 0x04, 0x00, 0x06, 0x00, 0x08, 0x00, 0x0A});
    Bytes file;
    ASSERT_EQ(codec.DecodeToBitmap(MakeRecord(4, 3, 2), block, file), 0);

    const Bytes expectedHeader = {
        'B',  'M',  70, 0, 0,  0, 0, 0, 0,    0,    54, 0, 0, 0,         // file header: size 54 + 16, pixels at 54
        40,   0,    0,  0, 3,  0, 0, 0, 2,    0,    0,  0, 1, 0, 16, 0,  // info size, width, height, planes, depth
        0,    0,    0,  0, 16, 0, 0, 0, 0x12, 0x0B, 0,  0,               // uncompressed, image size, 2834 ppm
        0x12, 0x0B, 0,  0, 0,  0, 0, 0, 0,    0,    0,  0,               // 2834 ppm, colours used, important
    };
    ASSERT_EQ(file.size(), 70u);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 54), expectedHeader);
    // Each 6-byte row gains two zero bytes, so the file is 54 + 2 x 8 = 70 bytes.
    EXPECT_EQ(PixelsOf(file), (Bytes{0x00, 0xFC, 1, 0, 2, 0, 0, 0, 3, 0, 4, 0, 5, 0, 0, 0}));
}

// Format 4 at even widths gives 2 x width bytes per row, and format 16 writes 4 bytes per pixel,
// so none of these sizes needs padding.
TEST(TextureDecode, RowsOfAMultipleOfFourBytesAreWrittenAsBefore) {
    // Every thumbnail size has such rows: the file is header and pixels, nothing more.
    CTextureCodec codec;
    for (int width : {2, 4, 8, 16, 32, 64}) {
        Bytes file;
        ASSERT_EQ(codec.DecodeToBitmap(MakeRecord(4, width, 3), MakeBlock({}), file), 0);
        EXPECT_EQ(file.size(), 54u + 2u * width * 3) << width;
        ASSERT_EQ(codec.DecodeToBitmap(MakeRecord(16, width + 1, 3), MakeBlock({}), file), 0);
        EXPECT_EQ(file.size(), 54u + 4u * (width + 1) * 3) << width;
    }
}

TEST(TextureDecode, ThirtyTwoBitHeaderCarriesDepthAndImageSize) {
    CTextureCodec codec;
    Bytes file;
    // Greyscale is written at 32 bits: 5 x 4 bytes per row times 3 rows is 60 pixel bytes, which
    // makes a 114-byte file.
    ASSERT_EQ(codec.DecodeToBitmap(MakeRecord(16, 5, 3), MakeBlock({}), file), 0);
    ASSERT_EQ(file.size(), 54u + 60u);
    EXPECT_EQ(LoadU32LE(&file[2]), 114u);
    EXPECT_EQ(LoadU32LE(&file[18]), 5u);
    EXPECT_EQ(LoadU32LE(&file[22]), 3u);
    EXPECT_EQ(LoadU16LE(&file[28]), 32u);
    EXPECT_EQ(LoadU32LE(&file[34]), 60u);
}

// One format code with a tiny block and the whole pixel array it must yield. bitsPerPixel is the
// depth the header must carry: 16 for 16-bit and paletted codes, 32 for 32-bit and greyscale
// codes.
struct DecodeCase {
    const char* what;
    std::uint16_t format;
    int width, height;
    Bytes block;   // start of the texture block
    Bytes pixels;  // the bitmap's whole pixel array
    int bitsPerPixel;
};

// Palette entry k of these blocks is the game colour 2k, whose bitmap value is k.
Bytes CountingPalette(int entries) {
    Bytes palette;
    for (int k = 0; k < entries; ++k) {
        // Entries are stored big-endian: k = 200 gives 2k = 400 = 0x0190, stored as 0x01, 0x90.
        palette.push_back(static_cast<std::uint8_t>((2 * k) >> 8));
        palette.push_back(static_cast<std::uint8_t>(2 * k));
    }
    return palette;
}

Bytes WithEntry(Bytes palette, int entry, std::uint8_t high, std::uint8_t low) {
    palette[2 * entry] = high;
    palette[2 * entry + 1] = low;
    return palette;
}

TEST(TextureDecode, EveryFormatGivesTheHandComputedPixels) {
    const Bytes pal16 = CountingPalette(16);
    const Bytes pal256 = CountingPalette(256);
    // The paired codes 0/1, 2/3, 4/5, 8/9 and 16/17 decode alike. In the 256-colour case, entry
    // 0x07C1 becomes 0x03E0 with bit 15 set, so 0x83E0, stored as 0xE0, 0x83.
    const DecodeCase cases[] = {
        {"16-bit, alpha bit moves to bit 15", 4, 2, 1, {0xF8, 0x01, 0xF8, 0x00}, {0x00, 0xFC, 0x00, 0x7C}, 16},
        {"16-bit, channels keep their 5 bits", 4, 2, 1, {0x07, 0xC0, 0x00, 0x3F}, {0xE0, 0x03, 0x1F, 0x80}, 16},
        {"code 5 decodes like 4, the row padded", 5, 1, 1, {0xF8, 0x01}, {0x00, 0xFC, 0, 0}, 16},
        {"16 colours, high nibble is the left pixel", 1, 4, 1, Join(pal16, {0x12, 0x34}), {1, 0, 2, 0, 3, 0, 4, 0}, 16},
        {"code 0 decodes like 1", 0, 2, 1, Join(pal16, {0xF0}), {15, 0, 0, 0}, 16},
        {"16 colours, odd count: last pixel takes entry 0",
         1,
         3,
         1,
         Join(WithEntry(pal16, 0, 0xF8, 0x01), {0x12}),
         {1, 0, 2, 0, 0x00, 0xFC, 0, 0},
         16},
        {"256 colours",
         2,
         3,
         1,
         Join(WithEntry(pal256, 255, 0x07, 0xC1), {0xFF, 0x01, 0x80}),
         {0xE0, 0x83, 1, 0, 0x80, 0, 0, 0},
         16},
        {"code 3 decodes like 2", 3, 1, 1, Join(pal256, {0x7F}), {0x7F, 0, 0, 0}, 16},
        {"32-bit, RGBA to BGRA",
         8,
         2,
         1,
         {0x10, 0x20, 0x30, 0x40, 1, 2, 3, 0xFF},
         {0x30, 0x20, 0x10, 0x40, 3, 2, 1, 0xFF},
         32},
        {"code 9 decodes like 8", 9, 1, 1, {0x10, 0x20, 0x30, 0x40}, {0x30, 0x20, 0x10, 0x40}, 32},
        {"greyscale", 16, 3, 1, {0x80, 0x00, 0xFF}, {0x80, 0x80, 0x80, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0}, 32},
        {"code 17 decodes like 16", 17, 1, 1, {0x80}, {0x80, 0x80, 0x80, 0}, 32},
    };
    CTextureCodec codec;
    for (const DecodeCase& c : cases) {
        Bytes file;
        EXPECT_TRUE(codec.HasPicture(MakeRecord(c.format, c.width, c.height))) << c.what;
        ASSERT_EQ(codec.DecodeToBitmap(MakeRecord(c.format, c.width, c.height), MakeBlock(c.block), file), 0) << c.what;
        ASSERT_GE(file.size(), 54u) << c.what;
        EXPECT_EQ(LoadU16LE(&file[28]), c.bitsPerPixel) << c.what;
        EXPECT_EQ(PixelsOf(file), c.pixels) << c.what;
    }
}

TEST(TextureDecode, TexturesWithoutAPictureWriteNoFile) {
    struct Case {
        std::uint16_t format;
        int width, height;
    };
    // These codes, and sides whose product is zero or negative, have no picture; for example, -4 x
    // 4 is -16 pixels.
    const Case cases[] = {
        {0x8000, 16, 16},
        {0x8001, 16, 16},
        {6, 8, 8},
        {0x4000, 8, 8},
        {32, 8, 8},
        // Damaged sides: no pixels, or a negative count.
        {4, 0, 16},
        {4, 16, 0},
        {4, -4, 4},
        {8, 127, -1},
    };
    CTextureCodec codec;
    for (const Case& c : cases) {
        // The output starts non-empty so the test can show that a refused decode leaves the vector
        // as it was.
        Bytes file = {1, 2, 3};
        EXPECT_FALSE(codec.HasPicture(MakeRecord(c.format, c.width, c.height))) << c.format;
        EXPECT_EQ(codec.DecodeToBitmap(MakeRecord(c.format, c.width, c.height), MakeBlock({}), file), -1)
            << c.format << " " << c.width << "x" << c.height;
        EXPECT_EQ(file, (Bytes{1, 2, 3})) << c.format;
    }
    // Through a path, no file is made.
    test::TempDir dir;
    EXPECT_EQ(codec.DecodeToBitmap(MakeRecord(0x8000, 16, 16), MakeBlock({}), dir.File("none.bmp")), -1);
    EXPECT_FALSE(std::filesystem::exists(dir.File("none.bmp")));
}

TEST(TextureDecode, LargestPixelCountFillsTheBuffersExactly) {
    // -128 x -128 is the one record whose count reaches the 16384-pixel
    // capacity; at 32 bits it takes the whole 65536-byte block.
    CTextureCodec codec;
    Bytes block(kTextureBlockSize, 0);
    // The last pixel starts 4 bytes before the end of the block. RGBA to BGRA moves its red to the
    // third byte, which is two bytes from the end of the file.
    block[kTextureBlockSize - 4] = 0x11;  // red of the last pixel
    Bytes file;
    ASSERT_EQ(codec.DecodeToBitmap(MakeRecord(8, -128, -128), block, file), 0);
    ASSERT_EQ(file.size(), 54u + 65536u);
    EXPECT_EQ(file[file.size() - 2], 0x11);
}

TEST(TextureDecode, BlockTooShortForTheTextureGivesNoBitmap) {
    CTextureCodec codec;
    // A 4 x 4 16-bit texture needs 32 bytes. One byte fewer is refused, and the output stays
    // empty.
    const Bytes block(2 * 16 - 1, 0);
    Bytes file;
    EXPECT_EQ(codec.DecodeToBitmap(MakeRecord(4, 4, 4), block, file), -1);
    EXPECT_TRUE(file.empty());
}

TEST(TextureDecode, UnopenablePathsWriteNothing) {
    test::TempDir dir;
    CTextureCodec codec;
    const Bytes block = MakeBlock({0x10, 0x20, 0x30, 0x40});
    // The codec creates no missing parent directory.
    EXPECT_EQ(codec.DecodeToBitmap(MakeRecord(8, 1, 1), block, dir.File("missing/t.bmp")), -1);
    EXPECT_FALSE(std::filesystem::exists(dir.File("missing")));
    // A directory under the file's name cannot be opened for writing, and it must survive the
    // failed call.
    std::filesystem::create_directory(dir.File("folder.bmp"));
    EXPECT_EQ(codec.DecodeToBitmap(MakeRecord(8, 1, 1), block, dir.File("folder.bmp")), -1);
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("folder.bmp")));
}

// Makes writes beyond `bytes` fail for the life of the object, as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // SIGXFSZ is ignored first, so a write over the limit fails with an error instead of
        // ending the test process.
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        // Only the soft limit is lowered; the hard limit is kept, so the destructor can raise the
        // soft limit back.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int);
};

TEST(TextureDecode, FailedWriteLeavesNoCutOffFile) {
    test::TempDir dir;
    CTextureCodec codec;
    const std::string path = dir.File("cut.bmp");
    {
        FileSizeLimit limit(100);
        // 8 x 8 at 32 bits is 54 + 256 = 310 bytes, which passes the 100-byte limit, so the write
        // fails partway.
        EXPECT_EQ(codec.DecodeToBitmap(MakeRecord(8, 8, 8), MakeBlock({}), path), -1);
    }
    // This is checked after the limit is lifted: no part-written file may remain.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(TextureDecode, FailedWriteToADeviceLeavesTheDevice) {
    if (!std::filesystem::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full";
    CTextureCodec codec;
    // Writes to /dev/full fail for lack of space, and the failure must not remove or replace the
    // device.
    EXPECT_EQ(codec.DecodeToBitmap(MakeRecord(8, 1, 1), MakeBlock({1, 2, 3, 4}), "/dev/full"), -1);
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

TEST(TextureDecode, AnExistingFileIsReplacedWhole) {
    test::TempDir dir;
    CTextureCodec codec;
    const std::string path = dir.File("t.bmp");
    // A longer file is already in the way. A 1 x 1 greyscale bitmap is 54 + 4 = 58 bytes, so a
    // size of 58 shows the old tail was dropped.
    test::WriteAll(path, Bytes(500, 0xEE));
    ASSERT_EQ(codec.DecodeToBitmap(MakeRecord(16, 1, 1), MakeBlock({7}), path), 0);
    EXPECT_EQ(test::ReadAll(path).size(), 58u);
}

TEST(TextureDecode, UnpackNibblesWritesTwoBytesPerWholePair) {
    CTextureCodec codec;
    const std::uint8_t source[] = {0xAB, 0xCD, 0xEF};
    std::uint8_t destination[6] = {9, 9, 9, 9, 9, 9};
    // Five nibbles hold two whole pairs. Four bytes are written, high nibble first; the odd nibble
    // is not written, and the last two bytes keep their 9.
    codec.UnpackNibbles(source, destination, 5);
    EXPECT_EQ(Bytes(destination, destination + 6), (Bytes{0xA, 0xB, 0xC, 0xD, 9, 9}));
}

}  // namespace
}  // namespace vx
