/*
 * Draws a demo picture pixel by pixel as a shade and a coverage, then packs the pixels into the
 * bytes of the requested texture format: palette indices, 16-bit or 32-bit colours, or grey
 * levels. Draw picks the motif, and Colour blends the look's dark and light colours by the shade.
 * Palette and PaletteIndex map shades onto a ramp of 16 or 256 entries. Rows come bottom first,
 * and the trailing bytes are zeros of the size the format reports.
 */
#include "demo/DemoPictures.h"

#include "textures/TextureFormat.h"

#include <algorithm>
#include <cmath>

namespace vx {

namespace {

// A drawn pixel: a shade between the look's dark and light colours, and its
// coverage (0 clear, 255 opaque).
struct Shade {
    std::uint8_t level;
    std::uint8_t alpha;
};

// A 5 x 7 letter as text rows, with '#' for a covered cell.
struct Glyph {
    char letter;
    const char* rows[7];
};
constexpr Glyph kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
};

// A letter missing from the table covers nothing, so only the background is drawn.
bool GlyphCovers(char letter, int column, int row) {
    for (const Glyph& g : kGlyphs)
        if (g.letter == letter) return g.rows[row][column] == '#';
    return false;
}

// Maps 0..range onto 0..255 by integer division, so Ramp(3, 7) = 765 / 7 = 109; a range of 0 (a
// one-pixel side) gives 0 instead of dividing by zero.
std::uint8_t Ramp(int value, int range) { return static_cast<std::uint8_t>(range > 0 ? value * 255 / range : 0); }

Shade Draw(const DemoLook& look, int x, int y, int w, int h) {
    const std::uint8_t clear = look.transparent ? 0 : 255;
    switch (look.picture) {
    case DemoPicture::Gradient: {
        // The mean of the horizontal and vertical ramps is darkest at x = 0, y = 0. A transparent
        // look fades in from the left.
        const auto level = static_cast<std::uint8_t>((Ramp(x, w - 1) + Ramp(y, h - 1)) / 2);
        return {level, look.transparent ? Ramp(x, w - 1) : std::uint8_t{255}};
    }
    case DemoPicture::Checker: {
        // Squares are an eighth of the longer side and at least 2 pixels: 64 x 32 gives squares of
        // 8.
        const int square = std::max(2, std::max(w, h) / 8);
        const bool lit = ((x / square) + (y / square)) % 2 == 0;
        return {lit ? std::uint8_t{255} : std::uint8_t{0}, lit ? std::uint8_t{255} : clear};
    }
    case DemoPicture::Letter: {
        // The 5 x 7 glyph scaled into the texture with a margin of one cell.
        const int column = x * 7 / w - 1;
        // There are 7 columns and 9 rows of cells, the glyph plus one on each side. With w = 14, x
        // = 2 falls in column 2 * 7 / 14 - 1 = 0.
        const int row = y * 9 / h - 1;
        if (column >= 0 && column < 5 && row >= 0 && row < 7 && GlyphCovers(look.letter, column, row))
            return {255, 255};
        // Outside the glyph the background is a faint vertical ramp at a third of the level.
        return {static_cast<std::uint8_t>(Ramp(y, h - 1) / 3), clear};
    }
    case DemoPicture::Circle: {
        const double dx = x + 0.5 - w / 2.0;
        const double dy = y + 0.5 - h / 2.0;
        // The radius stops half a pixel short of the smaller side's edge.
        const double radius = std::min(w, h) / 2.0 - 0.5;
        const double distance = std::sqrt(dx * dx + dy * dy);
        if (distance > radius) return {0, clear};
        // Coverage falls off across the outermost pixel, which softens the edge of a transparent
        // disc.
        const double edge = std::clamp(radius - distance, 0.0, 1.0);
        // The level is 255 at the centre and falls to 55 at the rim.
        const auto level = static_cast<std::uint8_t>(255 - 200 * distance / radius);
        return {level, look.transparent ? static_cast<std::uint8_t>(255 * edge) : std::uint8_t{255}};
    }
    }
    // Reached only for a picture value outside the enum.
    return {0, 255};
}

struct Rgb {
    std::uint8_t r, g, b;
};

// Each 8-bit channel is blended by level / 255. Dark 0x10, light 0xFF and level 128 give 16 + 239
// * 128 / 255 = 135.
Rgb Colour(const DemoLook& look, std::uint8_t level) {
    auto mix = [&](int shift) {
        const int dark = (look.dark >> shift) & 0xFF;
        const int light = (look.light >> shift) & 0xFF;
        return static_cast<std::uint8_t>(dark + (light - dark) * level / 255);
    };
    return {mix(16), mix(8), mix(0)};
}

// The game's 16-bit colour: red, green, blue in 5 bits each, then the alpha bit.
std::uint16_t Colour16(Rgb c, bool opaque) {
    // Each channel keeps its top 5 bits, so r = 0xFF puts 31 into bits 11 to 15.
    return static_cast<std::uint16_t>(((c.r >> 3) << 11) | ((c.g >> 3) << 6) | ((c.b >> 3) << 1) | (opaque ? 1 : 0));
}

// High byte first.
void Append16(std::vector<std::uint8_t>& bytes, std::uint16_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    bytes.push_back(static_cast<std::uint8_t>(value));
}

// A palette ramp of the look's colours; in a transparent look entry 0 is the
// clear colour and the ramp takes the others.
std::vector<std::uint8_t> Palette(const DemoLook& look, int entries) {
    std::vector<std::uint8_t> palette;
    for (int i = 0; i < entries; ++i)
        Append16(palette, Colour16(Colour(look, Ramp(i, entries - 1)), !(look.transparent && i == 0)));
    return palette;
}

int PaletteIndex(const DemoLook& look, Shade shade, int entries) {
    // In a transparent look, pixels under half coverage take entry 0, and the rest stay off it: an
    // opaque level 0 maps to entry 1.
    const int index = shade.level * (entries - 1) / 255;
    if (!look.transparent) return index;
    return shade.alpha < 128 ? 0 : std::max(1, index);
}

}  // namespace

