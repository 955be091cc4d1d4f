#pragma once
// Recognisable pictures drawn by code, laid out as textures of any of the
// game's colour formats: for the demo save state.

#include "demo/SaveStateBuilder.h"

#include <cstdint>

namespace vx {

enum class DemoPicture { Gradient, Checker, Letter, Circle };

struct DemoLook {
    DemoPicture picture = DemoPicture::Gradient;
    bool transparent = false;        // clear background (alpha 0) around the motif
    char letter = 'V';               // for DemoPicture::Letter: one of "ABCDEVX"
    std::uint32_t dark = 0x000000;   // 0xRRGGBB at the darkest shade
    std::uint32_t light = 0xFFFFFF;  // and at the lightest
};

// The picture at the size, in the format's bytes (palette, pixels, trailing).
TextureSpec DrawDemoTexture(std::uint16_t format, std::int8_t width, std::int8_t height, const DemoLook& look);

}  // namespace vx
