/*
 * Checks how CTextureCodec writes a texture block back into console memory. A separate palette
 * goes to its own address, and an inline layout is written as one run followed by zeroed trailing
 * bytes. Textures with no pixels, and blocks too short for the texture, write nothing. A
 * save-and-replace round trip returns 16- and 32-bit pixels exactly and refuses indexed and
 * greyscale sources. The fixture fills memory with 0xAB, so any byte touched outside the expected
 * ranges shows up.
 */
#include "core/MemoryImage.h"
#include "tests/CodecTestSupport.h"
#include "textures/TextureCodec.h"

#include <gtest/gtest.h>

#include <random>

namespace vx {
namespace {

using test::MakeRecord;
using Bytes = std::vector<std::uint8_t>;

// Both test addresses lie in the 0xAB-filled range. Mem masks off the top byte, so each maps to an
// offset in the image's memory vector.
constexpr std::uint32_t kPalette = 0x80010000u;
constexpr std::uint32_t kData = 0x80020000u;

// Console memory filled with 0xAB around the test addresses.
class WriteBackTest : public ::testing::Test {
protected:
    // The fill spans from 0x8000 bytes below kPalette to 0x20000 past kData, wide enough for the
    // largest texture here and its trailing bytes.
    WriteBackTest() { std::fill(Mem(kPalette - 0x8000), Mem(kData + 0x20000), 0xAB); }

    std::uint8_t* Mem(std::uint32_t address) { return m_memory.Memory().data() + (address & 0xFFFFFFu); }
    Bytes At(std::uint32_t address, std::size_t count) { return Bytes(Mem(address), Mem(address) + count); }
    static Bytes Counting(std::size_t count) {
        Bytes b(count);
        // i * 7 + 1 gives neighbouring bytes different values, so a shifted or misplaced copy is
        // caught.
        for (std::size_t i = 0; i < count; ++i) b[i] = static_cast<std::uint8_t>(i * 7 + 1);
        return b;
    }
    // A palette argument of 0 selects the inline layout, and any other value is a separate palette
    // address. The data always goes to kData.
    static TextureRecord WithAddresses(TextureRecord r, std::uint32_t palette) {
        r.paletteAddress = palette;
        r.dataAddress = kData;
        return r;
    }
    static Bytes Fill(std::size_t count, std::uint8_t value) { return Bytes(count, value); }

