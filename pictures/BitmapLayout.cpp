/*
 * Turns the bytes of a bitmap file into its header fields and a flat run of pixels. ReadBitmapInfo
 * comes first, and the BitmapInfo it yields drives both ReadBitmapPixels and NormaliseBitFields.
 * The pixel reader passes run-length encoded data to ExpandRle; otherwise it reads padded rows
 * when the file holds all of them, and the unpadded run when it does not. NormaliseBitFields then
 * rewrites masked 16- and 32-bit pixels in place, with ChannelOf widening each channel.
 */
#include "pictures/BitmapLayout.h"

#include "pictures/BitmapRle.h"

#include <algorithm>
#include <bit>

namespace vx {

bool BitmapInfo::IsRunLengthEncoded() const {
    // Only the pairings the run-length decoder handles count; RLE codes at any other depth fall
    // through to the uncompressed reader.
    return (compression == kBitmapRle8 && bitsPerPixel == 8) || (compression == kBitmapRle4 && bitsPerPixel == 4);
}

std::optional<BitmapInfo> ReadBitmapInfo(const CByteReader& file) {
    auto pixelOffset = file.U32LE(10);
    auto infoHeaderSize = file.U32LE(14);
    auto width = file.U32LE(18);
    auto height = file.U32LE(22);
    auto bitsPerPixel = file.U16LE(28);
    // These test whether the file could supply each field, not its value: a zero width or depth
    // passes here and is refused by the pixel reader.
    if (!pixelOffset || !infoHeaderSize || !width || !height || !bitsPerPixel) return std::nullopt;
    BitmapInfo info;
    info.pixelOffset = *pixelOffset;
    info.infoHeaderSize = *infoHeaderSize;
    info.width = static_cast<std::int32_t>(*width);
    const auto signedHeight = static_cast<std::int32_t>(*height);
    info.topDown = signedHeight < 0;
    // Widening to 64 bits before negating keeps the most negative height whole: -2147483648
    // becomes 2147483648.
    info.height = info.topDown ? -std::int64_t{signedHeight} : signedHeight;
    info.bitsPerPixel = *bitsPerPixel;
    // A file too short to hold the compression field is read as uncompressed.
    info.compression = file.U32LE(30).value_or(kBitmapRgb);
    const bool bitFields = info.compression == kBitmapBitFields || info.compression == kBitmapAlphaBitFields;
    if (bitFields && (info.bitsPerPixel == 16 || info.bitsPerPixel == 32)) {
        // The masks stand at offset 54 whether they close a 40-byte header or
        // lie inside a larger one; the alpha mask only in headers that have it.
        auto red = file.U32LE(54), green = file.U32LE(58), blue = file.U32LE(62);
        if (!red || !green || !blue) return std::nullopt;
        BitmapMasks masks{*red, *green, *blue, 0};
        // A header of 56 bytes or more has room for the alpha mask at offset 66; alpha bit-field
        // compression needs it at any header size.
        if (info.infoHeaderSize >= 56 || info.compression == kBitmapAlphaBitFields) {
            auto alpha = file.U32LE(66);
            if (!alpha) return std::nullopt;
            masks.alpha = *alpha;
        }
        info.masks = masks;
    }
    return info;
}

namespace {

// Index k of a row of packed indices of bitsPerPixel (1, 2, 4 or 8) bits.
std::uint8_t IndexAt(const std::uint8_t* bits, std::uint64_t k, int bitsPerPixel) {
    const std::uint64_t bit = k * static_cast<std::uint64_t>(bitsPerPixel);
    // Pixels pack from the most significant bit down: at 4 bits, k = 1 gives bit 4 and shift 8 - 4
    // - 4 = 0, the low nibble, while k = 0 shifts by 4 for the high one.
    const int shift = 8 - bitsPerPixel - static_cast<int>(bit % 8);
    return static_cast<std::uint8_t>((bits[bit / 8] >> shift) & ((1u << bitsPerPixel) - 1));
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadBitmapPixels(const CByteReader& file, const BitmapInfo& info) {
    const int bpp = info.bitsPerPixel;
    if (info.width <= 0 || info.height <= 0) return std::nullopt;
    const auto width = static_cast<std::uint64_t>(info.width);
    const auto height = static_cast<std::uint64_t>(info.height);
    const std::uint64_t n = width * height;
    // The cap bounds n and every buffer sized from it, and keeps the height within int for
    // ExpandRle.
    if (n > kMaxBitmapPixels) return std::nullopt;
    // The bytes from the pixel offset to the file's end, zero when the offset lies past it.
    const std::size_t available = file.Size() - std::min<std::size_t>(file.Size(), info.pixelOffset);

    if (info.IsRunLengthEncoded()) {
        // An encoded file holds at least two bytes a row; a claimed size
        // beyond that is not worth the memory.
        if (height > available) return std::nullopt;
        auto encoded = file.Bytes(info.pixelOffset, available);
        if (!encoded) return std::nullopt;
        return ExpandRle(*encoded, info.width, static_cast<int>(info.height), info.compression);
    }
    if (bpp != 1 && bpp != 2 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return std::nullopt;

    const std::uint64_t rowBits = width * static_cast<std::uint64_t>(bpp);
    // Rows round up to whole 32-bit words: 3 pixels at 4 bits are 12 bits, so (12 + 31) / 32 * 4 =
    // 4 bytes a row.
    const std::uint64_t paddedRow = (rowBits + 31) / 32 * 4;
    // Padded rows win whenever the file holds them all; only a shorter file is read unpadded.
    const bool padded = paddedRow * height <= available;
    // Unpadded: the rows run on; the pixel array is n pixels, cut to whole bytes.
    const std::uint64_t unpaddedBytes = n * static_cast<std::uint64_t>(bpp) / 8;
    if (!padded && unpaddedBytes > available) return std::nullopt;
    auto array = file.Bytes(info.pixelOffset, padded ? paddedRow * height : unpaddedBytes);
    if (!array) return std::nullopt;
    const std::uint8_t* data = array->data();

    if (bpp >= 8) {
        const std::uint64_t rowBytes = rowBits / 8;
        if (!padded) return std::vector<std::uint8_t>(data, data + unpaddedBytes);
        // rowBytes / width is the bytes per pixel, 2 to 4 here, so the padding is dropped row by
        // row.
        std::vector<std::uint8_t> pixels(n * (rowBytes / width));
        for (std::uint64_t y = 0; y < height; ++y)
            std::copy_n(data + y * paddedRow, rowBytes, pixels.data() + y * rowBytes);
        return pixels;
    }
    std::vector<std::uint8_t> indices(n, 0);
    for (std::uint64_t y = 0; y < height; ++y)
        for (std::uint64_t x = 0; x < width; ++x) {
            const std::uint64_t i = y * width + x;
            // An unpadded run cut to whole bytes can lack its last pixel's bits: width 3 and
            // height 1 at 4 bits give 1 byte, so pixel 2 needs bits 8 to 11 and stays 0.
            if (padded)
                indices[i] = IndexAt(data + y * paddedRow, x, bpp);
            else if ((i + 1) * bpp <= unpaddedBytes * 8)
                indices[i] = IndexAt(data, i, bpp);
        }
    return indices;
}

void NormaliseBitFields(std::vector<std::uint8_t>& pixels, const BitmapInfo& info) {
    if (!info.masks) return;
    const BitmapMasks& m = *info.masks;
    // step is 2 or 4, since masks exist only for 16 or 32 bits; a trailing partial pixel is left
    // as it was.
    const std::size_t step = info.bitsPerPixel / 8u;
    for (std::size_t i = 0; i + step <= pixels.size(); i += step) {
        std::uint8_t* p = pixels.data() + i;
        const std::uint32_t v = step == 2 ? LoadU16LE(p) : LoadU32LE(p);
        const std::uint8_t blue = ChannelOf(v, m.blue), green = ChannelOf(v, m.green), red = ChannelOf(v, m.red),
                           alpha = ChannelOf(v, m.alpha);
        if (step == 2) {
            // With no alpha mask, ChannelOf gives alpha 255, so bit 15 is set and the pixel reads
            // as opaque.
            StoreU16LE(p, static_cast<std::uint16_t>((alpha != 0 ? 0x8000u : 0u) | ((red >> 3) << 10) |
                                                     ((green >> 3) << 5) | (blue >> 3)));
        } else {
            p[0] = blue;
            p[1] = green;
            p[2] = red;
            p[3] = alpha;
        }
    }
}

std::uint8_t ChannelOf(std::uint32_t pixel, std::uint32_t mask) {
    if (mask == 0) return 255;
    // The lowest set bit places the channel; popcount counts every set bit above it.
    const int shift = std::countr_zero(mask);
    const std::uint32_t value = (pixel & mask) >> shift;
    const int bits = std::min(std::popcount(mask >> shift), 32);
    // Eight or more bits keep their top 8: a 10-bit value of 1023 shifts right by 2 to 255.
    if (bits >= 8) return static_cast<std::uint8_t>(value >> (bits - 8));
    // Repeat the value's bits downwards until 8 are filled: 5 bits of 31 give 255.
    std::uint32_t wide = 0;
    for (int filled = 0; filled < 8; filled += bits) wide = (wide << bits) | value;
    // total is the count of bits the loop filled; dropping the excess keeps the top 8. With 5 bits
    // and value 16, wide is 1000010000, total is 10, and the result is 10000100, which is 132.
    const int total = ((8 + bits - 1) / bits) * bits;
    return static_cast<std::uint8_t>(wide >> (total - 8));
}

}  // namespace vx
