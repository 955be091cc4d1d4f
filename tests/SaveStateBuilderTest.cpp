/*
 * Tests CSaveStateBuilder, which writes game structures straight into a CMemoryImage. Those
 * structures are signature words, a level table and level code, resource nodes and objects holding
 * textures, and raw blocks from Allocate. The tests read the image back at fixed field offsets to
 * check where each field lands. They also check that Allocate avoids the game's fixed addresses
 * and stays in the first 4 MB, and that a saved state survives a Save and Load round trip.
 */
#include "core/MemoryImage.h"
#include "demo/SaveStateBuilder.h"
#include "tests/TempDir.h"
#include "textures/GameLayout.h"
#include "textures/GameSignature.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(SaveStateBuilder, LaysAStateOfTheGameThatLoadsBack) {
    test::TempDir dir;
    CMemoryImage image;
    CSaveStateBuilder builder(image);
    builder.AddLevel(3, "Harbour");
    builder.SetLevelCode(3);
    ASSERT_EQ(builder.Save(dir.File("state.tn")), 0);
    // With nothing placed above 4 MB, the saved file is the 4 MB size.
    EXPECT_EQ(test::ReadAll(dir.File("state.tn")).size(), CMemoryImage::kFileSize4MB);

    CMemoryImage loaded;
    ASSERT_EQ(loaded.Load(dir.File("state.tn")), 0);
    EXPECT_TRUE(HasGameSignature(loaded));
    EXPECT_EQ(loaded.Read32(kSignatureAddressA), 0x53656372u);
    EXPECT_EQ(loaded.Read32(kSignatureAddressB), 0x5155494Cu);
    EXPECT_EQ(loaded.Read8(kLevelCodeAddress), 3);
    // In the level table entry, byte 1 holds the level code and the word at +4 points to the name
    // string.
    EXPECT_EQ(loaded.Read8(kLevelTableAddress + 1), 3);
    char name[8] = {};
    loaded.Read(loaded.Read32(kLevelTableAddress + 4), name, 8);
    EXPECT_STREQ(name, "Harbour");
    // No nodes or objects were added, so the list head and the first object slot stay zero.
    EXPECT_EQ(loaded.Read32(kResourceListHead), 0u);
    EXPECT_EQ(loaded.Read32(kObjectTableFirstSlot), 0u);
}

TEST(SaveStateBuilder, SignatureNeedsBothWords) {
    CMemoryImage image;
    CSaveStateBuilder builder(image);
    // Constructing the builder already writes both signature words; changing word B by one, or one
    // byte of word A, is enough to lose the signature.
    EXPECT_TRUE(HasGameSignature(image));
    builder.Put32(kSignatureAddressB, 0x5155494Du);
    EXPECT_FALSE(HasGameSignature(image));
    builder.Put32(kSignatureAddressB, kSignatureWordB);
    builder.Put8(kSignatureAddressA, 's');
    EXPECT_FALSE(HasGameSignature(image));
}

