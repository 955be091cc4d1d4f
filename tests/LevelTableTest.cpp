#include "texmod/LevelTable.h"

#include "tests/TexModState.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

class LevelTable : public ::testing::Test {
protected:
    // Lays a table entry by hand, for names the builder would not lay.
    void SetEntry(std::uint32_t slot, std::uint8_t code, std::uint32_t nameAddress) {
        m_state.m_builder.Put8(kLevelTableAddress + slot * kLevelTableEntrySize + kLevelEntryCode, code);
        m_state.m_builder.Put32(kLevelTableAddress + slot * kLevelTableEntrySize + kLevelEntryName, nameAddress);
    }

    test::CTexModState m_state;
    CMemoryImage& m_memory = m_state.m_memory;
};

TEST_F(LevelTable, NamesTheRequestedCodeAndTheLastReadableOfSeveralEntriesWins) {
    EXPECT_EQ(ReadLevelCode(m_memory), test::kOpenLevel);
    EXPECT_EQ(GetLevelName(m_memory, test::kOpenLevel), "Crystal Caves");
    EXPECT_EQ(GetLevelName(m_memory, test::kOtherLevel), "Sunken Ship");
    m_state.m_builder.AddLevel(test::kOtherLevel, "Sunken Ship II");
    EXPECT_EQ(GetLevelName(m_memory, test::kOtherLevel), "Sunken Ship II");
    SetEntry(kLevelTableEntries - 1, test::kOtherLevel, 0x00001000u);
    EXPECT_EQ(GetLevelName(m_memory, test::kOtherLevel), "Sunken Ship II");
}

TEST_F(LevelTable, UnknownCodesAndUnreadableNamesGiveTheCode) {
    EXPECT_EQ(GetLevelName(m_memory, 200), "an unknown level (code 200)");
    const std::uint32_t unreadable[] = {0, 0x00001000u, 0x7FFFFFFFu, CMemoryImage::kWindowEnd, 0xFFFFFFFFu};
    for (std::uint32_t address : unreadable) {
        SetEntry(kLevelTableEntries - 1, 3, address);
        EXPECT_EQ(GetLevelName(m_memory, 3), "an unknown level (code 3)") << std::hex << address;
    }
}

TEST_F(LevelTable, ANameWithoutTerminatorIsCutTo255Characters) {
    const std::uint32_t name = m_state.m_builder.Allocate(300);
    m_state.m_builder.PutBytes(name, std::vector<std::uint8_t>(300, 'L'));
    SetEntry(kLevelTableEntries - 1, 40, name);
    EXPECT_EQ(GetLevelName(m_memory, 40), std::string(255, 'L'));

    // A name at the very end of memory is read as far as memory goes.
    const std::uint8_t tail[] = {'E', 'n', 'd'};
    m_state.m_builder.PutBytes(CMemoryImage::kWindowEnd - 3, tail);
    SetEntry(kLevelTableEntries - 1, 40, CMemoryImage::kWindowEnd - 3);
    EXPECT_EQ(GetLevelName(m_memory, 40), "End");
}

}  // namespace
}  // namespace vx
