#pragma once
// Records, texture blocks and bitmap files made by hand for the codec tests.

#include "core/ByteOrder.h"
#include "textures/TextureRecord.h"

#include <cstdint>
#include <vector>

namespace vx::test {

inline TextureRecord MakeRecord(std::uint16_t format, int width, int height) {
    TextureRecord r;
    r.format = format;
    r.width = static_cast<std::int8_t>(width);
    r.height = static_cast<std::int8_t>(height);
    return r;
}

// A 65536-byte texture block starting with the given bytes, the rest zero.
inline std::vector<std::uint8_t> MakeBlock(const std::vector<std::uint8_t>& start) {
    std::vector<std::uint8_t> block(kTextureBlockSize, 0);
    std::copy(start.begin(), start.end(), block.begin());
    return block;
}

// The parts of a bitmap file the tests vary. The colour table follows the info
// header; the pixel array follows the table unless pixelOffset says otherwise.
struct BitmapSpec {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t bitsPerPixel = 16;
    std::uint32_t infoHeaderSize = 40;
    std::vector<std::uint8_t> colourTable;  // 4 bytes per entry: blue, green, red, fourth
    std::vector<std::uint8_t> pixels;
    std::int64_t pixelOffset = -1;  // -1: right after the colour table
    std::uint32_t compression = 0;
    // Channel masks inside a V4 or V5 info header (offset 54 on); a 40-byte
    // header's masks follow it, so tests give those as the colour table.
    std::vector<std::uint32_t> headerMasks;
};

inline BitmapSpec Spec(int width, int height, int bitsPerPixel, std::vector<std::uint8_t> pixels,
                       std::vector<std::uint8_t> colourTable = {}) {
    BitmapSpec spec;
    spec.width = width;
    spec.height = height;
    spec.bitsPerPixel = static_cast<std::uint16_t>(bitsPerPixel);
    spec.pixels = std::move(pixels);
    spec.colourTable = std::move(colourTable);
    return spec;
}

inline std::vector<std::uint8_t> MakeBitmapFile(const BitmapSpec& spec) {
    const std::uint32_t tableOffset = 14 + spec.infoHeaderSize;
    const std::uint32_t pixelOffset = spec.pixelOffset >= 0
                                          ? static_cast<std::uint32_t>(spec.pixelOffset)
                                          : tableOffset + static_cast<std::uint32_t>(spec.colourTable.size());
    std::vector<std::uint8_t> file(std::max<std::size_t>(pixelOffset, tableOffset + spec.colourTable.size()) +
                                   spec.pixels.size());
    std::uint8_t* p = file.data();
    p[0] = 'B';
    p[1] = 'M';
    StoreU32LE(p + 2, static_cast<std::uint32_t>(file.size()));
    StoreU32LE(p + 10, pixelOffset);
    StoreU32LE(p + 14, spec.infoHeaderSize);
    StoreU32LE(p + 18, static_cast<std::uint32_t>(spec.width));
    StoreU32LE(p + 22, static_cast<std::uint32_t>(spec.height));
    StoreU16LE(p + 26, 1);
    StoreU16LE(p + 28, spec.bitsPerPixel);
    StoreU32LE(p + 30, spec.compression);
    for (std::size_t k = 0; k < spec.headerMasks.size(); ++k) StoreU32LE(p + 54 + 4 * k, spec.headerMasks[k]);
    StoreU32LE(p + 34, static_cast<std::uint32_t>(spec.pixels.size()));
    StoreU32LE(p + 46, static_cast<std::uint32_t>(spec.colourTable.size() / 4));
    std::copy(spec.colourTable.begin(), spec.colourTable.end(), file.begin() + tableOffset);
    std::copy(spec.pixels.begin(), spec.pixels.end(), file.begin() + pixelOffset);
    return file;
}

// a followed by b.
inline std::vector<std::uint8_t> Join(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace vx::test
