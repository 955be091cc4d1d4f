#pragma once
// Labels of digits and '/' on pictures the tool makes, drawn from a built-in
// 3 x 5 pixel font at twice its size, so that no font file is needed.

#include "pictures/PngFile.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace vx {

inline constexpr int kLabelHeight = 10;
// From the left of one character to the left of the next.
inline constexpr int kLabelAdvance = 8;

// Pixels across text as DrawLabel draws it; 0 for no text.
int LabelWidth(std::string_view text);

// Draws text in colour with its top left at (x, y) onto an RGBA image; a
// character outside the font is a blank, and pixels outside the image are
// left out.
void DrawLabel(PngImage& image, int x, int y, std::string_view text, const std::array<std::uint8_t, 4>& colour);

}  // namespace vx
