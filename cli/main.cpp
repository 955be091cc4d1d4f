// vxtex: the command-line companion of VX Texture Tool. A thin front over the
// same core as the window; see `vxtex --help`.

#include "cli/CliCommands.h"
#include "cli/CommandHelp.h"
#include "cli/JsonText.h"
#include "commands/FileNames.h"
#include "core/AtomicFile.h"
#include "core/Version.h"

#include <algorithm>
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
    {"scan", RunScan},        {"dump", RunDump}, {"make-demo", RunMakeDemo}, {"link-read", RunLinkRead},
    {"mod-info", RunModInfo}, {"edit", RunEdit}, {"diff", RunDiff},          {"apply", RunApply},
};

}  // namespace

int UsageError(const std::string& message) {
    std::fprintf(stderr, "vxtex: %s\n%s", message.c_str(), UsageText().c_str());
    return kExitUsage;
}

int FileFailed(const std::string& path, const std::string& reason) {
    std::fprintf(stderr, "vxtex: %s: %s\n", path.c_str(), reason.c_str());
    return kExitFailed;
}

int CheckOutputFile(const std::string& path, std::span<const std::string> states, const char* clash) {
    for (const std::string& state : states)
        if (IsSameFile(path, state, true)) return FileFailed(path, clash);
    std::string reason;
    return ProbeWritable(path, reason) == 0 ? kExitDone : FileFailed(path, reason);
}

Args ArgsBeforeEndOfOptions(const Args& args, Args& operandsAfter) {
    const auto end = std::find(args.begin(), args.end(), "--");
    operandsAfter.assign(end == args.end() ? end : end + 1, args.end());
    return {args.begin(), end};
}

std::optional<int> TakeOperands(std::string_view command, const Args& args, Args& operands) {
    Args after;
    operands = ArgsBeforeEndOfOptions(args, after);
    for (const std::string& arg : operands) {
        if (arg == "--help") return PrintCommandHelp(command);
        if (arg.starts_with("--")) return UsageError("unknown option '" + arg + "' for " + std::string(command));
    }
    operands.insert(operands.end(), after.begin(), after.end());
    return std::nullopt;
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
        std::fputs(ProgramHelpText().c_str(), stdout);
        return kExitDone;
    }
    if (command == "--version") {
        std::printf("vxtex %s\n", VX_VERSION);
        return kExitDone;
    }
    Args args(argv + 2, argv + argc);
    // A leading --help is answered here for every command, also for edit,
    // whose actions would take it for a missing STATE; the other parsers take
    // --help among their options too.
    if (!args.empty() && args[0] == "--help" && FindCommandHelp(command)) return PrintCommandHelp(command);
    for (const Command& c : kCommands)
        if (command == c.name) return c.run(args);
    return UsageError("unknown command '" + std::string(command) + "'");
}
