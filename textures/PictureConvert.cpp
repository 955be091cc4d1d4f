#include "textures/PictureConvert.h"

#include "core/ByteOrder.h"
#include "textures/GameColour.h"
#include "textures/MedianCut.h"
#include "textures/ReplaceMessage.h"
#include "textures/TextureFormat.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <vector>

namespace vx {

namespace {

// Colour keys: alpha bit 15, then 5 bits each of red, green and blue.
constexpr std::uint16_t kAlphaKey = 0x8000;

std::uint16_t GameColourOfKey(std::uint16_t key) {
    return static_cast<std::uint16_t>(((key & 0x7FFFu) << 1) | (key >> 15));
}
std::uint16_t KeyOfGameColour(std::uint16_t c) { return static_cast<std::uint16_t>((c >> 1) | ((c & 1u) << 15)); }

// The picture's pixels in the texture's order: memory's first row is the
// picture's bottom row.
class CPicturePixels {
public:
    explicit CPicturePixels(const Picture& picture) : m_picture(picture) {}
    const std::uint8_t* operator[](int i) const {
        const int w = m_picture.width;
        const int row = m_picture.height - 1 - i / w;
        return m_picture.rgba.data() + 4 * (static_cast<std::size_t>(row) * w + i % w);
    }

private:
    const Picture& m_picture;
};

// The 5-bit key of a pixel, counting what was rounded or cut. Without alpha
// in the picture the pixel is opaque.
std::uint16_t KeyOfPixel(const std::uint8_t* p, bool hasAlpha, ConversionLoss& loss) {
    bool exactRed, exactGreen, exactBlue;
    const unsigned red = FiveBitOf(p[0], exactRed), green = FiveBitOf(p[1], exactGreen),
                   blue = FiveBitOf(p[2], exactBlue);
    if (!(exactRed && exactGreen && exactBlue)) ++loss.roundedPixels;
    if (hasAlpha && p[3] != 0 && p[3] != 255) ++loss.alphaCutPixels;
    const bool opaque = !hasAlpha || p[3] >= 128;
    return static_cast<std::uint16_t>((opaque ? kAlphaKey : 0u) | (red << 10) | (green << 5) | blue);
}

int SquaredDistance(std::uint16_t a, std::uint16_t b) {
    int total = 0;
    for (int shift : {10, 5, 0}) {
        const int d = Widen5((a >> shift) & 31u) - Widen5((b >> shift) & 31u);
        total += d * d;
    }
    return total;
}

// Maps picture colours onto a palette of keys: exactly where the colour is in
// it, otherwise to the nearest entry (an entry of another alpha counts as far).
class CPaletteMap {
public:
    CPaletteMap(const std::vector<std::uint16_t>& palette, bool hasAlpha)
        : m_palette(palette), m_hasAlpha(hasAlpha), m_lookup(1u << 16, kUnknown) {
        // The lowest index wins among equal colours.
        for (std::size_t k = palette.size(); k-- > 0;) m_lookup[palette[k]] = static_cast<std::int16_t>(k);
    }

    // Whether entry k shows key: the same colour, and the same alpha where
    // the picture has alpha to compare.
    bool Shows(int k, std::uint16_t key) const {
        if (k < 0 || k >= static_cast<int>(m_palette.size())) return false;
        const std::uint16_t mask = m_hasAlpha ? 0xFFFFu : 0x7FFFu;
        return (m_palette[k] & mask) == (key & mask);
    }

