#pragma once
// A palette for a picture's colours: median cut, splitting first the group of
// colours whose pixels lie farthest from their mean.

#include <cstdint>
#include <utility>
#include <vector>

namespace vx {

// Colours are keys of alpha bit 15 and 5-bit red, green, blue in bits 14-10,
// 9-5 and 4-0. histogram holds each colour once with its pixel count (> 0).
// Returns at most entries colours: the histogram's own colours, in its order,
// when there are no more than entries of them; otherwise one colour for each
// group, the pixel-weighted mean of its colours.
std::vector<std::uint16_t> MedianCutPalette(const std::vector<std::pair<std::uint16_t, int>>& histogram, int entries);

}  // namespace vx
