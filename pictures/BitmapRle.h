#pragma once
// Run-length encoded bitmap pixels (BI_RLE8, BI_RLE4), as image editors write
// palettised bitmaps by default.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vx {

inline constexpr std::uint32_t kBitmapRle8 = 1;
inline constexpr std::uint32_t kBitmapRle4 = 2;

// Expands the encoded pixels into one colour index per pixel, width * height
// of them, rows in the file's order and unpadded; pixels the encoding skips
// stay 0 and pixels past a row's end are dropped. Nothing when the data ends
// before its end-of-bitmap mark.
std::optional<std::vector<std::uint8_t>> ExpandRle(std::span<const std::uint8_t> data, int width, int height,
                                                   std::uint32_t compression);

}  // namespace vx
