/*
 * Tests ScanTextures, which fills an array of TextureRecords and writes an optional debug list. It
 * first walks the resource-node list and then the object table of a CMemoryImage. Each record
 * takes a texture's format, size, palette and data addresses, an offset key, and a CRC-32 of its
 * bytes. The expected lists show the layout: one hex line per texture node, then a blank
 * separator, then one line per object-table slot, with " X" on objects whose textures were taken.
 * The slot holding the table's terminating 0 comes last. The builder lays each structure the scan
 * should find.
 */
#include "core/Crc32.h"
#include "core/MemoryImage.h"
#include "demo/SaveStateBuilder.h"
#include "tests/TempDir.h"
#include "textures/GameLayout.h"
#include "textures/TextureScanner.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>

namespace vx {
namespace {

// Lowercase hex without a prefix, matching the lines of the debug list.
std::string Hex(std::uint32_t value) {
    char text[12];
    std::snprintf(text, sizeof text, "%x", value);
    return text;
}

std::string ReadText(const std::string& path) {
    std::vector<std::uint8_t> bytes = test::ReadAll(path);
    return {bytes.begin(), bytes.end()};
}

// Fills more bytes than any case needs, so every checksum length covers seeded data; width and
// height narrow to int8, so -1 and -128 can be tested.
TextureSpec Texture(std::uint16_t format, int width, int height, std::uint8_t seed) {
    TextureSpec spec;
    spec.format = format;
    spec.width = static_cast<std::int8_t>(width);
    spec.height = static_cast<std::int8_t>(height);
    for (int i = 0; i < 512; ++i) spec.palette.push_back(static_cast<std::uint8_t>(seed + i));
    for (int i = 0; i < 16384; ++i) spec.pixels.push_back(static_cast<std::uint8_t>(seed * 7 + i * 3));
    for (int i = 0; i < 1024; ++i) spec.trailing.push_back(static_cast<std::uint8_t>(seed ^ i));
    return spec;
}

std::vector<TextureSpec> Textures(int count, int width, int height) {
    std::vector<TextureSpec> specs;
    for (int i = 0; i < count; ++i) specs.push_back(Texture(1, width, height, static_cast<std::uint8_t>(i + 1)));
    return specs;
}

// The CRC-32 of size bytes of console memory, straight from the buffer.
std::uint32_t MemoryCrc(CMemoryImage& image, std::uint32_t address, std::uint32_t size) {
    // The address is masked to its low 24 bits to index the buffer: 0x80001234 reads from offset
    // 0x1234.
    CCrc32 crc;
    crc.Init(0);
    return crc.Compute(image.Memory().data() + (address & 0xFFFFFFu), static_cast<std::int32_t>(size));
}

class ScannerTest : public ::testing::Test {
protected:
    // The scan writes its debug list to list.txt in the temporary folder.
    int Scan() { return ScanTextures(records, image, dir.File("list.txt")); }
    std::string DebugList() const { return ReadText(dir.File("list.txt")); }

