/*
 * Sizes a texture from its format and sides, reads its bytes from a memory image into one
 * contiguous block, and writes such a block back. When the palette has its own address, reads and
 * writes are split into a palette part and a data part. Otherwise palette, pixels and trailing
 * bytes lie together at the data address. Each part is checked against the span before the memory
 * call.
 */
#include "textures/TextureCodec.h"

#include "core/MemoryImage.h"

#include <array>

namespace vx {

std::uint32_t CTextureCodec::TextureByteSize(const TextureRecord& record, int kind) const {
    TextureSizes sizes = SizesOfFormat(record.format, record.width, record.height);
    return kind == kSizePalette ? sizes.palette : sizes.Total();
}

int CTextureCodec::ReadTextureBytes(const TextureRecord& record, std::span<std::uint8_t> destination,
                                    const CMemoryImage& memory) const {
    const std::uint32_t total = TextureByteSize(record, kSizeTotal);
    auto readInto = [&](std::uint32_t address, std::size_t offset, std::uint32_t length) {
        // The bound subtracts the offset instead of adding it to the length, so a large length
        // cannot wrap past the span's end; a part that does not fit is skipped silently.
        if (offset > destination.size() || length > destination.size() - offset) return;
        memory.Read(address, destination.data() + offset, length);
    };
    if (record.paletteAddress != 0) {
        const std::uint32_t palette = TextureByteSize(record, kSizePalette);
        readInto(record.paletteAddress, 0, palette);
        // With a separate palette, total - palette covers the pixels and trailing bytes, read from
        // the data address.
        readInto(record.dataAddress, palette, total - palette);
    } else {
        readInto(record.dataAddress, 0, total);
    }
    return 0;
}

int CTextureCodec::WriteTextureBlock(const TextureRecord& record, std::span<const std::uint8_t> block,
                                     CMemoryImage& memory) const {
    static constexpr std::array<std::uint8_t, 1024> kZeros{};
    if (!HasPixels(record.width, record.height)) return -1;
    const TextureSizes sizes = SizesOfFormat(record.format, record.width, record.height);
    auto writeFrom = [&](std::uint32_t address, std::size_t offset, std::uint32_t length) {
        if (offset > block.size() || length > block.size() - offset) return CMemoryImage::kPastEnd;
        return memory.Write(address, block.data() + offset, length);
    };
    if (record.paletteAddress != 0) {
        // With a separate palette the trailing bytes are left as they stand in memory.
        writeFrom(record.paletteAddress, 0, sizes.palette);
        writeFrom(record.dataAddress, sizes.palette, sizes.pixel);
        return 0;
    }
    const std::uint32_t written = sizes.palette + sizes.pixel;
    if (writeFrom(record.dataAddress, 0, written) == CMemoryImage::kOk)
        memory.Write(record.dataAddress + written, kZeros.data(), sizes.trailing);
    return 0;
}

}  // namespace vx
