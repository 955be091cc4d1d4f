// The bitmap files the tool writes: a 14-byte file header, a 40-byte info
// header, no colour table, and the pixels without row padding.

#include "core/ByteOrder.h"
#include "textures/TextureCodec.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace vx {

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kPixelsPerMetre = 2834;  // 72 dots per inch

}  // namespace

int CTextureCodec::WriteBitmapFile(std::int32_t width, std::int32_t height, int bitsPerPixel,
                                   std::span<const std::uint8_t> pixels, std::string path, LinkAtTarget link) const {
    if (bitsPerPixel != 16 && bitsPerPixel != 32) return -1;
    const std::int64_t n = std::int64_t{bitsPerPixel / 8} * width * height;
    if (n < 0 || static_cast<std::uint64_t>(n) > pixels.size()) return -1;
    const auto imageSize = static_cast<std::uint32_t>(n);

    // Headers and pixels go out in one write: the open flow writes hundreds of
    // these small files.
    std::vector<std::uint8_t> bytes(kFileHeaderSize + kInfoHeaderSize + imageSize);
    std::uint8_t* file = bytes.data();
    file[0] = 'B';
    file[1] = 'M';
    StoreU32LE(file + 2, imageSize + kFileHeaderSize + kInfoHeaderSize);
    StoreU32LE(file + 10, kFileHeaderSize + kInfoHeaderSize);  // offset of the pixel array
    std::uint8_t* info = file + kFileHeaderSize;
    StoreU32LE(info + 0, kInfoHeaderSize);
    StoreU32LE(info + 4, static_cast<std::uint32_t>(width));
    StoreU32LE(info + 8, static_cast<std::uint32_t>(height));
    StoreU16LE(info + 12, 1);  // planes
    StoreU16LE(info + 14, static_cast<std::uint16_t>(bitsPerPixel));
    StoreU32LE(info + 16, 0);  // uncompressed
    StoreU32LE(info + 20, imageSize);
    StoreU32LE(info + 24, kPixelsPerMetre);
    StoreU32LE(info + 28, kPixelsPerMetre);
    // colours used and important colours stay 0
    std::copy_n(pixels.data(), imageSize, info + kInfoHeaderSize);

    return WriteFileAtomically(
        path, [&](std::FILE* out) { return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size(); }, nullptr,
        link);
}

}  // namespace vx
