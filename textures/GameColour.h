#pragma once
// Conversions between the game's 16-bit colours and bitmap pixels.
//
// Game colour (stored big-endian): red 15-11, green 10-6, blue 5-1, alpha bit 0.
// Bitmap 16-bit pixel (stored little-endian): alpha 15, red 14-10, green 9-5,
// blue 4-0. Channels are never rescaled: both keep the game's 5 bits.

#include <cstdint>

namespace vx {

// Game colour to bitmap pixel: rotate right by one bit.
inline std::uint16_t BitmapFromGameColour(std::uint16_t c) {
    return static_cast<std::uint16_t>((c >> 1) | ((c & 1u) << 15));
}

// Bitmap pixel to game colour (palettes of 256 colours, 16-bit pixels): rotate
// left by one bit, the exact inverse of BitmapFromGameColour.
inline std::uint16_t GameColourFromBitmap(std::uint16_t v) {
    return static_cast<std::uint16_t>(((v << 1) & 0xFFFFu) | (v >> 15));
}

// Palettes of 16 colours: every entry is opaque except a black one with a zero
// fourth byte, which becomes the transparent colour; v's own alpha is dropped.
inline std::uint16_t GameColourFromBitmap16ColourPalette(std::uint16_t v) {
    return static_cast<std::uint16_t>(((v << 1) & 0xFFFFu) | (v != 0 ? 1u : 0u));
}

// A bitmap colour given as blue, green, red and a fourth byte (colour-table
// entry or 32-bit pixel) brought to the 16-bit pixel layout; channels truncated.
inline std::uint16_t Bitmap16FromBgra(std::uint8_t blue, std::uint8_t green, std::uint8_t red, std::uint8_t fourth) {
    return static_cast<std::uint16_t>((fourth != 0 ? 0x8000u : 0u) | ((red >> 3) << 10) | ((green >> 3) << 5) |
                                      (blue >> 3));
}

// A 5-bit channel widened to 8 bits with its top bits repeated: 31 gives 255.
inline std::uint8_t Widen5(unsigned value) { return static_cast<std::uint8_t>((value << 3) | (value >> 2)); }

}  // namespace vx