TEST(SaveStateBuilder, NodesAndObjectsLieWhereTheirFieldsSay) {
    CMemoryImage image;
    CSaveStateBuilder builder(image);
    // Fields run format, width, height, palette, pixels, trailing: wide has no palette, 32 pixel
    // bytes and 1024 trailing bytes; small has a 32-byte palette and 8 pixel bytes.
    TextureSpec wide{4, 8, 2, {}, std::vector<std::uint8_t>(32, 0x11), std::vector<std::uint8_t>(1024, 0x22)};
    TextureSpec small{1, 4, 4, std::vector<std::uint8_t>(32, 0x33), std::vector<std::uint8_t>(8, 0x44), {}};
    std::vector<PlacedTexture> placed;
    const std::uint32_t node = builder.AddResourceNode(11, std::vector{wide, small}, &placed);
    const std::uint32_t second = builder.AddResourceNode(5, {}, nullptr);
    ASSERT_NE(node, 0u);
    EXPECT_EQ(image.Read32(kResourceListHead), node);
    // The head points at the first node added and that node at the second, so new nodes join at
    // the end of the list, which ends in 0.
    EXPECT_EQ(image.Read32(node), second);
    EXPECT_EQ(image.Read32(second), 0u);
    // The type sits at +16 and the 16-bit texture count at +76. The 16-byte entries start at +80,
    // so with two entries the data base is node + 112.
    EXPECT_EQ(image.Read32(node + 16), 11u);
    EXPECT_EQ(image.Read16(node + 76), 2u);
    const std::uint32_t base = node + 80 + 32;
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(image.Read32(node + 80), placed[0].offset);
    EXPECT_EQ(placed[0].dataAddress, base + placed[0].offset);
    // The second entry holds its format as 16 bits at +4 and its width as a byte at +8.
    EXPECT_EQ(image.Read16(node + 96 + 4), 1u);
    EXPECT_EQ(image.Read8(node + 96 + 8), 4u);
    // Without a palette, wide's pixels start at its data address and its trailing bytes follow at
    // +32.
    EXPECT_EQ(image.Read8(placed[0].dataAddress + 31), 0x11);
    EXPECT_EQ(image.Read8(placed[0].dataAddress + 32), 0x22);
    // Small's palette comes first, so its pixels begin 32 bytes in.
    EXPECT_EQ(image.Read8(placed[1].dataAddress), 0x33);
    EXPECT_EQ(image.Read8(placed[1].dataAddress + 32), 0x44);

    placed.clear();
    const std::uint32_t object = builder.AddObject(1, std::vector{small, small}, &placed);
    EXPECT_EQ(image.Read32(kObjectTableFirstSlot), object);
    EXPECT_EQ(image.Read32(kObjectTableFirstSlot + 4), 0u);
    // Kind 1 shows in the low half of the first word and the texture count 2 in the high half.
    EXPECT_EQ(image.Read32(object), 0x00020001u);
    const std::uint32_t objectBase = object + 24 + 8;
    EXPECT_EQ(image.Read32(object + 20), placed[1].offset);
    // Past the object's 24 bytes plus four per texture, each texture header lies at its offset;
    // its palette starts 16 bytes in and its pixels 56 bytes in.
    EXPECT_EQ(placed[1].paletteAddress, objectBase + placed[1].offset + 16);
    EXPECT_EQ(placed[1].dataAddress, objectBase + placed[1].offset + 56);
    // The bytes 3 and 1 before the pixels hold the 4 x 4 size.
    EXPECT_EQ(image.Read8(placed[1].dataAddress - 3), 4u);
    EXPECT_EQ(image.Read8(placed[1].dataAddress - 1), 4u);
    EXPECT_EQ(image.Read8(placed[1].paletteAddress), 0x33);
    EXPECT_EQ(image.Read8(placed[1].dataAddress), 0x44);
}

TEST(SaveStateBuilder, AllocationStaysClearOfTheGamesPlacesAndInTheFirst4MB) {
    CMemoryImage image;
    CSaveStateBuilder builder(image);
    std::uint32_t last = 0;
    // Allocate returns 0 once space runs out, so this loop visits every block it can hand out.
    for (std::uint32_t at; (at = builder.Allocate(0x1000)) != 0; last = at) {
        // Each 0x1000 block is checked against overlap with the 4-byte list head, the 1040-byte
        // level table and the level code byte.
        EXPECT_FALSE(at < kResourceListHead + 4 && kResourceListHead < at + 0x1000) << std::hex << at;
        EXPECT_FALSE(at < kLevelTableAddress + 1040 && kLevelTableAddress < at + 0x1000) << std::hex << at;
        EXPECT_FALSE(at <= kLevelCodeAddress && kLevelCodeAddress < at + 0x1000) << std::hex << at;
    }
    // The last block ends within the first 4 MB yet lies above 0x803F0000, so allocation uses the
    // space nearly up to that limit.
    EXPECT_LE(last + 0x1000, 0x80400000u);
    EXPECT_GT(last, 0x803F0000u);
}

TEST(SaveStateBuilder, TextureMixFillsTheCount) {
    CMemoryImage image;
    CSaveStateBuilder builder(image);
    // Returns the number of textures placed, spread over both resource nodes and objects.
    EXPECT_EQ(builder.AddTextureMix(300, 1), 300);
    EXPECT_NE(image.Read32(kResourceListHead), 0u);
    EXPECT_NE(image.Read32(kObjectTableFirstSlot), 0u);
}

}  // namespace
}  // namespace vx
