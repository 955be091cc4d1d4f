// vxtex mod-info VXT [--json] [--against STATE]: a texture-mod file's header
// and entries, and what an import of it into STATE would do.

#include "cli/CliCommands.h"
#include "cli/CommandHelp.h"
#include "cli/JsonText.h"
#include "commands/ToolState.h"
#include "core/ReadFile.h"
#include "texmod/ChangeList.h"
#include "texmod/TexModFile.h"
#include "texmod/TexModPlan.h"

#include <cstdio>

namespace vx::cli {

namespace {

// A null state means no --against was given; it then points into RunModInfo's args, which outlive
// every use, and plan is filled only when state is set.
struct DryRun {
    const std::string* state = nullptr;
    TexModPlan plan;
};

// Continues the object PrintJson opened, so it starts with a comma and closes only its own
// "against" object.
void PrintJsonAgainst(const DryRun& dryRun) {
    const TexModPlan& plan = dryRun.plan;
    std::printf(",\n \"against\": {\"state\": %s, \"verdict\": \"%s\", \"message\": %s, \"entries\": [",
                JsonString(*dryRun.state).c_str(), VerdictName(plan.verdict), JsonString(plan.message).c_str());
    for (std::size_t i = 0; i < plan.entries.size(); ++i) {
        const EntryPlan& e = plan.entries[i];
        std::printf("%s{\"entry\": %zu, \"result\": \"%s\"", i ? ",\n  " : "", i, EntryMatchName(e.result));
        // Only matched entries carry an index; other entries have no "index" key at all.
        if (e.result == EntryMatch::Match) std::printf(", \"index\": %d", e.index);
        std::printf("}");
    }
    std::printf("]}");
}

void PrintJson(const TexModFile& file, const DryRun& dryRun) {
    const TexModHeader& h = file.header;
    // entryCount is the header's own field, while the array below lists the entries that were
    // parsed.
    std::printf(
        "{\"name\": %s, \"creator\": %s, \"description\": %s, \"region\": %u, \"levelCode\": %u,\n"
        " \"entryCount\": %u, \"entries\": [",
        JsonString(h.name).c_str(), JsonString(h.creator).c_str(), JsonString(h.description).c_str(), h.region,
        h.levelCode, h.entryCount);
    // The separator is empty before the first entry and a comma, line break and indent before each
    // later one.
    const char* separator = "";
    for (const TexModEntry& item : file.entries) {
        const ModEntry& e = item.entry;
        std::printf(
            "%s{\"separatePalette\": %u, \"checksum\": %u, \"offsetKey\": %u, \"dataOffset\": %u, "
            "\"dataSize\": %u}",
            separator, e.separatePalette, e.checksum, e.offsetKey, e.dataOffset, e.dataSize);
        separator = ",\n  ";
    }
    std::printf("]");
    // The "against" object is added only with --against, just before the outer brace closes.
    if (dryRun.state) PrintJsonAgainst(dryRun);
    std::printf("}\n");
}

// The description's CR LF line breaks become lines of their own, indented
// under the first.
void PrintDescription(const std::string& description) {
    std::printf("Description: ");
    // For "a\r\nb" this prints "a", then a line break and 13 spaces to sit under the text after
    // "Description: ", then "b"; when no break is left, substr with npos takes the rest, and an
    // empty description prints just the label.
    for (std::size_t start = 0;;) {
        std::size_t end = description.find("\r\n", start);
        std::fputs(TerminalText(description.substr(start, end - start)).c_str(), stdout);
        if (end == std::string::npos) break;
        std::printf("\n             ");
        start = end + 2;
    }
    std::putchar('\n');
}

void PrintTextAgainst(const DryRun& dryRun) {
    const TexModPlan& plan = dryRun.plan;
    std::printf("Against:     %s\n", TerminalText(*dryRun.state).c_str());
    // A refused verdict prints its message and no entry lines.
    if (plan.verdict != TexModVerdict::Ok) {
        std::printf("Verdict:     refused: %s\n", TerminalText(plan.message).c_str());
        return;
    }
    std::printf("Verdict:     ok, %d of %zu entries match\n", CountEntries(plan.entries, EntryMatch::Match),
                plan.entries.size());
    for (std::size_t i = 0; i < plan.entries.size(); ++i) {
        const EntryPlan& e = plan.entries[i];
        std::printf("%5zu  %-12s", i, EntryMatchName(e.result));
        if (e.result == EntryMatch::Match) std::printf("  texture %d", e.index);
        std::putchar('\n');
    }
}

void PrintText(const TexModFile& file) {
    const TexModHeader& h = file.header;
    std::printf("Name:        %s\n", TerminalText(h.name).c_str());
    std::printf("Creator:     %s\n", TerminalText(h.creator).c_str());
    PrintDescription(h.description);
    // The region is shown as a character only when it is printable ASCII (0x20 to 0x7E), else as
    // '?', and always also as a number.
    std::printf("Region:      %c (%u)\n", h.region >= 0x20 && h.region < 0x7F ? h.region : '?', h.region);
    std::printf("Level code:  %u\n", h.levelCode);
    std::printf("Entries:     %u\n", h.entryCount);
    // A file without entries gets no table heading.
    if (file.entries.empty()) return;
    std::printf("%5s  %7s  %8s  %9s  %10s  %8s\n", "entry", "palette", "checksum", "offsetKey", "dataOffset",
                "dataSize");
    for (std::size_t i = 0; i < file.entries.size(); ++i) {
        const ModEntry& e = file.entries[i].entry;
        // The checksum is eight zero-padded hex digits; "%9.8x" gives offsetKey at least eight
        // digits, right-aligned under its nine-wide heading.
        std::printf("%5zu  %7s  %08x  %9.8x  %10u  %8u\n", i, e.separatePalette ? "apart" : "inline", e.checksum,
                    e.offsetKey, e.dataOffset, e.dataSize);
    }
}

}  // namespace

// Reads, parses and optionally plans before printing anything, so a failure at any step prints no
// partial report.
int RunModInfo(const Args& all) {
    Args after;
    const Args args = ArgsBeforeEndOfOptions(all, after);
    Args paths;
    bool json = false;
    DryRun dryRun;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help") {
            return PrintCommandHelp("mod-info");
        } else if (arg == "--json") {
            json = true;
        } else if (arg == "--against") {
            if (i + 1 >= args.size()) return UsageError("mod-info: --against needs a STATE");
            // The pointer stays valid because args is a const local that lives until this function
            // returns.
            dryRun.state = &args[++i];
        } else if (arg.starts_with("--")) {
            return UsageError("mod-info: unknown option '" + arg + "'");
        } else {
            paths.push_back(arg);
        }
    }
    paths.insert(paths.end(), after.begin(), after.end());
    if (paths.empty()) return UsageError("mod-info: no texture-mod file given");
    if (paths.size() > 1) return UsageError("mod-info: more than one file given");
    const std::string& path = paths[0];

    std::vector<std::uint8_t> bytes;
    std::string reason;
    // The read is capped at kMaxTexModFileSize; a read failure passes its reason on, while a parse
    // failure always gets the fixed damaged-file message.
    if (ReadWholeFile(path, kMaxTexModFileSize, bytes, reason) != 0) return FileFailed(path, reason);
    TexModFile file;
    if (ParseTexModFile(bytes, file) != 0) return FileFailed(path, kTexModDamagedMessage);
    if (dryRun.state) {
        // The state is opened only to plan against its memory and textures; nothing here saves or
        // changes it.
        CToolState state(ToolFolders{});
        if (ReportOutcome(state.OpenSaveState(*dryRun.state)) != kExitDone) return kExitFailed;
        dryRun.plan = PlanTexMod(file, state.Memory(), state.Textures());
    }
    if (json) {
        PrintJson(file, dryRun);
    } else {
        PrintText(file);
        // In text form the dry-run report follows the file's header and entry table.
        if (dryRun.state) PrintTextAgainst(dryRun);
    }
    return kExitDone;
}

}  // namespace vx::cli