TextureSpec DrawDemoTexture(std::uint16_t format, std::int8_t width, std::int8_t height, const DemoLook& look) {
    TextureSpec spec;
    spec.format = format;
    spec.width = width;
    spec.height = height;
    const TextureSizes sizes = SizesOfFormat(format, width, height);
    const int w = width, h = height;
    // The tool shows a texture's first row at the bottom (its bitmaps are
    // bottom-up), so the picture is laid bottom row first.
    std::vector<Shade> shades;
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) shades.push_back(Draw(look, x, y, w, h));

    // The format's lowest bit is masked, so a format with that bit set is laid out like its base
    // format.
    switch (format & 0xFFFEu) {
    case 0:
    case kFormatUnnamed: {
        spec.palette = Palette(look, 16);
        // Two 4-bit indices go into each byte, the first pixel in the high nibble.
        for (std::size_t i = 0; i + 1 < shades.size(); i += 2)
            spec.pixels.push_back(static_cast<std::uint8_t>((PaletteIndex(look, shades[i], 16) << 4) |
                                                            PaletteIndex(look, shades[i + 1], 16)));
        break;
    }
    case kFormat256Colours:
        spec.palette = Palette(look, 256);
        for (Shade s : shades) spec.pixels.push_back(static_cast<std::uint8_t>(PaletteIndex(look, s, 256)));
        break;
    case kFormat16Bit:
        // Alpha is a single bit, set at half coverage or more.
        for (Shade s : shades) Append16(spec.pixels, Colour16(Colour(look, s.level), s.alpha >= 128));
        break;
    case kFormat32Bit:
        for (Shade s : shades) {
            const Rgb c = Colour(look, s.level);
            spec.pixels.insert(spec.pixels.end(), {c.r, c.g, c.b, s.alpha});
        }
        break;
    case kFormatGreyscale:
        // Greyscale keeps no alpha: pixels under half coverage become 0.
        for (Shade s : shades) spec.pixels.push_back(s.alpha >= 128 ? s.level : std::uint8_t{0});
        break;
    // Other formats get no palette and no pixels, only the trailing zeros.
    default: break;
    }
    spec.trailing.assign(sizes.trailing, 0);
    return spec;
}

}  // namespace vx
