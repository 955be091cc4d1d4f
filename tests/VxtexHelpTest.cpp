// vxtex --help and COMMAND --help: the usage lines of the command-line
// contract, each command's help on standard output; "--" ending the options.

#include "commands/ToolState.h"
#include "tests/SceneState.h"
#include "tests/TempDir.h"
#include "tests/VxtexRun.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace vx {
namespace {

// The contract's synopsis, line for line.
const char* const kSynopsis =
    "usage: vxtex scan STATE [--json] [--debug-list FILE]\n"
    "       vxtex dump STATE DIR [--png] [--by-identity]\n"
    "       vxtex edit STATE ACTION...\n"
    "       vxtex apply STATE PICTURE|DIR... [--save OUT] [--export VXT] [--json]\n"
    "       vxtex mod-info VXT [--json] [--against STATE]\n"
    "       vxtex diff STATE_A STATE_B [--json] [--sheet PNG]\n"
    "       vxtex make-demo OUT\n"
    "       vxtex link-read ADDRESS LENGTH OUT\n"
    "       vxtex --help | --version | COMMAND --help\n";

// A help run must exit 0 with the whole synopsis somewhere on standard output, found with find so
// other text may surround it, and write nothing to standard error. An unknown command must write
// exactly one error line followed by the synopsis to standard error.
TEST(VxtexHelp, ProgramHelpAndWrongUseShowTheSynopsis) {
    const test::VxtexRun help = test::RunVxtex({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find(kSynopsis), std::string::npos) << help.out;
    EXPECT_EQ(help.err, "");

    // Wrong use exits with status 2, which these tests keep apart from the status 1 of runs that
    // fail on a file.
    const test::VxtexRun wrong = test::RunVxtex({"frobnicate"});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err, std::string("vxtex: unknown command 'frobnicate'\n") + kSynopsis);
}

TEST(VxtexHelp, EachCommandHasItsHelpOnStandardOutput) {
    // Each pair is a command and the tail of its usage line. For make-demo, the help must begin
    // with "usage: vxtex make-demo OUT\n\n": the tail's own newline plus one more gives a blank
    // line after it.
    const std::pair<const char*, const char*> commands[] = {
        {"scan", "scan STATE [--json] [--debug-list FILE]\n"},
        {"dump", "dump STATE DIR [--png] [--by-identity]\n"},
        {"edit", "edit STATE ACTION...\n"},
        {"apply", "apply STATE PICTURE|DIR... [--save OUT] [--export VXT] [--json]\n"},
        {"mod-info", "mod-info VXT [--json] [--against STATE]\n"},
        {"diff", "diff STATE_A STATE_B [--json] [--sheet PNG]\n"},
        {"make-demo", "make-demo OUT\n"},
        {"link-read", "link-read ADDRESS LENGTH OUT\n"},
    };
    for (const auto& [command, usage] : commands) {
        SCOPED_TRACE(command);
        const test::VxtexRun run = test::RunVxtex({command, "--help"});
        EXPECT_EQ(run.status, 0);
        // rfind with a start position of 0 can only match at the very beginning, so this checks
        // for a prefix.
        EXPECT_EQ(run.out.rfind(std::string("usage: vxtex ") + usage + "\n", 0), 0u) << run.out;
        EXPECT_NE(run.out.find("Exit status"), std::string::npos);
        EXPECT_EQ(run.err, "");
    }
}

// --help anywhere after the command wins over everything else, even when the positional names are
// incomplete, as in mod-info with no VXT or link-read with only an address.
TEST(VxtexHelp, HelpAmongTheOptionsButNotAsAnOptionsValue) {
    test::TempDir dir;
    const std::string state = test::WriteScene(dir.File("a.tn"));
    // The edit case puts --help between an action and --save, to prove that nothing before or
    // after it runs.
    const std::vector<std::vector<std::string>> helps = {
        {"scan", state, "--json", "--help"},
        {"dump", state, "--help"},
        {"mod-info", "--json", "--help"},
        {"diff", state, "--help"},
        {"make-demo", "--help"},
        {"link-read", "0x80000000", "--help"},
        {"edit", state, "--clear", "0", "--help", "--save", dir.File("out")},
    };
    for (const auto& args : helps) {
        SCOPED_TRACE(testing::PrintToString(args));
        const test::VxtexRun run = test::RunVxtex(args);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out.rfind("usage: vxtex " + args[0], 0), 0u) << run.out;
        EXPECT_EQ(run.err, "");
    }
    // The test looks for out.tn, because the export below shows the extension being added: the
    // name m becomes m.vxt.
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.tn"))) << "the help ends the run before any action";

    // Here --help follows --name, which takes a value, so it becomes that value. No help is
    // printed, and the edit goes on to export the mod.
    const test::VxtexRun named = test::RunVxtex({"edit", state, "--name", "--help", "--export", dir.File("m")});
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_TRUE(named.out.empty());
    EXPECT_TRUE(std::filesystem::exists(dir.File("m.vxt")));
}

// Runs in a folder of its own, so that names may start with a dash.
class VxtexEndOfOptions : public ::testing::Test {
protected:
    // The temporary folder becomes the working folder so that relative names starting with "--"
    // can be used. The state and the mod file are made in process through CToolState, not by
    // running vxtex.
    void SetUp() override {
        m_before = std::filesystem::current_path();
        std::filesystem::current_path(m_dir.Path());
        test::WriteScene("--a.tn");
        CToolState state(ToolFolders{});
        ASSERT_TRUE(state.OpenSaveState("--a.tn").IsDone());
        ASSERT_TRUE(state.ExportTexMod("--m.vxt").IsDone());
    }
    // m_dir is destroyed only after TearDown, so the old working folder is restored before the
    // temporary folder is removed.
    void TearDown() override { std::filesystem::current_path(m_before); }

    test::TempDir m_dir;
    std::filesystem::path m_before;
};

TEST_F(VxtexEndOfOptions, NamesAfterItMayStartWithADash) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* made;  // a file or folder the run makes
    };
    // Options before "--" still count, as in scan --json --. After it, "--help" is just a state
    // name that does not exist, so the run fails with status 1. A trailing "--json" becomes a
    // surplus positional name, which is wrong use (status 2).
    const Case cases[] = {
        {{"scan", "--json", "--", "--a.tn"}, 0, nullptr},
        {{"dump", "--", "--a.tn", "--out"}, 0, "--out/0000.bmp"},
        {{"mod-info", "--", "--m.vxt"}, 0, nullptr},
        {{"mod-info", "--against", "--a.tn", "--", "--m.vxt"}, 0, nullptr},
        {{"diff", "--", "--a.tn", "--a.tn"}, 0, nullptr},
        {{"make-demo", "--", "--demo.tn"}, 0, "--demo.tn"},
        {{"edit", "--", "--a.tn", "--clear", "0", "--save", "--b.tn"}, 0, "--b.tn"},
        {{"scan", "--", "--help"}, 1, nullptr},
        {{"scan", "--", "--a.tn", "--json"}, 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const test::VxtexRun run = test::RunVxtex(c.args);
        EXPECT_EQ(run.status, c.status) << run.err;
        if (c.made) EXPECT_TRUE(std::filesystem::exists(c.made));
    }
    // The name is checked before any port is touched.
    const test::VxtexRun link = test::RunVxtex({"link-read", "--", "0x80000000", "16", "--missing/out"});
    EXPECT_EQ(link.status, 1);
    // The message carries the system error for the missing "--missing" folder.
    EXPECT_EQ(link.err, "vxtex: --missing/out: cannot write the file: No such file or directory\n");
}

}  // namespace
}  // namespace vx
