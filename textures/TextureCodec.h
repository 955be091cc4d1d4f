#pragma once
// The texture codec: a class without lasting state that sizes, reads, decodes,
// encodes and writes textures. Callers make one on the stack per action.

#include "textures/TextureFormat.h"
#include "textures/TextureRecord.h"

#include <cstdint>
#include <span>

namespace vx {

class CMemoryImage;

class CTextureCodec {
public:
    static constexpr int kSizeTotal = 0;
    static constexpr int kSizePalette = 1;

    const char* FormatName(std::uint16_t format) const { return NameOfFormat(format); }

    // kind 0: palette + pixel + trailing bytes; kind 1: palette bytes.
    std::uint32_t TextureByteSize(const TextureRecord& record, int kind) const;

    // Fills destination with palette, pixels and trailing bytes as they stand
    // in console memory. A part the memory image refuses (or that would not
    // fit the destination) leaves that part of the buffer unchanged. Returns 0.
    int ReadTextureBytes(const TextureRecord& record, std::span<std::uint8_t> destination,
                         CMemoryImage& memory) const;
};

}  // namespace vx
