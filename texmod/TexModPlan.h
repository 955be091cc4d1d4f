#pragma once
// What an import of a texture-mod file would do to the open save state,
// worked out without changing anything: the import follows it, and the dry
// run of `vxtex mod-info --against` prints it.

#include "texmod/TexModFile.h"
#include "textures/TextureRecord.h"

#include <span>
#include <string>
#include <vector>

namespace vx {

class CMemoryImage;

inline constexpr const char* kTexModRegionMessage = "This VX TexMod file is for a different region";
inline constexpr const char* kTexModLevelFormat = "This VX Texmod file is for %s";

enum class TexModVerdict { Ok, Region, Level };

enum class EntryMatch {
    Match,        // written over the record at index
    NoTexture,    // no loaded texture has the entry's identity
    SizeDiffers,  // the texture's stored size is not the entry's dataSize, or it has no pixels
};

struct EntryPlan {
    EntryMatch result = EntryMatch::NoTexture;
    int index = -1;  // the record, for Match and SizeDiffers
};

struct TexModPlan {
    TexModVerdict verdict = TexModVerdict::Ok;
    std::string message;  // the refusal the window shows, for Region and Level
    // One per entry in file order; empty when the verdict refuses the file.
    std::vector<EntryPlan> entries;
};

// How many of the entries have the result.
int CountEntries(std::span<const EntryPlan> entries, EntryMatch result);

// The region check comes first, then the level (named from the open save
// state's own level table); only a file passing both gets entry results.
TexModPlan PlanTexMod(const TexModFile& file, const CMemoryImage& memory, std::span<const TextureRecord> records);

// "ok", "region" or "level"; "match", "no-texture" or "size-differs".
const char* VerdictName(TexModVerdict verdict);
const char* EntryMatchName(EntryMatch result);

}  // namespace vx
