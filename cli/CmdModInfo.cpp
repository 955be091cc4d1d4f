// vxtex mod-info VXT [--json]: a texture-mod file's header and entries.

#include "cli/CliCommands.h"
#include "cli/JsonText.h"
#include "core/ReadFile.h"
#include "texmod/ChangeList.h"
#include "texmod/TexModFile.h"

#include <cstdio>

namespace vx::cli {

namespace {

void PrintJson(const TexModFile& file) {
    const TexModHeader& h = file.header;
    std::printf("{\"name\": %s, \"creator\": %s, \"description\": %s, \"region\": %u, \"levelCode\": %u,\n"
                " \"entryCount\": %u, \"entries\": [",
                JsonString(h.name).c_str(), JsonString(h.creator).c_str(), JsonString(h.description).c_str(),
                h.region, h.levelCode, h.entryCount);
    const char* separator = "";
    for (const TexModEntry& item : file.entries) {
        const ModEntry& e = item.entry;
        std::printf("%s{\"separatePalette\": %u, \"checksum\": %u, \"offsetKey\": %u, \"dataOffset\": %u, "
                    "\"dataSize\": %u}",
                    separator, e.separatePalette, e.checksum, e.offsetKey, e.dataOffset, e.dataSize);
        separator = ",\n  ";
    }
    std::printf("]}\n");
}

// The description's CR LF line breaks become lines of their own, indented
// under the first.
void PrintDescription(const std::string& description) {
    std::printf("Description: ");
    std::size_t start = 0;
    for (std::size_t end; (end = description.find("\r\n", start)) != std::string::npos; start = end + 2)
        std::printf("%s\n             ", TerminalText(std::string_view(description).substr(start, end - start)).c_str());
    std::printf("%s\n", TerminalText(std::string_view(description).substr(start)).c_str());
}

void PrintText(const TexModFile& file) {
    const TexModHeader& h = file.header;
    std::printf("Name:        %s\n", TerminalText(h.name).c_str());
    std::printf("Creator:     %s\n", TerminalText(h.creator).c_str());
    PrintDescription(h.description);
    std::printf("Region:      %c (%u)\n", h.region >= 0x20 && h.region < 0x7F ? h.region : '?', h.region);
    std::printf("Level code:  %u\n", h.levelCode);
    std::printf("Entries:     %u\n", h.entryCount);
    if (file.entries.empty()) return;
    std::printf("%5s  %7s  %8s  %9s  %10s  %8s\n", "entry", "palette", "checksum", "offsetKey", "dataOffset",
                "dataSize");
    for (std::size_t i = 0; i < file.entries.size(); ++i) {
        const ModEntry& e = file.entries[i].entry;
        std::printf("%5zu  %7s  %08x  %9.8x  %10u  %8u\n", i, e.separatePalette ? "apart" : "inline", e.checksum,
                    e.offsetKey, e.dataOffset, e.dataSize);
    }
}

}  // namespace

int RunModInfo(const Args& args) {
    const std::string* path = nullptr;
    bool json = false;
    for (const std::string& arg : args) {
        if (arg == "--json") {
            json = true;
        } else if (arg.starts_with("--")) {
            return UsageError("mod-info: unknown option '" + arg + "'");
        } else if (path) {
            return UsageError("mod-info: more than one file given");
        } else {
            path = &arg;
        }
    }
    if (!path) return UsageError("mod-info: no texture-mod file given");

    std::vector<std::uint8_t> bytes;
    std::string reason;
    if (ReadWholeFile(*path, kMaxTexModFileSize, bytes, reason) != 0) {
        std::fprintf(stderr, "vxtex: %s: %s\n", path->c_str(), reason.c_str());
        return kExitFailed;
    }
    TexModFile file;
    if (ParseTexModFile(bytes, file) != 0) {
        std::fprintf(stderr, "vxtex: %s: %s\n", path->c_str(), kTexModDamagedMessage);
        return kExitFailed;
    }
    if (json)
        PrintJson(file);
    else
        PrintText(file);
    return kExitDone;
}

}  // namespace vx::cli
