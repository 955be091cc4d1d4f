/*
 * Moves pictures between PngImage, PNG bytes and Picture through libspng. MakePng and ReadPng each
 * own one spng context, which is freed on every return. MakePng encodes a PngImage's rows as they
 * stand, so packed 4-bit indices must follow the layout that RowBytes describes. ExpandPngImage
 * builds, from the same PngImage, the Picture that ReadPng would give back for that file. ReadPng
 * decodes to 8-bit RGBA and fills picture only after decoding has succeeded.
 */
#include "pictures/PngFile.h"

#include "pictures/BitmapLayout.h"

#include <spng.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace vx {

namespace {

struct ContextFree {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
using Context = std::unique_ptr<spng_ctx, ContextFree>;

// Sets reason to what failed, followed by libspng's message for the error, and returns -1 so that
// callers can return it directly.
int Fail(std::string& reason, const char* what, int error) {
    reason = std::string(what) + ": " + spng_strerror(error);
    return -1;
}

// Bits a pixel of the colour type at this sample depth.
int BitsPerPixel(const spng_ihdr& ihdr) {
    // Grey and indexed colour types keep one channel through the default case, so indexed at depth
    // 4 gives 4 and truecolour with alpha at depth 16 gives 64.
    int channels = 1;
    switch (ihdr.color_type) {
    case SPNG_COLOR_TYPE_TRUECOLOR: channels = 3; break;
    case SPNG_COLOR_TYPE_GRAYSCALE_ALPHA: channels = 2; break;
    case SPNG_COLOR_TYPE_TRUECOLOR_ALPHA: channels = 4; break;
    default: break;
    }
    return channels * ihdr.bit_depth;
}

}  // namespace

std::size_t PngImage::RowBytes() const {
    const auto w = static_cast<std::size_t>(width);
    switch (kind) {
    case Kind::Grey: return w;
    // Two 4-bit indices share a byte, so an odd width rounds up: width 5 takes 3 bytes, with the
    // last low nibble unused.
    case Kind::Indexed: return BitDepth() == 4 ? (w + 1) / 2 : w;
    default: return 4 * w;
    }
}

void ExpandPngImage(const PngImage& image, Picture& picture) {
    picture.width = image.width;
    picture.height = image.height;
    // Grey and indexed report their sample depth (8, or 4 for a palette of up to 16 entries), the
    // same depth MakePng writes in the header.
    picture.bitsPerPixel = image.kind == PngImage::Kind::Rgba ? 32 : image.BitDepth();
    picture.colourEntries = image.kind == PngImage::Kind::Indexed ? static_cast<std::int64_t>(image.palette.size()) : 0;
    const auto width = static_cast<std::size_t>(image.width);
    picture.rgba.resize(4 * width * static_cast<std::size_t>(image.height));
    const std::size_t rowBytes = image.RowBytes();
    // The tool's palettes cover every index; any other reads as opaque black.
    static constexpr std::array<std::uint8_t, 4> kBlack{0, 0, 0, 255};
    const auto entry = [&](std::size_t index) -> const std::array<std::uint8_t, 4>& {
        return index < image.palette.size() ? image.palette[index] : kBlack;
    };
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = image.rows.data() + rowBytes * static_cast<std::size_t>(y);
        std::uint8_t* out = picture.rgba.data() + 4 * width * static_cast<std::size_t>(y);
        switch (image.kind) {
        case PngImage::Kind::Grey:
            for (std::size_t x = 0; x < width; ++x, out += 4) {
                out[0] = out[1] = out[2] = row[x];
                out[3] = 255;
            }
            break;
        case PngImage::Kind::Indexed:
            for (std::size_t x = 0; x < width; ++x, out += 4) {
                // An even x reads the high nibble and an odd x reads the low one: x = 3 takes
                // row[1] & 15.
                const std::size_t index =
                    image.BitDepth() == 4 ? (x % 2 ? row[x / 2] & 15u : row[x / 2] >> 4) : std::size_t{row[x]};
                std::copy_n(entry(index).data(), 4, out);
            }
            break;
        case PngImage::Kind::Rgba: std::copy_n(row, 4 * width, out); break;
        }
    }
    // Grey pixels are always opaque here and Rgba counts as having alpha regardless, so this scan,
    // which stops at the first alpha other than 255, only decides indexed pictures, as a tRNS
    // chunk would for ReadPng.
    bool anyTransparent = false;
    for (std::size_t i = 3; i < picture.rgba.size() && !anyTransparent; i += 4) anyTransparent = picture.rgba[i] != 255;
    picture.hasAlpha = image.kind == PngImage::Kind::Rgba || anyTransparent;
}

