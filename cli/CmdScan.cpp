// vxtex scan STATE [--json] [--debug-list FILE]: opens a save state as the
// window's Load does, scans its textures and lists them.

#include "cli/CliCommands.h"
#include "cli/JsonText.h"
#include "cli/OpenState.h"
#include "commands/FileNames.h"
#include "core/AtomicFile.h"
#include "core/Crc32.h"
#include "core/MemoryChecksum.h"
#include "core/MemoryImage.h"
#include "texmod/LevelTable.h"
#include "textures/TextureFormat.h"
#include "textures/TextureScanner.h"

#include <array>
#include <cstdio>
#include <span>

namespace vx::cli {

namespace {

struct ScanOptions {
    std::string state;
    bool json = false;
    std::string debugList;
};

int ParseScanArgs(const Args& args, ScanOptions& options) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--json") {
            options.json = true;
        } else if (arg == "--debug-list") {
            if (i + 1 >= args.size()) return UsageError("--debug-list needs a FILE");
            options.debugList = args[++i];
        } else if (arg.starts_with("--")) {
            return UsageError("unknown option '" + arg + "' for scan");
        } else if (options.state.empty()) {
            options.state = arg;
        } else {
            return UsageError("scan takes one STATE");
        }
    }
    if (options.state.empty()) return UsageError("scan needs a STATE");
    return kExitDone;
}

void PrintText(std::span<const TextureRecord> textures) {
    int index = 0;
    for (const TextureRecord& r : textures) {
        std::printf("%4d  %-11s  %4dx%-4d  %08x  %08x  %08x  %08x\n", index++, NameOfFormat(r.format), r.width,
                    r.height, r.paletteAddress, r.dataAddress, r.checksum, r.offsetKey);
    }
    std::printf("%zu textures\n", textures.size());
}

void PrintJson(const ScanOptions& options, const CMemoryImage& memory, std::uint32_t memoryChecksum,
               unsigned levelCode, std::span<const TextureRecord> textures) {
    std::printf("{\"file\": %s, \"is8MB\": %s, \"memoryChecksum\": %u, \"levelCode\": %u,\n \"textures\": [",
                JsonString(options.state).c_str(), memory.m_is8MB ? "true" : "false", memoryChecksum, levelCode);
    int index = 0;
    for (const TextureRecord& r : textures) {
        std::printf("%s{\"index\": %d, \"format\": %u, \"formatName\": %s, \"width\": %d, \"height\": %d, "
                    "\"paletteAddress\": %u, \"dataAddress\": %u, \"checksum\": %u, \"offsetKey\": %u}",
                    index ? ",\n  " : "", index, r.format, JsonString(NameOfFormat(r.format)).c_str(), r.width,
                    r.height, r.paletteAddress, r.dataAddress, r.checksum, r.offsetKey);
        ++index;
    }
    std::printf("]}\n");
}

// The scanner passes over a debug list it cannot create; here the user asked
// for one, so a list that cannot be written is an error, found before the
// scan where it can be. The list never replaces the save state it lists.
int CheckDebugList(const std::string& path, const std::string& state) {
    std::string reason;
    if (IsSameFile(path, state, true))
        reason = "is the save state being scanned";
    else if (ProbeWritable(path, reason) == 0)
        return kExitDone;
    std::fprintf(stderr, "vxtex: %s: %s\n", path.c_str(), reason.c_str());
    return kExitFailed;
}

int WriteDebugList(const std::string& path, const std::string& list) {
    std::string reason;
    if (WriteFileAtomically(
            path, [&](std::FILE* file) { return std::fwrite(list.data(), 1, list.size(), file) == list.size(); },
            &reason) == 0)
        return kExitDone;
    std::fprintf(stderr, "vxtex: %s: %s\n", path.c_str(), reason.c_str());
    return kExitFailed;
}

}  // namespace

int RunScan(const Args& args) {
    ScanOptions options;
    if (int status = ParseScanArgs(args, options); status != kExitDone) return status;
    CMemoryImage memory;
    if (int status = OpenSaveStateFile(options.state, memory); status != kExitDone) return status;
    if (!options.debugList.empty())
        if (int status = CheckDebugList(options.debugList, options.state); status != kExitDone) return status;

    CCrc32 crc;
    crc.Init(0);
    const std::uint32_t memoryChecksum = ComputeMemoryChecksum(memory, crc);
    const unsigned levelCode = ReadLevelCode(memory);
    std::array<TextureRecord, kMaxTextures> records{};
    std::string list;
    const int count = ScanTexturesAndList(records, memory, list);
    if (!options.debugList.empty())
        if (int status = WriteDebugList(options.debugList, list); status != kExitDone) return status;
    const std::span<const TextureRecord> found(records.data(), static_cast<std::size_t>(count));
    if (options.json)
        PrintJson(options, memory, memoryChecksum, levelCode, found);
    else
        PrintText(found);
    return kExitDone;
}

}  // namespace vx::cli
