// The bitmap files the tool writes: a 14-byte file header, a 40-byte info
// header, no colour table, and the pixel rows each padded to 4 bytes as the
// format requires (only 16-bit rows of an odd width need it).

#include "core/ByteOrder.h"
#include "core/WriteFile.h"
#include "textures/TextureCodec.h"

#include <algorithm>
#include <cstdlib>

namespace vx {

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kPixelsPerMetre = 2834;  // 72 dots per inch

}  // namespace

int CTextureCodec::MakeBitmapFile(std::int32_t width, std::int32_t height, int bitsPerPixel,
                                  std::span<const std::uint8_t> pixels, std::vector<std::uint8_t>& bitmap) const {
    if (bitsPerPixel != 16 && bitsPerPixel != 32) return -1;
    // The sides are written as given; a damaged record's two negative sides
    // still give a positive count of rows of |width| pixels.
    if (std::int64_t{width} * height < 0) return -1;
    const std::uint64_t rowBytes = static_cast<std::uint64_t>(bitsPerPixel / 8) * std::abs(std::int64_t{width});
    const std::uint64_t rows = static_cast<std::uint64_t>(std::abs(std::int64_t{height}));
    const std::uint64_t paddedRow = (rowBytes + 3) / 4 * 4;
    if (rowBytes * rows > pixels.size()) return -1;
    const auto imageSize = static_cast<std::uint32_t>(paddedRow * rows);

    bitmap.assign(kFileHeaderSize + kInfoHeaderSize + imageSize, 0);
    std::uint8_t* file = bitmap.data();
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
    // colours used and important colours stay 0; so do the rows' pad bytes
    for (std::uint64_t y = 0; y < rows; ++y)
        std::copy_n(pixels.data() + y * rowBytes, rowBytes, info + kInfoHeaderSize + y * paddedRow);
    return 0;
}

int CTextureCodec::WriteBitmapFile(std::int32_t width, std::int32_t height, int bitsPerPixel,
                                   std::span<const std::uint8_t> pixels, std::string path) const {
    // Headers and pixels go out in one write: the open flow writes hundreds of
    // these small files.
    std::vector<std::uint8_t> bitmap;
    if (MakeBitmapFile(width, height, bitsPerPixel, pixels, bitmap) != 0) return -1;
    return WriteWholeFile(path, bitmap);
}

}  // namespace vx
