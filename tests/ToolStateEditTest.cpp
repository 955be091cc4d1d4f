/*
 * Drives CToolState through edits of a loaded save state and checks memory, thumbnails and the
 * change list after each. The edits cover replacing, clearing and importing textures, saving
 * pictures and the state, TexMod export and import, and settings. Edits go by identity (checksum
 * and offset key): the tests expect the lowest index of an identity to be acted on, one list entry
 * per identity, and thumbnails rebuilt from what memory holds. A second fixture opens a scene
 * where one object's textures sit in another's bytes, and checks that sharers are named, listed,
 * redrawn and undone together. Refusals and failures must leave memory, thumbnails and the list
 * untouched.
 */
#include "commands/ToolState.h"
#include "tests/CodecTestSupport.h"
#include "tests/DamagedState.h"
#include "tests/SceneState.h"
#include "tests/TempDir.h"
#include "textures/IdentityName.h"
#include "textures/TextureCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace vx {
namespace {

using test::ReadAll;
using test::TempDir;

// A 24-bit bitmap of width x height pixels whose every byte is value.
std::string WriteFlatBitmap(const std::string& path, int width, int height, std::uint8_t value) {
    // Rows are padded to a multiple of 4 bytes: 3 pixels give 9 bytes, rounded to 12, and 5 pixels
    // give 15, rounded to 16.
    const int row = (3 * width + 3) / 4 * 4;
    // The padding bytes take value too; only the 54-byte header is zeroed afterwards.
    std::vector<std::uint8_t> bmp(54 + static_cast<std::size_t>(row * height), value);
    std::fill(bmp.begin(), bmp.begin() + 54, 0);
    // Writes v little-endian, as BMP header fields are stored.
    const auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int k = 0; k < 4; ++k) bmp[at + k] = static_cast<std::uint8_t>(v >> (8 * k));
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    // Offset 10 is where pixel data starts and 14 is the 40-byte info header size. Offsets 18 and
    // 22 hold width and height, 26 the plane count and 28 bits per pixel. Compression and the
    // remaining fields stay zero.
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    bmp[26] = 1;
    bmp[28] = 24;
    test::WriteAll(path, bmp);
    return path;
}

class ToolStateEdit : public ::testing::Test {
protected:
    void SetUp() override {
        // Thumbnails are turned on before opening so each texture has a thumbnail file for the
        // tests to read.
        ASSERT_EQ(m_state.SetThumbnailsEnabled(true), 0);
        ASSERT_EQ(m_state.OpenSaveState(test::WriteScene(m_dir.File("a.tn"))).status, OutcomeStatus::Done);
        ASSERT_EQ(m_state.Textures().size(), static_cast<std::size_t>(test::kSceneTextures));
    }

    // The texture's bytes as console memory holds them.
    std::vector<std::uint8_t> Bytes(int index) {
        // Reads the texture's full total, trailing bytes included, from its own addresses, so two
        // textures sharing bytes compare equal.
        const TextureRecord& record = m_state.Textures()[index];
        CTextureCodec codec;
        std::vector<std::uint8_t> block(codec.TextureByteSize(record, CTextureCodec::kSizeTotal));
        codec.ReadTextureBytes(record, block, m_state.Memory());
        return block;
    }
    // The thumbnail is the file at the record's fileName; tests compare it byte for byte with
    // saved pictures.
    std::vector<std::uint8_t> Thumbnail(int index) { return ReadAll(m_state.Textures()[index].fileName); }
    std::string Bitmap(int index, const std::string& name) {
        std::string path = m_dir.File(name);
        // Saving goes through the tool itself, so the file reflects current memory.
        EXPECT_EQ(m_state.SaveAsPicture(index, path).status, OutcomeStatus::Done);
        return path;
    }
    bool Listed(int index) {
        const TextureRecord& record = m_state.Textures()[index];
        // An entry matches on checksum and offset key, not on index, so any texture of the same
        // identity counts as listed.
        auto entries = m_state.ChangeList().Entries();
        return std::ranges::any_of(entries, [&](const ModEntry& e) {
            return e.checksum == record.checksum && e.offsetKey == record.offsetKey;
        });
    }

    // A run whose files all lie in the test's folder.
    ToolFolders Folders(const std::string& privateName) const {
        // The settings file and private folder both sit under the temporary directory; the third
        // member is left default.
        return {m_dir.File("cfg/settings.dat"), m_dir.File(privateName), {}};
    }

    TempDir m_dir;
    // m_dir is declared before m_state, so it exists when Folders is called in this initializer.
    CToolState m_state{Folders("private")};
};

