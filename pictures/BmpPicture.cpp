/*
 * Decodes a bitmap file into a Picture of top-down RGBA pixels. ReadBmp reads the header and pixel
 * run through the layout readers and rewrites bit-field pixels. It then maps each pixel to RGBA
 * through the colour table up to 8 bits, and from the pixel's own bytes above that. It returns 0,
 * or -1 with a reason and the picture untouched.
 */
#include "pictures/BmpPicture.h"

#include "pictures/BitmapLayout.h"

#include <algorithm>

namespace vx {

namespace {

// The colour table as red, green, blue, 255; entries the file does not hold
// are black.
std::vector<std::uint8_t> ColourTable(const CByteReader& file, const BitmapInfo& info) {
    // Only depths of 1 to 8 bits reach here, so the table has at most 256 entries and covers any
    // index a pixel can hold; unread entries stay opaque black.
    const std::uint32_t entries = 1u << info.bitsPerPixel;
    std::vector<std::uint8_t> table(4u * entries, 0);
    for (std::uint32_t k = 0; k < entries; ++k) {
        table[4 * k + 3] = 255;
        const std::uint64_t at = info.ColourTableOffset() + 4u * k;
        // The table ends where the pixels begin.
        if (at + 4 > info.pixelOffset) break;
        auto entry = file.Bytes(at, 4);
        if (!entry) break;
        // The file stores blue, green, red and a fourth byte that is not read.
        table[4 * k] = (*entry)[2];
        table[4 * k + 1] = (*entry)[1];
        table[4 * k + 2] = (*entry)[0];
    }
    return table;
}

}  // namespace

int ReadBmp(std::span<const std::uint8_t> bytes, Picture& picture, std::string& reason) {
    const CByteReader file(bytes);
    const auto info = ReadBitmapInfo(file);
    if (!info || info->width <= 0 || info->height <= 0) {
        reason = "damaged bitmap: no picture size";
        return -1;
    }
    auto pixels = ReadBitmapPixels(file, *info);
    if (!pixels) {
        reason = "damaged bitmap: too short for the picture it describes, or of a kind not read";
        return -1;
    }
    NormaliseBitFields(*pixels, *info);

    const int bpp = info->bitsPerPixel;
    const auto width = static_cast<std::size_t>(info->width);
    const auto height = static_cast<std::size_t>(info->height);
    std::vector<std::uint8_t> rgba(4 * width * height);
    const std::vector<std::uint8_t> table = bpp <= 8 ? ColourTable(file, *info) : std::vector<std::uint8_t>{};
    bool anyAlpha = false;
    for (std::size_t i = 0; i < width * height; ++i) {
        // Stored row y is shown as row height - 1 - y unless the file is top-down.
        const std::size_t y = i / width, x = i % width;
        std::uint8_t* out = rgba.data() + 4 * ((info->topDown ? y : height - 1 - y) * width + x);
        // Up to 8 bits, each pixel is one index byte; above that it is bpp / 8 bytes.
        const std::uint8_t* p = pixels->data() + i * std::max(bpp / 8, 1);
        if (bpp <= 8) {
            std::copy_n(table.data() + 4 * (*p), 4, out);
        } else if (bpp == 16) {
            const std::uint16_t v = LoadU16LE(p);
            out[0] = ChannelOf(v, 0x7C00);
            out[1] = ChannelOf(v, 0x03E0);
            out[2] = ChannelOf(v, 0x001F);
            out[3] = (v & 0x8000u) ? 255 : 0;
        } else {
            out[0] = p[2];
            out[1] = p[1];
            out[2] = p[0];
            out[3] = bpp == 32 ? p[3] : 255;
        }
        anyAlpha = anyAlpha || out[3] != 0;
    }
    // A file that carries alpha still counts as opaque when every alpha is 0, and all alpha is
    // then forced to 255.
    const bool carriesAlpha = bpp == 32 || (bpp == 16 && (info->masks ? info->masks->alpha != 0 : true));
    const bool hasAlpha = carriesAlpha && anyAlpha;
    if (!hasAlpha)
        for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;

    picture.width = info->width;
    picture.height = static_cast<int>(info->height);
    picture.rgba = std::move(rgba);
    picture.hasAlpha = hasAlpha;
    picture.bitsPerPixel = bpp;
    // With a 40-byte header and a pixel offset of 1078, this gives (1078 - 54) / 4 = 256 entries.
    picture.colourEntries =
        bpp <= 8 ? (std::int64_t{info->pixelOffset} - static_cast<std::int64_t>(info->ColourTableOffset())) / 4 : 0;
    return 0;
}

}  // namespace vx
