/*
 * Runs the built vxtex program's dump command on a save state of four textures that
 * CSaveStateBuilder makes in a temporary folder. The fixture keeps the built memory in m_memory,
 * so tests can scan it with ScanTextures and write reference pictures with SaveAllPictures, then
 * compare the dumped files byte for byte. Other tests check identity-named output by running apply
 * on it, progress shown on a pseudo-terminal through script(1), exit statuses and error text for
 * bad input and wrong use, and that dump replaces planted links and refuses any target that is the
 * state file itself.
 */
#include "core/MemoryImage.h"
#include "demo/SaveStateBuilder.h"
#include "tests/TempDir.h"
#include "tests/VxtexRun.h"
#include "textures/BulkExport.h"
#include "textures/GameLayout.h"
#include "textures/IdentityName.h"
#include "textures/TextureScanner.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace vx {
namespace {

using test::FilesIn;
using test::RunVxtex;

// A state of four textures; the one at index 1 (format 0x8000) has no picture.
class VxtexDumpTest : public ::testing::Test {
protected:
    // Each spec begins with format, width and height; index 1, format 0x8000, is the texture
    // counted as having no picture.
    VxtexDumpTest() {
        CSaveStateBuilder builder(m_memory);
        std::vector<TextureSpec> specs(4);
        specs[0] = {8, 4, 2, {}, std::vector<std::uint8_t>(32, 0x40), {}};
        specs[1] = {0x8000, 16, 16, std::vector<std::uint8_t>(32, 1), std::vector<std::uint8_t>(128, 2), {}};
        specs[2] = {4, 8, 8, {}, std::vector<std::uint8_t>(128, 0x81), {}};
        specs[3] = {1, 16, 16, std::vector<std::uint8_t>(32, 0xF8), std::vector<std::uint8_t>(128, 0x12), {}};
        // All four textures go into a single resource node of the textures type.
        builder.AddResourceNode(kNodeTypeTextures, specs);
        builder.Save(m_dir.File("state.tn"));
    }

    test::TempDir m_dir;
    CMemoryImage m_memory;
};

TEST_F(VxtexDumpTest, WritesTheWindowsBitmapsIntoANewFolder) {
    // Neither folder exists yet, so dump has to create both levels.
    const std::string folder = m_dir.File("new/nested");
    const test::VxtexRun run = RunVxtex({"dump", m_dir.File("state.tn"), folder});
    ASSERT_EQ(run.status, 0) << run.err;
    // Four textures are found but only three written, since index 1 has no picture.
    EXPECT_EQ(run.out, "3 of 4 textures written as bitmaps to " + folder + " (1 without a picture)\n");
    EXPECT_EQ(run.err, "");  // no progress off a terminal

    // The same files, byte for byte, as the window's export of the same state.
    std::array<TextureRecord, kMaxTextures> records{};
    // Scans the builder's memory rather than the saved file, so the reference pictures come from
    // the same bytes.
    const int count = ScanTextures(records, m_memory, "");
    ASSERT_EQ(count, 4);
    std::filesystem::create_directory(m_dir.File("window"));
    ASSERT_EQ(SaveAllPictures(std::span(records).first(4), m_memory, m_dir.File("window"), PictureKind::Bitmap), 3);
    // Files are named by four-digit index, so 0001 is absent for the texture without a picture.
    EXPECT_EQ(FilesIn(folder), (std::set<std::string>{"0000.bmp", "0002.bmp", "0003.bmp"}));
    for (const std::string name : {"0000.bmp", "0002.bmp", "0003.bmp"})
        EXPECT_EQ(test::ReadAll(folder + "/" + name), test::ReadAll(m_dir.File("window/" + name))) << name;
}

TEST_F(VxtexDumpTest, PngGivesTheSamePicturesAsPng) {
    const std::string folder = m_dir.File("png");
    // The option comes before the state path here, and the summary says PNG files instead of
    // bitmaps.
    const test::VxtexRun run = RunVxtex({"dump", "--png", m_dir.File("state.tn"), folder});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "3 of 4 textures written as PNG files to " + folder + " (1 without a picture)\n");
    std::array<TextureRecord, kMaxTextures> records{};
    ASSERT_EQ(ScanTextures(records, m_memory, ""), 4);
    std::filesystem::create_directory(m_dir.File("window"));
    ASSERT_EQ(SaveAllPictures(std::span(records).first(4), m_memory, m_dir.File("window"), PictureKind::Png), 3);
    EXPECT_EQ(FilesIn(folder), (std::set<std::string>{"0000.png", "0002.png", "0003.png"}));
    for (const std::string name : {"0000.png", "0002.png", "0003.png"})
        EXPECT_EQ(test::ReadAll(folder + "/" + name), test::ReadAll(m_dir.File("window/" + name))) << name;
}

