/*
 * Turns a record's colour format code and signed sides into the byte sizes of palette, pixels and
 * trailing bytes, and turns a code into its display name.
 */
#include "textures/TextureFormat.h"

namespace vx {

TextureSizes SizesOfFormat(std::uint16_t format, std::int8_t width, std::int8_t height) {
    const std::int32_t p = static_cast<std::int32_t>(width) * height;
    const std::uint32_t all = static_cast<std::uint32_t>(p);
    const std::uint32_t half = static_cast<std::uint32_t>(p >> 1);  // arithmetic shift
    // Clearing bit 0 lets code 1 (16 colours) use case 0: a 32 by 16 texture gives p = 512, so 256
    // pixel bytes and a 32-byte palette. Unknown codes get all-zero sizes.
    switch (format & 0xFFFEu) {
    case 0: return {half, 32, 0};
    case 2: return {all, 512, 0};
    case 4: return {2u * all, 0, 1024};
    case 8: return {4u * all, 0, 0};
    case 16: return {all, 0, 0};
    case 0x8000: return {half, 32, 256};
    default: return {};
    }
}

const char* NameOfFormat(std::uint16_t format) {
    switch (format) {
    case kFormat16Colours: return "16 Colours";
    case kFormat256Colours: return "256 Colours";
    case kFormat16Bit: return "16-bit";
    case kFormat32Bit: return "32-bit";
    case kFormatGreyscale: return "Greyscale";
    default: return "????";
    }
}

}  // namespace vx