TEST_F(ToolStateEdit, ATextureIsListedOnceHoweverOftenItChanges) {
    const int target = test::kNode16Colours;
    // A copy, not a reference, so the identity as first found survives the edits.
    const TextureRecord found = m_state.Textures()[target];
    const std::vector<std::uint8_t> before = Bytes(target);
    const std::vector<std::uint8_t> neighbour = Bytes(test::kNode16ColoursTwin);
    std::string twin = test::WriteIndexedBitmap(m_dir.File("twin.bmp"), 32, 32, 4);

    ASSERT_EQ(m_state.ReplaceTexture(target, twin, 0).status, OutcomeStatus::Done);
    EXPECT_NE(Bytes(target), before);
    EXPECT_EQ(Bytes(test::kNode16ColoursTwin), neighbour);
    EXPECT_EQ(Thumbnail(target), ReadAll(Bitmap(target, "now.bmp"))) << "the thumbnail shows what memory holds";
    // A second replace with flag 1 and then a clear act on the same identity again; the list must
    // still hold only the first entry.
    ASSERT_EQ(m_state.ReplaceTexture(target, twin, 1).status, OutcomeStatus::Done);
    ASSERT_EQ(m_state.ClearTexture(target).status, OutcomeStatus::Done);

    ASSERT_EQ(m_state.ChangeList().Count(), 1);
    EXPECT_EQ(m_state.ChangeList().Entries()[0].checksum, found.checksum) << "the identity as first found";
    EXPECT_EQ(m_state.ChangeList().Entries()[0].offsetKey, found.offsetKey);
    // The record keeps its first checksum and thumbnail path after being changed, so lookups by
    // identity still find it.
    EXPECT_EQ(m_state.Textures()[target].checksum, found.checksum);
    EXPECT_EQ(m_state.Textures()[target].fileName, found.fileName);
}

TEST_F(ToolStateEdit, RefusedBitmapChangesNothing) {
    const int target = test::kNode16Bit;  // 16 x 16
    // A copy of all of memory, compared after the refusal.
    const std::vector<std::uint8_t> memory(m_state.Memory().Memory().begin(), m_state.Memory().Memory().end());
    const std::vector<std::uint8_t> thumbnail = Thumbnail(target);
    // Saving the 32 x 32 texture gives a bitmap of the wrong size for the 16 x 16 target.
    std::string wrongSize = Bitmap(test::kNode256Colours, "big.bmp");  // 32 x 32

    Outcome result = m_state.ReplaceTexture(target, wrongSize, 0);
    EXPECT_EQ(result.status, OutcomeStatus::Refused);
    EXPECT_TRUE(result.message.starts_with("  Texture not replaced!!")) << result.message;
    EXPECT_TRUE(std::ranges::equal(m_state.Memory().Memory(), memory));
    EXPECT_EQ(Thumbnail(target), thumbnail);
    EXPECT_EQ(m_state.ChangeList().Count(), 0);

    // A missing file is refused with no message, only a detail naming the path, and still lists
    // nothing.
    result = m_state.ReplaceTexture(target, m_dir.File("absent.bmp"), 0);
    EXPECT_EQ(result.status, OutcomeStatus::Refused);
    EXPECT_EQ(result.message, "") << "the window passes over an unreadable file";
    EXPECT_NE(result.detail.find("absent.bmp"), std::string::npos) << result.detail;
    EXPECT_EQ(m_state.ChangeList().Count(), 0);
}

TEST_F(ToolStateEdit, ClearingWritesWhiteOverASeparatePalette) {
    const TextureRecord& record = m_state.Textures()[test::kObjectFirst];
    // The texture has a separate palette, so the clear must whiten both the palette and the pixel
    // region.
    ASSERT_NE(record.paletteAddress, 0u);
    // The thumbnail two indices on is recorded to show the clear reaches no unrelated texture.
    const std::vector<std::uint8_t> neighbour = Thumbnail(test::kObjectFirst + 2);
    ASSERT_EQ(m_state.ClearTexture(test::kObjectFirst).status, OutcomeStatus::Done);

    std::vector<std::uint8_t> palette(32), pixels(512);
    m_state.Memory().Read(record.paletteAddress, palette.data(), 32);
    m_state.Memory().Read(record.dataAddress, pixels.data(), 512);
    // All 32 palette bytes and the 512 pixel bytes read back must be 0xFF.
    EXPECT_TRUE(std::ranges::all_of(palette, [](std::uint8_t b) { return b == 0xFF; }));
    EXPECT_TRUE(std::ranges::all_of(pixels, [](std::uint8_t b) { return b == 0xFF; }));
    EXPECT_EQ(Thumbnail(test::kObjectFirst + 2), neighbour);
    EXPECT_TRUE(Listed(test::kObjectFirst));
}

TEST_F(ToolStateEdit, SharedPaletteChangesForBothButOnlyTheActedOnThumbnail) {
    const TextureRecord& again = m_state.Textures()[test::kObjectSharedAgain];
    // The two textures share one palette address, so clearing either whitens the palette seen by
    // both.
    ASSERT_EQ(again.paletteAddress, m_state.Textures()[test::kObjectShared].paletteAddress);
    const std::vector<std::uint8_t> lowThumbnail = Thumbnail(test::kObjectShared);
    const std::vector<std::uint8_t> highThumbnail = Thumbnail(test::kObjectSharedAgain);

    // Clearing the higher index whitens the palette and redraws the lower index's thumbnail. The
    // higher index's thumbnail is expected to stay as it was.
    ASSERT_EQ(m_state.ClearTexture(test::kObjectSharedAgain).status, OutcomeStatus::Done);
    std::vector<std::uint8_t> palette(32);
    m_state.Memory().Read(again.paletteAddress, palette.data(), 32);
    EXPECT_TRUE(std::ranges::all_of(palette, [](std::uint8_t b) { return b == 0xFF; }));
    EXPECT_NE(Thumbnail(test::kObjectShared), lowThumbnail) << "the lower index was acted on";
    EXPECT_EQ(Thumbnail(test::kObjectSharedAgain), highThumbnail);
}

