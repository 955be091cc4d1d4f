/*
 * Tests how textures are compared between two save states. FootprintOf lists the memory ranges a
 * texture owns. DiffStates pairs records of the two states that share a place and size, then sorts
 * them into the same, the changed in their footprint bytes, and those found in only one state.
 * Each ScannedScene lays the scene from a seed and scans it, so two scenes start out identical and
 * a test edits one of them.
 */
#include "textures/StateDiff.h"

#include "tests/SceneState.h"
#include "textures/TextureCodec.h"
#include "textures/TextureFootprint.h"
#include "textures/TextureScanner.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

using namespace test;

struct ScannedScene {
    explicit ScannedScene(std::uint32_t seed = 1) {
        LayScene(memory, {.seed = seed});
        // count limits Records to the part of records the scan filled; the entries after it stay
        // value-initialised.
        count = ScanTextures(records, memory, "");
    }
    std::span<const TextureRecord> Records() const { return std::span(records).first(static_cast<std::size_t>(count)); }
    CMemoryImage memory;
    std::array<TextureRecord, kMaxTextures> records{};
    int count = 0;
};

TEST(TextureFootprint, CoversPaletteApartPixelsAndTrailingBytesAndLeavesOutWhatMemoryRefuses) {
    TextureRecord apart{kFormat16Colours, 32, 32, 0x80100000u, 0x80200000u, 0, 0, {}};
    TextureFootprint f = FootprintOf(apart);
    // Palette and pixels lie apart, which makes two ranges: 32 palette bytes, and 512 pixel bytes,
    // half a byte for each of the 32 × 32 pixels.
    ASSERT_EQ(f.count, 2);
    EXPECT_EQ(f.ranges[0].address, 0x80100000u);
    EXPECT_EQ(f.ranges[0].length, 32u);
    EXPECT_EQ(f.ranges[1].length, 512u);

    // A 16-bit 16 × 16 texture takes 16 × 16 × 2 = 512 bytes, and its 1024 trailing bytes follow
    // straight after them.
    TextureRecord inline16Bit{kFormat16Bit, 16, 16, 0, 0x80200000u, 0, 0, {}};
    f = FootprintOf(inline16Bit);
    ASSERT_EQ(f.count, 2) << "the zeros a replacement writes after a 16-bit texture belong to it";
    EXPECT_EQ(f.ranges[0].length, 512u);
    EXPECT_EQ(f.ranges[1].address, 0x80200000u + 512u);
    EXPECT_EQ(f.ranges[1].length, 1024u);

    // 600 bytes before the end of the window fits the 512 pixel bytes but not the trailing 1024,
    // and that range is dropped, not shortened.
    inline16Bit.dataAddress = CMemoryImage::kWindowEnd - 600;
    f = FootprintOf(inline16Bit);
    ASSERT_EQ(f.count, 1) << "trailing bytes past the end of memory are never written";
    EXPECT_EQ(f.ranges[0].length, 512u);

    TextureRecord damaged{kFormat16Colours, -4, 8, 0, 0x80200000u, 0, 0, {}};
    EXPECT_EQ(FootprintOf(damaged).count, 0);
}

TEST(StateDiff, AStateAgainstItselfHasEveryTextureSame) {
    ScannedScene a;
    StateDiff diff = DiffStates(a.Records(), a.memory, a.Records(), a.memory);
    EXPECT_EQ(diff.same, kSceneTextures);
    EXPECT_TRUE(diff.changed.empty());
    EXPECT_TRUE(diff.onlyInA.empty());
    EXPECT_TRUE(diff.onlyInB.empty());
}

TEST(StateDiff, FindsEditedTexturesByPlaceAndTexturesOnlyInOneState) {
    ScannedScene a;
    ScannedScene b;
    // One trailing byte and one separate palette byte: both count.
    const TextureRecord& bit16 = b.records[kNode16Bit];
    // Offset 512 + 1000 lands inside the trailing range, which runs from 512 to 1536 past the
    // start of the pixels.
    b.memory.Write(bit16.dataAddress + 512 + 1000, "\x01", 1);
    const TextureRecord& apart = b.records[kObjectFirst];
    std::uint8_t first = b.memory.Read8(apart.paletteAddress);
    first ^= 0xFF;
    b.memory.Write(apart.paletteAddress, &first, 1);
    // A texture of A moved elsewhere in B, and one of another size.
    b.records[kNodeGreyscale].dataAddress += 0x100;
    b.records[kNode32Bit].width = 8;

    StateDiff diff = DiffStates(a.Records(), a.memory, b.Records(), b.memory);
    ASSERT_EQ(diff.changed.size(), 2u);
    EXPECT_EQ(diff.changed[0].indexA, kNode16Bit);
    EXPECT_EQ(diff.changed[0].indexB, kNode16Bit);
    EXPECT_EQ(diff.changed[1].indexA, kObjectFirst);
    EXPECT_EQ(diff.onlyInA, (std::vector<int>{kNode32Bit, kNodeGreyscale}));
    EXPECT_EQ(diff.onlyInB, (std::vector<int>{kNode32Bit, kNodeGreyscale}));
    // Two changed and two unmatched textures leave kSceneTextures − 4 the same.
    EXPECT_EQ(diff.same, kSceneTextures - 4);
}

TEST(StateDiff, RecordsSharingOnePlacePairUpInIndexOrder) {
    ScannedScene a;
    ScannedScene b;
    // The scene reaches one object texture twice; B holds it once less.
    ASSERT_EQ(a.records[kObjectShared].dataAddress, a.records[kObjectSharedAgain].dataAddress);
    // B keeps only the records before kObjectSharedAgain, so its one record at the shared place
    // pairs with A's lower index, and A's second record is left over.
    StateDiff diff = DiffStates(a.Records(), a.memory, b.Records().first(kObjectSharedAgain), b.memory);
    EXPECT_EQ(diff.onlyInA, std::vector<int>{kObjectSharedAgain});
    EXPECT_TRUE(diff.onlyInB.empty());
    EXPECT_EQ(diff.same, kSceneTextures - 1);
}

}  // namespace
}  // namespace vx
