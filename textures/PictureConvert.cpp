/*
 * Converts a decoded RGBA picture into a texture's bytes in the texture's own format, recording in
 * ConversionLoss whatever could not be kept. ConvertPicture checks the format, the size and the
 * buffers, then Convert sends the picture either to indexed conversion (16 or 256 palette entries,
 * keeping the current palette or building a new one by median cut) or to direct conversion
 * (16-bit, 32-bit or grey). Channels come down to 5 bits through a CFiveBitLevels table. When that
 * first reading rounds any pixel, a second table is tried, and if it reads every colour exactly
 * the whole conversion is done again with it. Pixels are visited from the bottom row up, in
 * texture memory order.
 */
#include "textures/PictureConvert.h"

#include "core/ByteOrder.h"
#include "textures/GameColour.h"
#include "textures/MedianCut.h"
#include "textures/ReplaceMessage.h"
#include "textures/TextureCodec.h"
#include "textures/TextureFormat.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <vector>

namespace vx {

namespace {

// Colour keys are 16-bit bitmap pixels: alpha bit 15, then 5 bits each of
// red, green and blue.
constexpr std::uint16_t kAlphaKey = 0x8000;

// Calls visit(i, pixel) for each pixel i in the texture's order: memory's
// first row is the picture's bottom row.
template <typename Visit>
void ForEachPixel(const Picture& picture, const Visit& visit) {
    const auto width = static_cast<std::size_t>(picture.width);
    int i = 0;
    // i counts up in texture order while rows are read from the last one to the first.
    for (int row = picture.height - 1; row >= 0; --row) {
        const std::uint8_t* p = picture.rgba.data() + 4 * width * static_cast<std::size_t>(row);
        for (std::size_t x = 0; x < width; ++x, ++i, p += 4) visit(i, p);
    }
}

// 8-bit channels brought to 5 bits. Editors widen 5 bits to 8 in different
// ways: shifted, the top bits repeated, scaled down or to the nearest (all of
// these keep a level within its 8 values), or one below the next level, as
// GraphicsMagick reads 16-bit bitmaps. A picture is read by the first family,
// or by the second when every channel value it uses is a level of that one;
// values that are no level are rounded to the nearest.
class CFiveBitLevels {
public:
    explicit CFiveBitLevels(bool oneBelow) {
        for (unsigned v = 0; v < 256; ++v) {
            // Example for the first family: v 132 has level 16, and Widen5(16) is 132, so it
            // counts as exact.
            const unsigned level = oneBelow ? (v + 1) / 8 : v / 8;
            const bool exact = oneBelow ? (v == 0 || (v + 1) % 8 == 0)
                                        : (v == level * 8 || v == Widen5(level) || v == level * 255 / 31 ||
                                           v == (level * 255 + 15) / 31);
            // Values that are no level are rounded to the nearest of 0..31, and the flag bit is
            // set: with oneBelow, v 10 gives 1 | kInexact.
            m_level[v] = static_cast<std::uint8_t>(exact ? level : kInexact | ((v * 31 + 127) / 255));
        }
    }
    // The level, with kInexact added for a value that was rounded.
    std::uint8_t Of(std::uint8_t v) const { return m_level[v]; }
    // The flag lies above bit 4, so KeyOfPixel masks it off with & 31 and ReadsExactly tests it
    // with one OR.
    static constexpr std::uint8_t kInexact = 0x80;