TEST_F(ToolStateEdit, EqualIdentitiesActOnTheLowerIndex) {
    const int low = test::kObjectSameIdentityLow, high = test::kObjectSameIdentityHigh;
    ASSERT_EQ(m_state.Textures()[low].checksum, m_state.Textures()[high].checksum);
    ASSERT_EQ(m_state.Textures()[low].offsetKey, m_state.Textures()[high].offsetKey);
    const std::vector<std::uint8_t> lowBefore = Bytes(low), highBefore = Bytes(high);
    std::string other = test::WriteIndexedBitmap(m_dir.File("other.bmp"), 32, 32, 5);

    // A replace aimed at the higher of two equal identities writes the lower's bytes and leaves
    // the higher's bytes alone.
    ASSERT_EQ(m_state.ReplaceTexture(high, other, 0).status, OutcomeStatus::Done);
    EXPECT_NE(Bytes(low), lowBefore);
    EXPECT_EQ(Bytes(high), highBefore);
    EXPECT_EQ(ReadAll(Bitmap(high, "high.bmp")), ReadAll(Bitmap(low, "low.bmp"))) << "saving either shows the lower";
    EXPECT_EQ(m_state.ChangeList().Count(), 1);
}

TEST_F(ToolStateEdit, SaveAsPictureTakesItsKindFromTheName) {
    // A name with no extension gets .bmp, and the file equals the thumbnail, so thumbnails are
    // written as BMP.
    EXPECT_EQ(m_state.SaveAsPicture(test::kNode32Bit, m_dir.File("wall")).status, OutcomeStatus::Done);
    EXPECT_TRUE(std::filesystem::exists(m_dir.File("wall.bmp")));
    EXPECT_EQ(ReadAll(m_dir.File("wall.bmp")), Thumbnail(test::kNode32Bit));
    // The extension is matched regardless of case; byte 1 of a PNG signature is 'P'.
    EXPECT_EQ(m_state.SaveAsPicture(test::kNode32Bit, m_dir.File("wall.PNG")).status, OutcomeStatus::Done);
    const std::vector<std::uint8_t> png = ReadAll(m_dir.File("wall.PNG"));
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    // A texture with no picture fails for either kind and leaves no file behind.
    EXPECT_EQ(m_state.SaveAsPicture(test::kNodeNoPicture, m_dir.File("none.bmp")).status, OutcomeStatus::Failed);
    EXPECT_EQ(m_state.SaveAsPicture(test::kNodeNoPicture, m_dir.File("none.png")).status, OutcomeStatus::Failed);
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("none.bmp")));
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("none.png")));
    // Saving pictures never adds to the change list.
    EXPECT_EQ(m_state.ChangeList().Count(), 0);
}

TEST_F(ToolStateEdit, ReplaceFromPictureConvertsAndTellsWhatWasLost) {
    // A PNG of the 16-colour texture goes back exactly; the same PNG offered
    // to its twin of the same size is mapped onto the twin's palette.
    const int target = test::kNode16Colours;
    const std::string png = Bitmap(target, "t.png");
    const std::vector<std::uint8_t> before = Bytes(target);
    // With the palette kept, a picture saved from the same texture converts back to identical
    // bytes with an empty detail. The texture is still listed although nothing changed.
    Outcome done = m_state.ReplaceFromPicture(target, png, PaletteChoice::Keep);
    EXPECT_EQ(done.status, OutcomeStatus::Done);
    EXPECT_EQ(done.detail, "");
    EXPECT_EQ(Bytes(target), before);
    EXPECT_TRUE(Listed(target));
    EXPECT_EQ(Thumbnail(target), ReadAll(Bitmap(target, "again.bmp")));

    // A 24-bit bitmap of colours the 16-bit texture cannot hold exactly.
    const TextureRecord& record = m_state.Textures()[test::kNode16Bit];
    // The grey bitmap takes the texture's own sides; any other size would be refused like the 3 x
    // 1 bitmap below.
    const int w = record.width, h = record.height;
    WriteFlatBitmap(m_dir.File("grey.bmp"), w, h, 0x65);
    done = m_state.ReplaceFromPicture(test::kNode16Bit, m_dir.File("grey.bmp"), PaletteChoice::Keep);
    EXPECT_EQ(done.status, OutcomeStatus::Done);
    // Every pixel is counted because each 8-bit channel loses its low bits; for a 16 x 16 texture
    // the count is 256.
    EXPECT_EQ(done.detail, "24-bit picture converted; " + std::to_string(w * h) + " pixels rounded to 5 bits");
    // 0x65 = 101 rounds to level 12 in every channel, opaque.
    EXPECT_EQ(Bytes(test::kNode16Bit)[0], (12 << 3) | (12 >> 2));
    // 101 * 31 / 255 is about 12.28, which gives level 12. Byte 0 is (12 << 3) | (12 >> 2) = 96 |
    // 3 = 99, and byte 1 is (768 | 24 | 1) & 0xFF = 25, the final 1 being the opaque bit.
    EXPECT_EQ(Bytes(test::kNode16Bit)[1], ((12 << 6) | (12 << 1) | 1) & 0xFF);
}

