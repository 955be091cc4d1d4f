// Converting a bitmap file chosen by the user back into a texture block.

#include "core/ByteOrder.h"
#include "core/ReadFile.h"
#include "pictures/BitmapLayout.h"
#include "textures/GameColour.h"
#include "textures/ReplaceMessage.h"
#include "textures/TextureCodec.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace vx {

namespace {

// Which bitmap depths each format takes: 16-colour textures take 4 or 8 bits, 256-colour and
// greyscale textures take 8 bits, and every other format takes 16, 24 or 32.
bool DepthAccepted(std::uint16_t format, int bitsPerPixel) {
    switch (format) {
    case kFormat16Colours: return bitsPerPixel == 4 || bitsPerPixel == 8;
    case kFormat256Colours:
    case kFormatGreyscale: return bitsPerPixel == 8;
    default: return bitsPerPixel == 16 || bitsPerPixel == 24 || bitsPerPixel == 32;
    }
}

template <typename... Args>
std::string NoBitmapForm(const char* format, Args... args) {
    // The 64-byte buffer cuts a reason to 63 characters.
    char text[64];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

std::string MismatchMessage(const TextureRecord& record, const BitmapInfo& header) {
    // The colour table lies between its offset and the pixels, at 4 bytes an entry, so a table of
    // 1024 bytes is named "256 Colour".
    const std::int64_t tableBytes =
        std::int64_t{header.pixelOffset} - static_cast<std::int64_t>(header.ColourTableOffset());
    return MismatchMessage(record, header.width, header.height, ReceivedKind(header.bitsPerPixel, tableBytes / 4));
}

int Refuse(Outcome* refusal, bool shown, std::string text) {
    if (refusal) {
        *refusal = {OutcomeStatus::Refused, {}, {}};
        (shown ? refusal->message : refusal->detail) = std::move(text);
    }
    return -1;
}

// A bitmap pixel of 16, 24 or 32 bits brought to the 16-bit pixel layout.
std::uint16_t Bitmap16FromPixel(const std::uint8_t* pixel, int bitsPerPixel) {
    switch (bitsPerPixel) {
    case 16: return LoadU16LE(pixel);
    // A 24-bit pixel has only blue, green and red bytes, so alpha 0 is passed.
    case 24: return Bitmap16FromBgra(pixel[0], pixel[1], pixel[2], 0);
    default: return Bitmap16FromBgra(pixel[0], pixel[1], pixel[2], pixel[3]);
    }
}

// Each colour-table entry is 4 bytes in blue, green, red, reserved order and goes through the
// 16-bit layout before it becomes a game colour, which is stored big-endian, 2 bytes an entry.
// Sixteen-colour palettes use their own mapping. fullAlpha sets bit 0, which gives the entry full
// alpha.
void EncodePalette(const std::uint8_t* table, int entries, bool sixteenColours, bool fullAlpha, std::uint8_t* out) {
    for (int k = 0; k < entries; ++k) {
        const std::uint8_t* e = table + 4 * k;
        const std::uint16_t v = Bitmap16FromBgra(e[0], e[1], e[2], e[3]);
        std::uint16_t g = sixteenColours ? GameColourFromBitmap16ColourPalette(v) : GameColourFromBitmap(v);
        if (fullAlpha) g |= 1u;
        StoreU16BE(out + 2 * k, g);
    }
}

void Encode16Bit(const std::uint8_t* pixels, int count, int bitsPerPixel, bool fullAlpha, std::uint8_t* out) {
    // The source step is depth / 8, so pixels lie 2, 3 or 4 bytes apart.
    const int step = bitsPerPixel / 8;
    for (int i = 0; i < count; ++i) {
        std::uint16_t g = GameColourFromBitmap(Bitmap16FromPixel(pixels + step * i, bitsPerPixel));
        if (fullAlpha) g |= 1u;
        StoreU16BE(out + 2 * i, g);
    }
}

void Encode32Bit(const std::uint8_t* pixels, int count, int bitsPerPixel, bool fullAlpha, std::uint8_t* out) {
    const int step = bitsPerPixel / 8;
    for (int i = 0; i < count; ++i) {
        const std::uint8_t* p = pixels + step * i;
        // For a 16-bit source these first channel values are replaced below.
        std::uint8_t blue = p[0], green = p[1], red = bitsPerPixel == 16 ? 0 : p[2], alpha = 0;
        if (bitsPerPixel == 32) {
            alpha = p[3];
        } else if (bitsPerPixel == 16) {
            const std::uint16_t v = LoadU16LE(p);
            // A 16-bit source holds 5 bits a channel, scaled by 8, so 31 becomes 248 and not 255;
            // the top bit gives alpha 0 or 255. The output order is red, green, blue, alpha.
            blue = static_cast<std::uint8_t>((v & 31u) * 8);
            green = static_cast<std::uint8_t>(((v >> 5) & 31u) * 8);
            red = static_cast<std::uint8_t>(((v >> 10) & 31u) * 8);
            alpha = (v & 0x8000u) ? 255 : 0;
        }
        out[4 * i] = red;
        out[4 * i + 1] = green;
        out[4 * i + 2] = blue;
        out[4 * i + 3] = fullAlpha ? 255 : alpha;
    }
}

}  // namespace

void CTextureCodec::PackNibbles(const std::uint8_t* source, std::uint8_t* destination, int count) const {
    // An odd count packs only count / 2 bytes, so the last index gets no byte of its own; 5
    // indexes give 2 bytes.
    for (int i = 0; i < count / 2; ++i)
        destination[i] = static_cast<std::uint8_t>((source[2 * i] << 4) | (source[2 * i + 1] & 15));
}

// Every check runs before output is touched: header, format, size and depth, pixel count, output
// room, then the table and pixel reads. A refusal therefore leaves output as it was.
int CTextureCodec::EncodeFromBitmap(const TextureRecord& record, std::span<std::uint8_t> output,
                                    std::span<const std::uint8_t> bitmap, std::uint8_t alphaFlag,
                                    Outcome* refusal) const {
    const CByteReader file(bitmap);
    const auto header = ReadBitmapInfo(file);
    const std::string tooShort = "too short for the bitmap it describes";
    if (!header) return Refuse(refusal, false, tooShort);

    const std::uint16_t format = record.format;
    // This runs before the size check, so a format without a bitmap form gets a short reason
    // instead of a window message with a blank expected kind.
    if (!ExpectedKind(format))
        return Refuse(refusal, false, NoBitmapForm("a texture of format 0x%04X has no bitmap form", format));
    // A mismatch in size or depth is the one refusal the window shows, as the mismatch message.
    if (header->width != record.width || header->height != record.height ||
        !DepthAccepted(format, header->bitsPerPixel))
        return Refuse(refusal, true, MismatchMessage(record, *header));

    // The count is bounded by kMaxPixels (16384) even when the sizes match; a 256 x 128 texture
    // gives 32768 and is refused.
    const int n = record.width * record.height;
    if (n <= 0 || n > kMaxPixels)
        return Refuse(refusal, false,
                      NoBitmapForm("a texture of %d x %d pixels has no bitmap form", record.width, record.height));
    const TextureSizes sizes = SizesOfFormat(format, record.width, record.height);
    if (sizes.palette + sizes.pixel > output.size())
        return Refuse(refusal, false, "the texture does not fit the output buffer");

    const int bitsPerPixel = header->bitsPerPixel;
    // A palette entry is 2 bytes in the texture, so half the palette bytes gives the number of
    // 4-byte table entries to read; a 32-byte palette reads 16 entries, 64 table bytes.
    const int paletteEntries = static_cast<int>(sizes.palette / 2);
    const auto table = file.Bytes(header->ColourTableOffset(), 4u * paletteEntries);
    auto pixels = ReadBitmapPixels(file, *header);
    // Formats without a palette read 0 entries, so a missing table matters only when entries are
    // needed.
    if ((paletteEntries > 0 && !table) || !pixels) return Refuse(refusal, false, tooShort);
    NormaliseBitFields(*pixels, *header);

    const bool fullAlpha = alphaFlag != 0;
    std::uint8_t* out = output.data();
    switch (format) {
    case kFormat16Colours:
        EncodePalette(table->data(), paletteEntries, true, fullAlpha, out);
        PackNibbles(pixels->data(), out + sizes.palette, n);
        break;
    case kFormat256Colours:
        EncodePalette(table->data(), paletteEntries, false, fullAlpha, out);
        // Eight-bit indexes are copied unchanged after the palette.
        std::copy_n(pixels->begin(), n, out + sizes.palette);
        break;
    case kFormat16Bit:
        // A 24-bit bitmap carries no alpha, so its pixels come out opaque.
        Encode16Bit(pixels->data(), n, bitsPerPixel, fullAlpha || bitsPerPixel == 24, out);
        break;
    // A 24-bit source is made opaque here as in the 16-bit case, since it carries no alpha.
    case kFormat32Bit: Encode32Bit(pixels->data(), n, bitsPerPixel, fullAlpha || bitsPerPixel == 24, out); break;
    default:  // greyscale: the intensities as they stand; the colour table means nothing here
        std::copy_n(pixels->begin(), n, out);
        break;
    }
    return 0;
}

int CTextureCodec::EncodeFromBitmap(const TextureRecord& record, std::span<std::uint8_t> output, std::string path,
                                    std::uint8_t alphaFlag, Outcome* refusal) const {
    std::vector<std::uint8_t> bytes;
    std::string reason;
    // Files larger than kMaxPictureFileSize are not read, and the read's reason is prefixed with
    // the path.
    if (ReadWholeFile(path, kMaxPictureFileSize, bytes, reason) != 0)
        return Refuse(refusal, false, path + ": " + reason);
    Outcome inMemory;
    // Encoding into a local outcome lets the path be added to the detail, while a message the
    // window shows keeps its own words.
    if (EncodeFromBitmap(record, output, bytes, alphaFlag, &inMemory) == 0) return 0;
    // Reasons the window passes over name the file for the command line.
    if (!inMemory.detail.empty()) inMemory.detail = path + ": " + inMemory.detail;
    if (refusal) *refusal = std::move(inMemory);
    return -1;
}

}  // namespace vx
