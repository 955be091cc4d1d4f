// vxtex --help and COMMAND --help: the usage lines of the command-line
// contract, each command's help on standard output.

#include "tests/VxtexRun.h"

#include <gtest/gtest.h>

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

TEST(VxtexHelp, ProgramHelpAndWrongUseShowTheSynopsis) {
    const test::VxtexRun help = test::RunVxtex({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find(kSynopsis), std::string::npos) << help.out;
    EXPECT_EQ(help.err, "");

    const test::VxtexRun wrong = test::RunVxtex({"frobnicate"});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err, std::string("vxtex: unknown command 'frobnicate'\n") + kSynopsis);
}

TEST(VxtexHelp, EachCommandHasItsHelpOnStandardOutput) {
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
        EXPECT_EQ(run.out.rfind(std::string("usage: vxtex ") + usage + "\n", 0), 0u) << run.out;
        EXPECT_NE(run.out.find("Exit status"), std::string::npos);
        EXPECT_EQ(run.err, "");
    }
}

}  // namespace
}  // namespace vx