int MakePng(const PngImage& image, std::vector<std::uint8_t>& png, std::string& reason) {
    Context ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx) return Fail(reason, "PNG writer", SPNG_EMEM);
    // Encodes into memory held by the context, which spng_get_png_buffer hands over below.
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);

    spng_ihdr ihdr{};
    ihdr.width = static_cast<std::uint32_t>(image.width);
    ihdr.height = static_cast<std::uint32_t>(image.height);
    ihdr.bit_depth = static_cast<std::uint8_t>(image.BitDepth());
    ihdr.color_type = image.kind == PngImage::Kind::Grey      ? SPNG_COLOR_TYPE_GRAYSCALE
                      : image.kind == PngImage::Kind::Indexed ? SPNG_COLOR_TYPE_INDEXED
                                                              : SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    int error = spng_set_ihdr(ctx.get(), &ihdr);
    if (error) return Fail(reason, "PNG header", error);

    if (image.kind == PngImage::Kind::Indexed) {
        spng_plte plte{};
        spng_trns trns{};
        plte.n_entries = static_cast<std::uint32_t>(image.palette.size());
        for (std::size_t k = 0; k < image.palette.size(); ++k) {
            const auto& e = image.palette[k];
            // PLTE carries colour only; each entry's alpha goes into the tRNS array instead.
            plte.entries[k] = {e[0], e[1], e[2], 255};
            trns.type3_alpha[k] = e[3];
            // Entries after the last transparent one need no alpha of their own.
            if (e[3] != 255) trns.n_type3_entries = static_cast<std::uint32_t>(k + 1);
        }
        if ((error = spng_set_plte(ctx.get(), &plte))) return Fail(reason, "PNG palette", error);
        // With a palette of 10 where only entry 3 is transparent, tRNS holds 4 alphas; with no
        // transparent entry, the chunk is left out.
        if (trns.n_type3_entries && (error = spng_set_trns(ctx.get(), &trns)))
            return Fail(reason, "PNG transparency", error);
    }
    // SPNG_FMT_PNG takes the rows in the file's own layout, so nothing is converted, and
    // finalizing writes the end of the file.
    error = spng_encode_image(ctx.get(), image.rows.data(), image.rows.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    if (error) return Fail(reason, "PNG image", error);
    std::size_t length = 0;
    // The buffer now belongs to this function and is released with free when it leaves.
    std::unique_ptr<std::uint8_t, decltype(&std::free)> buffer(static_cast<std::uint8_t*>(
                                                                   spng_get_png_buffer(ctx.get(), &length, &error)),
                                                               &std::free);
    if (!buffer) return Fail(reason, "PNG buffer", error);
    png.assign(buffer.get(), buffer.get() + length);
    return 0;
}

bool IsPng(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // Fewer than 8 bytes is never PNG.
    return bytes.size() >= 8 && std::equal(kSignature, kSignature + 8, bytes.begin());
}

int ReadPng(std::span<const std::uint8_t> bytes, Picture& picture, std::string& reason) {
    Context ctx(spng_ctx_new(0));
    if (!ctx) return Fail(reason, "PNG reader", SPNG_EMEM);
    // A damaged file must not make the reader take more memory than a picture
    // of the largest size the tool reads.
    spng_set_image_limits(ctx.get(), 1u << 16, 1u << 16);
    spng_set_chunk_limits(ctx.get(), 1u << 22, 1u << 24);
    int error = spng_set_png_buffer(ctx.get(), bytes.data(), bytes.size());
    if (error) return Fail(reason, "damaged PNG", error);
    spng_ihdr ihdr{};
    if ((error = spng_get_ihdr(ctx.get(), &ihdr))) return Fail(reason, "damaged PNG", error);
    // The product is taken in 64 bits, since sides of up to 65536 each could overflow 32.
    if (std::uint64_t{ihdr.width} * ihdr.height > kMaxBitmapPixels) {
        reason = "PNG too large";
        return -1;
    }
    std::size_t size = 0;
    if ((error = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size))) return Fail(reason, "damaged PNG", error);
    // Decoding to RGBA8 with tRNS applied turns every colour type and depth into four bytes a
    // pixel.
    std::vector<std::uint8_t> rgba(size);
    if ((error = spng_decode_image(ctx.get(), rgba.data(), rgba.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS)))
        return Fail(reason, "damaged PNG", error);

    // Transparency from a tRNS chunk shows only in the decoded pixels.
    bool anyTransparent = false;
    for (std::size_t i = 3; i < rgba.size() && !anyTransparent; i += 4) anyTransparent = rgba[i] != 255;
    const bool alphaChannel =
        ihdr.color_type == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA || ihdr.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    // picture is written only from here on, after every step that can fail.
    picture.width = static_cast<int>(ihdr.width);
    picture.height = static_cast<int>(ihdr.height);
    picture.rgba = std::move(rgba);
    picture.hasAlpha = alphaChannel || anyTransparent;
    picture.bitsPerPixel = BitsPerPixel(ihdr);
    spng_plte plte{};
    // Without a palette chunk the count is 0.
    picture.colourEntries = spng_get_plte(ctx.get(), &plte) == 0 ? plte.n_entries : 0;
    return 0;
}

}  // namespace vx