TEST_F(ToolStateEdit, ReplaceFromPictureRefusalsChangeNothing) {
    const int target = test::kNode32Bit;
    const std::vector<std::uint8_t> before = Bytes(target);
    // A text file, a 3 x 1 bitmap that fits no texture, and a missing PNG cover three kinds of
    // refusal.
    test::WriteAll(m_dir.File("note.txt"), {'h', 'e', 'l', 'l', 'o'});
    struct Case {
        std::string path;
        const char* message;  // part of the window's message, or empty for a detail only
        const char* detail;
    };
    const Case cases[] = {
        {m_dir.File("note.txt"), "is not a picture (neither BMP nor PNG)", ""},
        {WriteFlatBitmap(m_dir.File("small.bmp"), 3, 1, 0), "Texture not replaced!!", ""},
        {m_dir.File("absent.png"), "", "No such file or directory"},
    };
    for (const Case& c : cases) {
        const Outcome refused = m_state.ReplaceFromPicture(target, c.path, PaletteChoice::New);
        EXPECT_EQ(refused.status, OutcomeStatus::Refused) << c.path;
        // find on an empty string always succeeds, so where message or detail is expected empty,
        // only the last check below constrains it.
        EXPECT_NE(refused.message.find(c.message), std::string::npos) << refused.message;
        EXPECT_NE(refused.detail.find(c.detail), std::string::npos) << refused.detail;
        EXPECT_EQ(refused.message.empty(), std::string(c.message).empty()) << c.path;
    }
    // All three refusals together leave the bytes unchanged and the texture unlisted.
    EXPECT_EQ(Bytes(target), before);
    EXPECT_FALSE(Listed(target));
}

// A second object reaching into the first: textures of other identities in
// the bytes of kObjectBorrowed and kObjectBorrowedAlone.
class ToolStateSharedBytes : public ToolStateEdit {
protected:
    // Replaces the base SetUp without calling it, so only the borrowing scene is opened.
    void SetUp() override {
        ASSERT_EQ(m_state.SetThumbnailsEnabled(true), 0);
        test::SceneOptions options;
        options.borrowingObject = true;
        ASSERT_EQ(m_state.OpenSaveState(test::WriteScene(m_dir.File("b.tn"), options)).status, OutcomeStatus::Done);
        ASSERT_EQ(m_state.Textures().size(), static_cast<std::size_t>(test::kBorrowingSceneTextures));
        const TextureRecord& borrowed = m_state.Textures()[test::kObjectBorrowed];
        const TextureRecord& borrowing = m_state.Textures()[test::kBorrowingFirst];
        // The borrowing texture uses the borrowed one's palette address yet has another offset
        // key, which makes it a sharer of another identity.
        ASSERT_EQ(borrowing.paletteAddress, borrowed.paletteAddress);
        ASSERT_NE(borrowing.offsetKey, borrowed.offsetKey) << "another identity";
        // A full memory snapshot taken right after opening, for the undo checks.
        m_opened.assign(m_state.Memory().Memory().begin(), m_state.Memory().Memory().end());
    }

    std::vector<std::uint8_t> m_opened;
};

TEST_F(ToolStateSharedBytes, ANewPaletteNamesTheTexturesSharingItListsThemAndUndoesWithThem) {
    const int target = test::kObjectBorrowed, first = test::kBorrowingFirst, second = test::kBorrowingFirst + 1;
    // The sharers come back as indices, lowest first.
    EXPECT_EQ(m_state.TexturesSharingBytes(target), (std::vector<int>{first, second}));
    const std::vector<std::uint8_t> before = Bytes(first), alone = Bytes(test::kBorrowingAlone);
    const std::vector<std::uint8_t> firstThumbnail = Thumbnail(first), secondThumbnail = Thumbnail(second);

    const std::string picture = test::WriteIndexedBitmap(m_dir.File("new.bmp"), 32, 32, 9);
    // A new palette rewrites the shared palette bytes, so both borrowing textures end up with the
    // target's bytes; the detail ends by naming them.
    const Outcome done = m_state.ReplaceFromPicture(target, picture, PaletteChoice::New);
    ASSERT_EQ(done.status, OutcomeStatus::Done);
    EXPECT_TRUE(done.detail.starts_with("8-bit picture converted; ")) << done.detail;
    EXPECT_TRUE(done.detail.ends_with("; shared in memory: textures 14, 15 changed with it")) << done.detail;
    EXPECT_NE(Bytes(first), before);
    EXPECT_EQ(Bytes(first), Bytes(target));
    EXPECT_EQ(Bytes(second), Bytes(target));
    EXPECT_EQ(Bytes(test::kBorrowingAlone), alone);
    EXPECT_EQ(Thumbnail(first), ReadAll(Bitmap(target, "now.bmp"))) << "the sharers' thumbnails are rebuilt";
    EXPECT_EQ(Thumbnail(second), Thumbnail(first));
    EXPECT_TRUE(Listed(target));
    EXPECT_TRUE(Listed(first)) << "an export carries the sharers";
    // Two entries, the target's and the first sharer's.
    EXPECT_EQ(m_state.ChangeList().Count(), 2);

    // One undo reverts the whole edit, sharers included: memory matches the opening snapshot, the
    // list empties and both thumbnails come back.
    ASSERT_TRUE(m_state.Undo().IsDone());
    EXPECT_TRUE(std::ranges::equal(m_state.Memory().Memory(), m_opened));
    EXPECT_EQ(m_state.ChangeList().Count(), 0);
    EXPECT_EQ(Thumbnail(first), firstThumbnail);
    EXPECT_EQ(Thumbnail(second), secondThumbnail);
}

