#pragma once
// Writing the changed textures of a run into a texture-mod file.

#include "core/Outcome.h"
#include "texmod/ChangeList.h"
#include "texmod/TexModFile.h"
#include "textures/TextureRecord.h"

#include <span>
#include <string>

namespace vx {

class CMemoryImage;

inline constexpr const char* kTexModNotSavedMessage = "VX TexMod file was not saved.";

// The file for the listed textures that are loaded (found among records), in
// list order, each with its bytes as console memory now holds them. Listed
// textures that are not loaded are left out and stay listed; so is one too
// large for any import to take. The file's header takes header's name,
// creator and description, region 'E' and the game's current level.
TexModFile BuildTexModFile(const CChangeList& changes, std::span<const TextureRecord> records,
                           const CMemoryImage& memory, const TexModHeader& header);

// Writes that file at path through a temporary file renamed over it, so a
// failure leaves any previous file as it was: Failed with kTexModNotSavedMessage.
Outcome ExportTexMod(const std::string& path, const CChangeList& changes, std::span<const TextureRecord> records,
                     const CMemoryImage& memory, const TexModHeader& header);

}  // namespace vx
