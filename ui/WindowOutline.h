// The outline shared by every skinned window: two top corners rounded by the
// same stepped curve of radius 14, square bottom corners. Plain integers, so
// that the artwork generator draws its edges on exactly the pixels the window
// mask keeps.
#pragma once

#include <array>

namespace vx {

struct OutlinePoint {
    int x = 0;
    int y = 0;
};

inline constexpr int kOutlineVertexCount = 24;

constexpr std::array<OutlinePoint, kOutlineVertexCount> WindowOutlinePoints(int width, int height) {
    const int w = width;
    const int h = height;
    return {{{0, 14},    {1, 11},    {2, 9},     {3, 7},      {4, 6},      {5, 5},     {6, 4},     {7, 3},
             {9, 2},     {11, 1},    {14, 0},    {w - 14, 0}, {w - 11, 1}, {w - 9, 2}, {w - 7, 3}, {w - 6, 4},
             {w - 5, 5}, {w - 4, 6}, {w - 3, 7}, {w - 2, 9},  {w - 1, 11}, {w, 14},    {w, h},     {0, h}}};
}

}  // namespace vx
