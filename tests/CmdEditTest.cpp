/*
 * Runs the vxtex edit command as its own process and checks its exit status, its standard output
 * and error, and the files it writes, often against the same steps done in process through
 * CToolState. Actions on the command line run in order against one tool state. Bad usage exits 2,
 * and a refused action exits 1 and stops the run. Files already saved or exported stay on disk.
 * The fixture gives each test two scenes, a and b, a 32x32 indexed bitmap and a picture of a's
 * 256-colour texture, all in a fresh temporary folder.
 */
#include "commands/ToolState.h"
#include "core/ByteOrder.h"
#include "demo/SaveStateBuilder.h"
#include "settings/SettingsFile.h"
#include "tests/DamagedState.h"
#include "tests/SceneState.h"
#include "tests/ScopedEnv.h"
#include "tests/TempDir.h"
#include "tests/VxtexRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace vx {
namespace {

using test::ReadAll;
using test::RunVxtex;
namespace fs = std::filesystem;

// A texture-mod header field: the text before its terminator.
std::string Field(const std::vector<std::uint8_t>& file, std::size_t offset, std::size_t size) {
    // Reads at most size bytes from offset and stops at the first zero byte: a 28-byte field
    // holding Bob and then zeros gives Bob, and one with no zero gives all 28 bytes.
    auto begin = file.begin() + static_cast<std::ptrdiff_t>(offset);
    return {begin, std::find(begin, begin + static_cast<std::ptrdiff_t>(size), std::uint8_t{0})};
}

class CmdEdit : public ::testing::Test {
protected:
    // big.bmp is made from a's 256-colour texture so that tests can try to put it into a texture
    // that refuses it.
    void SetUp() override {
        m_a = test::WriteScene(m_dir.File("a.tn"));
        m_b = test::WriteScene(m_dir.File("b.tn"), {.seed = 2});
        CToolState state(Folders());
        ASSERT_EQ(state.OpenSaveState(m_a).status, OutcomeStatus::Done);
        test::WriteIndexedBitmap(m_dir.File("twin.bmp"), 32, 32, 4);
        ASSERT_EQ(state.SaveAsPicture(test::kNode256Colours, m_dir.File("big.bmp")).status, OutcomeStatus::Done);
    }
    std::string File(const std::string& name) const { return m_dir.File(name); }
    ToolFolders Folders() const { return {m_dir.File("settings.dat"), m_dir.File("private"), {}}; }

