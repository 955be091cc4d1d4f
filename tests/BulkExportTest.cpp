/*
 * Checks bulk picture export over twelve texture records whose bytes the fixture writes into a
 * CMemoryImage at 8-byte-aligned addresses. SaveAllPictures is checked for its file names, its
 * progress calls, rerunning over existing files, the folder text and a missing folder. Saved files
 * are compared byte for byte with what DecodeToBitmap writes for a single record. PlanBulkPictures
 * with ByIdentity chooses one record per checksum and offset key, and SavePictures then writes
 * that plan.
 */
#include "core/MemoryImage.h"
#include "tests/CodecTestSupport.h"
#include "tests/TempDir.h"
#include "textures/BulkExport.h"
#include "textures/TextureCodec.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace vx {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The index is padded to four digits for 0 to 99: 3 gives "0003.bmp" and 11 gives "0011.bmp".
std::string Name(int index) { return (index < 10 ? "000" : "00") + std::to_string(index) + ".bmp"; }

// Twelve textures of every format laid one after another in memory; the one
// at index 5 is of format 0x8000, which has no picture.
class BulkExportTest : public ::testing::Test {
protected:
    BulkExportTest() {
        const std::uint16_t formats[] = {1, 2, 4, 8, 16, 0x8000, 1, 2, 4, 8, 16, 4};
        std::uint32_t address = 0x80100000u;
        CTextureCodec codec;
        for (int i = 0; i < 12; ++i) {
            // Widths 8 to 19 give each record a different size.
            TextureRecord r = test::MakeRecord(formats[i], 8 + i, 4);
            r.dataAddress = address;
            const std::uint32_t size = codec.TextureByteSize(r, CTextureCodec::kSizeTotal);
            for (std::uint32_t k = 0; k < size; ++k) {
                // The fill pattern mixes in i, so no two records have the same bytes.
                const auto b = static_cast<std::uint8_t>(k * 13 + i);
                m_memory.Write(address + k, &b, 1);
            }
            // Addresses are rounded up to a multiple of 8; for example, a size of 13 advances by
            // 16.
            address += (size + 7) & ~7u;
            m_records.push_back(r);
        }
    }
    test::TempDir m_dir;
    CMemoryImage m_memory;
    std::vector<TextureRecord> m_records;
};

TEST_F(BulkExportTest, EveryTextureWithAPictureGetsItsNumberedFile) {
    std::vector<std::pair<int, int>> calls;
    const int written = SaveAllPictures(m_records, m_memory, m_dir.Path().string(), PictureKind::Bitmap,
                                        [&](int done, int total) { calls.emplace_back(done, total); });
    // 11 is the twelve records minus record 5, which has no picture.
    EXPECT_EQ(written, 11);
    std::set<std::string> expected;
    for (int i = 0; i < 12; ++i)
        if (i != 5) expected.insert(Name(i));
    EXPECT_EQ(test::FilesIn(m_dir.Path().string()), expected);
    ASSERT_EQ(calls.size(), 12u);
    // Progress is reported once per record, including the skipped one, with done running from 1 to
    // 12.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(calls[i], std::make_pair(i + 1, 12));

    // Each file is the record's own bitmap, as Save As Bitmap writes it.
    CTextureCodec codec;
    for (int i : {0, 3, 11}) {
        Bytes block(kTextureBlockSize, 0);
        codec.ReadTextureBytes(m_records[i], block, m_memory);
        // Each bulk file has to match a single export of the same record byte for byte.
        ASSERT_EQ(codec.DecodeToBitmap(m_records[i], block, m_dir.File("single.bmp")), 0);
        EXPECT_EQ(test::ReadAll(m_dir.File(Name(i))), test::ReadAll(m_dir.File("single.bmp"))) << i;
    }
}

TEST_F(BulkExportTest, ASecondRunReplacesTheFirstRunsFiles) {
    ASSERT_EQ(SaveAllPictures(m_records, m_memory, m_dir.Path().string(), PictureKind::Bitmap), 11);
    const Bytes first = test::ReadAll(m_dir.File("0003.bmp"));
    const std::uint8_t changed = 0x77;
    // Changing the first byte of record 3 lets the test tell whether the second run really rewrote
    // the file.
    m_memory.Write(m_records[3].dataAddress, &changed, 1);
    ASSERT_EQ(SaveAllPictures(m_records, m_memory, m_dir.Path().string(), PictureKind::Bitmap), 11);
    // Still eleven files, so the rerun replaced files in place and left no extra names.
    EXPECT_EQ(test::FilesIn(m_dir.Path().string()).size(), 11u);
    const Bytes second = test::ReadAll(m_dir.File("0003.bmp"));
    ASSERT_EQ(second.size(), first.size());
    EXPECT_NE(second, first);
}

TEST_F(BulkExportTest, FolderTextIsJoinedAsItStands) {
    // A folder given with its own trailing separator gives a doubled one,
    // which the file system takes.
    const std::string folder = m_dir.Path().string() + "/";
    // Only records 0 and 1 are exported, and 0001.bmp must appear despite the doubled separator.
    EXPECT_EQ(SaveAllPictures(std::span(m_records).first(2), m_memory, folder, PictureKind::Bitmap), 2);
    EXPECT_TRUE(std::filesystem::exists(m_dir.File("0001.bmp")));
}

TEST_F(BulkExportTest, ByIdentityWritesOneFilePerIdentityFromItsLowestRecord) {
    for (int i = 0; i < 12; ++i) {
        m_records[i].checksum = 0xA0000000u + static_cast<std::uint32_t>(i);
        m_records[i].offsetKey = 0x40u * static_cast<std::uint32_t>(i);
    }
    // Records 7 and 9 carry the identity of records 2 and 3.
    m_records[7].checksum = m_records[2].checksum;
    m_records[7].offsetKey = m_records[2].offsetKey;
    m_records[9].checksum = m_records[3].checksum;
    m_records[9].offsetKey = m_records[3].offsetKey;
    const std::string folder = m_dir.Path().string();
    const std::vector<BulkPicture> plan = PlanBulkPictures(m_records, folder, PictureKind::Png, PictureNaming::ByIdentity);
    std::vector<int> planned;
    for (const BulkPicture& p : plan) planned.push_back(p.record);
    // Records 7 and 9 are left out because records 2 and 3 already hold their identities; record 5
    // is still planned even though it has no picture.
    EXPECT_EQ(planned, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 8, 10, 11}));
    // The name is the checksum and the offset key as eight-digit lowercase hex: record 3 has
    // 0xA0000003 and 0x40 * 3 = 0xC0.
    EXPECT_EQ(plan[3].path, folder + "/a0000003_000000c0.png");

    // Nine files are written: the ten planned records minus record 5.
    EXPECT_EQ(SavePictures(plan, m_records, m_memory, PictureKind::Png), 9);  // record 5 has no picture
    EXPECT_EQ(test::FilesIn(folder).size(), 9u);
    EXPECT_TRUE(test::FilesIn(folder).contains("a0000002_00000080.png"));
    EXPECT_FALSE(test::FilesIn(folder).contains("a0000005_00000140.png"));
}

TEST_F(BulkExportTest, MissingFolderWritesNothing) {
    // A folder that does not exist gives 0 files written, and the export does not create it.
    EXPECT_EQ(SaveAllPictures(m_records, m_memory, m_dir.File("absent"), PictureKind::Bitmap), 0);
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("absent")));
}

}  // namespace
}  // namespace vx
