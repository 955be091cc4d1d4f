#pragma once
// A picture as an image editor shows it, read from a BMP or PNG file.

#include <cstdint>
#include <string>
#include <vector>

namespace vx {

struct Picture {
    int width = 0;
    int height = 0;
    // Red, green, blue, alpha for each pixel, the top row first.
    std::vector<std::uint8_t> rgba;
    // The file gives pixels their own alpha; without it every alpha is 255.
    bool hasAlpha = false;
    // Bits a pixel in the file (1 to 64), for telling the user what was read.
    int bitsPerPixel = 0;
    // The colour table's entries of an indexed picture, as its file counts them.
    std::int64_t colourEntries = 0;
};

}  // namespace vx
