/*
 * Runs the vxtex mod-info command on texture-mod files written with SerializeTexModFile and checks
 * its exact stdout, stderr and exit status. The fixture writes a two-entry file whose header texts
 * need escaping; the tests compare the JSON and text listings, the handling of odd bytes and
 * control characters, a dry run against a save state built from the test scene, and the errors for
 * damaged files and wrong use. Exit status is 0 on success, 1 for a file that is missing or
 * damaged, and 2 for wrong arguments.
 */
#include "tests/SceneState.h"
#include "tests/TempDir.h"
#include "tests/VxtexRun.h"
#include "texmod/TexModFile.h"
#include "textures/TextureCodec.h"
#include "textures/TextureScanner.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

class ModInfoCli : public ::testing::Test {
protected:
    ModInfoCli() {
        TexModFile file;
        // The description carries CR LF, quotes and a lone 0xE9 byte; region 'E' comes out as 69
        // in JSON and as E (69) in text.
        file.header = TexModHeader{"My Level", "Ann", "one\r\ntwo \"2\"\xE9", 'E', 12, 0};
        TexModEntry first;
        // Values in JSON key order: separatePalette, checksum, offsetKey, dataOffset, dataSize;
        // the second entry's offset 672 is 128 plus the first entry's 544 bytes.
        first.entry = ModEntry{1, 110541, 64, 128, 544};
        first.data.assign(544, 1);
        TexModEntry second;
        // Checksum 0xFFFFFFFF must print as the unsigned 4294967295.
        second.entry = ModEntry{0, 0xFFFFFFFFu, 0x80, 672, 2048};
        second.data.assign(2048, 2);
        file.entries = {first, second};
        m_bytes = SerializeTexModFile(file);
        test::WriteAll(m_path, m_bytes);
    }

    test::TempDir m_dir;
    // Declared after m_dir, which is initialised first, so File can be called on it here.
    std::string m_path = m_dir.File("mod.vxt");
    std::vector<std::uint8_t> m_bytes;
};

