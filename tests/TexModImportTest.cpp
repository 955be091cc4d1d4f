/*
 * Tests applying a VX TexMod file to the memory of a loaded save state. The file is parsed and
 * checked whole before anything is written. The region, and then the level, must match the open
 * state. Only then does each entry look up a record by checksum and offset key, and, where the
 * sizes agree, write its data to that record's palette and pixel addresses. PlanTexMod gives the
 * same per-entry results without writing, DescribeImport turns them into a sentence, and
 * ImportTexMod first reads the file from a path. The fixture builds files either by exporting
 * current textures or from hand-made entries.
 */
#include "texmod/TexModImport.h"

#include "core/ByteOrder.h"
#include "tests/TempDir.h"
#include "tests/TexModState.h"
#include "texmod/TexModExport.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

using test::CTexModState;

class TexModImport : public ::testing::Test {
protected:
    TexModImportResult Apply(const std::vector<std::uint8_t>& bytes) {
        return ApplyTexMod(bytes, m_state.m_memory, m_state.Records());
    }
    // The file an export of the given textures writes, as they stand now.
    std::vector<std::uint8_t> Exported(std::initializer_list<int> textures) {
        CChangeList changes;
        // Each texture is listed by its own checksum and offset key, so the export holds those
        // textures' current bytes.
        for (int t : textures) changes.AddModEntry(Record(t).checksum, Record(t).offsetKey);
        TexModHeader header{"My Level", "Ann", "", 0, 0, 0};
        return SerializeTexModFile(BuildTexModFile(changes, m_state.Records(), m_state.m_memory, header));
    }
    static TexModEntry Entry(std::uint32_t checksum, std::uint32_t offsetKey, std::vector<std::uint8_t> data) {
        TexModEntry item;
        // The flag and data-offset words are 0, and the data size is taken from the data itself,
        // so a block of the wrong size is made just by passing a different number of bytes.
        item.entry = ModEntry{0, checksum, offsetKey, 0, static_cast<std::uint32_t>(data.size())};
        item.data = std::move(data);
        return item;
    }
    std::vector<std::uint8_t> FileOf(std::vector<TexModEntry> entries, std::uint8_t levelCode = test::kOpenLevel) {
        TexModFile file;
        // Only the level is set; the other header fields keep TexModFile's defaults, which these
        // imports accept.
        file.header.levelCode = levelCode;
        file.entries = std::move(entries);
        return SerializeTexModFile(file);
    }
    const TextureRecord& Record(int t) { return m_state.Record(t); }
    // Fill writes 0xA5 over the record's bytes, so a texture that is not restored differs from its
    // saved copy.
    void Scramble(int t) { m_state.Fill(Record(t), 0xA5); }

    CTexModState m_state;
};

TEST_F(TexModImport, RestoresExportedTexturesAndFindsThemAgainOnReimport) {
    const int textures[] = {CTexModState::kSeparatePalette, CTexModState::kInline32Bit, CTexModState::kLargest};
    std::vector<std::vector<std::uint8_t>> before;
    for (int t : textures) before.push_back(m_state.Bytes(t));
    auto file = Exported({CTexModState::kSeparatePalette, CTexModState::kInline32Bit, CTexModState::kLargest});
    // 128 + 20 + 544 + 20 + 2048 is where the third entry's header starts, and +16 reaches its
    // data-size word: 64516 bytes, under the 65536-byte limit the damaged-file test enforces.
    ASSERT_EQ(LoadU32LE(&file[128 + 20 + 544 + 20 + 2048 + 16]), 64516u) << "the largest texture is exported";

    // The second pass imports the same file again after another scramble, so the records must
    // still match after an import has rewritten their memory.
    for (int pass = 0; pass < 2; ++pass) {
        for (int t : textures) Scramble(t);
        TexModImportResult result = Apply(file);
        ASSERT_EQ(result.outcome.status, OutcomeStatus::Done) << result.outcome.message;
        EXPECT_TRUE(result.outcome.message.empty());
        EXPECT_EQ(result.changedRecords, std::vector<int>(std::begin(textures), std::end(textures)));
        for (std::size_t i = 0; i < std::size(textures); ++i)
            EXPECT_EQ(m_state.Bytes(textures[i]), before[i]) << "texture " << textures[i] << " pass " << pass;
    }
}

