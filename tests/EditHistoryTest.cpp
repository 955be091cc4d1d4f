#include "commands/EditHistory.h"

#include "commands/OpenedCopy.h"
#include "tests/SceneState.h"
#include "textures/TextureCodec.h"
#include "textures/TextureFootprint.h"
#include "textures/TextureScanner.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

using namespace test;

class EditHistory : public ::testing::Test {
protected:
    EditHistory() {
        LayScene(m_memory);
        m_count = ScanTextures(m_records, m_memory, "");
    }
    std::vector<std::uint8_t> Snapshot() const { return {m_memory.Memory().begin(), m_memory.Memory().end()}; }
    // One editing action as the state of a run carries it out: memory and
    // list changed between Begin and Commit.
    bool Act(const std::string& name, int record, std::uint8_t fill) {
        m_history.Begin(m_memory, m_list);
        std::vector<std::uint8_t> block(kTextureBlockSize, fill);
        CTextureCodec().WriteTextureBlock(m_records[static_cast<std::size_t>(record)], block, m_memory);
        m_list.AddModEntry(m_records[static_cast<std::size_t>(record)].checksum,
                           m_records[static_cast<std::size_t>(record)].offsetKey);
        return m_history.Commit(name, m_memory, m_list);
    }

    CMemoryImage m_memory;
    std::array<TextureRecord, kMaxTextures> m_records{};
    int m_count = 0;
    CChangeList m_list;
    CEditHistory m_history;
};

TEST_F(EditHistory, UndoAndRedoWalkThroughSeveralStepsRestoringBytesAndList) {
    std::vector<std::vector<std::uint8_t>> states{Snapshot()};
    std::vector<int> listed{0};
    const int records[] = {kNode16Bit, kObjectFirst, kNode16Bit};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Act("Replace Texture", records[i], static_cast<std::uint8_t>(0x10 + i)));
        states.push_back(Snapshot());
        listed.push_back(m_list.Count());
    }
    for (int i = 3; i > 0; --i) {
        const EditStep* step = m_history.Undo(m_memory, m_list);
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->name, "Replace Texture");
        EXPECT_TRUE(Snapshot() == states[static_cast<std::size_t>(i - 1)]) << "undo to state " << i - 1;
        EXPECT_EQ(m_list.Count(), listed[static_cast<std::size_t>(i - 1)]);
    }
    EXPECT_FALSE(m_history.CanUndo());
    EXPECT_EQ(m_history.Undo(m_memory, m_list), nullptr);
    for (int i = 1; i <= 3; ++i) {
        ASSERT_NE(m_history.Redo(m_memory, m_list), nullptr);
        EXPECT_TRUE(Snapshot() == states[static_cast<std::size_t>(i)]) << "redo to state " << i;
        EXPECT_EQ(m_list.Count(), listed[static_cast<std::size_t>(i)]);
    }
    EXPECT_FALSE(m_history.CanRedo());
}

TEST_F(EditHistory, AStepKeepsTheZerosWrittenPastTheTextureAndNamesWhatItTouched) {
    const TextureRecord& bit16 = m_records[kNode16Bit];
    auto before = Snapshot();
    ASSERT_TRUE(Act("Clear Texture", kNode16Bit, 0xFF));
    const std::uint32_t trailing = bit16.dataAddress + 512;
    EXPECT_EQ(m_memory.Read8(trailing + 1000), 0) << "the clear zeroed the trailing bytes";
    m_history.Undo(m_memory, m_list);
    EXPECT_TRUE(Snapshot() == before);
    const EditStep* step = m_history.Redo(m_memory, m_list);
    EXPECT_TRUE(step->Touches(trailing + 1000, 1));
    EXPECT_FALSE(step->Touches(m_records[kNode32Bit].dataAddress, 4));
}

TEST_F(EditHistory, AnActionThatChangedNothingLeavesNoStepAndANewStepEndsRedo) {
    m_history.Begin(m_memory, m_list);
    EXPECT_FALSE(m_history.Commit("Import", m_memory, m_list));
    EXPECT_FALSE(m_history.CanUndo());

    ASSERT_TRUE(Act("Replace Texture", kNode16Bit, 1));
    ASSERT_TRUE(Act("Replace Texture", kNode32Bit, 2));
    m_history.Undo(m_memory, m_list);
    ASSERT_TRUE(m_history.CanRedo());
    ASSERT_TRUE(Act("Clear Texture", kNodeGreyscale, 0xFF));
    EXPECT_FALSE(m_history.CanRedo());
    EXPECT_EQ(m_history.Undo(m_memory, m_list)->name, "Clear Texture");
    EXPECT_EQ(m_history.Undo(m_memory, m_list)->name, "Replace Texture");
    EXPECT_FALSE(m_history.CanUndo());
}