TEST_F(ModInfoCli, JsonHoldsEveryFieldWithTextsEscaped) {
    test::VxtexRun run = test::RunVxtex({"mod-info", m_path, "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "{\"name\": \"My Level\", \"creator\": \"Ann\", \"description\": \"one\\r\\ntwo \\\"2\\\"\\u00e9\", "
              "\"region\": 69, \"levelCode\": 12,\n"
              " \"entryCount\": 2, \"entries\": ["
              "{\"separatePalette\": 1, \"checksum\": 110541, \"offsetKey\": 64, \"dataOffset\": 128, "
              "\"dataSize\": 544},\n"
              "  {\"separatePalette\": 0, \"checksum\": 4294967295, \"offsetKey\": 128, \"dataOffset\": 672, "
              "\"dataSize\": 2048}]}\n");
    EXPECT_TRUE(run.err.empty());
}

TEST_F(ModInfoCli, TextListsHeaderAndEntries) {
    test::VxtexRun run = test::RunVxtex({"mod-info", m_path});
    ASSERT_EQ(run.status, 0) << run.err;
    // Text shows separatePalette 1 as apart and 0 as inline, checksum and offsetKey as 8-digit hex
    // (110541 is 0001afcd), offsets and sizes in decimal; the description's CR LF starts an
    // indented continuation line.
    EXPECT_EQ(run.out,
              "Name:        My Level\n"
              "Creator:     Ann\n"
              "Description: one\n"
              "             two \"2\"\xE9\n"
              "Region:      E (69)\n"
              "Level code:  12\n"
              "Entries:     2\n"
              "entry  palette  checksum  offsetKey  dataOffset  dataSize\n"
              "    0    apart  0001afcd   00000040         128       544\n"
              "    1   inline  ffffffff   00000080         672      2048\n");
}

TEST_F(ModInfoCli, JsonKeepsTheWindowsUtf8TextsAndTakesOtherBytesAsLatin1) {
    TexModFile file;
    // The export dialog stores UTF-8; an odd byte that no UTF-8 text holds
    // (a lone 0xE9, an overlong 0xC0 0xA9) is one Latin-1 character.
    file.header = TexModHeader{"Zo\xC3\xAB \xE2\x82\xAC", "\xF0\x9F\x8E\xAE", "caf\xE9 \xC0\xA9", 'E', 12, 0};
    test::WriteAll(m_dir.File("utf8.vxt"), SerializeTexModFile(file));
    test::VxtexRun run = test::RunVxtex({"mod-info", m_dir.File("utf8.vxt"), "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(
        run.out.starts_with("{\"name\": \"Zo\xC3\xAB \xE2\x82\xAC\", \"creator\": \"\xF0\x9F\x8E\xAE\", "
                            "\"description\": \"caf\\u00e9 \\u00c0\\u00a9\", "))
        << run.out;
}

TEST_F(ModInfoCli, TextNeverSendsControlCharactersToTheTerminal) {
    TexModFile file;
    // The literal is split after \x9B because a \x escape takes every hex digit that follows, and
    // the 2 would join it.
    file.header = TexModHeader{"Bad\x1B]0;owned\x07",
                               "C1 \xC2\x9B"
                               "2J\x7F Zo\xC3\xAB",
                               "line\r\nbell\x07 \x9B\tx\r",
                               'E',
                               12,
                               0};
    test::WriteAll(m_dir.File("controls.vxt"), SerializeTexModFile(file));
    test::VxtexRun run = test::RunVxtex({"mod-info", m_dir.File("controls.vxt")});
    ASSERT_EQ(run.status, 0) << run.err;
    // Bytes below 0x20, 0x7F and C1 controls, both a lone 0x9B and its two-byte UTF-8 form, appear
    // as \xNN; tab and a lone CR are escaped too, while CR LF still breaks the line and other
    // UTF-8 passes through.
    EXPECT_TRUE(
        run.out.starts_with("Name:        Bad\\x1b]0;owned\\x07\n"
                            "Creator:     C1 \\xc2\\x9b2J\\x7f Zo\xC3\xAB\n"
                            "Description: line\n"
                            "             bell\\x07 \\x9b\\x09x\\x0d\n"))
        << run.out;
}

// A dry run against the scene: one entry per result, and the same file
// against a state of another level.
TEST_F(ModInfoCli, AgainstAStateTellsWhatEachEntryWouldDoAndChangesNothing) {
    CMemoryImage memory;
    test::LayScene(memory);
    std::array<TextureRecord, kMaxTextures> records{};
    ScanTextures(records, memory, "");
    // Each entry's data is filled with 7 and keyed by a record's checksum and offsetKey; the
    // default TextureRecord yields an entry that finds no texture.
    auto entry = [](const TextureRecord& r, std::uint32_t size) {
        TexModEntry item;
        item.entry = ModEntry{0, r.checksum, r.offsetKey, 0, size};
        item.data.assign(size, 7);
        return item;
    };
    // The 16-bit entry takes the codec's byte size for its record so it matches; the 32-bit entry
    // gets 12 bytes so its size differs.
    const std::uint32_t size16Bit = CTextureCodec().TextureByteSize(records[test::kNode16Bit], 0);
    TexModFile file;
    file.header = TexModHeader{"Pack", "Ann", "", 'E', test::kSceneLevel, 0};
    file.entries = {entry(records[test::kNode16Bit], size16Bit), entry(TextureRecord{}, 64),
                    entry(records[test::kNode32Bit], 12)};
    test::WriteAll(m_dir.File("pack.vxt"), SerializeTexModFile(file));
    const std::string state = test::WriteScene(m_dir.File("scene.tn"));
    const auto stateBytes = test::ReadAll(state);

    test::VxtexRun run = test::RunVxtex({"mod-info", m_dir.File("pack.vxt"), "--json", "--against", state});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("]"
                           ",\n \"against\": {\"state\": \"" +
                           state +
                           "\", \"verdict\": \"ok\", \"message\": \"\", "
                           "\"entries\": [{\"entry\": 0, \"result\": \"match\", \"index\": 3},\n"
                           "  {\"entry\": 1, \"result\": \"no-texture\"},\n"
                           "  {\"entry\": 2, \"result\": \"size-differs\"}]}}\n"),
              std::string::npos)
        << run.out;
    // A dry run must leave the state file byte for byte as it was.
    EXPECT_EQ(test::ReadAll(state), stateBytes);

    run = test::RunVxtex({"mod-info", m_dir.File("pack.vxt"), "--against", state});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Against:     " + state +
                           "\n"
                           "Verdict:     ok, 1 of 3 entries match\n"
                           "    0  match         texture 3\n"
                           "    1  no-texture  \n"
                           "    2  size-differs\n"),
              std::string::npos)
        << run.out;

    // Another level's code makes the verdict level with an empty entry list, shown in text as
    // refused plus the message.
    file.header.levelCode = test::kOtherLevel;
    test::WriteAll(m_dir.File("other.vxt"), SerializeTexModFile(file));
    run = test::RunVxtex({"mod-info", m_dir.File("other.vxt"), "--json", "--against", state});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"verdict\": \"level\", \"message\": \"This VX Texmod file is for Lava Pit\", "
                           "\"entries\": []}}"),
              std::string::npos)
        << run.out;
    run = test::RunVxtex({"mod-info", m_dir.File("other.vxt"), "--against", state});
    EXPECT_NE(run.out.find("Verdict:     refused: This VX Texmod file is for Lava Pit\n"), std::string::npos)
        << run.out;

    // A missing state reports the system error with status 1; --against with no value is wrong
    // use, status 2.
    run = test::RunVxtex({"mod-info", m_path, "--against", m_dir.File("none.tn")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "vxtex: " + m_dir.File("none.tn") + ": No such file or directory\n");
    EXPECT_EQ(test::RunVxtex({"mod-info", m_path, "--against"}).status, 2);
}

TEST_F(ModInfoCli, DamagedUnreadableAndWrongUse) {
    auto cut = m_bytes;
    // Dropping the last byte makes the file damaged for both output forms.
    cut.pop_back();
    const std::string cutPath = m_dir.File("cut.vxt");
    test::WriteAll(cutPath, cut);
    const std::string damaged = "vxtex: " + cutPath + ": This VX TexMod file is damaged\n";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {{"mod-info", cutPath}, 1, damaged},
        {{"mod-info", cutPath, "--json"}, 1, damaged},
        {{"mod-info", m_dir.File("none.vxt")}, 1, "vxtex: " + m_dir.File("none.vxt") + ": No such file or directory\n"},
        {{"mod-info"}, 2, "vxtex: mod-info: no texture-mod file given\n"},
        {{"mod-info", m_path, "--xml"}, 2, "vxtex: mod-info: unknown option '--xml'\n"},
        {{"mod-info", m_path, m_path}, 2, "vxtex: mod-info: more than one file given\n"},
    };
    // Every failure leaves stdout empty; stderr only has to start with the message.
    for (const Case& c : cases) {
        test::VxtexRun run = test::RunVxtex(c.args);
        EXPECT_EQ(run.status, c.status) << c.err;
        EXPECT_TRUE(run.out.empty()) << c.err;
        EXPECT_TRUE(run.err.starts_with(c.err)) << run.err;
    }
}

}  // namespace
}  // namespace vx
