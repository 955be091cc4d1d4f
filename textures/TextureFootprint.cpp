/*
 * Lists the memory ranges a texture occupies: a separate palette, the pixels (with the palette
 * when it is inline) and the trailing bytes. It also tests two footprints for shared bytes. Ranges
 * of zero length or refused by CheckRange are left out, so a footprint can hold fewer ranges.
 */
#include "textures/TextureFootprint.h"

#include "core/MemoryImage.h"
#include "textures/TextureFormat.h"

namespace vx {

TextureFootprint FootprintOf(const TextureRecord& record) {
    TextureFootprint footprint;
    // A negative product of the sides gives an empty footprint.
    if (record.width * record.height < 0) return footprint;
    const TextureSizes sizes = SizesOfFormat(record.format, record.width, record.height);
    auto add = [&footprint](std::uint32_t address, std::uint32_t length) {
        if (length == 0 || CMemoryImage::CheckRange(address, length) != CMemoryImage::kOk) return;
        footprint.ranges[static_cast<std::size_t>(footprint.count++)] = {address, length};
    };
    std::uint32_t pixels = sizes.pixel;
    if (record.paletteAddress != 0)
        add(record.paletteAddress, sizes.palette);
    else
        pixels += sizes.palette;
    add(record.dataAddress, pixels);
    // The trailing bytes start right after the pixels: data at 0x1000 with 0x200 pixel bytes puts
    // them at 0x1200.
    add(record.dataAddress + pixels, sizes.trailing);
    return footprint;
}

// Two ranges overlap when one starts inside the other; the unsigned
// difference is past the length when it does not.
bool Overlap(const TextureFootprint& a, const TextureFootprint& b) {
    for (const ByteRange& x : a.Ranges())
        for (const ByteRange& y : b.Ranges())
            if (x.address - y.address < y.length || y.address - x.address < x.length) return true;
    return false;
}

}  // namespace vx
