/*
 * Runs the built vxtex on save states made by CSaveStateBuilder and checks the scan listing, its
 * JSON form, the debug list and the refusals of bad input. The expected values come from running
 * ScanTextures and ComputeMemoryChecksum in process on the same CMemoryImage the builder filled,
 * so each check must use the memory of the state it has just built. Failures on files must exit 1
 * and wrong use must exit 2. In every refusal case standard output stays empty and the reason goes
 * to standard error. Inputs that cannot be read normally are run under timeout, so that a blocking
 * read fails the test instead of hanging it.
 */
#include "core/Crc32.h"
#include "core/MemoryChecksum.h"
#include "core/MemoryImage.h"
#include "demo/SaveStateBuilder.h"
#include "tests/TempDir.h"
#include "tests/VxtexRun.h"
#include "textures/GameLayout.h"
#include "textures/TextureScanner.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <array>
#include <filesystem>
#include <utility>

namespace vx {
namespace {

// Returns the file's bytes unchanged as a string, for byte-for-byte comparison of text files.
std::string Text(const std::string& path) {
    const std::vector<std::uint8_t> bytes = test::ReadAll(path);
    return {bytes.begin(), bytes.end()};
}

class VxtexScanTest : public ::testing::Test {
protected:
    // A small state: one list node with two textures, one object of seven.
    std::string SmallState(const std::string& name) {
        // The JSON test shows the first three spec fields as format, width and height. The 32-bit
        // 4 x 2 texture has 4 * 2 * 4 = 32 bytes of data.
        CSaveStateBuilder builder(memory);
        std::vector<TextureSpec> specs(2);
        specs[0] = {8, 4, 2, {}, std::vector<std::uint8_t>(32, 0x40), {}};
        specs[1] = {0x8000, 16, 16, std::vector<std::uint8_t>(32, 1), std::vector<std::uint8_t>(128, 2), {}};
        builder.AddResourceNode(kNodeTypeTextures, specs);
        // Two node textures plus seven object textures make the 9 records the scan expects,
        // indexed 0 to 8.
        builder.AddObject(kObjectKindTextures, std::vector<TextureSpec>(7, {1, 8, 8, {}, {}, {}}));
        builder.SetLevelCode(7);
        builder.Save(dir.File(name));
        return dir.File(name);
    }

