#pragma once
// A small save state for the texture-mod tests, laid out by the save-state
// builder and scanned: a current level, a level table naming two levels, a
// list node of inline textures and an object of 16-colour textures whose
// palettes lie apart. Every texture holds distinct bytes.

#include "core/MemoryImage.h"
#include "demo/SaveStateBuilder.h"
#include "textures/GameLayout.h"
#include "textures/TextureCodec.h"
#include "textures/TextureScanner.h"

#include <array>
#include <span>
#include <vector>

namespace vx::test {

inline constexpr std::uint8_t kOpenLevel = 12;
inline constexpr std::uint8_t kOtherLevel = 7;

class CTexModState {
public:
    // Record indices, in the order the scanner finds the textures.
    enum Texture {
        kInline32Bit,      // 32-bit 16 x 32: 2,048 bytes
        kLargest,          // 32-bit 127 x 127: 64,516 bytes, the largest with positive sides
        kSeparatePalette,  // 16 colours 32 x 32, palette apart: 32 + 512 = 544 bytes
        kTwinA,            // two object textures given one identity
        kTwinB,
        kTextureCount = kTwinB + 4,  // the object holds seven
    };

    CTexModState() : m_builder(m_memory) {
        m_builder.SetLevelCode(kOpenLevel);
        m_builder.AddLevel(kOpenLevel, "Crystal Caves");
        m_builder.AddLevel(kOtherLevel, "Sunken Ship");
        const TextureSpec inlined[] = {{8, 16, 32, {}, {}, {}}, {8, 127, 127, {}, {}, {}}};
        m_builder.AddResourceNode(kNodeTypeTextures, inlined);
        // Pixels that differ from texture to texture, so that each is found
        // under an identity of its own.
        std::vector<TextureSpec> paletted(7, {1, 32, 32, {}, {}, {}});
        for (std::size_t i = 0; i < paletted.size(); ++i) paletted[i].pixels.assign(512, static_cast<std::uint8_t>(i));
        m_builder.AddObject(kObjectKindTextures, paletted);
        m_count = ScanTextures(m_records, m_memory, "");
        m_records[kTwinB].checksum = m_records[kTwinA].checksum;
        for (int t = 0; t < m_count; ++t) Fill(Record(t), static_cast<std::uint8_t>(t * 31));
    }

    const TextureRecord& Record(int texture) const { return m_records[static_cast<std::size_t>(texture)]; }
    std::span<const TextureRecord> Records() const { return std::span(m_records).first(m_count); }

    // The texture's bytes as console memory holds them now.
    std::vector<std::uint8_t> Bytes(int texture) {
        std::vector<std::uint8_t> bytes(CTextureCodec().TextureByteSize(Record(texture), 0));
        CTextureCodec().ReadTextureBytes(Record(texture), bytes, m_memory);
        return bytes;
    }

    // Overwrites the texture with bytes counting up from seed.
    void Fill(const TextureRecord& r, std::uint8_t seed) {
        CTextureCodec codec;
        std::uint32_t total = codec.TextureByteSize(r, 0);
        std::uint32_t palette = r.paletteAddress ? codec.TextureByteSize(r, 1) : 0;
        std::vector<std::uint8_t> bytes(total);
        for (std::size_t i = 0; i < total; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
        if (palette) m_memory.Write(r.paletteAddress, bytes.data(), palette);
        m_memory.Write(r.dataAddress, bytes.data() + palette, total - palette);
    }

    std::vector<std::uint8_t> Snapshot() const { return {m_memory.Memory().begin(), m_memory.Memory().end()}; }

    CMemoryImage m_memory;
    CSaveStateBuilder m_builder;
    std::array<TextureRecord, kMaxTextures> m_records{};
    int m_count = 0;
};

}  // namespace vx::test
