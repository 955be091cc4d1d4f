#pragma once
// The game's level table and current level code in console memory. The
// table holds 130 entries of 8 bytes: byte 1 a level code, bytes 4 to 7 the
// big-endian console address of the level's NUL-terminated name.

#include "textures/GameLayout.h"

#include <cstdint>
#include <string>

namespace vx {

class CMemoryImage;

inline constexpr std::uint32_t kLevelNameSize = 256;  // with its terminator

// The level code of the game's current level.
std::uint8_t ReadLevelCode(CMemoryImage& memory);

// The name the table gives levelCode; when several entries carry it, the
// last one's. A name without a NUL within 256 bytes is cut to 255
// characters. A code no entry carries, or a name address outside console
// memory, gives "an unknown level (code N)".
std::string GetLevelName(CMemoryImage& memory, std::uint8_t levelCode);

}  // namespace vx