TEST_F(ToolStateSharedBytes, AnApplyNamesListsAndUndoesTheSharersToo) {
    const int target = test::kObjectBorrowed, first = test::kBorrowingFirst;
    const TextureRecord& record = m_state.Textures()[target];
    std::filesystem::create_directory(m_dir.File("pack"));
    const std::string picture = test::WriteIndexedBitmap(m_dir.File("new.bmp"), 32, 32, 9);
    // The picture is named after the target's identity, which is how ApplyPictures matches a file
    // to a texture.
    std::filesystem::copy_file(picture, m_dir.File("pack/" + IdentityFileName(record.checksum, record.offsetKey, ".bmp")));
    const std::string pack = m_dir.File("pack");
    std::vector<PictureApplied> results;
    // One folder is passed as a one-element span, and results gets one record per picture applied.
    ASSERT_TRUE(m_state.ApplyPictures(std::span(&pack, 1), results).IsDone());
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].result, PictureResult::Applied);
    EXPECT_TRUE(results[0].message.ends_with("shared in memory: textures 14, 15 changed with it")) << results[0].message;
    EXPECT_EQ(Bytes(first), Bytes(target));
    EXPECT_EQ(Thumbnail(first), ReadAll(Bitmap(target, "now.bmp"))) << "the sharers' thumbnails are rebuilt";
    EXPECT_TRUE(Listed(first));

    ASSERT_TRUE(m_state.Undo().IsDone());
    EXPECT_TRUE(std::ranges::equal(m_state.Memory().Memory(), m_opened));
    EXPECT_EQ(m_state.ChangeList().Count(), 0);
}

TEST_F(ToolStateSharedBytes, AnImportRedrawsTheTexturesThatChangeWithAnImportedOne) {
    const int target = test::kObjectBorrowed, first = test::kBorrowingFirst;
    // The mod comes from the scene without the borrowing object: it names
    // the one texture only.
    CToolState plain(Folders("plain"));
    ASSERT_EQ(plain.SetThumbnailsEnabled(true), 0);
    // The plain scene is opened with default options, so it has no borrowing object and its mod
    // lists only the target.
    ASSERT_TRUE(plain.OpenSaveState(test::WriteScene(m_dir.File("plain.tn"), {})).IsDone());
    const std::string picture = test::WriteIndexedBitmap(m_dir.File("new.bmp"), 32, 32, 9);
    ASSERT_TRUE(plain.ReplaceFromPicture(target, picture, PaletteChoice::New).IsDone());
    ASSERT_TRUE(plain.ExportTexMod(m_dir.File("mod.vxt")).IsDone());
    ASSERT_EQ(plain.ChangeList().Count(), 1);
    // The plain run's thumbnail of the replaced texture is the picture both textures should show
    // after the import.
    const std::vector<std::uint8_t> replaced = ReadAll(plain.Textures()[target].fileName);

    ASSERT_NE(Thumbnail(first), replaced);
    // Importing writes the shared bytes, so the borrowing texture's thumbnail must be redrawn
    // although the mod never names it; the list gains only one entry.
    ASSERT_TRUE(m_state.ImportTexMod(m_dir.File("mod.vxt")).IsDone());
    EXPECT_EQ(m_state.ChangeList().Count(), 1);
    EXPECT_EQ(Thumbnail(target), replaced);
    EXPECT_EQ(Thumbnail(first), replaced) << "the thumbnail of a texture in the same bytes";
}

TEST_F(ToolStateSharedBytes, TheAccountNamesOnlyOtherIdentitiesThatChanged) {
    struct Case {
        int index;
        PaletteChoice choice;
        bool unchanged;  // the picture is the texture as it stands
        const char* sharers;
    };
    const Case cases[] = {
        // Acts on 14, the lower of its identity; 15 is the same texture.
        {test::kBorrowingFirst + 1, PaletteChoice::Keep, false, "shared in memory: texture 10 changed with it"},
        {test::kBorrowingAlone, PaletteChoice::New, false, "shared in memory: texture 11 changed with it"},
        {test::kObjectBorrowedAlone, PaletteChoice::Keep, true, ""},
    };
    // Each case is undone and checked against the opening snapshot so the next one starts from the
    // same memory.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // The third case offers the texture as it stands, so nothing changes and no sharer is
        // named.
        const std::string picture = c.unchanged ? Bitmap(c.index, "same.png")
                                                : test::WriteIndexedBitmap(m_dir.File("other.bmp"), 32, 32, 11);
        const Outcome done = m_state.ReplaceFromPicture(c.index, picture, c.choice);
        ASSERT_EQ(done.status, OutcomeStatus::Done);
        EXPECT_TRUE(done.detail.ends_with(c.sharers)) << done.detail;
        // ends_with of an empty string always holds, so this line is what shows that no sharer is
        // mentioned in the unchanged case.
        EXPECT_EQ(done.detail.find("shared") == std::string::npos, std::string(c.sharers).empty()) << done.detail;
        ASSERT_TRUE(m_state.Undo().IsDone());
        ASSERT_TRUE(std::ranges::equal(m_state.Memory().Memory(), m_opened));
    }
}

