#pragma once
// The message that refuses a replacement picture of the wrong size or kind.

#include "textures/TextureRecord.h"

#include <cstdint>
#include <string>

namespace vx {

// The kind a texture format expects, in the message's words; nullptr for a
// format that has no bitmap form.
const char* ExpectedKind(std::uint16_t format);

// The received kind: 4 bits "16 Colour", 8 bits "N Colour" with the colour
// table's entries, 16 "16bit", 32 "32bit", any other depth nothing.
std::string ReceivedKind(int bitsPerPixel, std::int64_t colourEntries);

// "  Texture not replaced!! ..." with the texture's size and kind and the
// picture's.
std::string MismatchMessage(const TextureRecord& record, std::int64_t width, std::int64_t height,
                            const std::string& receivedKind);

}  // namespace vx
