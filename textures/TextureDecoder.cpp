// Decoding a texture block into the bitmap the tool shows and saves.

#include "core/ByteOrder.h"
#include "core/WriteFile.h"
#include "textures/GameColour.h"
#include "textures/TextureCodec.h"

#include <array>

namespace vx {

namespace {

// The pixel count as the game's tools compute it: the signed product of the
// sides, truncated to 16 bits.
int PixelCount(const TextureRecord& record) { return static_cast<std::int16_t>(record.width * record.height); }

}  // namespace

void CTextureCodec::UnpackNibbles(const std::uint8_t* source, std::uint8_t* destination, int count) const {
    for (int i = 0; i < count / 2; ++i) {
        destination[2 * i] = static_cast<std::uint8_t>(source[i] >> 4);
        destination[2 * i + 1] = static_cast<std::uint8_t>(source[i] & 0x0F);
    }
}

bool CTextureCodec::HasPicture(const TextureRecord& record) const {
    const int n = PixelCount(record);
    // A damaged record must not overrun the fixed 16384-pixel buffers.
    if (n <= 0 || n > kMaxPixels) return false;
    switch (record.format & 0xFFFEu) {
    case 0:
    case kFormat256Colours:
    case kFormat16Bit:
    case kFormat32Bit:
    case kFormatGreyscale: return true;
    default: return false;  // 0x8000 and the codes outside the table
    }
}

int CTextureCodec::DecodeToBitmap(const TextureRecord& record, std::span<const std::uint8_t> block,
                                  std::vector<std::uint8_t>& bitmap) const {
    if (!HasPicture(record)) return -1;
    const std::uint16_t format = record.format & 0xFFFEu;
    const int n = PixelCount(record);
    const TextureSizes sizes = SizesOfFormat(format, record.width, record.height);
    if (sizes.palette + sizes.pixel > block.size()) return -1;
    const std::uint8_t* palette = block.data();
    const std::uint8_t* data = block.data() + sizes.palette;

    std::array<std::uint8_t, 4 * kMaxPixels> out;
    std::array<std::uint8_t, kMaxPixels> index;
    auto writeIndexed = [&]() {
        for (int i = 0; i < n; ++i) StoreU16LE(&out[2 * i], BitmapFromGameColour(LoadU16BE(palette + 2 * index[i])));
        return MakeBitmapFile(record.width, record.height, 16, {out.data(), 2u * n}, bitmap);
    };

    switch (format) {
    case 0:
        UnpackNibbles(data, index.data(), n);
        // An odd count leaves the last pixel without an index of its own.
        if (n % 2) index[n - 1] = 0;
        return writeIndexed();
    case kFormat256Colours: std::copy(data, data + n, index.begin()); return writeIndexed();
    case kFormat16Bit:
        for (int i = 0; i < n; ++i) StoreU16LE(&out[2 * i], BitmapFromGameColour(LoadU16BE(data + 2 * i)));
        return MakeBitmapFile(record.width, record.height, 16, {out.data(), 2u * n}, bitmap);
    case kFormat32Bit:
        for (int i = 0; i < n; ++i) {
            out[4 * i] = data[4 * i + 2];
            out[4 * i + 1] = data[4 * i + 1];
            out[4 * i + 2] = data[4 * i];
            out[4 * i + 3] = data[4 * i + 3];
        }
        return MakeBitmapFile(record.width, record.height, 32, {out.data(), 4u * n}, bitmap);
    default:  // greyscale, the last format HasPicture lets through
        for (int i = 0; i < n; ++i) {
            out[4 * i] = out[4 * i + 1] = out[4 * i + 2] = data[i];
            out[4 * i + 3] = 0;
        }
        return MakeBitmapFile(record.width, record.height, 32, {out.data(), 4u * n}, bitmap);
    }
}

int CTextureCodec::DecodeToBitmap(const TextureRecord& record, std::span<const std::uint8_t> block, std::string path,
                                  LinkAtTarget link) const {
    std::vector<std::uint8_t> bitmap;
    if (DecodeToBitmap(record, block, bitmap) != 0) return -1;
    return WriteWholeFile(path, bitmap, link);
}

}  // namespace vx
