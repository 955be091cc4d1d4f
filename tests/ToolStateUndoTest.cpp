/*
 * Checks CToolState's per-texture revert and its undo and redo history against a scene written
 * into a temporary folder. The fixture opens that scene with thumbnails on and keeps a copy of the
 * memory as opened, which the tests compare later memory against byte for byte. Listed asks the
 * change list about a texture by its checksum and offset key, and Thumbnail gives the path of a
 * texture's current thumbnail file. Each test makes edits such as clear, replace, import or apply,
 * then checks memory, change list count, thumbnail files and the names of the next undo and redo.
 */
#include "commands/ToolState.h"
#include "tests/SceneState.h"
#include "tests/TempDir.h"
#include "texmod/TexModExport.h"
#include "textures/IdentityName.h"
#include "textures/TextureCodec.h"
#include "textures/TexturePicture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vx {
namespace {

using test::ReadAll;

class ToolStateUndo : public ::testing::Test {
protected:
    // Thumbnails are switched on before the open, and the opened memory is copied only once the
    // open has succeeded.
    void SetUp() override {
        ASSERT_EQ(m_state.SetThumbnailsEnabled(true), 0);
        ASSERT_EQ(m_state.OpenSaveState(m_path).status, OutcomeStatus::Done);
        m_opened = Memory();
    }
    // Copies the bytes into a vector, so a kept result stays as it was while later edits change
    // the state's memory.
    std::vector<std::uint8_t> Memory() const {
        return {m_state.Memory().Memory().begin(), m_state.Memory().Memory().end()};
    }
    // The change list is keyed by a texture's checksum and offset key, not by its index in
    // Textures().
    bool Listed(int index) const {
        const TextureRecord& r = m_state.Textures()[static_cast<std::size_t>(index)];
        return m_state.ChangeList().Contains(r.checksum, r.offsetKey);
    }
    std::string Thumbnail(int index) const { return m_state.Textures()[static_cast<std::size_t>(index)].fileName; }
    // Writes twin.bmp, 32 by 32, into the temporary folder on each call; ReplaceTexture takes the
    // returned string as its picture.
    std::string Bitmap() { return test::WriteIndexedBitmap(m_dir.File("twin.bmp"), 32, 32, 4); }

