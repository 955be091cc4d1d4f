// vxtex scan STATE [--json] [--debug-list FILE]: opens a save state as the
// window's Load does, scans its textures and lists them.

#include "cli/CliCommands.h"
#include "cli/CommandHelp.h"
#include "cli/JsonText.h"
#include "commands/ToolState.h"
#include "texmod/LevelTable.h"
#include "textures/TextureFormat.h"

#include <cstdio>
#include <span>

namespace vx::cli {

namespace {

struct ScanOptions {
    std::string state;
    bool json = false;
    std::string debugList;
};

// An exit status when the run ends here: the help was shown or the use was wrong.
std::optional<int> ParseScanArgs(const Args& all, ScanOptions& options) {
    Args after;
    const Args args = ArgsBeforeEndOfOptions(all, after);
    Args states;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help") {
            return PrintCommandHelp("scan");
        } else if (arg == "--json") {
            options.json = true;
        } else if (arg == "--debug-list") {
            if (i + 1 >= args.size()) return UsageError("--debug-list needs a FILE");
            options.debugList = args[++i];
        } else if (arg.starts_with("--")) {
            return UsageError("unknown option '" + arg + "' for scan");
        } else {
            states.push_back(arg);
        }
    }
    states.insert(states.end(), after.begin(), after.end());
    if (states.empty()) return UsageError("scan needs a STATE");
    if (states.size() > 1) return UsageError("scan takes one STATE");
    options.state = states[0];
    return std::nullopt;
}

void PrintText(std::span<const TextureRecord> textures) {
    int index = 0;
    for (const TextureRecord& r : textures) {
        std::printf("%4d  %-11s  %4dx%-4d  %08x  %08x  %08x  %08x\n", index++, NameOfFormat(r.format), r.width,
                    r.height, r.paletteAddress, r.dataAddress, r.checksum, r.offsetKey);
    }
    std::printf("%zu textures\n", textures.size());
}

void PrintJson(const ScanOptions& options, const CMemoryImage& memory, std::uint32_t memoryChecksum, unsigned levelCode,
               std::span<const TextureRecord> textures) {
    std::printf("{\"file\": %s, \"is8MB\": %s, \"memoryChecksum\": %u, \"levelCode\": %u,\n \"textures\": [",
                JsonString(options.state).c_str(), memory.m_is8MB ? "true" : "false", memoryChecksum, levelCode);
    int index = 0;
    for (const TextureRecord& r : textures) {
        std::printf(
            "%s{\"index\": %d, \"format\": %u, \"formatName\": %s, \"width\": %d, \"height\": %d, "
            "\"paletteAddress\": %u, \"dataAddress\": %u, \"checksum\": %u, \"offsetKey\": %u}",
            index ? ",\n  " : "", index, r.format, JsonString(NameOfFormat(r.format)).c_str(), r.width, r.height,
            r.paletteAddress, r.dataAddress, r.checksum, r.offsetKey);
        ++index;
    }
    std::printf("]}\n");
}

// The scanner passes over a debug list it cannot create; here the user asked
// for one, so a list that cannot be written is an error, found before the
// scan where it can be (the state of the run reports one that fails while it
// is written). The list never replaces the save state it lists.
int CheckDebugList(const std::string& path, const std::string& state) {
    return CheckOutputFile(path, std::span(&state, 1), "is the save state being scanned");
}

}  // namespace

int RunScan(const Args& args) {
    ScanOptions options;
    if (std::optional<int> status = ParseScanArgs(args, options)) return *status;
    if (!options.debugList.empty())
        if (int status = CheckDebugList(options.debugList, options.state); status != kExitDone) return status;
    CToolState state(ToolFolders{{}, {}, options.debugList});
    if (ReportOutcome(state.OpenSaveState(options.state)) != kExitDone) return kExitFailed;

    if (options.json)
        PrintJson(options, state.Memory(), state.MemoryChecksum(), ReadLevelCode(state.Memory()), state.Textures());
    else
        PrintText(state.Textures());
    return kExitDone;
}

}  // namespace vx::cli
