#pragma once
// A small memory image for the texture-mod tests: a current level code, a
// level table naming two levels, and a few textures filled with distinct
// bytes, with their records as the scanner would give them.

#include "core/ByteOrder.h"
#include "core/MemoryImage.h"
#include "texmod/LevelTable.h"
#include "textures/TextureCodec.h"

#include <array>
#include <cstring>
#include <vector>

namespace vx::test {

inline constexpr std::uint8_t kOpenLevel = 12;
inline constexpr std::uint8_t kOtherLevel = 7;

class CTexModState {
public:
    enum Texture { kSeparatePalette, kInline32Bit, kLargest, kTwinA, kTwinB, kTextureCount };

    CTexModState() {
        SetLevelCode(kOpenLevel);
        AddLevel(0, kOpenLevel, 0x80300000u, "Crystal Caves");
        AddLevel(1, kOtherLevel, 0x80300100u, "Sunken Ship");
        // A 16-colour texture whose palette lies apart: 32 + 512 = 544 bytes.
        Add(kSeparatePalette, 1, 32, 32, 0x80110000u, 0x80110040u, 0x0001ABCDu, 0x40u);
        // A 32-bit 16 x 32 texture: 2,048 bytes.
        Add(kInline32Bit, 8, 16, 32, 0, 0x80120000u, 0x00C0FFEEu, 0x80u);
        // The largest texture with positive sides: 64,516 bytes.
        Add(kLargest, 8, 127, 127, 0, 0x80130000u, 0x12345678u, 0x100u);
        // Two records sharing one identity.
        Add(kTwinA, 16, 8, 8, 0, 0x80150000u, 0x0BADF00Du, 0x200u);
        Add(kTwinB, 16, 8, 8, 0, 0x80150100u, 0x0BADF00Du, 0x200u);
        for (const TextureRecord& r : m_records) Fill(r, static_cast<std::uint8_t>(r.dataAddress >> 16));
    }

    void SetLevelCode(std::uint8_t code) { m_memory.Write(kLevelCodeAddress, &code, 1); }

    void AddLevel(int slot, std::uint8_t code, std::uint32_t nameAddress, const char* name) {
        std::uint8_t entry[kLevelTableEntrySize] = {};
        entry[1] = code;
        StoreU32BE(entry + 4, nameAddress);
        m_memory.Write(kLevelTableAddress + static_cast<std::uint32_t>(slot) * kLevelTableEntrySize, entry,
                       kLevelTableEntrySize);
        if (name) m_memory.Write(nameAddress, name, static_cast<std::uint32_t>(std::strlen(name) + 1));
    }

    // The texture's bytes as console memory holds them now.
    std::vector<std::uint8_t> Bytes(int texture) {
        const TextureRecord& r = m_records[static_cast<std::size_t>(texture)];
        std::vector<std::uint8_t> bytes(CTextureCodec().TextureByteSize(r, 0));
        CTextureCodec().ReadTextureBytes(r, bytes, m_memory);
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
    std::array<TextureRecord, kTextureCount> m_records{};

private:
    void Add(int index, std::uint16_t format, int width, int height, std::uint32_t paletteAddress,
             std::uint32_t dataAddress, std::uint32_t checksum, std::uint32_t offsetKey) {
        TextureRecord& r = m_records[static_cast<std::size_t>(index)];
        r.format = format;
        r.width = static_cast<std::int8_t>(width);
        r.height = static_cast<std::int8_t>(height);
        r.paletteAddress = paletteAddress;
        r.dataAddress = dataAddress;
        r.checksum = checksum;
        r.offsetKey = offsetKey;
    }
};

}  // namespace vx::test