TEST_F(TexModImport, SkipsAbsentTexturesAndBlocksOfAnotherSizeAndAppliesTheRest) {
    const TextureRecord& inlined = Record(CTexModState::kInline32Bit);
    const TextureRecord& palette = Record(CTexModState::kSeparatePalette);
    std::vector<std::uint8_t> wanted(2048);
    // Neighbouring bytes always differ in this pattern, so data written even one byte off its
    // place would show.
    for (std::size_t i = 0; i < wanted.size(); ++i) wanted[i] = static_cast<std::uint8_t>(i * 13);
    auto file = FileOf({
        Entry(0xDEAD, 0xBEEF, std::vector<std::uint8_t>(300, 1)),                       // not loaded
        Entry(palette.checksum, palette.offsetKey, std::vector<std::uint8_t>(543, 2)),  // one byte short
        Entry(inlined.checksum, inlined.offsetKey, wanted),
    });
    auto paletteBefore = m_state.Bytes(CTexModState::kSeparatePalette);

    TexModImportResult result = Apply(file);
    ASSERT_EQ(result.outcome.status, OutcomeStatus::Done);
    EXPECT_EQ(result.changedRecords, std::vector<int>{CTexModState::kInline32Bit});
    EXPECT_EQ(m_state.Bytes(CTexModState::kInline32Bit), wanted);
    // The 543-byte block is one short of the record's 544 bytes, so none of it is written.
    EXPECT_EQ(m_state.Bytes(CTexModState::kSeparatePalette), paletteBefore);
}

TEST_F(TexModImport, TheDryRunTellsWhatEachEntryWouldDoAndChangesNothing) {
    const TextureRecord& inlined = Record(CTexModState::kInline32Bit);
    const TextureRecord& palette = Record(CTexModState::kSeparatePalette);
    const TextureRecord& twin = Record(CTexModState::kTwinA);
    auto bytes = FileOf({
        Entry(0xDEAD, 0xBEEF, std::vector<std::uint8_t>(300, 1)),
        Entry(palette.checksum, palette.offsetKey, std::vector<std::uint8_t>(543, 2)),
        Entry(inlined.checksum, inlined.offsetKey, std::vector<std::uint8_t>(2048, 3)),
        Entry(twin.checksum, twin.offsetKey, std::vector<std::uint8_t>(544, 4)),
    });
    TexModFile file;
    ASSERT_EQ(ParseTexModFile(bytes, file), 0);
    // The snapshots taken before and after show that the dry run writes nothing.
    auto before = m_state.Snapshot();
    TexModPlan plan = PlanTexMod(file, m_state.m_memory, m_state.Records());
    EXPECT_EQ(m_state.Snapshot(), before);
    EXPECT_EQ(plan.verdict, TexModVerdict::Ok);
    EXPECT_EQ(VerdictName(plan.verdict), std::string("ok"));
    ASSERT_EQ(plan.entries.size(), 4u);
    const EntryMatch expected[] = {EntryMatch::NoTexture, EntryMatch::SizeDiffers, EntryMatch::Match,
                                   EntryMatch::Match};
    // An index of -1 marks an entry with no record; the twin entry resolves to kTwinA, the lower
    // of the two records that share its identity.
    const int indexes[] = {-1, CTexModState::kSeparatePalette, CTexModState::kInline32Bit, CTexModState::kTwinA};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(plan.entries[i].result, expected[i]) << "entry " << i;
        EXPECT_EQ(plan.entries[i].index, indexes[i]) << "entry " << i;
    }
    EXPECT_EQ(EntryMatchName(plan.entries[1].result), std::string("size-differs"));

    TexModImportResult result = Apply(bytes);
    ASSERT_EQ(result.outcome.status, OutcomeStatus::Done);
    ASSERT_EQ(result.entries.size(), 4u) << "the import reports what the dry run foresaw";
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(result.entries[i].result, expected[i]);
    // 2 matched, 1 absent and 1 of another size, out of 4 entries.
    EXPECT_EQ(DescribeImport(result.entries),
              "2 of 4 textures changed; 1 is not in this save state; 1 is of "
              "another size here");

    // Changing the level in the parsed file lets the plan be rerun without serialising the file
    // again.
    file.header.levelCode = test::kOtherLevel;
    plan = PlanTexMod(file, m_state.m_memory, m_state.Records());
    // A wrong level refuses the whole file: no entries are planned, and the message names the
    // level the file is for.
    EXPECT_EQ(plan.verdict, TexModVerdict::Level);
    EXPECT_EQ(plan.message, "This VX Texmod file is for Sunken Ship");
    EXPECT_TRUE(plan.entries.empty());
    // With the level still wrong, a wrong region gives the region verdict, so the region is
    // checked first.
    file.header.region = 'J';
    EXPECT_EQ(PlanTexMod(file, m_state.m_memory, m_state.Records()).verdict, TexModVerdict::Region);
}

