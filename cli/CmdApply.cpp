// vxtex apply STATE PICTURE|DIR... [--save OUT] [--export VXT] [--json]: puts
// pictures named by identity back into a save state through Replace from
// Picture, then saves and exports the changed textures when asked.

#include "cli/CliCommands.h"
#include "cli/JsonText.h"
#include "commands/ToolState.h"

#include <algorithm>
#include <cstdio>

namespace vx::cli {

namespace {

struct ApplyOptions {
    std::string state;
    std::vector<std::string> pictures;
    std::string save;
    std::string exportPath;
    bool json = false;
};

int ParseApplyArgs(const Args& args, ApplyOptions& options) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--json") {
            options.json = true;
        } else if (arg == "--save" || arg == "--export") {
            if (i + 1 >= args.size()) return UsageError("apply: " + arg + " needs a file");
            (arg == "--save" ? options.save : options.exportPath) = args[++i];
        } else if (arg.starts_with("--")) {
            return UsageError("apply: unknown option '" + arg + "'");
        } else if (options.state.empty()) {
            options.state = arg;
        } else {
            options.pictures.push_back(arg);
        }
    }
    if (options.state.empty()) return UsageError("apply: no save state given");
    if (options.pictures.empty()) return UsageError("apply: no picture or folder given");
    return kExitDone;
}

void PrintJson(const ApplyOptions& options, const std::vector<PictureApplied>& results) {
    std::printf("{\"state\": %s, \"applied\": %d, \"unchanged\": %d, \"noTexture\": %d, \"refused\": %d,\n"
                " \"pictures\": [",
                JsonString(options.state).c_str(), CountResults(results, PictureResult::Applied),
                CountResults(results, PictureResult::Unchanged), CountResults(results, PictureResult::NoTexture),
                CountResults(results, PictureResult::Refused));
    for (std::size_t i = 0; i < results.size(); ++i) {
        const PictureApplied& p = results[i];
        std::printf("%s{\"file\": %s, \"result\": \"%s\", \"index\": %d, \"message\": %s}", i ? ",\n  " : "",
                    JsonString(p.file).c_str(), PictureResultName(p.result), p.index, JsonString(p.message).c_str());
    }
    std::printf("]}\n");
}

void PrintText(const std::vector<PictureApplied>& results) {
    for (const PictureApplied& p : results) {
        std::printf("%-17s  ", PictureResultName(p.result));
        if (p.index >= 0)
            std::printf("texture %4d  ", p.index);
        else
            std::printf("%14s", "");
        std::printf("%s", TerminalText(p.file).c_str());
        if (!p.message.empty()) std::printf(": %s", TerminalText(p.message).c_str());
        std::putchar('\n');
    }
    std::printf("%s\n", DescribeApply(results).c_str());
}

}  // namespace

int RunApply(const Args& args) {
    ApplyOptions options;
    if (int status = ParseApplyArgs(args, options); status != kExitDone) return status;
    CToolState state(DefaultToolFolders());
    state.LoadSettings();
    if (ReportOutcome(state.OpenSaveState(options.state)) != kExitDone) return kExitFailed;

    std::vector<PictureApplied> results;
    const Outcome applied = state.ApplyPictures(options.pictures, results);
    if (options.json)
        PrintJson(options, results);
    else
        PrintText(results);
    // A refused picture is one result among the others: the rest are saved
    // and exported all the same, and the exit status tells.
    int status = CountResults(results, PictureResult::Refused) > 0 ? kExitFailed : kExitDone;
    if (!applied.IsDone()) status = std::max(status, ReportOutcome(applied));
    if (!options.save.empty() && ReportOutcome(state.SaveSaveState(options.save)) != kExitDone) return kExitFailed;
    if (!options.exportPath.empty()) {
        state.SetExportFields("My Level", state.GetSettings().defaultCreator, "");
        if (ReportOutcome(state.ExportTexMod(options.exportPath)) != kExitDone) return kExitFailed;
    }
    return status;
}

}  // namespace vx::cli