    CMemoryImage m_memory;
    CTextureCodec m_codec;
};

TEST_F(WriteBackTest, SeparatePaletteGoesToItsOwnAddressAndTrailingBytesStay) {
    const Bytes block = Counting(kTextureBlockSize);
    // Format 1 at 8 x 4: block[0..32) lands at kPalette, and the next 16 bytes (8 x 4 at 4 bits)
    // land at kData. The bytes after each run stay 0xAB.
    ASSERT_EQ(m_codec.WriteTextureBlock(WithAddresses(MakeRecord(1, 8, 4), kPalette), block, m_memory), 0);
    EXPECT_EQ(At(kPalette, 32), Bytes(block.begin(), block.begin() + 32));
    EXPECT_EQ(At(kPalette + 32, 4), Fill(4, 0xAB));
    EXPECT_EQ(At(kData, 16), Bytes(block.begin() + 32, block.begin() + 48));
    EXPECT_EQ(At(kData + 16, 4), Fill(4, 0xAB));

    // A 16-bit texture keeps its trailing bytes when written by this path.
    ASSERT_EQ(m_codec.WriteTextureBlock(WithAddresses(MakeRecord(4, 4, 4), kPalette), block, m_memory), 0);
    // 4 x 4 at 2 bytes a pixel is 32 bytes. With a palette address set, the 1024 trailing bytes
    // are left as they were rather than zeroed.
    EXPECT_EQ(At(kData, 32), Bytes(block.begin(), block.begin() + 32));
    EXPECT_EQ(At(kData + 32, 1024), Fill(1024, 0xAB));
}

TEST_F(WriteBackTest, InlinePaletteIsFollowedByZeroedTrailingBytes) {
    struct Case {
        std::uint16_t format;
        int width, height;
        std::uint32_t written, zeros;
    };
    // written is the pixel run plus the 32- or 512-byte palette where the format has one, and
    // zeros is the count of trailing bytes cleared after it. For example, 0x8000 at 4 x 4 writes
    // 32 + 8 and then zeros 256, and 16-bit writes 32 and then zeros 1024.
    const Case cases[] = {
        {4, 4, 4, 32, 1024},
        {5, 4, 4, 32, 1024},
        {0x8000, 4, 4, 32 + 8, 256},
        {0x8001, 4, 4, 32 + 8, 256},
        {1, 4, 4, 32 + 8, 0},
        {2, 4, 4, 512 + 16, 0},
        {8, 4, 4, 64, 0},
        {16, 4, 4, 16, 0},
        {6, 4, 4, 0, 0},
    };
    const Bytes block = Counting(kTextureBlockSize);
    for (const Case& c : cases) {
        // Memory is refilled for each case so zeros left by an earlier format cannot pass for this
        // one's.
        std::fill(Mem(kData), Mem(kData + 0x2000), 0xAB);
        ASSERT_EQ(m_codec.WriteTextureBlock(WithAddresses(MakeRecord(c.format, c.width, c.height), 0), block, m_memory),
                  0);
        EXPECT_EQ(At(kData, c.written), Bytes(block.begin(), block.begin() + c.written)) << c.format;
        EXPECT_EQ(At(kData + c.written, c.zeros), Fill(c.zeros, 0)) << c.format;
        // The 16 bytes past the zeros must still be 0xAB, which shows the write stops exactly at
        // the texture's total.
        EXPECT_EQ(At(kData + c.written + c.zeros, 16), Fill(16, 0xAB)) << c.format;
    }
}

TEST_F(WriteBackTest, ClearingOverwritesASharedPaletteWithWhite) {
    const Bytes white(kTextureBlockSize, 0xFF);
    // A block of 0xFF, as a clear sends, overwrites the palette at its own address, which any
    // texture using that address shares. It also overwrites only the 8 pixel bytes of a 4 x 4
    // texture.
    ASSERT_EQ(m_codec.WriteTextureBlock(WithAddresses(MakeRecord(1, 4, 4), kPalette), white, m_memory), 0);
    EXPECT_EQ(At(kPalette, 32), Fill(32, 0xFF));
    EXPECT_EQ(At(kData, 8), Fill(8, 0xFF));
    EXPECT_EQ(At(kData + 8, 8), Fill(8, 0xAB));
}

TEST_F(WriteBackTest, TexturesWithoutPixelsWriteNothingAnywhere) {
    // -4 x 4: at 16 bits the size wraps to a huge count whose trailing zeros
    // would land in front of the texture; at 16 colours it wraps to 24 bytes.
    // 0 x 8 and 8 x 0 would be all palette and trailing bytes.
    const Bytes before = At(kPalette - 0x8000, 0x30000);
    const std::pair<int, int> sides[] = {{-4, 4}, {4, -4}, {0, 8}, {8, 0}};
    for (auto [width, height] : sides) {
        for (int format : {4, 0x8000, 1}) {
            const TextureRecord record = MakeRecord(static_cast<std::uint16_t>(format), width, height);
            for (std::uint32_t palette : {0u, kPalette}) {
                // Every side, format and palette layout must return -1 and leave the snapshot
                // unchanged.
                EXPECT_EQ(m_codec.WriteTextureBlock(WithAddresses(record, palette), Bytes(kTextureBlockSize, 0x11),
                                                    m_memory),
                          -1);
                EXPECT_TRUE(At(kPalette - 0x8000, 0x30000) == before) << format << " " << width << " x " << height;
            }
        }
    }
}

TEST_F(WriteBackTest, BlockShorterThanTheTextureIsNotWritten) {
    // Format 8 at 4 x 4 needs 64 bytes. A 63-byte block still returns 0, but nothing reaches
    // memory.
    ASSERT_EQ(m_codec.WriteTextureBlock(WithAddresses(MakeRecord(8, 4, 4), 0), Bytes(63, 0x11), m_memory), 0);
    EXPECT_EQ(At(kData, 64), Fill(64, 0xAB));
}

// Save As Bitmap, then Replace Texture from that file.
class RoundTripTest : public WriteBackTest {
protected:
    // Reads the texture, decodes it to a bitmap, encodes it back with alphaFlag and writes it. It
    // returns the texture's total bytes from its data address. An encode refusal returns an empty
    // vector before any write, with refusal passed on to EncodeFromBitmap.
    Bytes SaveAndReplace(const TextureRecord& record, std::uint8_t alphaFlag, Outcome* refusal = nullptr) {
        Bytes block(kTextureBlockSize, 0);
        m_codec.ReadTextureBytes(record, block, m_memory);
        Bytes bitmap;
        EXPECT_EQ(m_codec.DecodeToBitmap(record, block, bitmap), 0);
        Bytes encoded(kTextureBlockSize, 0);
        if (m_codec.EncodeFromBitmap(record, encoded, bitmap, alphaFlag, refusal) != 0) return {};
        // The write's result is not checked here; callers compare the bytes that come back.
        m_codec.WriteTextureBlock(record, encoded, m_memory);
        // The total includes a 16-bit texture's trailing bytes, which is why callers can check
        // that those come back zeroed.
        return At(record.dataAddress, m_codec.TextureByteSize(record, CTextureCodec::kSizeTotal));
    }
};

TEST_F(RoundTripTest, SixteenAndThirtyTwoBitTexturesComeBackByteForByte) {
    struct Case {
        std::uint16_t format;
        int width, height;
        std::size_t pixelBytes;
    };
    // pixelBytes is width x height x 2 for format 4 and x 4 for format 8; for example, 127 x 127 x
    // 2 = 32258 and 5 x 3 x 4 = 60.
    const Case cases[] = {{4, 32, 16, 1024}, {4, 7, 5, 70}, {8, 32, 32, 4096}, {8, 5, 3, 60}, {4, 127, 127, 32258}};
    // A fixed seed keeps the random pixels the same on every run.
    std::mt19937 rng(11);
    for (const Case& c : cases) {
        const TextureRecord record = WithAddresses(MakeRecord(c.format, c.width, c.height), 0);
        for (std::size_t i = 0; i < c.pixelBytes; ++i)
            *Mem(kData + static_cast<std::uint32_t>(i)) = static_cast<std::uint8_t>(rng());
        const Bytes original = At(kData, c.pixelBytes);
        const Bytes after = SaveAndReplace(record, 0);
        ASSERT_GE(after.size(), c.pixelBytes) << c.format;
        EXPECT_EQ(Bytes(after.begin(), after.begin() + c.pixelBytes), original) << c.format << " " << c.width;
        // The 16-bit texture's trailing bytes come back zeroed.
        EXPECT_EQ(Bytes(after.begin() + c.pixelBytes, after.end()), Fill(after.size() - c.pixelBytes, 0));
    }
}

TEST_F(RoundTripTest, IndexedAndGreyscaleBitmapsAreNotTakenBack) {
    struct Case {
        std::uint16_t format;
        const char* message;
    };
    // Each message is compared whole, padding included. It names the expected kind and the depth
    // the decoded bitmap came out as.
    const Case cases[] = {
        {1,
         "  Texture not replaced!!             \n\n  Expecting 8 x 8 16 Colour (Indexed)\n  Received 8 x 8 16bit       "
         "   "},
        {2,
         "  Texture not replaced!!             \n\n  Expecting 8 x 8 256 Colour (Indexed)\n  Received 8 x 8 16bit      "
         "    "},
        {16, "  Texture not replaced!!             \n\n  Expecting 8 x 8 Greyscale\n  Received 8 x 8 32bit          "},
    };
    for (const Case& c : cases) {
        const TextureRecord record = WithAddresses(MakeRecord(c.format, 8, 8), 0);
        // The 1024 bytes at kData are snapshotted to show that a refusal writes nothing.
        const Bytes before = At(kData, 1024);
        Outcome refusal;
        EXPECT_TRUE(SaveAndReplace(record, 0, &refusal).empty()) << c.format;
        EXPECT_EQ(refusal.status, OutcomeStatus::Refused);
        EXPECT_EQ(refusal.message, c.message);
        EXPECT_EQ(At(kData, 1024), before);
    }
}

}  // namespace
}  // namespace vx
