/*
 * Draws labels by turning each bit of the glyph table into a kScale by kScale square, written
 * straight into an RGBA PngImage's rows; LabelWidth gives the span that DrawLabel covers.
 */
#include "pictures/PixelFont.h"

#include <algorithm>

namespace vx {

namespace {

constexpr int kGlyphWidth = 3;
constexpr int kGlyphHeight = 5;
// Each glyph pixel becomes a square of this side: 10 / 5 = 2.
constexpr int kScale = kLabelHeight / kGlyphHeight;

// Five rows of three bits each, the leftmost pixel in the high bit.
constexpr std::array<std::array<std::uint8_t, kGlyphHeight>, 11> kGlyphs = {{
    {7, 5, 5, 5, 7},  // 0
    {2, 6, 2, 2, 7},  // 1
    {7, 1, 7, 4, 7},  // 2
    {7, 1, 7, 1, 7},  // 3
    {5, 5, 7, 1, 1},  // 4
    {7, 4, 7, 1, 7},  // 5
    {7, 4, 7, 5, 7},  // 6
    {7, 1, 1, 1, 1},  // 7
    {7, 5, 7, 5, 7},  // 8
    {7, 5, 7, 1, 7},  // 9
    {1, 1, 2, 4, 4},  // /
}};

const std::array<std::uint8_t, kGlyphHeight>* GlyphOf(char c) {
    if (c >= '0' && c <= '9') return &kGlyphs[static_cast<std::size_t>(c - '0')];
    if (c == '/') return &kGlyphs[10];
    return nullptr;
}

void PutPixel(PngImage& image, int x, int y, const std::array<std::uint8_t, 4>& colour) {
    // Pixels off the image are dropped, and the four bytes at 4 * x need an image of Rgba kind.
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    const std::size_t at = image.RowBytes() * static_cast<std::size_t>(y) + 4 * static_cast<std::size_t>(x);
    std::copy(colour.begin(), colour.end(), image.rows.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace

int LabelWidth(std::string_view text) {
    if (text.empty()) return 0;
    // Every character but the last takes the full advance, and the last takes only its drawn
    // width: "1/2" is 2 * 8 + 3 * 2 = 22.
    return static_cast<int>(text.size() - 1) * kLabelAdvance + kGlyphWidth * kScale;
}

void DrawLabel(PngImage& image, int x, int y, std::string_view text, const std::array<std::uint8_t, 4>& colour) {
    for (char c : text) {
        // Dividing by kScale maps a drawn row and column back to the glyph: columns 0 and 1 read
        // the high bit, and columns 4 and 5 read the low one.
        if (const auto* glyph = GlyphOf(c))
            for (int row = 0; row < kLabelHeight; ++row)
                for (int column = 0; column < kGlyphWidth * kScale; ++column)
                    if ((*glyph)[static_cast<std::size_t>(row / kScale)] >> (kGlyphWidth - 1 - column / kScale) & 1)
                        PutPixel(image, x + column, y + row, colour);
        // x advances even for a character outside the font, which leaves a blank.
        x += kLabelAdvance;
    }
}

}  // namespace vx