TEST_F(EditHistory, ANamedStepKeepsWhatWasThereBeforeTheFirstWriteOfEachByte) {
    const auto before = Snapshot();
    m_history.BeginNamed(m_list);
    std::vector<std::uint8_t> block(kTextureBlockSize, 0x21);
    CTextureCodec codec;
    // The same texture written twice and a range kept again after a write,
    // overlapping what is kept: the step still goes back to the first bytes.
    for (int record : {kNode16Bit, kObjectFirst, kNode16Bit}) {
        const TextureRecord& r = m_records[static_cast<std::size_t>(record)];
        const TextureFootprint footprint = FootprintOf(r);
        for (const ByteRange& range : footprint.Ranges()) m_history.Keep(m_memory, range.address, range.length);
        codec.WriteTextureBlock(r, block, m_memory);
        ++block[0];
    }
    const TextureRecord& first = m_records[static_cast<std::size_t>(kNode16Bit)];
    m_history.Keep(m_memory, first.dataAddress - 100, 300);
    // Ranges reaching outside console memory keep only their inside part.
    m_history.Keep(m_memory, CMemoryImage::kWindowStart - 16, 32);
    m_history.Keep(m_memory, CMemoryImage::kWindowStart + static_cast<std::uint32_t>(m_memory.Memory().size()) - 8, 64);
    m_list.AddModEntry(first.checksum, first.offsetKey);
    ASSERT_TRUE(m_history.Commit("Apply Folder", m_memory, m_list));
    const auto after = Snapshot();
    ASSERT_NE(after, before);

    ASSERT_NE(m_history.Undo(m_memory, m_list), nullptr);
    EXPECT_TRUE(Snapshot() == before);
    EXPECT_EQ(m_list.Count(), 0);
    ASSERT_NE(m_history.Redo(m_memory, m_list), nullptr);
    EXPECT_TRUE(Snapshot() == after);

    // A whole-memory step after a named one compares all memory again.
    ASSERT_TRUE(Act("Clear Texture", kNodeGreyscale, 0xFF));
    ASSERT_NE(m_history.Undo(m_memory, m_list), nullptr);
    EXPECT_TRUE(Snapshot() == after);
}

TEST_F(EditHistory, OnlyTheLastStepsAreKept) {
    for (std::size_t i = 0; i < CEditHistory::kMaxSteps + 5; ++i)
        ASSERT_TRUE(Act("Replace Texture", kNode16Bit, static_cast<std::uint8_t>(i)));
    std::size_t undone = 0;
    while (m_history.Undo(m_memory, m_list)) ++undone;
    EXPECT_EQ(undone, CEditHistory::kMaxSteps);
    EXPECT_EQ(m_memory.Read8(m_records[kNode16Bit].dataAddress), 4) << "back to the sixth replacement's bytes";
}

TEST_F(EditHistory, TheOpenedCopyPutsBackEveryByteOfOneTextureAndMarksItChanged) {
    COpenedCopy opened;
    opened.Capture(m_memory);
    auto before = Snapshot();
    Act("Clear Texture", kNode16Bit, 0xFF);
    Act("Clear Texture", kObjectFirst, 0xFF);
    EXPECT_TRUE(opened.Differs(m_records[kNode16Bit], m_memory));
    EXPECT_TRUE(opened.Differs(m_records[kObjectFirst], m_memory));
    EXPECT_FALSE(opened.Differs(m_records[kNode32Bit], m_memory));

    opened.Restore(m_records[kNode16Bit], m_memory);
    opened.Restore(m_records[kObjectFirst], m_memory);
    EXPECT_TRUE(Snapshot() == before) << "palette apart, pixels and trailing zeros all back";
    EXPECT_FALSE(opened.Differs(m_records[kNode16Bit], m_memory));
}

}  // namespace
}  // namespace vx
