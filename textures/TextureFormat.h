#pragma once
// The game's colour formats and the byte sizes that follow from them.

#include <cstdint>

namespace vx {

enum TextureFormatCode : std::uint16_t {
    kFormat16Colours = 1,
    kFormat256Colours = 2,
    kFormat16Bit = 4,
    kFormat32Bit = 8,
    kFormatGreyscale = 16,
    kFormatUnnamed = 0x8000,  // 16-colour layout with trailing bytes; never decoded
};

struct TextureSizes {
    std::uint32_t pixel = 0;
    std::uint32_t palette = 0;
    std::uint32_t trailing = 0;
    // Unsigned 32-bit arithmetic on purpose: a negative pixel count gives a
    // huge total that the memory image refuses.
    std::uint32_t Total() const { return pixel + trailing + palette; }
};

// Sizes by the format with bit 0 cleared; width and height as the signed 8-bit
// values of the record.
TextureSizes SizesOfFormat(std::uint16_t format, std::int8_t width, std::int8_t height);

// Whether the signed sides give a pixel count above 0. A damaged record's
// other sizes wrap to small values that pass every range check, so no action
// writes a texture without pixels.
inline bool HasPixels(std::int8_t width, std::int8_t height) { return width * height > 0; }

// The name of the exact code: "16 Colours", "256 Colours", "16-bit", "32-bit",
// "Greyscale", otherwise "????".
const char* NameOfFormat(std::uint16_t format);

}  // namespace vx
