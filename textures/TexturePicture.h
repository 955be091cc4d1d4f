#pragma once
// A texture saved as a picture file of either kind the tool writes.

#include "core/AtomicFile.h"
#include "textures/TextureRecord.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

enum class PictureKind { Bitmap, Png };

// The kind a name ending in ".bmp" or ".png" (any case) names; none for
// any other name.
std::optional<PictureKind> PictureKindOfName(std::string_view name);
// PNG for a name ending in ".png" (any case), otherwise a bitmap.
PictureKind PictureKindOfPath(const std::string& path);
// ".bmp" or ".png".
const char* PictureExtension(PictureKind kind);

// Decodes the texture in block and writes it to path as a picture of kind,
// as WriteWholeFile writes; file is working space the caller may keep between
// calls. Returns 0; -1 when the texture has no picture or the file could not
// be written (whatever stood at path is left as it was).
int WriteTexturePicture(const TextureRecord& record, std::span<const std::uint8_t> block, PictureKind kind,
                        const std::string& path, std::vector<std::uint8_t>& file,
                        LinkAtTarget link = LinkAtTarget::kWriteThrough);

}  // namespace vx