    test::TempDir m_dir;
    // Members are initialised in declaration order, so m_dir exists before the scene and the
    // state's folders are placed inside it.
    std::string m_path = test::WriteScene(m_dir.File("a.tn"));
    // The settings file and private folder both live in the temporary folder; the third folder is
    // left empty.
    CToolState m_state{ToolFolders{m_dir.File("settings.dat"), m_dir.File("private"), {}}};
    std::vector<std::uint8_t> m_opened;
};

TEST_F(ToolStateUndo, RevertPutsBackEveryByteAsOpenedAndTakesTheTextureOffTheList) {
    // The clear wrote zeros past the 16-bit texture's pixels; the replace
    // wrote a palette that lies apart.
    const auto openedThumbnail = ReadAll(Thumbnail(test::kNode16Bit));
    ASSERT_EQ(m_state.ClearTexture(test::kNode16Bit).status, OutcomeStatus::Done);
    ASSERT_EQ(m_state.ReplaceTexture(test::kObjectFirst, Bitmap(), 0).status, OutcomeStatus::Done);
    ASSERT_EQ(m_state.ClearTexture(test::kNode32Bit).status, OutcomeStatus::Done);
    EXPECT_TRUE(m_state.TextureChanged(test::kNode16Bit));
    // The greyscale texture is never edited here, so it shows that TextureChanged is per texture.
    EXPECT_FALSE(m_state.TextureChanged(test::kNodeGreyscale));

    ASSERT_EQ(m_state.RevertTexture(test::kNode16Bit).status, OutcomeStatus::Done);
    ASSERT_EQ(m_state.RevertTexture(test::kObjectFirst).status, OutcomeStatus::Done);
    EXPECT_FALSE(m_state.TextureChanged(test::kNode16Bit));
    EXPECT_FALSE(Listed(test::kNode16Bit));
    EXPECT_FALSE(Listed(test::kObjectFirst));
    EXPECT_TRUE(Listed(test::kNode32Bit)) << "the other change stays listed";
    // Three changes were made and two reverted, so exactly one entry is left.
    EXPECT_EQ(m_state.ChangeList().Count(), 1);
    EXPECT_EQ(ReadAll(Thumbnail(test::kNode16Bit)), openedThumbnail);

    ASSERT_EQ(m_state.RevertTexture(test::kNode32Bit).status, OutcomeStatus::Done);
    // Only after the third revert does the whole memory match, including the palette the replace
    // wrote apart from the pixels.
    EXPECT_TRUE(Memory() == m_opened) << "every byte as opened";
    EXPECT_EQ(m_state.ChangeList().Count(), 0);
}

// memories[k] and counts[k] hold the memory and change list count after k steps, with index 0 as
// opened.
TEST_F(ToolStateUndo, UndoAndRedoReplaceClearRevertAndImportSeveralDeep) {
    // A texture-mod file of a changed 256-colour texture, made by a second run.
    {
        // A second state sharing the settings file but no private folder; the scope ends it before
        // m_state's history is built.
        CToolState maker(ToolFolders{m_dir.File("settings.dat"), {}, {}});
        ASSERT_EQ(maker.OpenSaveState(m_path).status, OutcomeStatus::Done);
        ASSERT_EQ(maker.ClearTexture(test::kNode256Colours).status, OutcomeStatus::Done);
        ASSERT_EQ(maker.ExportTexMod(m_dir.File("mod.vxt")).status, OutcomeStatus::Done);
    }
    std::vector<std::vector<std::uint8_t>> memories{Memory()};
    std::vector<int> counts{0};
    // A failed ASSERT inside the lambda returns from the lambda only, so nothing is recorded for
    // that step while the test goes on.
    auto step = [&](Outcome outcome) {
        ASSERT_EQ(outcome.status, OutcomeStatus::Done) << outcome.detail;
        memories.push_back(Memory());
        counts.push_back(m_state.ChangeList().Count());
    };
    step(m_state.ReplaceTexture(test::kNode16Colours, Bitmap(), 0));
    step(m_state.ClearTexture(test::kNode16Bit));
    step(m_state.RevertTexture(test::kNode16Colours));
    step(m_state.ImportTexMod(m_dir.File("mod.vxt")));
    EXPECT_EQ(m_state.UndoName(), "Import");
    EXPECT_EQ(m_state.RedoName(), "");

    // With the opened memory and four steps there are five entries, so i runs from 4 to 1 and each
    // undo should land on the entry before.
    for (std::size_t i = memories.size() - 1; i > 0; --i) {
        ASSERT_EQ(m_state.Undo().status, OutcomeStatus::Done) << i;
        EXPECT_TRUE(Memory() == memories[i - 1]) << "undone to step " << i - 1;
        EXPECT_EQ(m_state.ChangeList().Count(), counts[i - 1]);
    }
    // All four steps are undone, so a fifth undo has nothing left.
    EXPECT_EQ(m_state.Undo().status, OutcomeStatus::Refused);
    EXPECT_FALSE(m_state.TextureChanged(test::kNode16Bit));
    // Everything is undone, so the first step, the replace, is the next redo.
    EXPECT_EQ(m_state.RedoName(), "Replace Texture");
    ASSERT_EQ(m_state.Redo().status, OutcomeStatus::Done);
    ASSERT_EQ(m_state.Redo().status, OutcomeStatus::Done);
    // Two redos put back the replace and the clear, which is memories[2].
    EXPECT_TRUE(Memory() == memories[2]);
    EXPECT_TRUE(m_state.TextureChanged(test::kNode16Bit)) << "the thumbnail and mark follow the redo";

    // A new action ends what could be redone; opening a state ends the history.
    step(m_state.ClearTexture(test::kNodeGreyscale));
    // The greyscale clear came after two undone steps were redone, and it drops the two that were
    // still waiting.
    EXPECT_EQ(m_state.Redo().status, OutcomeStatus::Refused);
    ASSERT_EQ(m_state.OpenSaveState(m_path).status, OutcomeStatus::Done);
    EXPECT_EQ(m_state.Undo().status, OutcomeStatus::Refused);
    // counts.back() is the count after the greyscale clear, so opening the same path keeps the
    // list it had.
    EXPECT_EQ(m_state.ChangeList().Count(), counts.back()) << "the change list survives the open";
}

TEST_F(ToolStateUndo, ARefusedReplacementLeavesNoStep) {
    test::WriteIndexedBitmap(m_dir.File("small.bmp"), 16, 16, 4);
    // A 16 by 16 picture for the 16-colour texture is refused, and UndoName stays empty because no
    // history step was made.
    EXPECT_EQ(m_state.ReplaceTexture(test::kNode16Colours, m_dir.File("small.bmp"), 0).status, OutcomeStatus::Refused);
    EXPECT_EQ(m_state.UndoName(), "");
}

TEST_F(ToolStateUndo, AnApplyIsOneStepAndTheOpenedThumbnailShowsTheTextureAsOpened) {
    // Pictures of two textures as opened, then those textures cleared.
    std::vector<std::uint8_t> block(kTextureBlockSize), file;
    std::filesystem::create_directory(m_dir.File("pack"));
    // The pictures are taken before any clear and named by identity, so the apply finds each by
    // checksum and offset key and holds the pixels as opened.
    for (int index : {test::kNode16Bit, test::kNodeGreyscale}) {
        const TextureRecord& r = m_state.Textures()[static_cast<std::size_t>(index)];
        CTextureCodec().ReadTextureBytes(r, block, m_state.Memory());
        ASSERT_EQ(WriteTexturePicture(r, block, PictureKind::Png,
                                      m_dir.File("pack/" + IdentityFileName(r.checksum, r.offsetKey, ".png")), file),
                  0);
    }
    // before.bmp is saved before the clear and serves as the reference for both the opened
    // thumbnail and the thumbnail after the apply.
    ASSERT_EQ(m_state.SaveAsPicture(test::kNode16Bit, m_dir.File("before.bmp")).status, OutcomeStatus::Done);
    ASSERT_EQ(m_state.ClearTexture(test::kNode16Bit).status, OutcomeStatus::Done);
    ASSERT_EQ(m_state.ClearTexture(test::kNodeGreyscale).status, OutcomeStatus::Done);
    const std::string opened = m_state.OpenedThumbnail(test::kNode16Bit);
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(ReadAll(opened), ReadAll(m_dir.File("before.bmp")));
    EXPECT_EQ(m_state.OpenedThumbnail(test::kNode32Bit), "") << "an unchanged texture has none";

    std::vector<PictureApplied> results;
    const std::string folder = m_dir.File("pack");
    // A span of one folder name.
    ASSERT_EQ(m_state.ApplyPictures(std::span(&folder, 1), results).status, OutcomeStatus::Done);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(CountResults(results, PictureResult::Applied), 2);
    EXPECT_EQ(ReadAll(Thumbnail(test::kNode16Bit)), ReadAll(m_dir.File("before.bmp"))) << "the pixels as opened";
    // Applying the picture as opened makes the greyscale texture count as unchanged again.
    EXPECT_FALSE(m_state.TextureChanged(test::kNodeGreyscale));
    EXPECT_EQ(m_state.UndoName(), "Apply Folder");
    // The two textures were cleared in two steps, yet a single undo brings both back to cleared.
    ASSERT_EQ(m_state.Undo().status, OutcomeStatus::Done);
    EXPECT_TRUE(m_state.TextureChanged(test::kNode16Bit) && m_state.TextureChanged(test::kNodeGreyscale))
        << "one undo takes back the whole apply";
    // Below the apply, the next step is the second clear.
    EXPECT_EQ(m_state.UndoName(), "Clear Texture");
}

}  // namespace
}  // namespace vx
