/*
 * Runs the command-line apply subcommand against a saved scene and a folder of pictures. It checks
 * the JSON and text reports, the exit codes and the saved result. The fixture writes pictures from
 * an edited copy of the scene with two textures cleared, adds one picture under a name no texture
 * has and one misnamed copy, and saves the edited copy as the expected output.
 */
#include "commands/ToolState.h"
#include "tests/SceneState.h"
#include "tests/TempDir.h"
#include "tests/VxtexRun.h"
#include "textures/IdentityName.h"
#include "textures/TextureCodec.h"
#include "textures/TexturePicture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vx {
namespace {

using namespace test;
namespace fs = std::filesystem;

// A folder of pictures by identity from an edited copy of the scene, to be
// applied to the scene itself: two differ from it, the rest do not; one
// foreign and one misnamed picture beside them.
class ApplyCli : public ::testing::Test {
protected:
    // Clearing two textures makes their pictures differ from the original scene, while the 32-bit
    // texture's picture is left matching it.
    void SetUp() override {
        fs::create_directory(m_pack);
        CToolState edited(ToolFolders{m_dir.File("settings.dat"), {}, {}});
        ASSERT_EQ(edited.OpenSaveState(m_state).status, OutcomeStatus::Done);
        ASSERT_EQ(edited.ClearTexture(kNode16Bit).status, OutcomeStatus::Done);
        ASSERT_EQ(edited.ClearTexture(kNodeGreyscale).status, OutcomeStatus::Done);
        std::vector<std::uint8_t> block(kTextureBlockSize), file;
        for (int index : {kNode16Bit, kNodeGreyscale, kNode32Bit}) {
            const TextureRecord& r = edited.Textures()[static_cast<std::size_t>(index)];
            CTextureCodec().ReadTextureBytes(r, block, edited.Memory());
            WriteTexturePicture(r, block, PictureKind::Png, PathIn(r, ".png"), file);
        }
        // Both are copies of the 32-bit picture. One is under a name the scene has no texture for,
        // the other under a name that is not an identity name.
        fs::copy_file(PathIn(edited.Textures()[kNode32Bit], ".png"), m_pack + "/0badf00d_00000040.png");
        fs::copy_file(PathIn(edited.Textures()[kNode32Bit], ".png"), m_pack + "/0004.png");
        // The edited copy's bytes are what applying the pack to the scene should produce.
        ASSERT_EQ(edited.SaveSaveState(m_dir.File("expected.tn")).status, OutcomeStatus::Done);
    }
    std::string PathIn(const TextureRecord& r, const char* extension) const {
        return m_pack + "/" + IdentityFileName(r.checksum, r.offsetKey, extension);
    }