TEST_F(ToolStateEdit, SaveAllPicturesWritesWhatMemoryNowHolds) {
    // Plans one file per texture in the all folder, named by index.
    const auto AllByIndex = [this](const CToolState& state, PictureKind kind) {
        return PlanBulkPictures(state.Textures(), m_dir.File("all"), kind, PictureNaming::ByIndex);
    };
    // Clearing first shows that saved pictures come from current memory, not from the state as
    // opened.
    ASSERT_EQ(m_state.ClearTexture(test::kNode32Bit).status, OutcomeStatus::Done);
    std::filesystem::create_directory(m_dir.File("all"));
    std::vector<int> heard;
    // The callback is called once per texture with the full total. The return counts pictures
    // written, one fewer than the textures because one has no picture.
    EXPECT_EQ(m_state.SavePictures(AllByIndex(m_state, PictureKind::Bitmap), PictureKind::Bitmap,
                                      [&](int done, int total) {
                                          EXPECT_EQ(total, test::kSceneTextures);
                                          heard.push_back(done);
                                      }),
              test::kSceneTextures - 1);
    EXPECT_EQ(heard.size(), static_cast<std::size_t>(test::kSceneTextures));
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("all/0006.bmp"))) << "no picture, no file";
    // The cleared texture's file holds its redrawn thumbnail.
    EXPECT_EQ(ReadAll(m_dir.File("all/0004.bmp")), Thumbnail(test::kNode32Bit));

    CToolState idle(Folders("idle"));
    // With nothing opened there are no textures and nothing is written.
    EXPECT_EQ(idle.SavePictures(AllByIndex(idle, PictureKind::Bitmap), PictureKind::Bitmap), 0);

    // Planning PNGs gives the same count and skips the same texture.
    EXPECT_EQ(m_state.SavePictures(AllByIndex(m_state, PictureKind::Png), PictureKind::Png), test::kSceneTextures - 1);
    EXPECT_TRUE(std::filesystem::exists(m_dir.File("all/0004.png")));
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("all/0006.png")));
}

TEST_F(ToolStateEdit, SaveWritesTheEditsAndNeverTheHalfOfAFile) {
    ASSERT_EQ(m_state.ClearTexture(test::kNodeGreyscale).status, OutcomeStatus::Done);
    // The name out gets .tn appended, and loading that file back gives memory equal to the tool's.
    ASSERT_EQ(m_state.SaveSaveState(m_dir.File("out")).status, OutcomeStatus::Done);
    CMemoryImage saved;
    ASSERT_EQ(saved.Load(m_dir.File("out.tn")), 0);
    EXPECT_TRUE(std::ranges::equal(saved.Memory(), m_state.Memory().Memory()));

    // A directory with content at the target path makes the write fail.
    std::filesystem::create_directories(m_dir.File("blocked.tn/inner"));
    Outcome result = m_state.SaveSaveState(m_dir.File("blocked.tn"));
    EXPECT_EQ(result.status, OutcomeStatus::Failed);
    EXPECT_EQ(result.message, "Save state was not saved.");
}

TEST_F(ToolStateEdit, UnsavedChangesLastUntilASaveOrAnotherOpen) {
    const std::string opened = m_dir.File("a.tn");
    EXPECT_FALSE(m_state.HasUnsavedChanges());
    // A freshly opened state has no unsaved changes, and its save path is the file it came from.
    EXPECT_EQ(m_state.SavePath(), opened);

    ASSERT_EQ(m_state.ClearTexture(test::kNodeGreyscale).status, OutcomeStatus::Done);
    EXPECT_TRUE(m_state.HasUnsavedChanges());
    // A refused open and a failed save keep the changes unsaved.
    EXPECT_EQ(m_state.OpenSaveState(m_dir.File("missing.tn")).status, OutcomeStatus::Refused);
    std::filesystem::create_directories(m_dir.File("blocked.tn/inner"));
    EXPECT_EQ(m_state.SaveSaveState(m_dir.File("blocked.tn")).status, OutcomeStatus::Failed);
    EXPECT_TRUE(m_state.HasUnsavedChanges());
    EXPECT_EQ(m_state.SavePath(), opened);

    // A successful save clears the unsaved flag and makes the saved file the new save path.
    ASSERT_EQ(m_state.SaveSaveState(m_dir.File("copy")).status, OutcomeStatus::Done);
    EXPECT_FALSE(m_state.HasUnsavedChanges());
    EXPECT_EQ(m_state.SavePath(), m_dir.File("copy.tn"));

    ASSERT_EQ(m_state.ClearTexture(test::kNode16Bit).status, OutcomeStatus::Done);
    // Reopening drops the unsaved change, and a tool that never opened anything has none.
    ASSERT_EQ(m_state.OpenSaveState(opened).status, OutcomeStatus::Done);
    EXPECT_FALSE(m_state.HasUnsavedChanges());
    EXPECT_FALSE(CToolState(Folders("idle")).HasUnsavedChanges());
}