TEST_F(VxtexDumpTest, ByIdentityNamesFilesSoApplyFindsThemAgain) {
    std::array<TextureRecord, kMaxTextures> records{};
    ASSERT_EQ(ScanTextures(records, m_memory, ""), 4);
    // An empty kind adds no option, giving a bitmap run; the folder names differ, as identity--png
    // and identity.
    for (const char* kind : {"--png", ""}) {
        const std::string folder = m_dir.File(std::string("identity") + kind);
        // --by-identity follows the folder, so options are accepted after the two paths.
        std::vector<std::string> args = {"dump", m_dir.File("state.tn"), folder, "--by-identity"};
        if (*kind) args.push_back(kind);
        const test::VxtexRun run = RunVxtex(args);
        ASSERT_EQ(run.status, 0) << run.err;
        const char* extension = *kind ? ".png" : ".bmp";
        EXPECT_EQ(run.out, std::string("3 of 4 textures written as ") + (*kind ? "PNG files" : "bitmaps") +
                               " named by identity to " + folder + " (1 without a picture, 0 sharing an identity with "
                               "another)\n");
        std::set<std::string> expected;
        // Expected names come from each written texture's checksum and offset key, skipping index
        // 1.
        for (int i : {0, 2, 3}) expected.insert(IdentityFileName(records[i].checksum, records[i].offsetKey, extension));
        EXPECT_EQ(FilesIn(folder), expected);

        // Put back untouched, every picture is found and equals its texture.
        const test::VxtexRun apply = RunVxtex({"apply", m_dir.File("state.tn"), folder, "--json"});
        EXPECT_EQ(apply.status, 0) << apply.err;
        EXPECT_NE(apply.out.find("\"applied\": 0, \"unchanged\": 3, \"noTexture\": 0, \"refused\": 0"),
                  std::string::npos)
            << apply.out;
    }
}

TEST_F(VxtexDumpTest, ShowsProgressOnATerminal) {
    // script(1) gives the program a terminal; the test is skipped where it is not installed.
    if (std::system("command -v script >/dev/null 2>&1") != 0) GTEST_SKIP() << "no script(1) to give a terminal";
    // The path of the program comes from VX_VXTEX_PATH; the whole command is quoted again below as
    // the single argument to -c.
    const std::string command = test::ShellQuoted(VX_VXTEX_PATH) + " dump " +
                                test::ShellQuoted(m_dir.File("state.tn")) + " " + test::ShellQuoted(m_dir.File("out"));
    // -q keeps script quiet, -e makes it return the child's exit status, and /dev/null takes the
    // typescript.
    std::FILE* pipe = popen(("script -qec " + test::ShellQuoted(command) + " /dev/null").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string shown;
    char chunk[4096];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) shown.append(chunk, got);
    // With -e, a zero from pclose means the dump itself exited with 0.
    EXPECT_EQ(pclose(pipe), 0);
    // Progress counts all four textures, while the summary counts the three written.
    EXPECT_NE(shown.find("writing bitmaps: 4 of 4"), std::string::npos) << shown;
    EXPECT_NE(shown.find("3 of 4 textures written"), std::string::npos) << shown;
}

TEST_F(VxtexDumpTest, FailuresAndWrongUse) {
    // A one-byte regular file stands where a folder is expected, and 100 zero bytes stand for a
    // file that is not a save state.
    test::WriteAll(m_dir.File("file"), {1});
    test::WriteAll(m_dir.File("short.tn"), std::vector<std::uint8_t>(100, 0));
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string errorStart;
    };
    // Failures on files exit with 1 and wrong use with 2; for the first case only the text up to
    // the path is fixed.
    const Case cases[] = {
        {{"dump", m_dir.File("state.tn"), m_dir.File("file")}, 1, "vxtex: " + m_dir.File("file") + ": "},
        {{"dump", m_dir.File("absent.tn"), m_dir.File("out")},
         1,
         "vxtex: " + m_dir.File("absent.tn") + ": No such file or directory\n"},
        {{"dump", m_dir.File("short.tn"), m_dir.File("out")},
         1,
         "vxtex: " + m_dir.File("short.tn") + ": not a save state\n"},
        {{"dump", m_dir.File("state.tn")}, 2, "vxtex: dump needs a STATE and a DIR\n"},
        {{"dump", m_dir.File("state.tn"), m_dir.File("out"), "extra"}, 2, "vxtex: dump needs a STATE and a DIR\n"},
        {{"dump", "--json", m_dir.File("state.tn"), m_dir.File("out")}, 2, "vxtex: unknown option '--json' for dump\n"},
    };
    for (const Case& c : cases) {
        const test::VxtexRun run = RunVxtex(c.args);
        EXPECT_EQ(run.status, c.status) << c.args.back();
        // Only the start of stderr is compared, as long as errorStart.
        EXPECT_EQ(run.err.substr(0, c.errorStart.size()), c.errorStart) << c.args.back();
        // No failure writes anything to stdout.
        EXPECT_EQ(run.out, "") << c.args.back();
    }
    // No case creates the output folder, not even the wrong-use cases that name it.
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("out")));
}

