/*
 * Builds the refusal text shown when a replacement picture does not match its texture.
 * ExpectedKind names what a format needs, ReceivedKind names what the picture holds, and
 * MismatchMessage sets both beside the two sizes. Format fills a 256-byte buffer through snprintf,
 * so text longer than that is cut short.
 */
#include "textures/ReplaceMessage.h"

#include "textures/TextureFormat.h"

#include <cstdio>

namespace vx {

namespace {

template <typename... Args>
std::string Format(const char* format, Args... args) {
    char text[256];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}

}  // namespace

const char* ExpectedKind(std::uint16_t format) {
    switch (format) {
    case kFormat16Colours: return "16 Colour (Indexed)";
    case kFormat256Colours: return "256 Colour (Indexed)";
    case kFormat16Bit: return "16bit";
    case kFormat32Bit: return "32bit";
    case kFormatGreyscale: return "Greyscale";
    default: return nullptr;
    }
}

std::string ReceivedKind(int bitsPerPixel, std::int64_t colourEntries) {
    switch (bitsPerPixel) {
    case 4: return "16 Colour";
    // An 8-bit picture is named by its colour-table entries, so a table of 256 entries gives "256
    // Colour".
    case 8: return Format("%lld Colour", static_cast<long long>(colourEntries));
    case 16: return "16bit";
    case 32: return "32bit";
    default: return "";
    }
}

std::string MismatchMessage(const TextureRecord& record, std::int64_t width, std::int64_t height,
                            const std::string& receivedKind) {
    // A format without a bitmap form leaves the expected kind blank in the text.
    const char* expected = ExpectedKind(record.format);
    return Format("  Texture not replaced!!             \n\n  Expecting %s %s\n  Received %s %s          ",
                  Format("%d x %d", record.width, record.height).c_str(), expected ? expected : "",
                  Format("%lld x %lld", static_cast<long long>(width), static_cast<long long>(height)).c_str(),
                  receivedKind.c_str());
}

}  // namespace vx