TEST(ImportSummary, CountsEntriesWithTheVerbThatAgrees) {
    auto entries = [](int matched, int absent) {
        // Matched entries carry index 0 and absent ones -1.
        std::vector<EntryPlan> list(static_cast<std::size_t>(matched), EntryPlan{EntryMatch::Match, 0});
        list.resize(list.size() + static_cast<std::size_t>(absent), EntryPlan{EntryMatch::NoTexture, -1});
        return list;
    };
    // The noun is singular only for a total of 1, each verb agrees with its own clause's count,
    // and a clause whose count is zero is left out.
    EXPECT_EQ(DescribeImport(entries(12, 2)), "12 of 14 textures changed; 2 are not in this save state");
    EXPECT_EQ(DescribeImport(entries(1, 0)), "1 of 1 texture changed");
    EXPECT_EQ(DescribeImport(entries(0, 1)), "0 of 1 texture changed; 1 is not in this save state");
    EXPECT_EQ(DescribeImport(entries(0, 0)), "0 of 0 textures changed");
}

TEST_F(TexModImport, WritesTheStoredPaletteAtItsOwnAddress) {
    const TextureRecord& r = Record(CTexModState::kSeparatePalette);
    std::vector<std::uint8_t> data(544);
    // Each byte holds its own index, so the split is checked exactly: the first 32 bytes must
    // reach the palette address and the other 512 the pixel address.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i);
    ASSERT_EQ(Apply(FileOf({Entry(r.checksum, r.offsetKey, data)})).outcome.status, OutcomeStatus::Done);
    std::uint8_t palette[32], pixels[512];
    m_state.m_memory.Read(r.paletteAddress, palette, 32);
    m_state.m_memory.Read(r.dataAddress, pixels, 512);
    EXPECT_TRUE(std::equal(data.begin(), data.begin() + 32, palette));
    EXPECT_TRUE(std::equal(data.begin() + 32, data.end(), pixels));
}

TEST_F(TexModImport, OfTwoRecordsSharingAnIdentityTheLowerIndexIsWritten) {
    const TextureRecord& twin = Record(CTexModState::kTwinA);
    auto twinB = m_state.Bytes(CTexModState::kTwinB);
    std::vector<std::uint8_t> data(544, 0x3C);
    // kTwinA and kTwinB share a checksum and offset key, and only the lower index takes the data.
    TexModImportResult result = Apply(FileOf({Entry(twin.checksum, twin.offsetKey, data)}));
    EXPECT_EQ(result.changedRecords, std::vector<int>{CTexModState::kTwinA});
    EXPECT_EQ(m_state.Bytes(CTexModState::kTwinA), data);
    EXPECT_EQ(m_state.Bytes(CTexModState::kTwinB), twinB);
}

TEST_F(TexModImport, EmptyFileOfTheOpenLevelChangesNothing) {
    auto before = m_state.Snapshot();
    TexModImportResult result = Apply(FileOf({}));
    EXPECT_EQ(result.outcome.status, OutcomeStatus::Done);
    EXPECT_TRUE(result.changedRecords.empty());
    EXPECT_EQ(m_state.Snapshot(), before);
}

TEST_F(TexModImport, RefusesAnotherRegionBeforeLookingAtTheLevel) {
    auto file = Exported({CTexModState::kInline32Bit});
    // The region and level bytes are patched in the serialised file; both are wrong, and the
    // region message is the one given.
    file[122] = 'J';
    file[123] = test::kOtherLevel;
    Scramble(CTexModState::kInline32Bit);
    auto before = m_state.Snapshot();
    TexModImportResult result = Apply(file);
    EXPECT_EQ(result.outcome.status, OutcomeStatus::Refused);
    EXPECT_EQ(result.outcome.message, "This VX TexMod file is for a different region");
    EXPECT_TRUE(result.changedRecords.empty());
    EXPECT_EQ(m_state.Snapshot(), before);
}

struct LevelCase {
    std::uint8_t fileLevel;
    const char* message;
};