    test::TempDir m_dir;
    std::string m_a;
    std::string m_b;
};

// A save path without an extension gets .tn added, as the comparison with out.tn shows. The
// window's steps are repeated below, and both files must match byte for byte.
TEST_F(CmdEdit, ActionsRunInOrderLikeTheWindow) {
    test::VxtexRun run = RunVxtex({"edit", m_a, "--replace", "0", File("twin.bmp"), "--replace-alpha", "9",
                                   File("twin.bmp"), "--clear", "5", "--save", File("out")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");

    CToolState expected(Folders());
    ASSERT_EQ(expected.OpenSaveState(m_a).status, OutcomeStatus::Done);
    ASSERT_EQ(expected.ReplaceTexture(0, File("twin.bmp"), 0).status, OutcomeStatus::Done);
    // --replace-alpha corresponds to ReplaceTexture with 1 as its last argument, and --replace to
    // 0.
    ASSERT_EQ(expected.ReplaceTexture(9, File("twin.bmp"), 1).status, OutcomeStatus::Done);
    ASSERT_EQ(expected.ClearTexture(5).status, OutcomeStatus::Done);
    ASSERT_EQ(expected.SaveSaveState(File("expected.tn")).status, OutcomeStatus::Done);
    EXPECT_EQ(ReadAll(File("out.tn")), ReadAll(File("expected.tn")));
}

TEST_F(CmdEdit, ReplacePictureActsLikeTheWindowAndTellsWhatWasLost) {
    // A PNG dumped from a matches texture 3 exactly, so replacing texture 3 from it loses nothing
    // and reports no detail.
    ASSERT_EQ(RunVxtex({"dump", m_a, File("png"), "--png"}).status, 0);
    const test::VxtexRun run =
        RunVxtex({"edit", m_a, "--replace-picture", "3", File("png/0003.png"), "--replace-picture", "0",
                  File("twin.bmp"), "--replace-picture-new-palette", "1", File("twin.bmp"), "--save", File("out.tn")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");

    CToolState expected(Folders());
    ASSERT_EQ(expected.OpenSaveState(m_a).status, OutcomeStatus::Done);
    const Outcome exact = expected.ReplaceFromPicture(3, File("png/0003.png"), PaletteChoice::Keep);
    EXPECT_EQ(exact.detail, "");
    const Outcome mapped = expected.ReplaceFromPicture(0, File("twin.bmp"), PaletteChoice::Keep);
    ASSERT_NE(mapped.detail, "");
    const Outcome newPalette = expected.ReplaceFromPicture(1, File("twin.bmp"), PaletteChoice::New);
    ASSERT_EQ(expected.SaveSaveState(File("expected.tn")).status, OutcomeStatus::Done);
    EXPECT_EQ(ReadAll(File("out.tn")), ReadAll(File("expected.tn")));
    // Only replacements whose outcome has a detail print a line, so the exact one prints nothing,
    // and the new-palette one prints a line only if it lost something.
    EXPECT_EQ(run.out, "texture 0: " + mapped.detail + "\n" +
                           (newPalette.detail.empty() ? "" : "texture 1: " + newPalette.detail + "\n"));

    test::WriteAll(File("note.txt"), {'h', 'e', 'l', 'l', 'o'});
    const test::VxtexRun refused =
        RunVxtex({"edit", m_a, "--replace-picture", "3", File("note.txt"), "--save", File("no.tn")});
    // A file that is not a picture stops the run with status 1 before --save, so no.tn is never
    // written.
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("is not a picture"), std::string::npos) << refused.err;
    EXPECT_FALSE(fs::exists(File("no.tn")));
}

TEST_F(CmdEdit, ANewPaletteNamesTheTexturesThatChangedWithIt) {
    // In this scene the texture at kObjectBorrowed shares memory with textures 14 and 15, so a new
    // palette for it changes them too. Standard output names them, and the exported mod, read
    // back, gives two imported entries.
    const std::string shared = test::WriteScene(File("shared.tn"), {.borrowingObject = true});
    const test::VxtexRun run = RunVxtex({"edit", shared, "--replace-picture-new-palette",
                                         std::to_string(test::kObjectBorrowed), File("twin.bmp"), "--export",
                                         File("shared.vxt")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("texture 10: 8-bit picture converted")) << run.out;
    EXPECT_TRUE(run.out.ends_with("; shared in memory: textures 14, 15 changed with it\n")) << run.out;
    CToolState state(Folders());
    ASSERT_EQ(state.OpenSaveState(shared).status, OutcomeStatus::Done);
    ASSERT_EQ(state.ImportTexMod(File("shared.vxt")).status, OutcomeStatus::Done);
    EXPECT_EQ(state.LastImport().size(), 2u) << "the export carries the texture and its sharers";
}

TEST_F(CmdEdit, RefusalStopsTheRunWithTheWindowsText) {
    test::VxtexRun run = RunVxtex({"edit", m_a, "--replace", "3", File("big.bmp"), "--save", File("out.tn")});
    EXPECT_EQ(run.status, 1);
    // A refusal prints the action and its arguments, then the window's own message indented by two
    // spaces.
    EXPECT_TRUE(run.err.starts_with("vxtex: --replace 3 " + File("big.bmp") + ":\n  Texture not replaced!!"))
        << run.err;
    EXPECT_FALSE(fs::exists(File("out.tn")));

    // What the window drops in silence gets a reason of our own.
    run = RunVxtex(
        {"edit", m_a, "--replace", std::to_string(test::kNodeNoPicture), File("twin.bmp"), "--save", File("out.tn")});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.starts_with("vxtex: --replace " + std::to_string(test::kNodeNoPicture) + " " +
                                    File("twin.bmp") + ":\nvxtex: ") &&
                run.err.find("no bitmap form") != std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(File("out.tn")));
    // A texture without pixels is not cleared, so it is not exported either.
    run = RunVxtex({"edit", test::WriteDamagedState(File("damaged.tn")), "--clear",
                    std::to_string(test::kDamagedNegative), "--export", File("damaged.vxt")});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.starts_with("vxtex: ") && run.err.find("no pixels") != std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(File("damaged.vxt")));

    std::vector<std::uint8_t> mod;
    {
        CToolState state(Folders());
        ASSERT_EQ(state.OpenSaveState(m_a).status, OutcomeStatus::Done);
        ASSERT_EQ(state.ExportTexMod(File("mod.vxt")).status, OutcomeStatus::Done);
        mod = ReadAll(File("mod.vxt"));
    }
    // Setting one byte of an exported mod to kOtherLevel makes the import refuse it, and the
    // message names the other level.
    mod[123] = test::kOtherLevel;
    test::WriteAll(File("lava.vxt"), mod);
    run = RunVxtex({"edit", m_a, "--import", File("lava.vxt"), "--save", File("out.tn")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "vxtex: --import " + File("lava.vxt") + ":\nThis VX Texmod file is for Lava Pit\n");
    EXPECT_FALSE(fs::exists(File("out.tn")));

    // A save state of another game is refused at --open, with vxtex's reason given after the path.
    run = RunVxtex(
        {"edit", m_a, "--open", test::WriteScene(File("other.tn"), {.otherGame = true}), "--save", File("out.tn")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "vxtex: --open " + File("other.tn") + ":\nvxtex: " + File("other.tn") +
                           ": not a save state of the game\n");
    EXPECT_FALSE(fs::exists(File("out.tn")));
}

TEST_F(CmdEdit, ChangesNeitherSavedNorExportedAreReported) {
    const std::string nothing =
        "vxtex: nothing was written: the changed textures were neither saved (--save) nor exported (--export)\n";
    const std::string after = "vxtex: the textures changed after the last --save or --export were not written\n";
    struct Case {
        std::vector<std::string> actions;
        int status;
        std::string errEnd;
    };
    // Each case gives the actions after edit a, the expected status and the end of standard error.
    // Changes that were never written end with nothing, and changes made after the last write end
    // with after. --name alone changes no texture, so nothing is reported. A refused action still
    // reports the earlier clear as unwritten.
    const Case cases[] = {
        {{"--clear", "0"}, 0, nothing},
        {{"--clear", "0", "--open", m_b}, 0, nothing},
        {{"--clear", "0", "--save", File("out")}, 0, ""},
        {{"--clear", "0", "--export", File("out")}, 0, ""},
        {{"--save", File("out")}, 0, ""},
        {{"--name", "Level"}, 0, ""},
        {{"--clear", "0", "--save", File("out"), "--clear", "1"}, 0, after},
        {{"--clear", "0", "--replace", "3", File("big.bmp"), "--save", File("out")}, 1, nothing},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"edit", m_a};
        args.insert(args.end(), c.actions.begin(), c.actions.end());
        SCOPED_TRACE(testing::PrintToString(c.actions));
        test::VxtexRun run = RunVxtex(args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(run.err.ends_with(c.errEnd)) << run.err;
        // An empty errEnd matches any text under ends_with, so this line also checks that nothing
        // at all was printed.
        if (c.errEnd.empty()) EXPECT_EQ(run.err, "");
    }
}

TEST_F(CmdEdit, UnreadableFilesNameTheirPathAndReason) {
    struct Case {
        std::vector<std::string> args;
        std::string missing;
    };
    // Each missing path must appear in the error together with the system's reason text: the state
    // to edit, a bitmap, a mod or a state to open.
    const Case cases[] = {
        {{"edit", File("absent.tn"), "--clear", "0"}, File("absent.tn")},
        {{"edit", m_a, "--replace", "1", File("absent.bmp")}, File("absent.bmp")},
        {{"edit", m_a, "--import", File("absent.vxt")}, File("absent.vxt")},
        {{"edit", m_a, "--open", File("absent2.tn")}, File("absent2.tn")},
    };
    for (const Case& c : cases) {
        test::VxtexRun run = RunVxtex(c.args);
        EXPECT_EQ(run.status, 1) << c.missing;
        EXPECT_NE(run.err.find(c.missing), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("No such file or directory"), std::string::npos) << run.err;
    }
}

TEST_F(CmdEdit, WrongUseExitsWithTwoAndAUsageHint) {
    // Each case is a usage error found while the whole line is read: no state, an unknown action,
    // a missing argument, an index that is not a number or is negative, and an --export without a
    // path, even when the state file does not exist.
    const std::vector<std::vector<std::string>> cases = {
        {"edit"},
        {"edit", m_a, "--paint", "0"},
        {"edit", m_a, "--replace", "0"},
        {"edit", m_a, "--clear", "zero"},
        {"edit", m_a, "--clear", "-1"},
        {"edit", File("absent.tn"), "--export"},  // the whole line is checked before anything runs
    };
    for (const auto& args : cases) {
        test::VxtexRun run = RunVxtex(args);
        EXPECT_EQ(run.status, 2) << args.back();
        EXPECT_NE(run.err.find("usage:"), std::string::npos) << run.err;
    }
    // An index past the last texture is caught only when its action runs. first.tn is therefore
    // already written, yet the run exits 2 with out of range.
    test::VxtexRun run = RunVxtex({"edit", m_a, "--clear", "1", "--save", File("first"), "--clear",
                                   std::to_string(test::kSceneTextures), "--save", File("second")});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("out of range"), std::string::npos) << run.err;
    EXPECT_TRUE(fs::exists(File("first.tn")));
    EXPECT_FALSE(fs::exists(File("second.tn")));
}

TEST_F(CmdEdit, ExportFieldsApplyToTheNextExportOnly) {
    // The 30-character name is stored as 27 characters in its 28-byte field at offset 4, which
    // leaves room for the terminator. The name, creator and description apply to the first export
    // only, so the second falls back to My Level with an empty creator and description.
    test::VxtexRun run =
        RunVxtex({"edit", m_a, "--clear", "0", "--name", std::string(30, 'n'), "--creator", "Bob", "--description",
                  "Line one\r\nLine two", "--export", File("first"), "--export", File("second.bin")});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::uint8_t> first = ReadAll(File("first.vxt"));
    std::vector<std::uint8_t> second = ReadAll(File("second.bin"));
    ASSERT_GE(first.size(), 128u);
    ASSERT_GE(second.size(), 128u);
    EXPECT_EQ(Field(first, 4, 28), std::string(27, 'n'));
    EXPECT_EQ(Field(first, 32, 28), "Bob");
    EXPECT_EQ(Field(first, 60, 62), "Line one\r\nLine two");
    EXPECT_EQ(Field(second, 4, 28), "My Level");
    EXPECT_EQ(Field(second, 32, 28), "");
    EXPECT_EQ(Field(second, 60, 62), "");
    // The word at offset 124 counts the textures in the mod: here one, the cleared texture 0.
    EXPECT_EQ(LoadU32LE(&second[124]), 1u);
}

TEST_F(CmdEdit, DescriptionLineBreaksAreStoredAsCrLfAsTheDialogStoresThem) {
    struct Case {
        std::string typed;
        std::string stored;
    };
    // A lone LF becomes CR LF, while an existing CR LF and a lone CR are kept as they are. In the
    // third case, 59 d's plus CR LF make 61 characters, so the Z that follows is cut.
    const Case cases[] = {
        {"Line one\nLine two\n", "Line one\r\nLine two\r\n"},
        {"Kept\r\nas it is\r", "Kept\r\nas it is\r"},
        // Cut after the breaks are widened, as the dialog cuts what it stores.
        {std::string(59, 'd') + "\nZ", std::string(59, 'd') + "\r\n"},
    };
    std::vector<std::string> args = {"edit", m_a};
    for (std::size_t i = 0; i < std::size(cases); ++i)
        args.insert(args.end(), {"--description", cases[i].typed, "--export", File("d" + std::to_string(i))});
    test::VxtexRun run = RunVxtex(args);
    ASSERT_EQ(run.status, 0) << run.err;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(Field(ReadAll(File("d" + std::to_string(i) + ".vxt")), 60, 62), cases[i].stored) << i;
}

TEST_F(CmdEdit, TheChangeListSurvivesOpeningAnotherState) {
    // The change list outlives --open. After opening b, the export finds none of its textures in b
    // and counts 0. After reopening a, it finds texture 0 again and counts 1.
    test::VxtexRun run = RunVxtex({"edit", m_a, "--clear", "0", "--open", m_b, "--export", File("on-b"), "--open", m_a,
                                   "--export", File("on-a")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(LoadU32LE(&ReadAll(File("on-b.vxt"))[124]), 0u) << "texture 0 of a is not in b";
    EXPECT_EQ(LoadU32LE(&ReadAll(File("on-a.vxt"))[124]), 1u);
}

TEST_F(CmdEdit, RevertPutsTheTextureBackAndOffTheChangeList) {
    test::VxtexRun run = RunVxtex(
        {"edit", m_a, "--clear", "3", "--clear", "4", "--revert", "3", "--save", File("out"), "--export", File("mod")});
    ASSERT_EQ(run.status, 0) << run.err;
    CToolState expected(Folders());
    ASSERT_EQ(expected.OpenSaveState(m_a).status, OutcomeStatus::Done);
    ASSERT_EQ(expected.ClearTexture(4).status, OutcomeStatus::Done);
    ASSERT_EQ(expected.SaveSaveState(File("expected.tn")).status, OutcomeStatus::Done);
    EXPECT_EQ(ReadAll(File("out.tn")), ReadAll(File("expected.tn"))) << "the 16-bit texture's trailing bytes too";
    EXPECT_EQ(LoadU32LE(&ReadAll(File("mod.vxt"))[124]), 1u) << "only the texture still changed is exported";
    EXPECT_EQ(RunVxtex({"edit", m_a, "--revert", "99"}).status, 2);
}

TEST_F(CmdEdit, ImportsSayWhatTheyChangedAndNameTexturesChangedByMoreThanOne) {
    test::WriteIndexedBitmap(File("other.bmp"), 32, 32, 9);
    // one.vxt carries textures 3 and 0, two.vxt carries texture 0 again with other pixels, and
    // foreign.vxt carries a texture of b that a does not hold.
    ASSERT_EQ(RunVxtex({"edit", m_a, "--clear", "3", "--replace", "0", File("twin.bmp"), "--export", File("one")})
                  .status,
              0);
    ASSERT_EQ(RunVxtex({"edit", m_a, "--replace", "0", File("other.bmp"), "--export", File("two")}).status, 0);
    ASSERT_EQ(RunVxtex({"edit", m_b, "--clear", "2", "--export", File("foreign")}).status, 0);

    test::VxtexRun run = RunVxtex({"edit", m_a, "--import", File("one.vxt"), "--import", File("two.vxt"), "--import",
                                   File("foreign.vxt"), "--save", File("out")});
    ASSERT_EQ(run.status, 0) << run.err;
    // Each import prints how many of its textures it changed and notes those not in the state. A
    // closing line names the texture changed by more than one import, lists those imports in order
    // and says the last one stands.
    EXPECT_EQ(run.out, File("one.vxt") + ": 2 of 2 textures changed\n" + File("two.vxt") +
                           ": 1 of 1 texture changed\n" + File("foreign.vxt") +
                           ": 0 of 1 texture changed; 1 is not in this save state\n"
                           "texture 0 changed by more than one import: " +
                           File("one.vxt") + ", " + File("two.vxt") + " (the last one stands)\n");
}

TEST_F(CmdEdit, DefaultCreatorComesFromTheConfigurationFolderOrAPortableCopy) {
    // The program is copied into bin so that a settings.dat beside it can be tried. With
    // XDG_CONFIG_HOME pointed at config, the creator comes from config/vxtexturetool/settings.dat.
    fs::create_directory(File("bin"));
    std::string program = File("bin/vxtex");
    fs::copy_file(VX_VXTEX_PATH, program);
    test::ScopedEnv xdg("XDG_CONFIG_HOME", File("config").c_str());
    ASSERT_EQ(SaveSettingsFile(File("config/vxtexturetool/settings.dat"), Settings{"", "", "", "Bo"}), 0);
    test::VxtexRun run = RunVxtex({"edit", m_a, "--export", File("bo")}, program);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Field(ReadAll(File("bo.vxt")), 32, 28), "Bo");

    // Once bin/settings.dat exists, it wins over the file under XDG_CONFIG_HOME, so the creator
    // becomes Ann.
    ASSERT_EQ(SaveSettingsFile(File("bin/settings.dat"), Settings{"", "", "", "Ann"}), 0);
    run = RunVxtex({"edit", m_a, "--export", File("ann")}, program);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Field(ReadAll(File("ann.vxt")), 32, 28), "Ann");
}

}  // namespace
}  // namespace vx

namespace vx {
namespace {

// Builds a state with one texture more than the change list can hold, then clears all of them in
// one run.
TEST(CmdEditChangeList, AFullListWarnsAndTheRunStillSavesTheChange) {
    test::TempDir dir;
    {
        CMemoryImage memory;
        CSaveStateBuilder builder(memory);
        ASSERT_EQ(builder.AddTextureMix(kMaxModEntries + 1, 3), kMaxModEntries + 1);
        ASSERT_EQ(builder.Save(dir.File("many.tn")), 0);
    }
    std::vector<std::string> args{"edit", dir.File("many.tn")};
    for (int i = 0; i <= kMaxModEntries; ++i) {
        args.push_back("--clear");
        args.push_back(std::to_string(i));
    }
    args.insert(args.end(), {"--save", dir.File("out.tn")});
    test::VxtexRun run = test::RunVxtex(args);
    // The overflowing clear exits 1 with the list-full message but does not stop the run, and
    // --save still writes out.tn.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "vxtex: --clear " + std::to_string(kMaxModEntries) +
                           ":\nThe change list is full: this texture will not be exported.\n");

    CToolState saved({dir.File("settings.dat"), dir.File("private"), {}});
    ASSERT_EQ(saved.OpenSaveState(dir.File("out.tn")).status, OutcomeStatus::Done);
    // Reads back the first 8 pixel bytes of the last texture, which the clear set to 0xFF.
    const TextureRecord& last = saved.Textures()[kMaxModEntries];
    std::vector<std::uint8_t> pixels(8);
    saved.Memory().Read(last.dataAddress, pixels.data(), 8);
    EXPECT_TRUE(std::ranges::all_of(pixels, [](std::uint8_t b) { return b == 0xFF; })) << "the 201st change is saved "
                                                                                          "all the same";
}

}  // namespace
}  // namespace vx
