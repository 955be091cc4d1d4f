#pragma once
// The console memory a texture occupies: every byte that a read of the
// texture covers and that a replacement, a clear or an import may write
// (palette, pixels and trailing bytes, such as the zeros after a 16-bit
// texture). Undo, revert and the comparison of two states work on it.

#include "textures/TextureRecord.h"

#include <array>
#include <cstdint>
#include <span>

namespace vx {

struct ByteRange {
    std::uint32_t address = 0;  // console address
    std::uint32_t length = 0;
};

struct TextureFootprint {
    std::array<ByteRange, 3> ranges{};
    int count = 0;
    std::span<const ByteRange> Ranges() const& { return std::span(ranges).first(static_cast<std::size_t>(count)); }
    // The span would outlive a temporary footprint (as in a range-for over
    // FootprintOf(...).Ranges()): keep the footprint in a variable.
    std::span<const ByteRange> Ranges() const&& = delete;
};

// The palette apart (when paletteAddress is not 0), the pixels at dataAddress
// (behind the palette when it lies in front of them) and the trailing bytes
// after them. A part that does not lie wholly inside console memory is left
// out, as the memory image refuses to read or write it; a damaged record with
// a negative pixel count has no footprint.
TextureFootprint FootprintOf(const TextureRecord& record);

// Whether the two share any byte of console memory.
bool Overlap(const TextureFootprint& a, const TextureFootprint& b);

}  // namespace vx