TEST_F(ToolStateEdit, ExportAndImportGoThroughTheChangeList) {
    ASSERT_EQ(m_state.ClearTexture(test::kNode16Bit).status, OutcomeStatus::Done);
    // Only the name is set; the other two fields are left empty.
    m_state.SetExportFields("Snow", "", "");
    EXPECT_EQ(m_state.ModHeader().name, "Snow");
    ASSERT_EQ(m_state.ExportTexMod(m_dir.File("snow")).status, OutcomeStatus::Done);
    std::vector<std::uint8_t> file = ReadAll(m_dir.File("snow.vxt"));
    // A 128-byte header, a 20-byte entry header and the texture's total bytes: one entry for the
    // one change.
    ASSERT_EQ(file.size(), 128u + 20u + Bytes(test::kNode16Bit).size());
    // Byte 123 carries the scene's level code.
    EXPECT_EQ(file[123], test::kSceneLevel);
    std::filesystem::create_directories(m_dir.File("blocked.vxt/inner"));
    Outcome unsaved = m_state.ExportTexMod(m_dir.File("blocked.vxt"));
    EXPECT_EQ(unsaved.status, OutcomeStatus::Failed);
    EXPECT_EQ(unsaved.message, "VX TexMod file was not saved.");

    // Into a fresh run of the same state: the texture changes, is listed once,
    // and its thumbnail shows it; importing again adds no second entry.
    CToolState fresh(Folders("private2"));
    ASSERT_EQ(fresh.SetThumbnailsEnabled(true), 0);
    ASSERT_EQ(fresh.OpenSaveState(m_dir.File("a.tn")).status, OutcomeStatus::Done);
    std::vector<std::uint8_t> thumbnail = ReadAll(fresh.Textures()[test::kNode16Bit].fileName);
    ASSERT_EQ(fresh.ImportTexMod(m_dir.File("snow.vxt")).status, OutcomeStatus::Done);
    // Importing the same file twice still leaves one entry, since entries are matched by identity.
    ASSERT_EQ(fresh.ImportTexMod(m_dir.File("snow.vxt")).status, OutcomeStatus::Done);
    EXPECT_EQ(fresh.ChangeList().Count(), 1);
    EXPECT_NE(ReadAll(fresh.Textures()[test::kNode16Bit].fileName), thumbnail);
    // The fresh run's thumbnail matches the first run's, so both were drawn from the same bytes.
    EXPECT_EQ(ReadAll(fresh.Textures()[test::kNode16Bit].fileName), Thumbnail(test::kNode16Bit));

    // Changing byte 122 makes the file claim another region, which the import refuses.
    file[122] = 'J';
    test::WriteAll(m_dir.File("japan.vxt"), file);
    Outcome refused = fresh.ImportTexMod(m_dir.File("japan.vxt"));
    EXPECT_EQ(refused.status, OutcomeStatus::Refused);
    EXPECT_EQ(refused.message, "This VX TexMod file is for a different region");

    // A missing mod file is refused with no message and the path in the detail, as a missing
    // bitmap is.
    Outcome unreadable = fresh.ImportTexMod(m_dir.File("absent.vxt"));
    EXPECT_EQ(unreadable.status, OutcomeStatus::Refused);
    EXPECT_EQ(unreadable.message, "");
    EXPECT_NE(unreadable.detail.find("absent.vxt"), std::string::npos);
    EXPECT_EQ(fresh.GetLevelName(test::kOtherLevel), "Lava Pit");
}

TEST_F(ToolStateEdit, SettingsRoundTripThroughTheirFile) {
    // Only two fields are set; textureFolder stays at its default.
    m_state.SetSettings({.saveStateFolder = "/states", .defaultCreator = "Ann"});
    ASSERT_EQ(m_state.SaveSettings().status, OutcomeStatus::Done);
    CToolState other(Folders("private2"));
    // A second tool with the same settings path reads them back.
    EXPECT_EQ(other.LoadSettings(), 0);
    EXPECT_EQ(other.GetSettings().saveStateFolder, "/states");
    EXPECT_EQ(other.GetSettings().defaultCreator, "Ann");
    EXPECT_EQ(other.GetSettings().textureFolder, "");

    // The settings path is a non-empty directory, so saving cannot replace it.
    std::filesystem::create_directories(m_dir.File("cfg/blocked.dat/inner"));
    CToolState blocked({m_dir.File("cfg/blocked.dat"), m_dir.File("private3"), {}});
    blocked.SetSettings(other.GetSettings());
    Outcome failed = blocked.SaveSettings();
    EXPECT_EQ(failed.status, OutcomeStatus::Failed);
    EXPECT_EQ(failed.message, "Settings file was not saved.");
}

