// Expanding run-length encoded bitmap pixels.
#include "pictures/BitmapRle.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Each expected result is 4 x 2 palette indices in stored row order, and nullopt means the data is
// refused. In the delta case, 0,2,1,1 moves one right and one down, so the run of two 5s fills
// pixels 5 and 6. Absolute runs are padded to an even length, which is why a zero follows 1,2,3.
// Pixels skipped by a delta or an early line end stay 0.
TEST(BitmapRle, ExpandsRunsAbsoluteRunsLineEndsAndDeltas) {
    struct Case {
        const char* what;
        std::uint32_t compression;
        Bytes data;
        std::optional<Bytes> pixels;  // 4 x 2
    };
    const Case cases[] = {
        {"rle8 runs and line end", kBitmapRle8, {3, 7, 1, 8, 0, 0, 4, 9, 0, 1}, Bytes{7, 7, 7, 8, 9, 9, 9, 9}},
        {"rle8 absolute run, padded", kBitmapRle8, {0, 3, 1, 2, 3, 0, 0, 0, 0, 1}, Bytes{1, 2, 3, 0, 0, 0, 0, 0}},
        {"rle8 delta skips pixels", kBitmapRle8, {0, 2, 1, 1, 2, 5, 0, 1}, Bytes{0, 0, 0, 0, 0, 5, 5, 0}},
        {"rle8 pixels past the row dropped", kBitmapRle8, {6, 4, 0, 0, 0, 1}, Bytes{4, 4, 4, 4, 0, 0, 0, 0}},
        {"rle8 without end mark", kBitmapRle8, {4, 1}, std::nullopt},
        {"rle8 absolute run past the data", kBitmapRle8, {0, 5, 1, 2}, std::nullopt},
        {"rle4 runs alternate nibbles", kBitmapRle4, {4, 0x12, 0, 0, 3, 0x30, 0, 1}, Bytes{1, 2, 1, 2, 3, 0, 3, 0}},
        {"rle4 absolute run", kBitmapRle4, {0, 3, 0x45, 0x60, 0, 1}, Bytes{4, 5, 6, 0, 0, 0, 0, 0}},
    };
    // ExpandRle takes the data, then width, height and compression.
    for (const Case& c : cases) EXPECT_EQ(ExpandRle(c.data, 4, 2, c.compression), c.pixels) << c.what;
}

}  // namespace
}  // namespace vx
