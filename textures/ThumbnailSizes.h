#pragma once
// The six texture sizes the window's thumbnail list filters by, in the order
// its size list shows them; the demo save state holds textures of each.

#include <cstdint>

namespace vx {

struct ThumbnailSize {
    std::int8_t width;
    std::int8_t height;
};

inline constexpr ThumbnailSize kThumbnailSizes[] = {{64, 64}, {64, 32}, {32, 32}, {32, 64}, {32, 16}, {16, 16}};

}  // namespace vx
