#include "pictures/BitmapRle.h"

namespace vx {

std::optional<std::vector<std::uint8_t>> ExpandRle(std::span<const std::uint8_t> data, int width, int height,
                                                   std::uint32_t compression) {
    if (width <= 0 || height <= 0) return std::nullopt;
    const bool fourBit = compression == kBitmapRle4;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    long long x = 0, y = 0;
    auto put = [&](std::uint8_t index) {
        if (x < width && y < height) pixels[static_cast<std::size_t>(y * width + x)] = index;
        ++x;
    };
    // The k-th pixel of a byte: both nibbles in turn for RLE4, the byte for RLE8.
    auto pixelOf = [fourBit](std::uint8_t byte, long long k) -> std::uint8_t {
        if (!fourBit) return byte;
        return (k % 2 == 0) ? static_cast<std::uint8_t>(byte >> 4) : static_cast<std::uint8_t>(byte & 15);
    };
    std::size_t i = 0;
    while (i + 2 <= data.size()) {
        const std::uint8_t count = data[i], value = data[i + 1];
        i += 2;
        if (count > 0) {  // a run of one value
            for (long long k = 0; k < count; ++k) put(pixelOf(value, k));
            continue;
        }
        switch (value) {
        case 0:  // end of line
            x = 0;
            ++y;
            break;
        case 1:  // end of bitmap
            return pixels;
        case 2:  // move right and up
            if (i + 2 > data.size()) return std::nullopt;
            x += data[i];
            y += data[i + 1];
            i += 2;
            break;
        default: {  // value pixels as they stand, padded to a 16-bit boundary
            const std::size_t bytes = fourBit ? (value + 1u) / 2u : value;
            if (i + bytes > data.size()) return std::nullopt;
            for (long long k = 0; k < value; ++k)
                put(pixelOf(data[i + static_cast<std::size_t>(k / (fourBit ? 2 : 1))], k));
            i += bytes + (bytes & 1u);
            break;
        }
        }
    }
    return std::nullopt;
}

}  // namespace vx
