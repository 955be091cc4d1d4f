#include "textures/TextureCodec.h"

#include "core/MemoryImage.h"

namespace vx {

std::uint32_t CTextureCodec::TextureByteSize(const TextureRecord& record, int kind) const {
    TextureSizes sizes = SizesOfFormat(record.format, record.width, record.height);
    return kind == kSizePalette ? sizes.palette : sizes.Total();
}

int CTextureCodec::ReadTextureBytes(const TextureRecord& record, std::span<std::uint8_t> destination,
                                    CMemoryImage& memory) const {
    const std::uint32_t total = TextureByteSize(record, kSizeTotal);
    auto readInto = [&](std::uint32_t address, std::size_t offset, std::uint32_t length) {
        if (offset > destination.size() || length > destination.size() - offset) return;
        memory.Read(address, destination.data() + offset, length);
    };
    if (record.paletteAddress != 0) {
        const std::uint32_t palette = TextureByteSize(record, kSizePalette);
        readInto(record.paletteAddress, 0, palette);
        readInto(record.dataAddress, palette, total - palette);
    } else {
        readInto(record.dataAddress, 0, total);
    }
    return 0;
}

}  // namespace vx
