#pragma once
// The game's level table and current level code in console memory (places in
// textures/GameLayout.h).

#include "textures/GameLayout.h"

#include <cstdint>
#include <string>

namespace vx {

class CMemoryImage;

inline constexpr std::uint32_t kLevelNameSize = 256;  // with its terminator

// The level code of the game's current level.
std::uint8_t ReadLevelCode(const CMemoryImage& memory);

// The name the table gives levelCode; when several entries carry it, the
// last one whose name can be read. A name without a NUL within 256 bytes is
// cut to 255 characters; a name near the end of memory is read as far as
// memory goes. A code no entry carries, or only with name addresses outside
// console memory, gives "an unknown level (code N)".
std::string GetLevelName(const CMemoryImage& memory, std::uint8_t levelCode);

}  // namespace vx
