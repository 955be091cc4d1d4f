#pragma once
// PNG files in and out through libspng.

#include "pictures/Picture.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vx {

// What the PNG writer takes: rows top first, one byte a sample, indices of 4
// bits packed two to a byte (high nibble left) when the palette has at most 16
// entries.
struct PngImage {
    enum class Kind { Grey, Indexed, Rgba };
    Kind kind = Kind::Rgba;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rows;
    // Indexed only: red, green, blue, alpha per entry.
    std::vector<std::array<std::uint8_t, 4>> palette;

    int BitDepth() const { return kind == Kind::Indexed && palette.size() <= 16 ? 4 : 8; }
    std::size_t RowBytes() const;
};

// The picture ReadPng gives back from the PNG of image, without making the
// file: pixels (RGBA, top row first), size and what the file would say.
void ExpandPngImage(const PngImage& image, Picture& picture);

// The PNG file of image, replacing png's contents. 0, or -1 with reason.
int MakePng(const PngImage& image, std::vector<std::uint8_t>& png, std::string& reason);

// Whether bytes start with the PNG signature.
bool IsPng(std::span<const std::uint8_t> bytes);

// Reads any PNG (every colour type and depth, transparency chunk, interlaced)
// into picture. 0, or -1 with reason and picture unchanged.
int ReadPng(std::span<const std::uint8_t> bytes, Picture& picture, std::string& reason);

}  // namespace vx
