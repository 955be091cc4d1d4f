#include "texmod/LevelTable.h"

#include "tests/TexModState.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(LevelTable, NamesTheRequestedCodeAndTheLastOfSeveralEntriesWins) {
    test::CTexModState state;
    EXPECT_EQ(ReadLevelCode(state.m_memory), test::kOpenLevel);
    EXPECT_EQ(GetLevelName(state.m_memory, test::kOpenLevel), "Crystal Caves");
    EXPECT_EQ(GetLevelName(state.m_memory, test::kOtherLevel), "Sunken Ship");
    state.AddLevel(kLevelTableEntries - 1, test::kOtherLevel, 0x80300200u, "Sunken Ship II");
    EXPECT_EQ(GetLevelName(state.m_memory, test::kOtherLevel), "Sunken Ship II");
}

TEST(LevelTable, UnknownCodesAndUnreadableNamesGiveTheCode) {
    test::CTexModState state;
    EXPECT_EQ(GetLevelName(state.m_memory, 200), "an unknown level (code 200)");
    state.AddLevel(2, 3, 0x00001000u, nullptr);
    EXPECT_EQ(GetLevelName(state.m_memory, 3), "an unknown level (code 3)");
    state.AddLevel(2, 3, CMemoryImage::kWindowEnd, nullptr);
    EXPECT_EQ(GetLevelName(state.m_memory, 3), "an unknown level (code 3)");
}

TEST(LevelTable, ANameWithoutTerminatorIsCutTo255Characters) {
    test::CTexModState state;
    std::vector<char> longName(300, 'L');
    state.m_memory.Write(0x80300400u, longName.data(), static_cast<std::uint32_t>(longName.size()));
    state.AddLevel(2, 40, 0x80300400u, nullptr);
    EXPECT_EQ(GetLevelName(state.m_memory, 40), std::string(255, 'L'));

    // A name at the very end of memory is read as far as memory goes.
    const char tail[] = {'E', 'n', 'd'};
    state.m_memory.Write(CMemoryImage::kWindowEnd - 3, tail, 3);
    state.AddLevel(2, 40, CMemoryImage::kWindowEnd - 3, nullptr);
    EXPECT_EQ(GetLevelName(state.m_memory, 40), "End");
}

}  // namespace
}  // namespace vx