TEST(ToolStateChangeList, AFullListStillChangesTheTextureAndSaysSo) {
    TempDir dir;
    {
        CMemoryImage memory;
        CSaveStateBuilder builder(memory);
        // The builder makes one texture more than the list can hold; its return is the number
        // added.
        ASSERT_EQ(builder.AddTextureMix(kMaxModEntries + 1, 3), kMaxModEntries + 1);
        ASSERT_EQ(builder.Save(dir.File("many.tn")), 0);
    }
    CToolState state({dir.File("settings.dat"), dir.File("private"), {}});
    ASSERT_EQ(state.OpenSaveState(dir.File("many.tn")).status, OutcomeStatus::Done);
    // The first kMaxModEntries clears each report no message, and each fills a list entry.
    for (int i = 0; i < kMaxModEntries; ++i) ASSERT_EQ(state.ClearTexture(i).message, "") << i;

    const TextureRecord& last = state.Textures()[kMaxModEntries];
    std::vector<std::uint8_t> pixel(8);
    // Reads the first 8 pixel bytes of the extra texture and reports whether a clear has whitened
    // them.
    auto white = [&] {
        state.Memory().Read(last.dataAddress, pixel.data(), 8);
        return std::ranges::all_of(pixel, [](std::uint8_t b) { return b == 0xFF; });
    };
    // The one texture too many is still written, but the outcome says it was not listed and the
    // count stays at the limit.
    Outcome result = state.ClearTexture(kMaxModEntries);
    EXPECT_EQ(result.status, OutcomeStatus::ChangedNotListed);
    EXPECT_EQ(result.message, "The change list is full: this texture will not be exported.");
    EXPECT_TRUE(white()) << "the texture is changed all the same";
    EXPECT_EQ(state.ChangeList().Count(), kMaxModEntries);

    // An import into the full list applies its texture and says so too.
    {
        // A separate tool, opening the same file, exports a mod holding only the extra texture.
        CToolState other({dir.File("settings.dat"), dir.File("private"), {}});
        ASSERT_EQ(other.OpenSaveState(dir.File("many.tn")).status, OutcomeStatus::Done);
        ASSERT_EQ(other.ClearTexture(kMaxModEntries).status, OutcomeStatus::Done);
        ASSERT_EQ(other.ExportTexMod(dir.File("one.vxt")).status, OutcomeStatus::Done);
    }
    // Reopening restores memory from the file, so the extra texture is no longer white before the
    // import.
    ASSERT_EQ(state.OpenSaveState(dir.File("many.tn")).status, OutcomeStatus::Done);
    ASSERT_FALSE(white());
    result = state.ImportTexMod(dir.File("one.vxt"));
    EXPECT_EQ(result.status, OutcomeStatus::ChangedNotListed);
    EXPECT_EQ(result.message, "The change list is full: this texture will not be exported.");
    EXPECT_TRUE(white());
}

// Replace, clear and import each leave a texture without pixels alone: its
// wrapped size once let an import copy a 32-byte palette out of a 31-byte
// entry, and a clear list the texture while writing nothing.
TEST(ToolStateDamaged, TexturesWithoutPixelsAreNeitherWrittenNorListed) {
    TempDir dir;
    CToolState state({dir.File("settings.dat"), dir.File("private"), {}});
    // The state holds textures whose sides are negative or zero.
    ASSERT_EQ(state.OpenSaveState(test::WriteDamagedState(dir.File("damaged.tn"))).status, OutcomeStatus::Done);
    const std::vector<std::uint8_t> memory(state.Memory().Memory().begin(), state.Memory().Memory().end());
    CTextureCodec codec;
    for (int index : {test::kDamagedNegative, test::kDamagedZero}) {
        const TextureRecord record = state.Textures()[index];
        // Each damaged texture is still found by its identity at its own index.
        ASSERT_EQ(state.FindTexture(record.checksum, record.offsetKey), index);
        test::BitmapSpec bitmap;
        bitmap.width = record.width;
        bitmap.height = record.height;
        bitmap.bitsPerPixel = 8;
        // A 64-byte colour table and two pixel bytes, with sides copied from the record.
        bitmap.colourTable.assign(64, 0x40);
        bitmap.pixels.assign(2, 1);
        test::WriteAll(dir.File("same-sides.bmp"), test::MakeBitmapFile(bitmap));
        // An entry of exactly the texture's wrapped size, as its export wrote it.
        const std::uint32_t size = codec.TextureByteSize(record, CTextureCodec::kSizeTotal);
        TexModFile mod;
        mod.header.levelCode = test::kSceneLevel;
        // One entry for the damaged identity, sized to the wrapped total and filled with 0x11.
        mod.entries.push_back(
            {{1, record.checksum, record.offsetKey, 148, size}, std::vector<std::uint8_t>(size, 0x11)});
        test::WriteAll(dir.File("wrapped.vxt"), SerializeTexModFile(mod));

        // The clear is refused with a detail saying why.
        Outcome result = state.ClearTexture(index);
        EXPECT_EQ(result.status, OutcomeStatus::Refused) << index;
        EXPECT_NE(result.detail, "") << index;
        EXPECT_EQ(state.ReplaceTexture(index, dir.File("same-sides.bmp"), 0).status, OutcomeStatus::Refused) << index;
        // The import reports done but skips the entry, so memory and the list still equal the
        // snapshot below.
        EXPECT_EQ(state.ImportTexMod(dir.File("wrapped.vxt")).status, OutcomeStatus::Done) << "the entry is passed "
                                                                                              "over";
        EXPECT_TRUE(std::ranges::equal(state.Memory().Memory(), memory)) << index;
        EXPECT_EQ(state.ChangeList().Count(), 0) << index;
    }
    // A sound texture in the same state clears normally, so the refusals above are specific to the
    // damaged textures.
    EXPECT_EQ(state.ClearTexture(test::kDamagedObjectSound).status, OutcomeStatus::Done) << "a sound texture beside "
                                                                                            "them";
}

}  // namespace
}  // namespace vx
