/*
 * Holds every command's help in one table and builds three texts from it: the usage lines shown
 * after a wrong use, the whole program's help and one command's help. FindCommandHelp looks up a
 * table entry by exact name, and main also calls it to decide whether a leading --help is answered
 * before the command's own parser runs. The table's order is the order of the usage lines, and the
 * same closing line on exit statuses ends both the program's help and each command's help.
 */
#include "cli/CommandHelp.h"

#include "cli/CliCommands.h"

#include <cstdio>

namespace vx::cli {

namespace {

// Each name must be spelled as main's command table spells it: otherwise a leading --help for that
// command goes on to the command's own parser, and PrintCommandHelp there answers with a usage
// error for an unknown command. Each text ends in a newline, which PrintCommandHelp relies on to
// leave one blank line before the exit statuses.
const CommandHelp kHelp[] = {
    {"scan", "scan STATE [--json] [--debug-list FILE]",
     "Opens STATE as the window's Load does, scans its textures and lists them:\n"
     "index, format, width x height, palette address, data address, checksum and\n"
     "offset key of each, then the count.\n"
     "\n"
     "  --json             one JSON object on standard output, nothing else\n"
     "  --debug-list FILE  also write the scanner's debug list to FILE\n"},
    {"dump", "dump STATE DIR [--png] [--by-identity]",
     "Writes every texture of STATE into DIR as the window's \"Save textures as\n"
     "bitmaps\" does: NNNN.bmp by record index, textures without a picture skipped.\n"
     "Creates DIR when it does not exist.\n"
     "\n"
     "  --png          PNG files (NNNN.png) with the same pixels\n"
     "  --by-identity  files named by identity, CCCCCCCC_KKKKKKKK (checksum and\n"
     "                 offset key), one per identity: the names apply reads back\n"},
    {"edit", "edit STATE ACTION...",
     "Opens STATE and carries out the actions from left to right, as the window's\n"
     "commands would. N is a record index as scan lists it. A refused action ends\n"
     "the run with exit status 1 and the actions after it are not carried out.\n"
     "\n"
     "  --replace N BMP          \"Replace Texture\" from a bitmap\n"
     "  --replace-alpha N BMP    \"Replace Texture (Alpha)\"\n"
     "  --replace-picture N PICTURE\n"
     "                           \"Replace from Picture\": a BMP or PNG of the\n"
     "                           texture's size, converted to its format\n"
     "  --replace-picture-new-palette N PICTURE\n"
     "                           the same, with a new palette made from the picture\n"
     "  --clear N                \"Clear Texture\"\n"
     "  --revert N               \"Revert Texture\": back to its bytes as found\n"
     "  --import VXT             import a texture-mod file\n"
     "  --open STATE2            load another save state; the change list stays\n"
     "  --save OUT               save the save state (.tn added to a bare name)\n"
     "  --name TEXT, --creator TEXT, --description TEXT\n"
     "                           the export dialog's fields for the next --export\n"
     "  --export VXT             export the changed textures (.vxt added to a bare\n"
     "                           name)\n"
     "\n"
     "A STATE whose name starts with a dash goes after --.\n"},
    {"apply", "apply STATE PICTURE|DIR... [--save OUT] [--export VXT] [--json]",
     "Opens STATE and puts back every PICTURE, a BMP or PNG named by identity as\n"
     "dump --by-identity writes it (a DIR stands for every .bmp and .png file\n"
     "directly in it), as edit --replace-picture does. Each picture gets one\n"
     "result: applied, unchanged, no-texture, not-identity-name or refused.\n"
     "Exit status 1 when a picture was refused or could not be read.\n"
     "\n"
     "  --save OUT    save the save state to OUT\n"
     "  --export VXT  export the changed textures to a texture-mod file\n"
     "  --json        the results as one JSON object on standard output\n"},
    {"mod-info", "mod-info VXT [--json] [--against STATE]",
     "Prints a texture-mod file's header and entries.\n"
     "\n"
     "  --json           one JSON object on standard output, nothing else\n"
     "  --against STATE  a dry run of an import into STATE that changes nothing:\n"
     "                   the verdict and, for each entry, match (with the record\n"
     "                   index), no-texture or size-differs\n"},
    {"diff", "diff STATE_A STATE_B [--json] [--sheet PNG]",
     "Pairs the textures of two save states by their place in memory (data\n"
     "address, format and size) and lists those whose bytes differ, those only in\n"
     "A and those only in B. Exit status 0 whether or not they differ.\n"
     "\n"
     "  --json       one JSON object on standard output, nothing else\n"
     "  --sheet PNG  a picture of every changed texture, one row each: its index\n"
     "               (in A, then /index in B where that differs), A on the left,\n"
     "               B on the right, transparency over a checkerboard. With no\n"
     "               changed texture the picture is written blank. PNG may not\n"
     "               be STATE_A or STATE_B\n"},
    {"make-demo", "make-demo OUT",
     "Writes a demo save state: a synthetic memory image with the game's\n"
     "structures and textures drawn by code in every format and thumbnail size,\n"
     "to try the window and vxtex without the game. It holds none of the game's\n"
     "own data.\n"},
    {"link-read", "link-read ADDRESS LENGTH OUT",
     "Reads LENGTH bytes of console memory from ADDRESS (decimal, or hex after 0x)\n"
     "over the parallel-port link into OUT, with progress on a terminal. The port\n"
     "is reached through /dev/parport0 where it exists (for members of the group\n"
     "lp), else directly, as is the interface card: root or the CAP_SYS_RAWIO\n"
     "capability, on an x86 PC.\n"},
};

// The last usage line, for the program's own options rather than a command.
constexpr const char* kProgramUsage = "--help | --version | COMMAND --help";

}  // namespace

// Linear search by exact, case-sensitive comparison, so "Scan" yields nullptr.
const CommandHelp* FindCommandHelp(std::string_view name) {
    for (const CommandHelp& help : kHelp)
        if (name == help.name) return &help;
    return nullptr;
}

std::string UsageText() {
    std::string text;
    // Built from kHelp alone, so a command added to the table shows up here with nothing else to
    // change.
    for (const CommandHelp& help : kHelp)
        text += (text.empty() ? "usage: vxtex " : "       vxtex ") + std::string(help.usage) + "\n";
    return text + "       vxtex " + kProgramUsage + "\n";
}

std::string ProgramHelpText() {
    // UsageText is built anew on each call, so this help and the hint after a wrong use list the
    // same commands.
    return "vxtex: the command-line companion of VX Texture Tool.\n"
           "\n" +
           UsageText() +
           "\n"
           "'vxtex COMMAND --help' tells what a command does and lists its options.\n"
           "-- ends the options: the arguments after it are names, even when they start\n"
           "with a dash.\n"
           "\n"
           "Exit status: 0 done, 1 refused or failed, 2 wrong use.\n";
}

int PrintCommandHelp(std::string_view name) {
    const CommandHelp* help = FindCommandHelp(name);
    // An unknown name is a wrong use: the message and UsageText go to standard error and the
    // result is kExitUsage, not kExitDone.
    if (!help) return UsageError("unknown command '" + std::string(name) + "'");
    // help->text already ends in a newline, so the "\n" before the exit-status line leaves one
    // blank line above it.
    std::printf("usage: vxtex %s\n\n%s\n%s", help->usage, help->text,
                "Exit status: 0 done, 1 refused or failed, 2 wrong use.\n");
    return kExitDone;
}

}  // namespace vx::cli
