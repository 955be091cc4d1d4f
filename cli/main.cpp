// vxtex: the command-line companion of VX Texture Tool. A thin front over the
// same core as the window; see `vxtex --help`.

#include "cli/CliCommands.h"
#include "cli/JsonText.h"
#include "core/Version.h"

#include <cstdio>
#include <cstring>
#include <string_view>

namespace vx::cli {

namespace {

struct Command {
    const char* name;
    int (*run)(const Args&);
};

const Command kCommands[] = {
    {"scan", RunScan},
    {"dump", RunDump},
    {"make-demo", RunMakeDemo},
    {"link-read", RunLinkRead},
    {"mod-info", RunModInfo},
    {"edit", RunEdit},
    {"diff", RunDiff},
};

const char* const kUsage =
    "usage: vxtex scan STATE [--json] [--debug-list FILE]\n"
    "       vxtex dump STATE DIR\n"
    "       vxtex edit STATE ACTION...\n"
    "       vxtex mod-info VXT [--json] [--against STATE]\n"
    "       vxtex diff STATE_A STATE_B [--json]\n"
    "       vxtex make-demo OUT\n"
    "       vxtex link-read ADDRESS LENGTH OUT\n"
    "       vxtex --help | --version\n";

const char* const kHelp =
    "vxtex: the command-line companion of VX Texture Tool.\n"
    "\n"
    "Commands:\n"
    "  scan STATE [--json] [--debug-list FILE]\n"
    "      Open a save state, scan its textures and list them.\n"
    "  dump STATE DIR\n"
    "      Save every texture of STATE as NNNN.bmp into DIR.\n"
    "  edit STATE ACTION...\n"
    "      Open STATE and carry out the actions from left to right:\n"
    "        --replace N BMP        replace texture N from a bitmap\n"
    "        --replace-alpha N BMP  the same, forcing full alpha\n"
    "        --clear N              clear texture N to white\n"
    "        --import VXT           apply a texture-mod file\n"
    "        --open STATE2          open another save state\n"
    "        --save OUT             save the save state\n"
    "        --name TEXT, --creator TEXT, --description TEXT\n"
    "                               fields of the next --export\n"
    "        --export VXT           write the changed textures to a texture-mod file\n"
    "  mod-info VXT [--json] [--against STATE]\n"
    "      Show a texture-mod file's header and entries; with --against, what an\n"
    "      import into STATE would do (changing nothing).\n"
    "  diff STATE_A STATE_B [--json]\n"
    "      List the textures whose bytes differ between two save states, paired\n"
    "      by their place in memory, and those only in one of them.\n"
    "  make-demo OUT\n"
    "      Write a demo save state with textures drawn by code.\n"
    "  link-read ADDRESS LENGTH OUT\n"
    "      Read LENGTH bytes of console memory from ADDRESS (0x... for hex) over\n"
    "      the parallel-port link into OUT. The port is reached through\n"
    "      /dev/parport0 where it exists (for members of the group lp), else\n"
    "      directly, as is the interface card (root or CAP_SYS_RAWIO, x86 only).\n"
    "\n"
    "Exit status: 0 done, 1 refused or failed, 2 wrong use.\n";

}  // namespace

int UsageError(const std::string& message) {
    std::fprintf(stderr, "vxtex: %s\n%s", message.c_str(), kUsage);
    return kExitUsage;
}

int ReportOutcome(const Outcome& outcome) {
    // A message may carry a level name from a save state.
    if (!outcome.message.empty()) std::fprintf(stderr, "%s\n", TerminalText(outcome.message).c_str());
    if (!outcome.detail.empty()) std::fprintf(stderr, "vxtex: %s\n", TerminalText(outcome.detail).c_str());
    return outcome.IsDone() ? kExitDone : kExitFailed;
}

}  // namespace vx::cli

int main(int argc, char** argv) {
    using namespace vx::cli;
    if (argc < 2) return UsageError("no command given");
    std::string_view command = argv[1];
    if (command == "--help" || command == "-h") {
        std::fputs(kHelp, stdout);
        return kExitDone;
    }
    if (command == "--version") {
        std::printf("vxtex %s\n", VX_VERSION);
        return kExitDone;
    }
    Args args(argv + 2, argv + argc);
    for (const Command& c : kCommands)
        if (c.run && command == c.name) return c.run(args);
    return UsageError("unknown command '" + std::string(command) + "'");
}