TEST_F(TexModImport, RefusesAnotherLevelNamingItFromTheOpenLevelTable) {
    // 99 is not in the open level table, so the message gives its raw code.
    const LevelCase cases[] = {
        {test::kOtherLevel, "This VX Texmod file is for Sunken Ship"},
        {99, "This VX Texmod file is for an unknown level (code 99)"},
    };
    auto file = Exported({CTexModState::kInline32Bit});
    // The texture is scrambled first, so any write by a refused import would change the snapshot.
    Scramble(CTexModState::kInline32Bit);
    auto before = m_state.Snapshot();
    for (const LevelCase& c : cases) {
        file[123] = c.fileLevel;
        TexModImportResult result = Apply(file);
        EXPECT_EQ(result.outcome.status, OutcomeStatus::Refused);
        EXPECT_EQ(result.outcome.message, c.message);
        EXPECT_EQ(m_state.Snapshot(), before);
    }
}

TEST_F(TexModImport, RefusesADamagedFileWithoutWritingAnything) {
    const TextureRecord& r = Record(CTexModState::kInline32Bit);
    // A first entry that matches, so an import that wrote before checking
    // the whole file would be seen.
    auto whole = FileOf({Entry(r.checksum, r.offsetKey, std::vector<std::uint8_t>(2048, 0x11)),
                         Entry(0xDEAD, 0xBEEF, std::vector<std::uint8_t>(100, 0x22))});
    // 128 + 20 + 2048 + 20 + 100 = 2316 bytes.
    ASSERT_EQ(whole.size(), 128u + 20 + 2048 + 20 + 100);
    auto oneMoreAnnounced = whole;
    StoreU32LE(&oneMoreAnnounced[124], 3);
    auto oversized = FileOf({Entry(r.checksum, r.offsetKey, std::vector<std::uint8_t>(2048, 0x11)),
                             Entry(0xDEAD, 0xBEEF, std::vector<std::uint8_t>(65537, 0x22))});
    struct DamageCase {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // Cutting 101 bytes leaves 19 of the second entry's 20-byte header, and cutting 1 leaves its
    // data a byte short; a count of 3 asks for an entry past the end, and 65537 is one byte over
    // the largest allowed block.
    const DamageCase cases[] = {
        {"shorter than its header", {whole.begin(), whole.begin() + 127}},
        {"ends inside an entry header", {whole.begin(), whole.end() - 100 - 1}},
        {"ends inside an entry's data", {whole.begin(), whole.end() - 1}},
        {"announces more entries than it holds", oneMoreAnnounced},
        {"announces more than 65,536 bytes", oversized},
    };
    auto before = m_state.Snapshot();
    for (const DamageCase& c : cases) {
        TexModImportResult result = Apply(c.bytes);
        EXPECT_EQ(result.outcome.status, OutcomeStatus::Refused) << c.what;
        EXPECT_EQ(result.outcome.message, "This VX TexMod file is damaged") << c.what;
        EXPECT_TRUE(result.changedRecords.empty()) << c.what;
        EXPECT_EQ(m_state.Snapshot(), before) << c.what;
    }
    // The same file, undamaged, imports, so each refusal comes from the damage alone.
    EXPECT_EQ(Apply(whole).outcome.status, OutcomeStatus::Done) << "the undamaged file imports";
}

TEST_F(TexModImport, ReadsTheFileAtAPathAndReportsOneItCannotRead) {
    test::TempDir dir;
    auto file = Exported({CTexModState::kInline32Bit});
    test::WriteAll(dir.File("mod.vxt"), file);
    Scramble(CTexModState::kInline32Bit);
    TexModImportResult applied = ImportTexMod(dir.File("mod.vxt"), m_state.m_memory, m_state.Records());
    EXPECT_EQ(applied.outcome.status, OutcomeStatus::Done);
    EXPECT_EQ(applied.changedRecords, std::vector<int>{CTexModState::kInline32Bit});

    // A missing file and a folder path both fail to read; the import is refused and memory is left
    // untouched.
    for (const std::string& path : {dir.File("missing.vxt"), dir.Path().string()}) {
        auto before = m_state.Snapshot();
        TexModImportResult unread = ImportTexMod(path, m_state.m_memory, m_state.Records());
        EXPECT_EQ(unread.outcome.status, OutcomeStatus::Refused) << path;
        EXPECT_TRUE(unread.outcome.message.empty()) << "the window shows nothing for " << path;
        EXPECT_TRUE(unread.outcome.detail.starts_with(path + ": ")) << unread.outcome.detail;
        EXPECT_EQ(m_state.Snapshot(), before);
    }
}

}  // namespace
}  // namespace vx
