#pragma once
// Writing the changed textures of a run into a texture-mod file.

#include "texmod/ChangeList.h"
#include "texmod/TexModFile.h"
#include "texmod/TexModResult.h"
#include "textures/TextureRecord.h"

#include <span>
#include <string>

namespace vx {

class CMemoryImage;

inline constexpr const char* kTexModNotSavedMessage = "VX TexMod file was not saved.";

// The file for the listed textures that are loaded (found among the first
// count records), in list order, each with its bytes as console memory now
// holds them. Listed textures that are not loaded are left out and stay
// listed; so is one too large for any import to take. Uses header's name,
// creator and description and sets its region to 'E' and its levelCode to
// the game's current level.
TexModFile BuildTexModFile(const CChangeList& changes, std::span<const TextureRecord> records, int count,
                           CMemoryImage& memory, TexModHeader& header);

// Writes that file at path through a temporary file renamed over it, so a
// failure leaves any previous file as it was and reports kTexModNotSavedMessage.
TexModResult ExportTexMod(const std::string& path, const CChangeList& changes,
                          std::span<const TextureRecord> records, int count, CMemoryImage& memory,
                          TexModHeader& header);

}  // namespace vx
