#pragma once
// Applying a texture-mod file to the open save state: every entry whose
// texture is loaded has its stored bytes written over that texture in
// console memory.

#include "texmod/TexModResult.h"
#include "textures/TextureRecord.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vx {

class CMemoryImage;

inline constexpr const char* kTexModRegionMessage = "This VX TexMod file is for a different region";
inline constexpr const char* kTexModLevelFormat = "This VX Texmod file is for %s";

struct TexModImportResult : TexModResult {
    // Record indices written, in file order, each once: the caller adds their
    // identities to the change list and rebuilds their thumbnails.
    std::vector<int> changedRecords;
    // Set, with status -1 and no message, when the file could not be read:
    // the system's reason.
    std::string fileError;
};

// Checks the whole file before anything is written: a damaged file, then a
// region other than 'E', then a level other than the open one (named from
// the open save state's level table) refuse it with nothing applied. An
// entry whose texture is not loaded, has no pixels, or whose dataSize differs
// from that texture's stored size, is skipped.
TexModImportResult ApplyTexMod(std::span<const std::uint8_t> bytes, CMemoryImage& memory,
                               std::span<const TextureRecord> records, int count);

// ApplyTexMod on the file at path.
TexModImportResult ImportTexMod(const std::string& path, CMemoryImage& memory,
                                std::span<const TextureRecord> records, int count);

}  // namespace vx
