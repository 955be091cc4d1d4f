#pragma once
// Applying a texture-mod file to the open save state: every entry whose
// texture is loaded has its stored bytes written over that texture in
// console memory.

#include "core/Outcome.h"
#include "texmod/TexModPlan.h"
#include "textures/TextureRecord.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vx {

class CMemoryImage;

struct TexModImportResult {
    // Refused with the message to show; a file that could not be read gives
    // no message and its path with the system's reason as the detail.
    Outcome outcome;
    // Record indices written, in file order, each once: the caller adds their
    // identities to the change list and rebuilds their thumbnails.
    std::vector<int> changedRecords;
    // What became of each entry; empty when the file was refused.
    std::vector<EntryPlan> entries;
};

// Checks the whole file before anything is written: a damaged file, then a
// region other than 'E', then a level other than the open one (named from
// the open save state's level table) refuse it with nothing applied. An
// entry whose texture is not loaded, has no pixels, or whose dataSize differs
// from that texture's stored size, is skipped (PlanTexMod decides).
TexModImportResult ApplyTexMod(std::span<const std::uint8_t> bytes, CMemoryImage& memory,
                               std::span<const TextureRecord> records);

// What an applied import did, for the status line and `vxtex`:
// "12 of 14 textures changed; 2 are not in this save state".
std::string DescribeImport(std::span<const EntryPlan> entries);

// ApplyTexMod on the file at path.
TexModImportResult ImportTexMod(const std::string& path, CMemoryImage& memory, std::span<const TextureRecord> records);

}  // namespace vx
