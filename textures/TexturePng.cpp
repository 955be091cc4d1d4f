// Decoding a texture block into a PNG file with the same pixels as its
// bitmap: the texture's own palette for palette textures, grey for
// greyscale, RGBA for the rest.

#include "core/ByteOrder.h"
#include "pictures/PngFile.h"
#include "textures/GameColour.h"
#include "textures/TextureCodec.h"

#include <algorithm>

namespace vx {

namespace {

std::array<std::uint8_t, 4> RgbaOfGameColour(std::uint16_t c) {
    return {Widen5((c >> 11) & 31u), Widen5((c >> 6) & 31u), Widen5((c >> 1) & 31u),
            static_cast<std::uint8_t>((c & 1u) ? 255 : 0)};
}

}  // namespace

int CTextureCodec::DecodeToPng(const TextureRecord& record, std::span<const std::uint8_t> block,
                               std::vector<std::uint8_t>& png, std::string& reason) const {
    if (!HasPicture(record)) {
        reason = "the texture has no picture";
        return -1;
    }
    const std::uint16_t format = record.format & 0xFFFEu;
    const TextureSizes sizes = SizesOfFormat(format, record.width, record.height);
    if (sizes.palette + sizes.pixel > block.size()) {
        reason = "the texture block is too short";
        return -1;
    }
    const int width = record.width, height = record.height, n = width * height;
    const std::uint8_t* data = block.data() + sizes.palette;

    PngImage image;
    image.width = width;
    image.height = height;
    image.kind = format == 0 || format == kFormat256Colours ? PngImage::Kind::Indexed
                 : format == kFormatGreyscale               ? PngImage::Kind::Grey
                                                            : PngImage::Kind::Rgba;
    for (std::uint32_t k = 0; k < sizes.palette / 2; ++k)
        image.palette.push_back(RgbaOfGameColour(LoadU16BE(&block[2 * k])));
    const std::size_t rowBytes = image.RowBytes();
    image.rows.assign(rowBytes * static_cast<std::size_t>(height), 0);
    for (int i = 0; i < n; ++i) {
        // Console memory's first row is the bottom row a bitmap shows.
        const int x = i % width, y = height - 1 - i / width;
        std::uint8_t* row = image.rows.data() + rowBytes * static_cast<std::size_t>(y);
        switch (format) {
        case 0: {
            // An odd count leaves the last pixel without an index of its own: entry 0.
            const std::uint8_t index =
                i / 2 < n / 2 ? static_cast<std::uint8_t>(i % 2 ? data[i / 2] & 15 : data[i / 2] >> 4) : 0;
            row[x / 2] = static_cast<std::uint8_t>(row[x / 2] | (x % 2 ? index : index << 4));
            break;
        }
        case kFormat256Colours:
        case kFormatGreyscale: row[x] = data[i]; break;
        case kFormat16Bit: {
            const auto rgba = RgbaOfGameColour(LoadU16BE(data + 2 * i));
            std::copy(rgba.begin(), rgba.end(), row + 4 * x);
            break;
        }
        default: std::copy_n(data + 4 * i, 4, row + 4 * x); break;
        }
    }
    return MakePng(image, png, reason);
}

}  // namespace vx
