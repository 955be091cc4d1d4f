#pragma once
// Any BMP file read as the picture an editor shows.

#include "pictures/Picture.h"

#include <cstdint>
#include <span>
#include <string>

namespace vx {

// Reads an uncompressed, run-length encoded or bit-field BMP of 1 to 32 bits
// a pixel into picture. Alpha is taken where the file can carry it and does:
// the fourth byte of 32-bit pixels, bit 15 of 16-bit ones, an alpha mask;
// when every pixel's alpha is 0 it is the format's unused part and the
// picture is opaque. 0, or -1 with reason and picture unchanged.
int ReadBmp(std::span<const std::uint8_t> bytes, Picture& picture, std::string& reason);

}  // namespace vx