    test::TempDir dir;
    CMemoryImage memory;
};

TEST_F(VxtexScanTest, MakeDemoWritesAStateThatScans) {
    const test::VxtexRun made = test::RunVxtex({"make-demo", dir.File("demo.tn")});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(test::ReadAll(dir.File("demo.tn")).size(), CMemoryImage::kFileSize4MB);

    const test::VxtexRun scan = test::RunVxtex({"scan", dir.File("demo.tn")});
    ASSERT_EQ(scan.status, 0) << scan.err;
    EXPECT_TRUE(scan.out.ends_with("\n94 textures\n")) << scan.out;
    EXPECT_EQ(scan.out.find("   0  16 Colours     64x64    00000000  "), 0u) << scan.out.substr(0, 80);
    EXPECT_TRUE(scan.err.empty());
}

TEST_F(VxtexScanTest, JsonHasTheAgreedShape) {
    // The apostrophe exercises the shell quoting in RunVxtex, and the double quotes must come out
    // escaped as \" in the JSON file field.
    const std::string state = SmallState("it's \"small\".tn");
    std::array<TextureRecord, kMaxTextures> records{};
    // The in-process scan writes the reference debug list to expected.txt, for comparison with the
    // list vxtex writes.
    ASSERT_EQ(ScanTextures(records, memory, dir.File("expected.txt")), 9);
    CCrc32 crc;
    // The expected checksum must use a CCrc32 initialised exactly as here, with Init(0), before
    // ComputeMemoryChecksum.
    crc.Init(0);

    const test::VxtexRun run = test::RunVxtex({"scan", state, "--json", "--debug-list", dir.File("list.txt")});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string head =
        "{\"file\": \"" + dir.File("it's \\\"small\\\".tn") +
        "\", \"is8MB\": false, \"memoryChecksum\": " + std::to_string(ComputeMemoryChecksum(memory, crc)) +
        ", \"levelCode\": 7,\n \"textures\": [";
    EXPECT_EQ(run.out.substr(0, head.size()), head);
    const TextureRecord& first = records[0];
    // The first record's data address and checksum come from the in-process records, so the check
    // follows the builder's layout without fixing those numbers in the test.
    const std::string texture0 =
        "{\"index\": 0, \"format\": 8, \"formatName\": \"32-bit\", \"width\": 4, \"height\": 2, "
        "\"paletteAddress\": 0, \"dataAddress\": " +
        std::to_string(first.dataAddress) + ", \"checksum\": " + std::to_string(first.checksum) +
        ", \"offsetKey\": 16}";
    EXPECT_EQ(run.out.substr(head.size(), texture0.size()), texture0);
    EXPECT_NE(run.out.find("{\"index\": 1, \"format\": 32768, \"formatName\": \"????\""), std::string::npos);
    const std::string last =
        "{\"index\": 8, \"format\": 1, \"formatName\": \"16 Colours\", \"width\": 8, \"height\": 8, "
        "\"paletteAddress\": " +
        std::to_string(records[8].paletteAddress);
    // Every entry after the first starts on its own line, after ",\n" and two spaces.
    EXPECT_NE(run.out.find(",\n  " + last), std::string::npos);
    EXPECT_TRUE(run.out.ends_with("}]}\n"));
    EXPECT_EQ(Text(dir.File("list.txt")), Text(dir.File("expected.txt")));
}

TEST_F(VxtexScanTest, JsonFileIsTheStateAsGivenInAnyScript) {
    // The name is made of non-ASCII UTF-8 bytes, and it must appear in the file field exactly as
    // given.
    const std::string state = SmallState("Zo\xC3\xAB \xE2\x82\xAC \xF0\x9F\x8E\xAE.tn");
    const test::VxtexRun run = test::RunVxtex({"scan", state, "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.starts_with("{\"file\": \"" + state + "\", ")) << run.out.substr(0, 200);
}

TEST_F(VxtexScanTest, NegativeSidesPrintAsSignedValues) {
    CSaveStateBuilder builder(memory);
    // A width of -3 must print as the signed value -3, not as a large unsigned number.
    builder.AddResourceNode(kNodeTypeTextures, std::vector<TextureSpec>{{1, -3, 100, {}, {}, {}}});
    builder.Save(dir.File("odd.tn"));
    const test::VxtexRun run = test::RunVxtex({"scan", dir.File("odd.tn"), "--json"});
    ASSERT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("\"width\": -3, \"height\": 100,"), std::string::npos) << run.out;
}

TEST_F(VxtexScanTest, RefusedFilesFailWithAReason) {
    // A 100-byte file of zeros is refused as "not a save state". A full image whose second
    // signature word is cleared is refused as a state of another game.
    test::WriteAll(dir.File("short.tn"), std::vector<std::uint8_t>(100, 0));
    CSaveStateBuilder builder(memory);
    builder.Put32(kSignatureAddressB, 0);
    builder.Save(dir.File("other-game.tn"));
    const std::string state = SmallState("good.tn");

    struct Case {
        std::vector<std::string> args;
        int status;
        const char* message;
    };
    // Each case gives the status and a part of the standard error message. A missing FILE after
    // --debug-list, an unknown option and a surplus name all count as wrong use (status 2). An
    // unwritable output counts as a failure (status 1).
    const Case cases[] = {
        {{"scan", dir.File("missing.tn")}, 1, "No such file or directory"},
        {{"scan", dir.File("short.tn")}, 1, "not a save state"},
        {{"scan", dir.File("other-game.tn")}, 1, "not a save state of the game"},
        {{"scan", state, "--debug-list", dir.File("no/folder/list.txt")}, 1, "No such file or directory"},
        {{"scan"}, 2, "usage:"},
        {{"scan", state, "--jsn"}, 2, "unknown option '--jsn'"},
        {{"scan", state, "--debug-list"}, 2, "--debug-list needs a FILE"},
        {{"scan", state, state}, 2, "usage:"},
        {{"make-demo"}, 2, "usage:"},
        {{"make-demo", dir.File("a.tn"), dir.File("b.tn")}, 2, "usage:"},
        {{"make-demo", dir.File("no/folder/demo.tn")}, 1, "cannot write"},
    };
    for (const Case& c : cases) {
        const test::VxtexRun run = test::RunVxtex(c.args);
        SCOPED_TRACE(c.args.back());
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

// One way in: scan, dump and edit say the same about a state they cannot open.
TEST_F(VxtexScanTest, ScanDumpAndEditRefuseABadStateAlike) {
    test::WriteAll(dir.File("short.tn"), std::vector<std::uint8_t>(100, 0));
    CSaveStateBuilder builder(memory);
    builder.Put32(kSignatureAddressB, 0);
    builder.Save(dir.File("other-game.tn"));
    // A folder with a state's name must give the system's "Is a directory" reason.
    std::filesystem::create_directory(dir.File("folder.tn"));

    const std::pair<std::string, std::string> cases[] = {
        {dir.File("folder.tn"), "Is a directory"},
        {dir.File("missing.tn"), "No such file or directory"},
        {dir.File("short.tn"), "not a save state"},
        {dir.File("other-game.tn"), "not a save state of the game"},
    };
    for (const auto& [state, reason] : cases) {
        SCOPED_TRACE(state);
        // Every command prints the same line. For the missing case it is "vxtex: <dir>/missing.tn:
        // No such file or directory\n".
        const std::string expected = "vxtex: " + state + ": " + reason + "\n";
        const std::vector<std::string> commands[] = {{"scan", state},
                                                     {"dump", state, dir.File("out")},
                                                     {"edit", state, "--clear", "0"}};
        for (const std::vector<std::string>& args : commands) {
            const test::VxtexRun run = test::RunVxtex(args);
            EXPECT_EQ(run.status, 1) << args[0];
            EXPECT_EQ(run.err, expected) << args[0];
            EXPECT_TRUE(run.out.empty()) << args[0];
        }
    }
    // dump must not create its output folder when it cannot open the state.
    EXPECT_FALSE(std::filesystem::exists(dir.File("out")));
}

TEST_F(VxtexScanTest, DebugListNeverReplacesTheStateAndAFailedWriteFails) {
    const std::string state = SmallState("s.tn");
    const std::vector<std::uint8_t> before = test::ReadAll(state);
    std::filesystem::create_symlink(state, dir.File("to-state"));
    // The debug list may not be the state being scanned, whether it is named directly or through a
    // symbolic link. In both cases the run fails and the state's bytes stay as they were.
    for (const std::string& list : {state, dir.File("to-state")}) {
        const test::VxtexRun run = test::RunVxtex({"scan", state, "--debug-list", list});
        EXPECT_EQ(run.status, 1) << list;
        EXPECT_EQ(run.err, "vxtex: " + list + ": is the save state being scanned\n");
        EXPECT_EQ(run.out, "");
    }
    EXPECT_EQ(test::ReadAll(state), before);

    // A list the disk has no room for, found only while it is written.
    const std::string command = "trap '' XFSZ; ulimit -f 0; exec " + test::ShellQuoted(VX_VXTEX_PATH) + " scan " +
                                test::ShellQuoted(state) + " --debug-list " + test::ShellQuoted(dir.File("list.txt")) +
                                " 2>&1";
    const test::VxtexRun full = test::RunVxtex({"-c", command}, "/bin/sh");
    EXPECT_EQ(full.status, 1);
    EXPECT_EQ(full.out, "vxtex: " + dir.File("list.txt") + ": File too large\n");
    // A list that fails part-way must not be left behind.
    EXPECT_FALSE(std::filesystem::exists(dir.File("list.txt")));

    // Through a link, the list goes to the file the link names.
    std::filesystem::create_symlink(dir.File("real.txt"), dir.File("link.txt"));
    ASSERT_EQ(test::RunVxtex({"scan", state, "--debug-list", dir.File("link.txt")}).status, 0);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link.txt")));
    EXPECT_TRUE(Text(dir.File("real.txt")).starts_with("80030000\n"));
}

TEST_F(VxtexScanTest, SpecialAndOversizeInputsAreRefusedAtOnce) {
    const std::string state = SmallState("s.tn");
    // A FIFO and /dev/zero would block or never end if read. The sparse file is 2 << 30 bytes long
    // without using that much disk space.
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
    const std::string sparse = dir.File("sparse");
    test::WriteAll(sparse, {});
    std::filesystem::resize_file(sparse, std::uintmax_t{2} << 30);
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::string fifo = dir.File("fifo");
    const Case cases[] = {
        {{"scan", fifo}, fifo + ": not a regular file"},
        {{"scan", "/dev/zero"}, "/dev/zero: not a regular file"},
        {{"scan", sparse}, sparse + ": too large (more than 16787292 bytes)"},
        {{"dump", fifo, dir.File("out")}, fifo + ": not a regular file"},
        {{"mod-info", fifo}, fifo + ": not a regular file"},
        {{"mod-info", sparse}, sparse + ": too large (more than 13111328 bytes)"},
        {{"edit", fifo, "--clear", "0"}, fifo + ": not a regular file"},
        {{"edit", state, "--import", fifo}, fifo + ": not a regular file"},
        {{"edit", state, "--replace", "0", fifo}, fifo + ": not a regular file"},
        {{"edit", state, "--replace", "0", sparse}, sparse + ": too large (more than 1048576 bytes)"},
    };
    for (const Case& c : cases) {
        // Runs "timeout 20 vxtex ...", so an input that is read instead of refused ends the run
        // with a status other than the expected 1, not with a hang.
        std::vector<std::string> args = {"20", VX_VXTEX_PATH};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const test::VxtexRun run = test::RunVxtex(args, "timeout");
        EXPECT_EQ(run.status, 1) << c.args[0] << " " << c.args[1];
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("out")));
}

}  // namespace
}  // namespace vx