    bool ReadsExactly(const Picture& picture) const {
        std::uint8_t inexact = 0;
        // Only red, green and blue are checked here; alpha has no effect on which table is used.
        for (std::size_t i = 0; i + 3 < picture.rgba.size(); i += 4)
            inexact |= m_level[picture.rgba[i]] | m_level[picture.rgba[i + 1]] | m_level[picture.rgba[i + 2]];
        return !(inexact & kInexact);
    }

private:
    std::array<std::uint8_t, 256> m_level{};
};

// What the hot loops count, kept apart from the caller's account so that it
// stays in registers.
struct PixelCounts {
    int rounded = 0;
    // Counts pixels whose partial alpha, neither 0 nor 255, was forced to on or off.
    int alphaCut = 0;
};

std::uint16_t KeyOfPixel(const std::uint8_t* p, bool hasAlpha, const CFiveBitLevels& levels, PixelCounts& counts) {
    const unsigned red = levels.Of(p[0]), green = levels.Of(p[1]), blue = levels.Of(p[2]);
    counts.rounded += ((red | green | blue) & CFiveBitLevels::kInexact) != 0;
    counts.alphaCut += hasAlpha && p[3] != 0 && p[3] != 255;
    // Alpha of 128 or more counts as opaque; a picture without alpha makes every key opaque.
    const bool opaque = !hasAlpha || p[3] >= 128;
    return static_cast<std::uint16_t>((opaque ? kAlphaKey : 0u) | ((red & 31u) << 10) | ((green & 31u) << 5) |
                                      (blue & 31u));
}

int SquaredDistance(std::uint16_t a, std::uint16_t b) {
    int total = 0;
    for (int shift : {10, 5, 0}) {
        // Distances are measured on the 8-bit widened values, and the alpha bit is ignored here.
        const int d = Widen5((a >> shift) & 31u) - Widen5((b >> shift) & 31u);
        total += d * d;
    }
    return total;
}

// Maps picture colours onto a palette of keys: exactly where the colour is in
// it, otherwise to the nearest entry (an entry of another alpha counts as far).
class CPaletteMap {
public:
    CPaletteMap(const std::vector<std::uint16_t>& palette, bool hasAlpha) : m_palette(palette), m_hasAlpha(hasAlpha) {
        // The lowest index wins among equal colours.
        for (std::size_t k = palette.size(); k-- > 0;) Slot(palette[k]) = {palette[k], static_cast<std::int16_t>(k)};
    }

    int IndexOf(std::uint16_t key, ConversionLoss& loss) {
        // The lookup succeeds only when the full 16-bit key, alpha bit included, is in the
        // palette.
        if (const Entry& exact = Slot(key); exact.index >= 0) return exact.index;
        // A picture without alpha shows a colour of either alpha exactly.
        if (!m_hasAlpha)
            if (const Entry& other = Slot(key ^ kAlphaKey); other.index >= 0) return other.index;
        auto [cached, added] = m_nearest.try_emplace(key, 0);
        // Each colour that is not in the palette is searched once; later pixels of it reuse the
        // cached index, so nearestColours counts distinct colours, not pixels.
        if (!added) return cached->second;
        int bestDistance = -1;
        for (std::size_t k = 0; k < m_palette.size(); ++k) {
            int d = SquaredDistance(m_palette[k], key);
            // This penalty exceeds any colour distance, so an entry of matching alpha always wins
            // when one exists.
            if (m_hasAlpha && ((m_palette[k] ^ key) & kAlphaKey)) d += 3 * 255 * 255 + 1;
            if (bestDistance < 0 || d < bestDistance) {
                cached->second = static_cast<int>(k);
                bestDistance = d;
            }
        }
        ++loss.nearestColours;
        return cached->second;
    }

private:
    struct Entry {
        std::uint16_t key = 0;
        std::int16_t index = -1;
    };
    // Open addressing over twice the largest palette: small enough to build
    // for every replacement.
    static constexpr std::size_t kSlots = 512;
    Entry& Slot(std::uint16_t key) {
        // Multiplicative hash with linear probing; palettes hold at most 256 keys in 512 slots, so
        // an empty slot always ends the probe.
        std::size_t at = (key * 40503u) >> 7 & (kSlots - 1);
        while (m_slots[at].index >= 0 && m_slots[at].key != key) at = (at + 1) & (kSlots - 1);
        return m_slots[at];
    }