    TempDir m_dir;
    // Members initialise in declaration order, so m_dir exists before the scene file and the pack
    // path are made inside it.
    std::string m_state = WriteScene(m_dir.File("a.tn"));
    std::string m_pack = m_dir.File("pack");
};

TEST_F(ApplyCli, AFolderGivesOneResultPerPictureAndSavesWhatTheEditsMade) {
    VxtexRun run = RunVxtex(
        {"apply", m_state, m_pack, "--json", "--save", m_dir.File("out.tn"), "--export", m_dir.File("pack.vxt")});
    ASSERT_EQ(run.status, 0) << run.err;
    // A byte-for-byte match shows that applying the pictures reproduced exactly the two clears.
    EXPECT_EQ(ReadAll(m_dir.File("out.tn")), ReadAll(m_dir.File("expected.tn")));
    EXPECT_TRUE(fs::exists(m_dir.File("pack.vxt")));

    // A fresh open of the untouched scene supplies the records that name each expected row.
    CToolState scene(ToolFolders{m_dir.File("settings.dat"), {}, {}});
    ASSERT_EQ(scene.OpenSaveState(m_state).status, OutcomeStatus::Done);
    auto entry = [&](int index, const char* result) {
        const TextureRecord& r = scene.Textures()[static_cast<std::size_t>(index)];
        return "{\"file\": \"" + PathIn(r, ".png") + "\", \"result\": \"" + result +
               "\", \"index\": " + std::to_string(index) + ", \"message\": \"\"}";
    };
    // In the order of the names: the folder is read sorted.
    std::vector<std::pair<std::string, std::string>> rows = {
        {m_pack + "/0004.png", "{\"file\": \"" + m_pack +
                                   "/0004.png\", \"result\": \"not-identity-name\", \"index\": -1, \"message\": \"\"}"},
        {m_pack + "/0badf00d_00000040.png", "{\"file\": \"" + m_pack +
                                                "/0badf00d_00000040.png\", \"result\": \"no-texture\", \"index\": -1, "
                                                "\"message\": \"\"}"},
        {PathIn(scene.Textures()[kNode16Bit], ".png"), entry(kNode16Bit, "applied")},
        {PathIn(scene.Textures()[kNodeGreyscale], ".png"), entry(kNodeGreyscale, "applied")},
        {PathIn(scene.Textures()[kNode32Bit], ".png"), entry(kNode32Bit, "unchanged")},
    };
    // The rows are sorted by file path to match the order in which the command reports them.
    std::sort(rows.begin(), rows.end());
    std::string pictures;
    for (const auto& row : rows) pictures += (pictures.empty() ? "" : ",\n  ") + row.second;
    EXPECT_EQ(run.out, "{\"state\": \"" + m_state +
                           "\", \"applied\": 2, \"unchanged\": 1, \"noTexture\": 1, "
                           "\"refused\": 0,\n \"pictures\": [" +
                           pictures + "]}\n");

    // Without --json the report is text: one line per picture, then a summary counting each
    // result.
    run = RunVxtex({"apply", m_state, m_pack});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("applied            texture    3  " + PathIn(scene.Textures()[kNode16Bit], ".png") + "\n"),
              std::string::npos)
        << run.out;
    EXPECT_TRUE(
        run.out.ends_with("\n2 textures changed, 1 unchanged, 1 not in this save state, 1 not named by "
                          "identity\n"))
        << run.out;
}

TEST_F(ApplyCli, ARefusedPictureExitsWithOneAndTheOthersAreStillApplied) {
    CToolState scene(ToolFolders{m_dir.File("settings.dat"), {}, {}});
    ASSERT_EQ(scene.OpenSaveState(m_state).status, OutcomeStatus::Done);
    // The 32 x 16 greyscale picture under the 32 x 32 texture's name.
    const std::string wrongSize = PathIn(scene.Textures()[kNode16Colours], ".png");
    // This extra picture is refused for its size, which gives exit status 1 while the other
    // pictures are still applied.
    fs::copy_file(PathIn(scene.Textures()[kNodeGreyscale], ".png"), wrongSize);
    VxtexRun run = RunVxtex({"apply", m_state, m_pack, "--save", m_dir.File("out.tn")});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("refused            texture    0  " + wrongSize + ":   Texture not replaced!!"),
              std::string::npos)
        << run.out;
    EXPECT_TRUE(
        run.out.ends_with("2 textures changed, 1 unchanged, 1 not in this save state, 1 not named by "
                          "identity, 1 refused\n"))
        << run.out;
    // The saved output still equals the expected scene, so the refused texture was left as it was.
    EXPECT_EQ(ReadAll(m_dir.File("out.tn")), ReadAll(m_dir.File("expected.tn")));
}

// Status 2 marks wrong usage: too few arguments, --save without a path, or an unknown option. An
// unreadable state file gives status 1 and the system's message on the error stream.
TEST_F(ApplyCli, WrongUseAndAnUnreadableState) {
    EXPECT_EQ(RunVxtex({"apply", m_state}).status, 2);
    EXPECT_EQ(RunVxtex({"apply"}).status, 2);
    EXPECT_EQ(RunVxtex({"apply", m_state, m_pack, "--save"}).status, 2);
    EXPECT_EQ(RunVxtex({"apply", m_state, m_pack, "--xml"}).status, 2);
    VxtexRun run = RunVxtex({"apply", m_dir.File("none.tn"), m_pack});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "vxtex: " + m_dir.File("none.tn") + ": No such file or directory\n");
}

}  // namespace
}  // namespace vx
