#pragma once
// One texture found by the scanner. The pair (checksum, offsetKey) is the
// texture's identity everywhere: thumbnail names, the list, the change list
// and texture-mod files.

#include <cstdint>
#include <string>

namespace vx {

struct TextureRecord {
    std::uint16_t format = 0;  // colour format code, as the game stores it
    std::int8_t width = 0;     // signed 8-bit, as the game stores it
    std::int8_t height = 0;
    std::uint32_t paletteAddress = 0;  // 0: the palette lies in front of the pixels
    std::uint32_t dataAddress = 0;
    std::uint32_t checksum = 0;  // CRC-32 as first found; 0 = not yet computed
    std::uint32_t offsetKey = 0;
    std::string fileName;  // thumbnail bitmap in the working folder
};

inline constexpr int kMaxTextures = 300;
// Every texture block passed between the codec and its callers has this size:
// palette, then pixels, then trailing bytes.
inline constexpr std::size_t kTextureBlockSize = 65536;

}  // namespace vx