    // Only a reference is kept, so the palette must outlive the map.
    const std::vector<std::uint16_t>& m_palette;
    bool m_hasAlpha;
    std::array<Entry, kSlots> m_slots{};
    std::unordered_map<std::uint16_t, int> m_nearest;
};

std::vector<std::uint16_t> NewPalette(const Picture& picture, const CFiveBitLevels& levels, int entries,
                                      ConversionLoss& loss) {
    std::unordered_map<std::uint16_t, std::size_t> place;
    std::vector<std::pair<std::uint16_t, int>> histogram;
    // Rounding is counted again during the pixel pass, so these counts are thrown away.
    PixelCounts ignored;
    ForEachPixel(picture, [&](int, const std::uint8_t* p) {
        const std::uint16_t key = KeyOfPixel(p, picture.hasAlpha, levels, ignored);
        // The histogram keeps colours in first-seen order, so a picture with few enough colours
        // keeps that order in its palette.
        auto [it, added] = place.try_emplace(key, histogram.size());
        if (added) histogram.emplace_back(key, 0);
        ++histogram[it->second].second;
    });
    std::vector<std::uint16_t> palette = MedianCutPalette(histogram, entries);
    loss.pictureColours = static_cast<int>(histogram.size());
    loss.paletteColours = static_cast<int>(palette.size());
    // Entries the picture leaves unused stay black and transparent.
    palette.resize(static_cast<std::size_t>(entries), 0);
    return palette;
}

void ConvertIndexed(const Picture& picture, const CFiveBitLevels& levels, int n, std::span<const std::uint8_t> current,
                    PaletteChoice choice, int entries, std::uint8_t* out, ConversionLoss& loss) {
    // Sixteen entries mean two 4-bit indices per byte.
    const bool nibbles = entries == 16;
    std::vector<std::uint16_t> palette;
    if (choice == PaletteChoice::New) {
        palette = NewPalette(picture, levels, entries, loss);
    } else {
        // The current texture begins with its palette as big-endian game colours, brought here to
        // key layout.
        for (int k = 0; k < entries; ++k) palette.push_back(BitmapFromGameColour(LoadU16BE(&current[2 * k])));
    }
    CPaletteMap map(palette, picture.hasAlpha);
    // The current pixel indices follow the palette.
    const std::uint8_t* currentPixels = current.data() + 2 * entries;
    const bool hasAlpha = picture.hasAlpha;
    const bool keep = choice == PaletteChoice::Keep;
    // Where the palette repeats a colour, the pixel keeps the entry it has.
    const std::uint16_t shownBits = hasAlpha ? 0xFFFFu : 0x7FFFu;
    const std::uint16_t* entry = palette.data();
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(n));
    std::uint8_t* index = indices.data();
    PixelCounts counts;
    double error = 0;
    ForEachPixel(picture, [&](int i, const std::uint8_t* p) {
        const std::uint16_t key = KeyOfPixel(p, hasAlpha, levels, counts);
        int k = -1;
        if (keep && !nibbles)
            k = currentPixels[i];
        else if (keep && i / 2 < n / 2)
            k = i % 2 ? currentPixels[i / 2] & 15 : currentPixels[i / 2] >> 4;
        // An index from the current pixels is kept only while its entry still shows the pixel's
        // colour.
        if (k < 0 || (entry[k] & shownBits) != (key & shownBits)) k = map.IndexOf(key, loss);
        index[i] = static_cast<std::uint8_t>(k);
        if (!keep)
            for (int c = 0; c < 3; ++c) error += std::abs(p[c] - Widen5((entry[k] >> (10 - 5 * c)) & 31u));
    });
    loss.roundedPixels = counts.rounded;
    loss.alphaCutPixels = counts.alphaCut;
    // The mean error is reported only when the palette had to merge colours; it is per channel
    // over all n pixels.
    if (!keep && loss.pictureColours > loss.paletteColours) loss.meanError = error / (3.0 * n);
    // A kept palette rotates back unchanged, since GameColourFromBitmap exactly inverts
    // BitmapFromGameColour.
    for (int k = 0; k < entries; ++k) StoreU16BE(out + 2 * k, GameColourFromBitmap(palette[k]));
    std::uint8_t* data = out + 2 * entries;
    if (!nibbles) {
        std::copy(indices.begin(), indices.end(), data);
        return;
    }
    CTextureCodec().PackNibbles(indices.data(), data, n);
}

void ConvertDirect(const Picture& picture, const CFiveBitLevels& levels, std::uint16_t format, std::uint8_t* out,
                   ConversionLoss& loss) {
    PixelCounts counts;
    ForEachPixel(picture, [&](int i, const std::uint8_t* p) {
        switch (format) {
        case kFormat16Bit:
            // The key already has the bitmap layout, so one rotation gives the game colour.
            StoreU16BE(out + 2 * i, GameColourFromBitmap(KeyOfPixel(p, picture.hasAlpha, levels, counts)));
            break;
        case kFormat32Bit:
            std::copy_n(p, 3, out + 4 * i);
            // Without alpha the fourth byte is 255, so the pixel is fully opaque.
            out[4 * i + 3] = picture.hasAlpha ? p[3] : 255;
            break;
        default: {  // greyscale
            if (p[0] == p[1] && p[1] == p[2]) {
                out[i] = p[0];
            } else {
                // Luma weights with rounding: pure red (255, 0, 0) gives (76245 + 500) / 1000 =
                // 76.
                out[i] = static_cast<std::uint8_t>((299 * p[0] + 587 * p[1] + 114 * p[2] + 500) / 1000);
                ++loss.greyedPixels;
            }
            // Grey textures keep no alpha, so each pixel that was not fully opaque is counted.
            if (picture.hasAlpha && p[3] != 255) ++loss.droppedAlphaPixels;
        }
        }
    });
    loss.roundedPixels = counts.rounded;
    loss.alphaCutPixels = counts.alphaCut;
}

void Convert(const TextureRecord& record, const Picture& picture, const CFiveBitLevels& levels,
             std::span<const std::uint8_t> current, PaletteChoice choice, std::uint8_t* out, ConversionLoss& loss) {
    // The loss is reset so that a second conversion with the other table starts from zero counts.
    loss = {};
    loss.bitsPerPixel = picture.bitsPerPixel;
    const int n = picture.width * picture.height;
    if (record.format == kFormat16Colours || record.format == kFormat256Colours)
        ConvertIndexed(picture, levels, n, current, choice, record.format == kFormat16Colours ? 16 : 256, out, loss);
    else
        ConvertDirect(picture, levels, record.format, out, loss);
}

std::string PictureKindText(const Picture& picture) {
    // Pictures of 8 bits or fewer without colour entries get no kind text in the mismatch message.
    if (picture.bitsPerPixel <= 8 && picture.colourEntries <= 0) return "";
    return ReceivedKind(picture.bitsPerPixel, picture.colourEntries);
}

}  // namespace

