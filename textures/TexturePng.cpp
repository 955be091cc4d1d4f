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

// The PNG writer's image of the texture: see DecodeToPng.
int MakePngImage(const CTextureCodec& codec, const TextureRecord& record, std::span<const std::uint8_t> block,
                 PngImage& image, std::string& reason) {
    // A record with two negative sides has a pixel count, but no picture
    // file can have such sides.
    if (!codec.HasPicture(record) || record.width <= 0 || record.height <= 0) {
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

    image.width = width;
    image.height = height;
    image.kind = format == 0 || format == kFormat256Colours ? PngImage::Kind::Indexed
                 : format == kFormatGreyscale               ? PngImage::Kind::Grey
                                                            : PngImage::Kind::Rgba;
    image.palette.clear();
    for (std::uint32_t k = 0; k < sizes.palette / 2; ++k)
        image.palette.push_back(RgbaOfGameColour(LoadU16BE(&block[2 * k])));
    const std::size_t rowBytes = image.RowBytes();
    image.rows.assign(rowBytes * static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        // Console memory's first row is the bottom row a bitmap shows.
        std::uint8_t* row = image.rows.data() + rowBytes * static_cast<std::size_t>(height - 1 - y);
        const int first = y * width;
        switch (format) {
        case 0:
            for (int x = 0; x < width; ++x) {
                const int i = first + x;
                // An odd count leaves the last pixel without an index of its own: entry 0.
                const std::uint8_t index =
                    i / 2 < n / 2 ? static_cast<std::uint8_t>(i % 2 ? data[i / 2] & 15 : data[i / 2] >> 4) : 0;
                row[x / 2] = static_cast<std::uint8_t>(row[x / 2] | (x % 2 ? index : index << 4));
            }
            break;
        case kFormat256Colours:
        case kFormatGreyscale: std::copy_n(data + first, width, row); break;
        case kFormat16Bit:
            for (int x = 0; x < width; ++x) {
                const auto rgba = RgbaOfGameColour(LoadU16BE(data + 2 * (first + x)));
                std::copy(rgba.begin(), rgba.end(), row + 4 * x);
            }
            break;
        default: std::copy_n(data + 4 * first, 4 * width, row); break;
        }
    }
    return 0;
}

}  // namespace

int CTextureCodec::DecodeToPng(const TextureRecord& record, std::span<const std::uint8_t> block,
                               std::vector<std::uint8_t>& png, std::string& reason) const {
    PngImage image;
    if (MakePngImage(*this, record, block, image, reason) != 0) return -1;
    return MakePng(image, png, reason);
}

int CTextureCodec::DecodeToPicture(const TextureRecord& record, std::span<const std::uint8_t> block, Picture& picture,
                                   std::string& reason) const {
    PngImage image;
    if (MakePngImage(*this, record, block, image, reason) != 0) return -1;
    ExpandPngImage(image, picture);
    return 0;
}

}  // namespace vx
