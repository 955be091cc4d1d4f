// vxtex apply STATE PICTURE|DIR... [--save OUT] [--export VXT] [--json]: puts
// pictures named by identity back into a save state through Replace from
// Picture, then saves and exports the changed textures when asked.

#include "cli/CliCommands.h"
#include "cli/CommandHelp.h"
#include "cli/JsonText.h"
#include "commands/ToolState.h"
#include "texmod/ExportFields.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace vx::cli {

namespace {

struct ApplyOptions {
    std::string state;
    std::vector<std::string> pictures;
    std::string save;
    std::string exportPath;
    bool json = false;
};

// An exit status when the run ends here: the help was shown or the use was wrong.
std::optional<int> ParseApplyArgs(const Args& all, ApplyOptions& options) {
    // Arguments before the end-of-options marker are scanned for options below, while those in
    // after are appended later as operands without any option check.
    Args after;
    const Args args = ArgsBeforeEndOfOptions(all, after);
    std::vector<std::string> operands;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Parsing stops here, so arguments after --help are never checked, and the run ends with
        // whatever status PrintCommandHelp returns.
        if (arg == "--help") {
            return PrintCommandHelp("apply");
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--save" || arg == "--export") {
            // The value is the next argument, taken by ++i even when it starts with dashes; a
            // repeated --save or --export keeps the last value, and an empty value acts as if the
            // option was not given, since RunApply tests for empty.
            if (i + 1 >= args.size()) return UsageError("apply: " + arg + " needs a file");
            (arg == "--save" ? options.save : options.exportPath) = args[++i];
        } else if (arg.starts_with("--")) {
            // Only arguments starting with two dashes count as options here; a lone "-" or "-x"
            // becomes an operand.
            return UsageError("apply: unknown option '" + arg + "'");
        } else {
            operands.push_back(arg);
        }
    }
    // Operands after the marker go last, so "apply s.sav -- --x.png" gives state s.sav and the
    // picture "--x.png".
    operands.insert(operands.end(), after.begin(), after.end());
    if (operands.empty()) return UsageError("apply: no save state given");
    // The first operand is the state and every later one is a picture or folder: "apply s.sav
    // a.png dir" gives state s.sav and pictures a.png and dir.
    options.state = operands.front();
    options.pictures.assign(operands.begin() + 1, operands.end());
    if (options.pictures.empty()) return UsageError("apply: no picture or folder given");
    return std::nullopt;
}

// The four counts come first, then one object per result in the order ApplyPictures returned them.
void PrintJson(const ApplyOptions& options, const std::vector<PictureApplied>& results) {
    std::printf(
        "{\"state\": %s, \"applied\": %d, \"unchanged\": %d, \"noTexture\": %d, \"refused\": %d,\n"
        " \"pictures\": [",
        JsonString(options.state).c_str(), CountResults(results, PictureResult::Applied),
        CountResults(results, PictureResult::Unchanged), CountResults(results, PictureResult::NoTexture),
        CountResults(results, PictureResult::Refused));
    for (std::size_t i = 0; i < results.size(); ++i) {
        const PictureApplied& p = results[i];
        // Every element after the first starts with a comma, a line break and two spaces.
        std::printf("%s{\"file\": %s, \"result\": \"%s\", \"index\": %d, \"message\": %s}", i ? ",\n  " : "",
                    JsonString(p.file).c_str(), PictureResultName(p.result), p.index, JsonString(p.message).c_str());
    }
    std::printf("]}\n");
}

void PrintText(const std::vector<PictureApplied>& results) {
    for (const PictureApplied& p : results) {
        std::printf("%-17s  ", PictureResultName(p.result));
        // "texture %4d  " is 14 characters wide, so the 14 spaces printed for a negative index
        // keep the file names in one column.
        if (p.index >= 0)
            std::printf("texture %4d  ", p.index);
        else
            std::printf("%14s", "");
        std::printf("%s", TerminalText(p.file).c_str());
        if (!p.message.empty()) std::printf(": %s", TerminalText(p.message).c_str());
        std::putchar('\n');
    }
    // The summary line from DescribeApply follows all per-picture lines.
    std::printf("%s\n", DescribeApply(results).c_str());
}

}  // namespace

int RunApply(const Args& args) {
    ApplyOptions options;
    if (std::optional<int> status = ParseApplyArgs(args, options)) return *status;
    // The settings are loaded so that the export below can take their default creator.
    CToolState state(DefaultToolFolders());
    state.LoadSettings();
    // A state that cannot be opened ends the run before any picture is read or printed.
    if (ReportOutcome(state.OpenSaveState(options.state)) != kExitDone) return kExitFailed;

    std::vector<PictureApplied> results;
    // The results are printed whatever applied holds, so pictures handled before a failure are
    // still listed.
    const Outcome applied = state.ApplyPictures(options.pictures, results);
    if (options.json)
        PrintJson(options, results);
    else
        PrintText(results);
    // A refused picture is one result among the others: the rest are saved
    // and exported all the same, and the exit status tells.
    int status = CountResults(results, PictureResult::Refused) > 0 ? kExitFailed : kExitDone;
    // When the apply outcome is not done, its reported status replaces the refusal status if it is
    // larger.
    if (!applied.IsDone()) status = std::max(status, ReportOutcome(applied));
    // Saving still runs after refusals or a failed apply; a failed save returns at once and skips
    // the export.
    if (!options.save.empty() && ReportOutcome(state.SaveSaveState(options.save)) != kExitDone) return kExitFailed;
    if (!options.exportPath.empty()) {
        // The export gets the default name, the settings' default creator and an empty
        // description.
        state.SetExportFields(kDefaultTexModName, state.GetSettings().defaultCreator, "");
        if (ReportOutcome(state.ExportTexMod(options.exportPath)) != kExitDone) return kExitFailed;
    }
    // Reached only after any save and export succeeded, so the status reflects refusals and the
    // apply outcome alone.
    return status;
}

}  // namespace vx::cli
