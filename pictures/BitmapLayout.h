#pragma once
// Where a bitmap file keeps what: the header fields, the channel masks and
// the pixel rows, as editors write them (padded rows, bit-field masks, V4 and
// V5 headers, run-length encoding) and as older versions of the tool wrote
// them (rows without padding).

#include "core/ByteOrder.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vx {

// Pictures larger than this are refused before any pixel memory is taken.
inline constexpr std::uint64_t kMaxBitmapPixels = std::uint64_t{1} << 24;

inline constexpr std::uint32_t kBitmapRgb = 0;
inline constexpr std::uint32_t kBitmapBitFields = 3;
inline constexpr std::uint32_t kBitmapAlphaBitFields = 6;

struct BitmapMasks {
    std::uint32_t red = 0, green = 0, blue = 0, alpha = 0;
};

struct BitmapInfo {
    std::uint32_t pixelOffset = 0;     // 10
    std::uint32_t infoHeaderSize = 0;  // 14
    std::int32_t width = 0;            // 18
    std::int64_t height = 0;           // 22, made positive
    bool topDown = false;              // the height was negative
    std::uint16_t bitsPerPixel = 0;    // 28
    std::uint32_t compression = 0;     // 30; absent in the oldest headers
    // Only for bit-field compression of 16 or 32 bits per pixel.
    std::optional<BitmapMasks> masks;

    // The colour table follows the info header, whatever that header's size.
    std::uint64_t ColourTableOffset() const { return 14u + std::uint64_t{infoHeaderSize}; }
    bool IsRunLengthEncoded() const;
};

// The header fields, or nothing when the file is too short for them.
std::optional<BitmapInfo> ReadBitmapInfo(const CByteReader& file);

// The pixels in stored row order, one after the other without padding: one
// index byte per pixel up to 8 bits per pixel, otherwise the pixel's own
// bytes. Rows padded to 4 bytes are read as such when the file holds them,
// otherwise as the unpadded rows older versions of the tool wrote (whose
// 4-bit pixels run on across rows). Nothing when the file is too short.
std::optional<std::vector<std::uint8_t>> ReadBitmapPixels(const CByteReader& file, const BitmapInfo& info);

// Rewrites pixels read with bit-field masks (16 or 32 bits per pixel) into
// the uncompressed layout of the same depth: alpha bit 15 and 5 bits a
// channel, or the bytes blue, green, red, alpha. Without an alpha mask the
// pixels come out opaque.
void NormaliseBitFields(std::vector<std::uint8_t>& pixels, const BitmapInfo& info);

// One channel of a bit-field pixel widened to 8 bits (the top bits repeated
// into the low ones); 255 for an empty mask.
std::uint8_t ChannelOf(std::uint32_t pixel, std::uint32_t mask);

}  // namespace vx
