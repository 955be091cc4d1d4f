/*
 * Tests the VX TexMod file written from a change list. BuildTexModFile looks up each listed
 * checksum and offset key among the loaded records and takes the bytes of the textures it finds
 * from memory, and ExportTexMod serialises and saves the result. As these tests read it, the file
 * starts with a 128-byte header: a zero word, a 28-byte name, a 28-byte creator, a 62-byte
 * description, the region at 122, the level at 123 and the entry count at 124. Each entry then has
 * a 20-byte header of five words, followed by its data.
 */
#include "texmod/TexModExport.h"

#include "core/ByteOrder.h"
#include "tests/TempDir.h"
#include "tests/TexModState.h"

#include <gtest/gtest.h>

#include <string>

namespace vx {
namespace {

using test::CTexModState;

class TexModExport : public ::testing::Test {
protected:
    Outcome Export(const std::string& path) {
        return ExportTexMod(path, m_changes, m_state.Records(), m_state.m_memory, m_header);
    }
    std::string Text(const std::vector<std::uint8_t>& file, std::size_t offset, std::size_t size) {
        return std::string(file.begin() + static_cast<long>(offset), file.begin() + static_cast<long>(offset + size));
    }

    CTexModState m_state;
    CChangeList m_changes;
    // Region and level are left at 0, so the tests can show that the file takes them from the
    // loaded state.
    TexModHeader m_header{"My Level", "Ann", "", 0, 0, 0};
    test::TempDir m_dir;
};

TEST_F(TexModExport, WritesHeaderEntriesAndDataFieldByField) {
    const TextureRecord& palette = m_state.Record(CTexModState::kSeparatePalette);
    const TextureRecord& inlined = m_state.Record(CTexModState::kInline32Bit);
    m_changes.AddModEntry(palette.checksum, palette.offsetKey);
    m_changes.AddModEntry(0xDEAD, 0xBEEF);  // changed in an earlier save state, not loaded now
    m_changes.AddModEntry(inlined.checksum, inlined.offsetKey);
    m_header.description = "line one\r\nline two";

    std::string path = m_dir.File("out.vxt");
    ASSERT_EQ(Export(path).status, OutcomeStatus::Done);
    auto file = test::ReadAll(path);

    // 128 header bytes, then 20 + 544 and 20 + 2048 for the two textures found, make 2760 bytes.
    ASSERT_EQ(file.size(), 2760u);
    EXPECT_EQ(LoadU32LE(&file[0]), 0u);
    EXPECT_EQ(Text(file, 4, 28), std::string("My Level") + std::string(20, '\0'));
    EXPECT_EQ(Text(file, 32, 28), std::string("Ann") + std::string(25, '\0'));
    EXPECT_EQ(Text(file, 60, 62), std::string("line one\r\nline two") + std::string(44, '\0'));
    EXPECT_EQ(file[122], 'E');
    EXPECT_EQ(file[123], test::kOpenLevel);
    EXPECT_EQ(LoadU32LE(&file[124]), 2u) << "the texture that is not loaded is left out";

    struct Expected {
        std::size_t at;
        std::uint32_t separatePalette, checksum, offsetKey, dataOffset, dataSize;
        int texture;
    };
    // The data offset counts data bytes only: 128 for the first entry, then 128 + 544 = 672 for
    // the second, although that data lies at 128 + 20 + 544 + 20 = 712 in the file.
    const Expected entries[] = {
        {128, 1, palette.checksum, palette.offsetKey, 128, 544, CTexModState::kSeparatePalette},
        {128 + 20 + 544, 0, inlined.checksum, inlined.offsetKey, 672, 2048, CTexModState::kInline32Bit},
    };
    for (const Expected& e : entries) {
        // Each entry header holds the separate-palette flag, the checksum, the offset key, the
        // data offset and the data size, 4 bytes each, in that order.
        EXPECT_EQ(LoadU32LE(&file[e.at + 0]), e.separatePalette);
        EXPECT_EQ(LoadU32LE(&file[e.at + 4]), e.checksum);
        EXPECT_EQ(LoadU32LE(&file[e.at + 8]), e.offsetKey);
        EXPECT_EQ(LoadU32LE(&file[e.at + 12]), e.dataOffset);
        EXPECT_EQ(LoadU32LE(&file[e.at + 16]), e.dataSize);
        std::vector<std::uint8_t> data(file.begin() + static_cast<long>(e.at + 20),
                                       file.begin() + static_cast<long>(e.at + 20 + e.dataSize));
        EXPECT_EQ(data, m_state.Bytes(e.texture)) << "data at " << e.at + 20;
    }
    EXPECT_EQ(m_changes.Count(), 3) << "exporting keeps every listed texture";
    EXPECT_EQ(m_header.region, 0) << "the file takes region and level; the caller's header stays";
    EXPECT_EQ(m_header.levelCode, 0);
}

TEST_F(TexModExport, EmptyListGivesABareHeaderAndLongTextsAreCut) {
    m_header.name = std::string(28, 'N');
    m_header.creator = std::string(40, 'C');
    m_header.description = std::string(62, 'D');
    m_state.m_builder.SetLevelCode(99);
    std::string path = m_dir.File("empty.vxt");
    ASSERT_EQ(Export(path).status, OutcomeStatus::Done);
    auto file = test::ReadAll(path);
    ASSERT_EQ(file.size(), 128u);
    // Each text keeps a byte for its terminating NUL, so the 28-byte fields keep 27 characters and
    // the description keeps 61.
    EXPECT_EQ(Text(file, 4, 28), std::string(27, 'N') + '\0');
    EXPECT_EQ(Text(file, 32, 28), std::string(27, 'C') + '\0');
    EXPECT_EQ(Text(file, 60, 62), std::string(61, 'D') + '\0');
    // The level byte comes from the loaded state's level code, set to 99 here.
    EXPECT_EQ(file[123], 99);
    EXPECT_EQ(LoadU32LE(&file[124]), 0u);
}

TEST_F(TexModExport, ReplacesAnExistingFileAndReportsAFailedSave) {
    std::string path = m_dir.File("old.vxt");
    test::WriteAll(path, std::vector<std::uint8_t>(5000, 0x77));
    ASSERT_EQ(Export(path).status, OutcomeStatus::Done);
    // The 5000-byte file is replaced whole, not just overwritten at its start.
    EXPECT_EQ(test::ReadAll(path).size(), 128u);

    // A folder that does not exist is not created, so this export fails.
    Outcome failed = Export(m_dir.File("missing-folder/out.vxt"));
    EXPECT_EQ(failed.status, OutcomeStatus::Failed);
    EXPECT_EQ(failed.message, "VX TexMod file was not saved.");
}

TEST_F(TexModExport, LeavesOutATextureNoImportCouldTake) {
    // Negative sides make a size far beyond any texture buffer.
    TextureRecord& record = m_state.m_records[CTexModState::kTwinB];
    // The new checksum gives the change list an entry for this record rather than for its twin.
    record.width = -8;
    record.checksum = 0x5150;
    m_changes.AddModEntry(record.checksum, record.offsetKey);
    TexModFile file = BuildTexModFile(m_changes, m_state.Records(), m_state.m_memory, m_header);
    // No entry is built at all, not even one with empty data.
    EXPECT_TRUE(file.entries.empty());
}

}  // namespace
}  // namespace vx