bool ConversionLoss::Exact() const {
    // Exact means nothing was rounded, cut, mapped, greyed or dropped, and no colours were merged.
    return roundedPixels == 0 && alphaCutPixels == 0 && nearestColours == 0 && greyedPixels == 0 &&
           droppedAlphaPixels == 0 && pictureColours <= paletteColours;
}

std::string ConversionLoss::Describe() const {
    if (Exact()) return "";
    std::string text = std::to_string(bitsPerPixel) + "-bit picture converted";
    auto add = [&text](int count, const char* what) {
        if (count > 0) text += "; " + std::to_string(count) + " " + what;
    };
    add(nearestColours, nearestColours == 1 ? "colour not in the palette mapped to the nearest"
                                            : "colours not in the palette mapped to the nearest");
    // This part is built with snprintf because it needs the mean error with one decimal.
    if (pictureColours > paletteColours) {
        char reduced[128];
        std::snprintf(reduced, sizeof reduced, "; %d colours reduced to a palette of %d (mean error %.1f of 255)",
                      pictureColours, paletteColours, meanError);
        text += reduced;
    }
    add(roundedPixels, "pixels rounded to 5 bits");
    add(alphaCutPixels, "pixels' alpha cut to on or off");
    add(greyedPixels, "colour pixels made grey");
    add(droppedAlphaPixels, "pixels' transparency dropped");
    return text;
}

int ConvertPicture(const TextureRecord& record, const Picture& picture, std::span<const std::uint8_t> current,
                   PaletteChoice choice, std::span<std::uint8_t> output, ConversionLoss& loss, std::string& message) {
    const std::uint16_t format = record.format;
    if (!ExpectedKind(format)) {
        char text[64];
        std::snprintf(text, sizeof text, "a texture of format 0x%04X has no picture form", format);
        message = text;
        // -2 marks a texture that cannot take a picture at all, apart from -1 for a picture of the
        // wrong size.
        return -2;
    }
    if (picture.width != record.width || picture.height != record.height) {
        message = MismatchMessage(record, picture.width, picture.height, PictureKindText(picture));
        return -1;
    }
    const int n = picture.width * picture.height;
    const TextureSizes sizes = SizesOfFormat(format, record.width, record.height);
    // current is needed only for indexed formats, which read the palette and the pixels that
    // follow it.
    if (n <= 0 || sizes.palette + sizes.pixel > output.size() ||
        (sizes.palette > 0 && sizes.palette + sizes.pixel > current.size()) ||
        picture.rgba.size() < 4u * static_cast<std::size_t>(n)) {
        message = "the picture does not fit the texture's buffers";
        return -2;
    }
    // The first family of widenings is tried first; the second table replaces it only when it
    // explains every channel value exactly.
    Convert(record, picture, CFiveBitLevels(false), current, choice, output.data(), loss);
    if (loss.roundedPixels > 0) {
        if (const CFiveBitLevels oneBelow(true); oneBelow.ReadsExactly(picture))
            Convert(record, picture, oneBelow, current, choice, output.data(), loss);
    }
    // Success still returns 0 when the loss is not exact; the caller reads loss to see what
    // changed.
    return 0;
}

}  // namespace vx