TEST_F(VxtexDumpTest, PlantedLinksAreReplacedAndTheStateIsNeverOverwritten) {
    const std::string folder = m_dir.File("out");
    std::filesystem::create_directory(folder);
    test::WriteAll(m_dir.File("bashrc"), {'k', 'e', 'e', 'p'});
    // A link at the name the fourth texture's bitmap gets, pointing at a file outside the folder.
    std::filesystem::create_symlink(m_dir.File("bashrc"), folder + "/0003.bmp");
    ASSERT_EQ(RunVxtex({"dump", m_dir.File("state.tn"), folder}).status, 0);
    // The link's target keeps its bytes, and symlink_status, which does not follow links, shows a
    // regular file in the link's place.
    EXPECT_EQ(test::ReadAll(m_dir.File("bashrc")), (std::vector<std::uint8_t>{'k', 'e', 'e', 'p'}));
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(folder + "/0003.bmp")));

    // A save state named like one of the bitmaps, in the folder it is dumped to.
    const std::vector<std::uint8_t> state = test::ReadAll(m_dir.File("state.tn"));
    std::filesystem::create_directory(m_dir.File("here"));
    const std::string inside = m_dir.File("here/0002.bmp");
    test::WriteAll(inside, state);
    const test::VxtexRun run = RunVxtex({"dump", inside, m_dir.File("here")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "vxtex: " + inside + ": is the save state being dumped\n");
    EXPECT_EQ(test::ReadAll(inside), state);
    // Only the state file is left in the folder, so the refusal comes before any bitmap is
    // written.
    EXPECT_EQ(FilesIn(m_dir.File("here")), std::set<std::string>{"0002.bmp"});

    // The folder given is the state file itself.
    const test::VxtexRun same = RunVxtex({"dump", m_dir.File("state.tn"), m_dir.File("state.tn")});
    EXPECT_EQ(same.status, 1);
    EXPECT_EQ(same.err, "vxtex: " + m_dir.File("state.tn") + ": is the save state being dumped\n");
    EXPECT_EQ(test::ReadAll(m_dir.File("state.tn")), state);

    // Named as the PNG or identity file it would be written as.
    std::array<TextureRecord, kMaxTextures> records{};
    ASSERT_EQ(ScanTextures(records, m_memory, ""), 4);
    // The identity PNG name of the fourth texture, which a --png --by-identity dump into here
    // would write.
    const std::string byIdentity = m_dir.File("here/" + IdentityFileName(records[3].checksum, records[3].offsetKey, ".png"));
    std::filesystem::rename(inside, m_dir.File("here/0002.png"));
    const std::string png = m_dir.File("here/0002.png");
    for (const auto& [path, options] : {std::pair{png, std::vector<std::string>{"--png"}},
                                        std::pair{byIdentity, std::vector<std::string>{"--png", "--by-identity"}}}) {
        // The first pass uses the PNG name before this rename, so the order of the two pairs
        // matters; the second pass renames it to the identity name.
        if (path == byIdentity) std::filesystem::rename(png, byIdentity);
        std::vector<std::string> args = {"dump", path, m_dir.File("here")};
        args.insert(args.end(), options.begin(), options.end());
        const test::VxtexRun refused = RunVxtex(args);
        EXPECT_EQ(refused.status, 1) << path;
        EXPECT_EQ(refused.err, "vxtex: " + path + ": is the save state being dumped\n");
        // After each refusal the state file still holds its original bytes.
        EXPECT_EQ(test::ReadAll(path), state);
    }
}

}  // namespace
}  // namespace vx
