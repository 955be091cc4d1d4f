/*
 * Lays the game's structures into a memory image: resource nodes, objects in the object table and
 * level-table entries, each placed by a bump allocator that steps around the game's fixed
 * addresses. The constructor clears the image and writes the header magic, the signature words and
 * empty terminators, so it runs before any Add call. Nodes are chained from the resource list head
 * through m_lastNode, and objects fill consecutive table slots, each followed by a zero slot.
 * Memory words are stored big-endian, and Allocate's 0 turns into each Add's failure.
 */
#include "demo/SaveStateBuilder.h"

#include "core/ByteOrder.h"
#include "textures/GameLayout.h"
#include "textures/TextureFormat.h"
#include "textures/TextureRecord.h"

#include <algorithm>
#include <random>

namespace vx {

namespace {

// Free memory starts past the object table's room and ends with the first
// 4 MB, so every state built here saves as a 4 MB save state.
constexpr std::uint32_t kAllocationStart = 0x80030000u;
constexpr std::uint32_t kAllocationEnd = CMemoryImage::kWindowStart + CMemoryImage::kMemorySize4MB;

struct Range {
    std::uint32_t start;
    std::uint32_t size;
};
// The game's fixed places that lie among the free memory.
constexpr Range kFixedPlaces[] = {
    {kResourceListHead, 4},
    {kSignatureAddressA, 4},
    {kSignatureAddressB, 4},
    {kLevelTableAddress, static_cast<std::uint32_t>(kLevelTableEntries) * kLevelTableEntrySize},
    {kLevelCodeAddress, 1},
};

// Bytes the game would not read are laid with this, so a read at a wrong
// offset shows.
constexpr std::uint8_t kFiller = 0xEE;
// Textures are laid from this offset, so that none sits at offset 0 and the
// offsets tell textures apart.
constexpr std::uint32_t kFirstOffset = 16;

// Rounds up to a multiple of 8: 13 becomes 16, 17 becomes 24, and 16 stays 16.
constexpr std::uint32_t Align8(std::uint32_t value) { return (value + 7u) & ~7u; }

// The bytes a texture occupies; none for a size that no texture block holds
// (a negative side makes the counts wrap).
TextureSizes StoredSizes(std::uint16_t format, std::int8_t width, std::int8_t height) {
    TextureSizes sizes = SizesOfFormat(format, width, height);
    // An oversized count yields all-zero sizes, so the texture takes no bytes and none of its data
    // is written.
    if (sizes.pixel > kTextureBlockSize || sizes.Total() > kTextureBlockSize) return {};
    return sizes;
}

// Object textures are sized as sixteen-colour ones, whatever format the spec names.
TextureSizes ObjectTextureSizes(const TextureSpec& spec) {
    return StoredSizes(kFormat16Colours, spec.width, spec.height);
}

}  // namespace

CSaveStateBuilder::CSaveStateBuilder(CMemoryImage& memory)
    : m_memory(memory), m_next(kAllocationStart), m_nextSlot(kObjectTableFirstSlot) {
    // Every area is cleared and the tail dropped, so nothing of an earlier state survives.
    std::ranges::fill(m_memory.Memory(), std::uint8_t{0});
    std::ranges::fill(m_memory.Header(), std::uint8_t{0});
    std::ranges::fill(m_memory.Trailer(), std::uint8_t{0});
    m_memory.Tail().clear();
    // The header magic is little-endian, unlike the memory words.
    StoreU32LE(m_memory.Header().data() + 8, CMemoryImage::kHeaderMagic);
    m_memory.m_is8MB = 0;
    Put32(kSignatureAddressA, kSignatureWordA);
    Put32(kSignatureAddressB, kSignatureWordB);
    // A zero head and a zero first slot mean an empty resource list and an empty object table.
    Put32(kResourceListHead, 0);
    Put32(m_nextSlot, 0);
}

void CSaveStateBuilder::Put8(std::uint32_t address, std::uint8_t value) { m_memory.Write(address, &value, 1); }

void CSaveStateBuilder::Put16(std::uint32_t address, std::uint16_t value) {
    std::uint8_t bytes[2];
    StoreU16BE(bytes, value);
    m_memory.Write(address, bytes, 2);
}

void CSaveStateBuilder::Put32(std::uint32_t address, std::uint32_t value) {
    std::uint8_t bytes[4];
    StoreU32BE(bytes, value);
    m_memory.Write(address, bytes, 4);
}

void CSaveStateBuilder::PutBytes(std::uint32_t address, std::span<const std::uint8_t> bytes) {
    m_memory.Write(address, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

void CSaveStateBuilder::Fill(std::uint32_t address, std::uint32_t size) {
    std::vector<std::uint8_t> filler(size, kFiller);
    PutBytes(address, filler);
}

std::uint32_t CSaveStateBuilder::Allocate(std::uint32_t size) {
    // The start jumps past any fixed place the range overlaps. Passes repeat until none moves it,
    // since a jump can land on another fixed place.
    std::uint32_t start = Align8(m_next);
    for (bool moved = true; moved;) {
        moved = false;
        for (const Range& fixed : kFixedPlaces) {
            if (start < fixed.start + fixed.size && fixed.start < start + size) {
                start = Align8(fixed.start + fixed.size);
                moved = true;
            }
        }
    }
    // Two comparisons keep start + size from overflowing. No allocation starts at 0, so 0 can mean
    // no room.
    if (start > kAllocationEnd || size > kAllocationEnd - start) return 0;
    m_next = start + size;
    return start;
}

void CSaveStateBuilder::PutPart(std::uint32_t address, const std::vector<std::uint8_t>& bytes, std::uint32_t size) {
    // The bytes are zero-padded or cut to exactly size, so the next part's address never depends
    // on the spec's lengths.
    std::vector<std::uint8_t> part(size, 0);
    std::copy_n(bytes.begin(), std::min<std::size_t>(bytes.size(), size), part.begin());
    PutBytes(address, part);
}

void CSaveStateBuilder::PlaceNodeTextures(std::uint32_t base, std::span<const TextureSpec> textures, std::uint32_t node,
                                          std::vector<PlacedTexture>* placed) {
    std::uint32_t offset = kFirstOffset;
    for (std::size_t k = 0; k < textures.size(); ++k) {
        const TextureSpec& spec = textures[k];
        const TextureSizes sizes = StoredSizes(spec.format, spec.width, spec.height);
        // The entry for texture k sits in the node header. Its offset counts from base, the first
        // byte after the header.
        const std::uint32_t entry = node + kNodeEntries + kNodeEntrySize * static_cast<std::uint32_t>(k);
        Put32(entry + kEntryOffset, offset);
        Put16(entry + kEntryFormat, spec.format);
        Put8(entry + kEntryWidth, static_cast<std::uint8_t>(spec.width));
        Put8(entry + kEntryHeight, static_cast<std::uint8_t>(spec.height));
        const std::uint32_t data = base + offset;
        PutPart(data, spec.palette, sizes.palette);
        PutPart(data + sizes.palette, spec.pixels, sizes.pixel);
        PutPart(data + sizes.palette + sizes.pixel, spec.trailing, sizes.trailing);
        // Node textures record 0 where object textures record their palette address.
        if (placed) placed->push_back({0, data, offset});
        // Rounding matches the sum in AddResourceNode, so the data ends inside the allocation.
        offset += Align8(sizes.Total());
    }
}

std::uint32_t CSaveStateBuilder::AddResourceNode(std::uint32_t type, std::span<const TextureSpec> textures,
                                                 std::vector<PlacedTexture>* placed) {
    // The count is stored in 16 bits.
    if (textures.size() > 0xFFFF) return 0;
    const auto n = static_cast<std::uint32_t>(textures.size());
    std::uint32_t dataSize = kFirstOffset;
    for (const TextureSpec& spec : textures)
        dataSize += Align8(StoredSizes(spec.format, spec.width, spec.height).Total());
    const std::uint32_t headerSize = kNodeEntries + kNodeEntrySize * n;
    const std::uint32_t node = Allocate(headerSize + dataSize);
    if (node == 0) return 0;

    // Header bytes the fields leave unset stay as filler.
    Fill(node, headerSize);
    Put32(node + kNodeNext, 0);
    Put32(node + kNodeType, type);
    Put16(node + kNodeTextureCount, static_cast<std::uint16_t>(n));
    PlaceNodeTextures(node + headerSize, textures, node, placed);

    // The first node hangs from the list head, and each later node from the previous node's next
    // field.
    Put32(m_lastNode ? m_lastNode + kNodeNext : kResourceListHead, node);
    m_lastNode = node;
    return node;
}

std::uint32_t CSaveStateBuilder::AddObject(std::uint16_t kind, std::span<const TextureSpec> textures,
                                           std::vector<PlacedTexture>* placed) {
    // Also refused when this slot and the zero slot after it would reach free memory.
    if (textures.size() > 0xFFFF || m_nextSlot + 8 > kAllocationStart) return 0;
    const auto n = static_cast<std::uint32_t>(textures.size());
    std::uint32_t dataSize = kFirstOffset;
    // Each texture takes its header up to the pixels plus the sixteen-colour pixel bytes, rounded
    // to 8.
    for (const TextureSpec& spec : textures) dataSize += Align8(kHeaderPixels + ObjectTextureSizes(spec).pixel);
    // The object header ends with one 4-byte offset per texture.
    const std::uint32_t headerSize = kObjectBaseAfterOffsets + 4 * n;
    const std::uint32_t object = Allocate(headerSize + dataSize);
    if (object == 0) return 0;

    Fill(object, headerSize);
    Put16(object + kObjectTextureCount, static_cast<std::uint16_t>(n));
    Put16(object + kObjectKind, kind);
    const std::uint32_t base = object + headerSize;
    std::uint32_t offset = kFirstOffset;
    for (std::uint32_t k = 0; k < n; ++k) {
        const TextureSpec& spec = textures[k];
        const TextureSizes sizes = ObjectTextureSizes(spec);
        const std::uint32_t header = base + offset;
        Put32(object + kObjectOffsets + 4 * k, offset);
        // The texture header is laid with filler before the palette, width and height are written
        // into it.
        Fill(header, kHeaderPixels);
        PutPart(header + kHeaderPalette, spec.palette, sizes.palette);
        Put8(header + kHeaderWidth, static_cast<std::uint8_t>(spec.width));
        Put8(header + kHeaderHeight, static_cast<std::uint8_t>(spec.height));
        PutPart(header + kHeaderPixels, spec.pixels, sizes.pixel);
        if (placed) placed->push_back({header + kHeaderPalette, header + kHeaderPixels, offset});
        offset += Align8(kHeaderPixels + sizes.pixel);
    }

    // Zeroing the next slot keeps the table terminated after each object.
    Put32(m_nextSlot, object);
    m_nextSlot += 4;
    Put32(m_nextSlot, 0);
    return object;
}

int CSaveStateBuilder::AddLevel(std::uint8_t code, const std::string& name) {
    // Entries are taken in order, up to the table's capacity.
    if (m_levelCount >= static_cast<std::uint32_t>(kLevelTableEntries)) return -1;
    // The name is stored NUL-terminated in free memory, and the entry points to it.
    const std::uint32_t nameAddress = Allocate(static_cast<std::uint32_t>(name.size()) + 1);
    if (nameAddress == 0) return -1;
    std::vector<std::uint8_t> text(name.begin(), name.end());
    text.push_back(0);
    PutBytes(nameAddress, text);

    const std::uint32_t entry = kLevelTableAddress + kLevelTableEntrySize * m_levelCount++;
    Fill(entry, kLevelTableEntrySize);
    Put8(entry + kLevelEntryCode, code);
    Put32(entry + kLevelEntryName, nameAddress);
    return 0;
}

void CSaveStateBuilder::SetLevelCode(std::uint8_t code) { Put8(kLevelCodeAddress, code); }

// Lays count textures of random bytes in groups of 10. Every third group, when full, becomes an
// object of sixteen-colour textures; the others become resource nodes that cycle the five formats.
// The same seed gives the same bytes. Returns how many textures were laid, which falls short of
// count when memory runs out.
int CSaveStateBuilder::AddTextureMix(int count, std::uint32_t seed) {
    static constexpr std::uint16_t kFormats[] = {kFormat16Colours, kFormat256Colours, kFormat16Bit, kFormat32Bit,
                                                 kFormatGreyscale};
    constexpr int kGroup = 10;  // also a texture count the object table accepts
    std::mt19937 rng(seed);
    auto randomBytes = [&](std::uint32_t size) {
        std::vector<std::uint8_t> bytes(size);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
        return bytes;
    };
    int laid = 0;
    for (int group = 0; laid < count; ++group) {
        const int n = std::min(kGroup, count - laid);
        // With count 25, groups 0, 1 and 2 hold 10, 10 and 5 textures, so group 2 stays a node.
        const bool asObject = group % 3 == 2 && n == kGroup;
        std::vector<TextureSpec> specs;
        for (int k = 0; k < n; ++k) {
            const int i = laid + k;
            TextureSpec spec;
            spec.format = asObject ? kFormat16Colours : kFormats[i % 5];
            // The size changes every five textures: 0 to 4 take the first size, 5 to 9 the second.
            const ThumbnailSize size = kThumbnailSizes[(i / 5) % 6];
            spec.width = size.width;
            spec.height = size.height;
            const TextureSizes sizes = SizesOfFormat(spec.format, spec.width, spec.height);
            spec.palette = randomBytes(sizes.palette);
            spec.pixels = randomBytes(sizes.pixel);
            spec.trailing = randomBytes(sizes.trailing);
            specs.push_back(std::move(spec));
        }
        const std::uint32_t at =
            asObject ? AddObject(kObjectKindTextures, specs) : AddResourceNode(kNodeTypeTextures, specs);
        // A group that cannot be placed stops the mix, and laid counts only the groups that were
        // placed.
        if (at == 0) break;
        laid += n;
    }
    return laid;
}

}  // namespace vx
