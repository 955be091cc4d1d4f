// vxtex diff STATE_A STATE_B [--json] [--sheet PNG]: which textures of two
// save states differ, pairing them by their place in memory, and a picture of
// them before and after.

#include "cli/CliCommands.h"
#include "cli/CommandHelp.h"
#include "cli/JsonText.h"
#include "commands/ToolState.h"
#include "core/WriteFile.h"
#include "textures/ContactSheet.h"
#include "textures/StateDiff.h"

#include <cstdio>

namespace vx::cli {

namespace {

struct DiffOptions {
    std::vector<std::string> states;
    std::string sheet;
    bool json = false;
};

// An exit status when the run ends here: the help was shown or the use was wrong.
std::optional<int> ParseDiffArgs(const Args& all, DiffOptions& options) {
    Args after;
    const Args args = ArgsBeforeEndOfOptions(all, after);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help") {
            return PrintCommandHelp("diff");
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--sheet") {
            if (i + 1 >= args.size() || args[i + 1].empty()) return UsageError("diff: --sheet needs a file");
            options.sheet = args[++i];
        } else if (arg.starts_with("--")) {
            return UsageError("diff: unknown option '" + arg + "'");
        } else {
            options.states.push_back(arg);
        }
    }
    options.states.insert(options.states.end(), after.begin(), after.end());
    if (options.states.size() != 2) return UsageError("diff needs two save states, STATE_A and STATE_B");
    return std::nullopt;
}

std::string IndexList(const std::vector<int>& indexes) {
    std::string text;
    for (int index : indexes) text += (text.empty() ? "" : ", ") + std::to_string(index);
    return text;
}

void PrintJson(const DiffOptions& options, const StateDiff& diff) {
    std::printf("{\"a\": %s, \"b\": %s, \"same\": %d, \"changed\": [", JsonString(options.states[0]).c_str(),
                JsonString(options.states[1]).c_str(), diff.same);
    for (std::size_t i = 0; i < diff.changed.size(); ++i)
        std::printf("%s{\"indexA\": %d, \"indexB\": %d}", i ? ", " : "", diff.changed[i].indexA,
                    diff.changed[i].indexB);
    std::printf("], \"onlyInA\": [%s], \"onlyInB\": [%s]}\n", IndexList(diff.onlyInA).c_str(),
                IndexList(diff.onlyInB).c_str());
}

void PrintText(const StateDiff& diff) {
    for (const TexturePair& pair : diff.changed) std::printf("changed    %4d  %4d\n", pair.indexA, pair.indexB);
    for (int index : diff.onlyInA) std::printf("only in A  %4d\n", index);
    for (int index : diff.onlyInB) std::printf("only in B        %4d\n", index);
    std::printf("%d same, %zu changed, %zu only in A, %zu only in B\n", diff.same, diff.changed.size(),
                diff.onlyInA.size(), diff.onlyInB.size());
}


int WriteSheet(const std::string& path, const StateDiff& diff, const CToolState& a, const CToolState& b) {
    const PngImage sheet = MakeContactSheet(diff.changed, {a.Textures(), a.Memory()}, {b.Textures(), b.Memory()});
    std::vector<std::uint8_t> png;
    std::string reason;
    if (MakePng(sheet, png, reason) != 0 || WriteWholeFile(path, png, LinkAtTarget::kWriteThrough, &reason) != 0)
        return FileFailed(path, reason);
    return kExitDone;
}

}  // namespace

int RunDiff(const Args& args) {
    DiffOptions options;
    if (std::optional<int> status = ParseDiffArgs(args, options)) return *status;
    // The sheet never replaces a state it compares, and a target it cannot
    // be written to is found before the states are read.
    if (!options.sheet.empty())
        if (int status = CheckOutputFile(options.sheet, options.states, "is a save state being compared");
            status != kExitDone)
            return status;
    CToolState a(ToolFolders{});
    CToolState b(ToolFolders{});
    for (CToolState* state : {&a, &b})
        if (ReportOutcome(state->OpenSaveState(options.states[state == &a ? 0 : 1])) != kExitDone) return kExitFailed;
    StateDiff diff = DiffStates(a.Textures(), a.Memory(), b.Textures(), b.Memory());
    // Written before anything is printed, so that a failed run prints no result.
    if (!options.sheet.empty())
        if (int status = WriteSheet(options.sheet, diff, a, b); status != kExitDone) return status;
    if (options.json) {
        PrintJson(options, diff);
    } else {
        PrintText(diff);
        if (!options.sheet.empty()) std::printf("contact sheet written to %s\n", options.sheet.c_str());
    }
    return kExitDone;
}

}  // namespace vx::cli