    test::TempDir dir;
    CMemoryImage image;
    CSaveStateBuilder builder{image};
    // Zero-initialised, so a preset checksum or width in a test marks what the scan must keep.
    std::array<TextureRecord, kMaxTextures> records{};
};

TEST_F(ScannerTest, EmptyStructuresGiveNoTexturesAndTheBareList) {
    // With no nodes and no objects, only the separator and the table's terminating 0 remain.
    EXPECT_EQ(Scan(), 0);
    EXPECT_EQ(DebugList(), "\n\n0");
}

TEST_F(ScannerTest, ResourceListGivesEveryFormatWithItsWholeChecksum) {
    struct Case {
        std::uint16_t format;
        int width, height;
        std::uint32_t total;
    };
    // total is the byte length the checksum must cover, and 0 means the checksum stays 0. For
    // example, format 1 at 32 x 32 covers 544 bytes, 32 more than its 512 bytes of 4-bit pixels.
    const Case cases[] = {
        {1, 32, 32, 544},      {2, 16, 16, 768}, {4, 32, 32, 3072}, {8, 16, 8, 512}, {16, 64, 32, 2048},
        {0x8000, 16, 16, 416}, {3, 8, 8, 576},   {6, 32, 32, 0},    {2, -1, 1, 511}, {1, -128, 127, 0},
    };
    std::vector<TextureSpec> specs;
    for (const Case& c : cases)
        specs.push_back(Texture(c.format, c.width, c.height, static_cast<std::uint8_t>(specs.size())));
    std::vector<PlacedTexture> placed;
    const std::uint32_t node = builder.AddResourceNode(kNodeTypeTextures, specs, &placed);

    ASSERT_EQ(Scan(), static_cast<int>(std::size(cases)));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const TextureRecord& r = records[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(r.format, cases[i].format);
        EXPECT_EQ(r.width, cases[i].width);
        EXPECT_EQ(r.height, cases[i].height);
        EXPECT_EQ(r.paletteAddress, 0u);
        // Ten 16-byte entries follow +80, so data lies at node + 240 plus each entry's offset,
        // which doubles as the record's offset key.
        EXPECT_EQ(r.dataAddress, node + 80 + 16 * std::size(cases) + placed[i].offset);
        EXPECT_EQ(r.offsetKey, placed[i].offset);
        EXPECT_EQ(r.checksum, cases[i].total ? MemoryCrc(image, r.dataAddress, cases[i].total) : 0u);
    }
    // The node's line, the blank separator, no object slots, then the terminating 0.
    EXPECT_EQ(DebugList(), Hex(node) + "\n\n\n0");
}

TEST_F(ScannerTest, OnlyTextureNodesCountAndAppearInTheList) {
    // Nodes of type 12 or 0 give no textures and no line, while an empty texture node is listed; 2
    // + 0 + 1 makes 3, and records[2] comes from the last node.
    const std::uint32_t first = builder.AddResourceNode(kNodeTypeTextures, Textures(2, 16, 16));
    builder.AddResourceNode(12, Textures(3, 16, 16));
    const std::uint32_t empty = builder.AddResourceNode(kNodeTypeTextures, {});
    builder.AddResourceNode(0, {});
    const std::uint32_t last = builder.AddResourceNode(kNodeTypeTextures, Textures(1, 32, 32));

    EXPECT_EQ(Scan(), 3);
    EXPECT_EQ(records[2].width, 32);
    EXPECT_EQ(DebugList(), Hex(first) + "\n" + Hex(empty) + "\n" + Hex(last) + "\n\n\n0");
}

TEST_F(ScannerTest, ObjectTableTakesOnlyKindOneWithSevenTenOrTwelve) {
    struct Case {
        std::uint16_t kind;
        int count;
        bool holds;
    };
    // Only kind 1 with 7, 10 or 12 textures is taken; every slot is listed, and only the taken
    // ones carry " X".
    const Case cases[] = {{1, 10, true}, {1, 8, false}, {2, 10, false}, {1, 7, true}, {1, 12, true}, {1, 11, false}};
    std::string expected = "\n\n";
    int textures = 0;
    for (const Case& c : cases) {
        const std::uint32_t object = builder.AddObject(c.kind, Textures(c.count, 16, 16));
        expected += Hex(object) + (c.holds ? " X\n" : "\n");
        if (c.holds) textures += c.count;
    }
    expected += "0";
    EXPECT_EQ(Scan(), textures);
    EXPECT_EQ(DebugList(), expected);
}

TEST_F(ScannerTest, ObjectTexturesShareTheFirstOffsetAndAreSixteenColours) {
    std::vector<TextureSpec> specs = Textures(7, 32, 16);
    specs[3].width = 64;
    specs[3].height = 64;
    std::vector<PlacedTexture> placed;
    builder.AddObject(1, specs, &placed);

    ASSERT_EQ(Scan(), 7);
    // The offsets differ, so the shared key shown below is no coincidence.
    ASSERT_NE(placed[1].offset, placed[0].offset);
    for (int k = 0; k < 7; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(records[k].offsetKey, placed[0].offset);
        EXPECT_EQ(records[k].format, 1);
        EXPECT_EQ(records[k].width, specs[k].width);
        EXPECT_EQ(records[k].height, specs[k].height);
        EXPECT_EQ(records[k].paletteAddress, placed[k].paletteAddress);
        EXPECT_EQ(records[k].dataAddress, placed[k].dataAddress);
    }
    // Record [0] is the object's own first texture here: 32 x 16 at 4 bits.
    EXPECT_EQ(records[3].checksum, MemoryCrc(image, records[3].dataAddress, 256));
}

TEST_F(ScannerTest, ObjectChecksumsTakeTheirSizeFromRecordZero) {
    builder.AddResourceNode(kNodeTypeTextures, std::vector{Texture(4, 32, 32, 9)});
    builder.AddObject(1, Textures(10, 16, 16));
    ASSERT_EQ(Scan(), 11);
    // The node's format 4 texture at 32 x 32 gets 3072 bytes, while each 16 x 16 object texture
    // gets 2048, not a length of its own.
    EXPECT_EQ(records[0].checksum, MemoryCrc(image, records[0].dataAddress, 3072));
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(records[k].checksum, MemoryCrc(image, records[k].dataAddress, 2048)) << k;
}

TEST_F(ScannerTest, KeepsChecksumsAlreadyGivenAndLeavesLaterRecords) {
    builder.AddResourceNode(kNodeTypeTextures, Textures(2, 16, 16));
    builder.AddObject(1, Textures(7, 16, 16));
    // Non-zero checksums already in the records are kept, record 8 is computed, and record 9, past
    // the nine found, is left as it was.
    records[1].checksum = 0x1234u;
    records[7].checksum = 0x5678u;
    records[9].width = 99;
    records[9].checksum = 0xABCDu;
    ASSERT_EQ(Scan(), 9);
    EXPECT_EQ(records[1].checksum, 0x1234u);
    EXPECT_EQ(records[7].checksum, 0x5678u);
    EXPECT_NE(records[8].checksum, 0u);
    EXPECT_EQ(records[9].width, 99);
    EXPECT_EQ(records[9].checksum, 0xABCDu);
}

TEST_F(ScannerTest, StopsFillingAtTheEndOfTheRecordsButListsEverything) {
    ASSERT_EQ(builder.AddTextureMix(300, 5), 300);
    const std::uint32_t late = builder.AddObject(1, Textures(12, 16, 16));
    const std::uint32_t lateNode = builder.AddResourceNode(kNodeTypeTextures, Textures(4, 16, 16));
    // The records array is one element longer than kMaxTextures, so the sentinel at its end shows
    // the scan writes nothing past the span it was given.
    std::array<TextureRecord, kMaxTextures + 1> wide{};
    wide[kMaxTextures].width = 77;

    const std::span<TextureRecord> capped(wide.data(), kMaxTextures);
    EXPECT_EQ(ScanTextures(capped, image, dir.File("list.txt")), kMaxTextures);
    EXPECT_EQ(wide[kMaxTextures].width, 77);
    EXPECT_EQ(wide[kMaxTextures].checksum, 0u);
    const std::string list = DebugList();
    // The late node and late object still appear in the list after the records are full.
    EXPECT_NE(list.find(Hex(lateNode) + "\n\n\n"), std::string::npos);
    EXPECT_NE(list.find("\n" + Hex(late) + " X\n0"), std::string::npos);

    // An empty path writes no list, and an empty span fills nothing and returns 0.
    EXPECT_EQ(ScanTextures(std::span<TextureRecord>(wide.data(), 5), image, ""), 5);
    EXPECT_EQ(ScanTextures({}, image, ""), 0);
}

TEST_F(ScannerTest, CircularListEndsAtTheFirstNodeMetAgain) {
    const std::uint32_t a = builder.AddResourceNode(kNodeTypeTextures, Textures(1, 16, 16));
    const std::uint32_t b = builder.AddResourceNode(kNodeTypeTextures, Textures(2, 16, 16));
    // b's next pointer leads back to a, so the walk stops on meeting a again and finds 1 + 2
    // textures.
    builder.Put32(b, a);
    EXPECT_EQ(Scan(), 3);
    EXPECT_EQ(DebugList(), Hex(a) + "\n" + Hex(b) + "\n\n\n0");

    // A node pointing to itself ends the walk after it, and b is no longer reached.
    builder.Put32(a, a);
    EXPECT_EQ(Scan(), 1);
    EXPECT_EQ(DebugList(), Hex(a) + "\n\n\n0");
}

TEST_F(ScannerTest, DamagedPointersEndTheWalksWithoutHarm) {
    const std::uint32_t node = builder.AddResourceNode(kNodeTypeTextures, Textures(1, 16, 16));
    // A next pointer outside console memory reads back its own bytes reversed,
    // which points back to it: the walk stops there.
    builder.Put32(node, 0x12345678u);
    // An entry offset that carries the texture out of console memory: its
    // bytes cannot be read and the checksum is that of cleared bytes.
    builder.Put32(node + 80, 0x7FF00000u);
    EXPECT_EQ(Scan(), 1);
    // With a single 16-byte entry, data starts at node + 96 plus the damaged offset.
    EXPECT_EQ(records[0].dataAddress, node + 96 + 0x7FF00000u);
    // 160 bytes is this 16 x 16 texture's checksum length.
    const std::vector<std::uint8_t> zeros(160, 0);
    CCrc32 crc;
    crc.Init(0);
    EXPECT_EQ(records[0].checksum, crc.Compute(zeros.data(), 160));
    EXPECT_EQ(DebugList(), Hex(node) + "\n\n\n0");

    // An object pointer outside console memory reads as its own reversed
    // bytes, which hold no textures; its line still appears.
    builder.Put32(kObjectTableFirstSlot, 0x00000100u);
    // A 0 in the second slot ends the table after the damaged pointer.
    builder.Put32(kObjectTableFirstSlot + 4, 0);
    EXPECT_EQ(Scan(), 1);
    EXPECT_EQ(DebugList(), Hex(node) + "\n\n\n100\n0");
}

TEST_F(ScannerTest, TableWithoutItsEndStopsAtTheEndOfMemory) {
    // Every slot up to kWindowEnd points at 0x80000000, whose first word is set to 0, so no object
    // yields textures and the table never meets its terminating 0.
    for (std::uint32_t slot = kObjectTableFirstSlot; slot < CMemoryImage::kWindowEnd; slot += 4)
        builder.Put32(slot, 0x80000000u);
    builder.Put32(0x80000000u, 0);
    EXPECT_EQ(Scan(), 0);
    const std::string list = DebugList();
    const std::size_t slots = (CMemoryImage::kWindowEnd - kObjectTableFirstSlot) / 4;
    // Two separator characters plus nine per slot ("80000000\n"), with no closing 0.
    EXPECT_EQ(list.size(), 2 + slots * 9);
    EXPECT_EQ(list.substr(list.size() - 10), "\n80000000\n");
}

TEST_F(ScannerTest, DebugListIsOptionalAndItsFailureHarmless) {
    const std::uint32_t node = builder.AddResourceNode(kNodeTypeTextures, Textures(2, 16, 16));
    // With an empty path no file is created, and the temporary folder stays empty.
    EXPECT_EQ(ScanTextures(records, image, ""), 2);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
    records = {};
    // A list that cannot be opened leaves the scan's records and count intact.
    EXPECT_EQ(ScanTextures(records, image, dir.File("no/such/folder/list.txt")), 2);
    EXPECT_NE(records[1].checksum, 0u);

    // A longer earlier file must be truncated, not appended to.
    test::WriteAll(dir.File("list.txt"), std::vector<std::uint8_t>(5000, 'x'));
    Scan();
    EXPECT_EQ(DebugList(), Hex(node) + "\n\n\n0") << "the list is rewritten, not appended to";
}

}  // namespace
}  // namespace vx
