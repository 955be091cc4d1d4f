#pragma once
// Replace from Picture: any picture of the texture's size converted to the
// texture's own format, with an account of what the conversion lost.

#include "pictures/Picture.h"
#include "textures/TextureRecord.h"

#include <cstdint>
#include <span>
#include <string>

namespace vx {

enum class PaletteChoice {
    Keep,  // a palette texture keeps its palette; colours map onto it
    New,   // a palette texture gets a palette made from the picture
};

// What a conversion did where it was not exact; all zero when it was.
struct ConversionLoss {
    int bitsPerPixel = 0;        // the picture's, for the account
    int roundedPixels = 0;       // channels brought to 5 bits by rounding
    int alphaCutPixels = 0;      // alpha neither 0 nor 255, cut to the alpha bit
    int nearestColours = 0;      // colours not in the kept palette, mapped to the nearest
    int greyedPixels = 0;        // colour pixels turned to grey by luminance
    int droppedAlphaPixels = 0;  // transparency a greyscale texture cannot hold
    int pictureColours = 0;      // a new palette: the picture's colours ...
    int paletteColours = 0;      // ... and the palette's entries they were reduced to
    double meanError = 0;        // a reduced palette: mean distance of a pixel to its entry, per channel

    bool Exact() const;
    // "24-bit picture converted; 3 colours not in the palette mapped to the
    // nearest"; empty when exact.
    std::string Describe() const;
};

// Converts picture into the block of record's format (palette, then pixels)
// at the start of output. current is the texture's block as it stands: a
// kept palette comes from it, and where a colour stands more than once in the
// palette a pixel keeps the entry it has. The picture is taken as shown: its
// bottom row is the texture's first row in memory, as the tool's bitmaps have
// it. Returns 0 with loss filled; otherwise output is untouched and message
// says why: -1 for a picture of another size (the window's refusal), -2 for
// a texture without a picture form or buffers too short (a short reason).
int ConvertPicture(const TextureRecord& record, const Picture& picture, std::span<const std::uint8_t> current,
                   PaletteChoice choice, std::span<std::uint8_t> output, ConversionLoss& loss, std::string& message);

}  // namespace vx