    int IndexOf(std::uint16_t key, ConversionLoss& loss) {
        if (m_lookup[key] >= 0) return m_lookup[key] & kIndexBits;
        // A picture without alpha shows a colour of either alpha exactly.
        if (!m_hasAlpha) {
            const std::uint16_t other = key ^ kAlphaKey;
            if (m_lookup[other] >= 0 && !(m_lookup[other] & kNearest)) return m_lookup[other];
        }
        int best = 0, bestDistance = -1;
        for (std::size_t k = 0; k < m_palette.size(); ++k) {
            int d = SquaredDistance(m_palette[k], key);
            if (m_hasAlpha && ((m_palette[k] ^ key) & kAlphaKey)) d += 3 * 255 * 255 + 1;
            if (bestDistance < 0 || d < bestDistance) {
                best = static_cast<int>(k);
                bestDistance = d;
            }
        }
        ++loss.nearestColours;
        m_lookup[key] = static_cast<std::int16_t>(best | kNearest);
        return best;
    }

private:
    static constexpr std::int16_t kUnknown = -1;
    static constexpr std::int16_t kNearest = 0x1000;  // found by distance, not exactly
    static constexpr std::int16_t kIndexBits = 0x0FFF;
    const std::vector<std::uint16_t>& m_palette;
    bool m_hasAlpha;
    std::vector<std::int16_t> m_lookup;
};

std::vector<std::uint16_t> NewPalette(const Picture& picture, int n, int entries, ConversionLoss& loss) {
    const CPicturePixels pixels(picture);
    std::unordered_map<std::uint16_t, std::size_t> place;
    std::vector<std::pair<std::uint16_t, int>> histogram;
    ConversionLoss ignored;
    for (int i = 0; i < n; ++i) {
        const std::uint16_t key = KeyOfPixel(pixels[i], picture.hasAlpha, ignored);
        auto [it, added] = place.try_emplace(key, histogram.size());
        if (added) histogram.emplace_back(key, 0);
        ++histogram[it->second].second;
    }
    std::vector<std::uint16_t> palette = MedianCutPalette(histogram, entries);
    loss.pictureColours = static_cast<int>(histogram.size());
    loss.paletteColours = static_cast<int>(palette.size());
    // Entries the picture leaves unused stay black and transparent.
    palette.resize(static_cast<std::size_t>(entries), 0);
    return palette;
}

int IndexInBlock(std::span<const std::uint8_t> pixels, bool nibbles, int i) {
    if (!nibbles) return pixels[i];
    const std::uint8_t pair = pixels[i / 2];
    return i % 2 ? pair & 15 : pair >> 4;
}

void ConvertIndexed(const Picture& picture, int n, std::span<const std::uint8_t> current, PaletteChoice choice,
                    int entries, std::uint8_t* out, ConversionLoss& loss) {
    const bool nibbles = entries == 16;
    std::vector<std::uint16_t> palette;
    if (choice == PaletteChoice::New) {
        palette = NewPalette(picture, n, entries, loss);
    } else {
        for (int k = 0; k < entries; ++k) palette.push_back(KeyOfGameColour(LoadU16BE(&current[2 * k])));
    }
    CPaletteMap map(palette, picture.hasAlpha);
    const std::span<const std::uint8_t> currentPixels = current.subspan(2u * entries);
    const CPicturePixels pixels(picture);
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(n));
    double error = 0;
    for (int i = 0; i < n; ++i) {
        const std::uint16_t key = KeyOfPixel(pixels[i], picture.hasAlpha, loss);
        // Where the palette repeats a colour, the pixel keeps the entry it has.
        const int kept = choice == PaletteChoice::Keep && (!nibbles || i / 2 < n / 2)
                             ? IndexInBlock(currentPixels, nibbles, i) : -1;
        const int index = map.Shows(kept, key) ? kept : map.IndexOf(key, loss);
        indices[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(index);
        for (int c = 0; c < 3; ++c)
            error += std::abs(pixels[i][c] - Widen5((palette[index] >> (10 - 5 * c)) & 31u));
    }
    if (choice == PaletteChoice::New && loss.pictureColours > loss.paletteColours)
        loss.meanError = error / (3.0 * n);
    for (int k = 0; k < entries; ++k) StoreU16BE(out + 2 * k, GameColourOfKey(palette[k]));
    std::uint8_t* data = out + 2 * entries;
    if (!nibbles) {
        std::copy(indices.begin(), indices.end(), data);
        return;
    }
    for (int i = 0; i + 1 < n; i += 2) data[i / 2] = static_cast<std::uint8_t>((indices[i] << 4) | indices[i + 1]);
}

void ConvertDirect(const Picture& picture, int n, std::uint16_t format, std::uint8_t* out, ConversionLoss& loss) {
    const CPicturePixels pixels(picture);
    for (int i = 0; i < n; ++i) {
        const std::uint8_t* p = pixels[i];
        switch (format) {
        case kFormat16Bit: StoreU16BE(out + 2 * i, GameColourOfKey(KeyOfPixel(p, picture.hasAlpha, loss))); break;
        case kFormat32Bit:
            std::copy_n(p, 3, out + 4 * i);
            out[4 * i + 3] = picture.hasAlpha ? p[3] : 255;
            break;
        default: {  // greyscale
            if (p[0] == p[1] && p[1] == p[2]) {
                out[i] = p[0];
            } else {
                out[i] = static_cast<std::uint8_t>((299 * p[0] + 587 * p[1] + 114 * p[2] + 500) / 1000);
                ++loss.greyedPixels;
            }
            if (picture.hasAlpha && p[3] != 255) ++loss.droppedAlphaPixels;
        }
        }
    }
}

std::string PictureKindText(const Picture& picture) {
    if (picture.bitsPerPixel <= 8 && picture.colourEntries <= 0) return "";
    return ReceivedKind(picture.bitsPerPixel, picture.colourEntries);
}

}  // namespace

bool ConversionLoss::Exact() const {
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
    if (pictureColours > paletteColours) {
        char reduced[128];
        std::snprintf(reduced, sizeof reduced, "; %d colours reduced to a palette of %d (mean error %.1f of 255)",
                      pictureColours, paletteColours, meanError);
        text += reduced;
    }
    add(roundedPixels, "pixels rounded to 5 bits a channel");
    add(alphaCutPixels, "pixels' partial alpha made opaque or clear");
    add(greyedPixels, "colour pixels made grey");
    add(droppedAlphaPixels, "pixels' transparency dropped");
    return text;
}

int ConvertPicture(const TextureRecord& record, const Picture& picture, std::span<const std::uint8_t> current,
                   PaletteChoice choice, std::span<std::uint8_t> output, ConversionLoss& loss,
                   std::string& message) {
    const std::uint16_t format = record.format;
    if (!ExpectedKind(format)) {
        char text[64];
        std::snprintf(text, sizeof text, "a texture of format 0x%04X has no picture form", format);
        message = text;
        return -2;
    }
    if (picture.width != record.width || picture.height != record.height) {
        message = MismatchMessage(record, picture.width, picture.height, PictureKindText(picture));
        return -1;
    }
    const int n = picture.width * picture.height;
    const TextureSizes sizes = SizesOfFormat(format, record.width, record.height);
    if (n <= 0 || sizes.palette + sizes.pixel > output.size() ||
        (sizes.palette > 0 && sizes.palette + sizes.pixel > current.size()) ||
        picture.rgba.size() < 4u * static_cast<std::size_t>(n)) {
        message = "the picture does not fit the texture's buffers";
        return -2;
    }
    loss = {};
    loss.bitsPerPixel = picture.bitsPerPixel;
    if (format == kFormat16Colours || format == kFormat256Colours)
        ConvertIndexed(picture, n, current, choice, format == kFormat16Colours ? 16 : 256, output.data(), loss);
    else
        ConvertDirect(picture, n, format, output.data(), loss);
    return 0;
}

}  // namespace vx
