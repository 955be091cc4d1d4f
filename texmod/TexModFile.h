#pragma once
// The texture-mod file (.vxt): a 128-byte header, then per changed texture a
// 20-byte entry header followed by the texture's bytes as they stand in
// console memory. Integer fields are little-endian; the data blocks keep the
// console's big-endian order.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vx {

inline constexpr std::size_t kTexModHeaderSize = 128;
inline constexpr std::size_t kModEntrySize = 20;
inline constexpr std::size_t kTexModNameSize = 28;  // with its terminator
inline constexpr std::size_t kTexModCreatorSize = 28;
inline constexpr std::size_t kTexModDescriptionSize = 62;
inline constexpr std::uint8_t kTexModRegion = 'E';
// The import's working buffer: every texture with positive sides fits.
inline constexpr std::uint32_t kMaxModDataSize = 65536;
inline constexpr const char* kTexModDamagedMessage = "This VX TexMod file is damaged";

struct TexModHeader {
    // Held without terminator; written cut to the field size less one.
    std::string name;
    std::string creator;
    std::string description;  // may hold CR LF line breaks
    std::uint8_t region = kTexModRegion;
    std::uint8_t levelCode = 0;
    std::uint32_t entryCount = 0;  // as the file states it
};

struct ModEntry {
    std::uint32_t separatePalette = 0;  // 1: the palette came from paletteAddress
    std::uint32_t checksum = 0;         // identity the scanner gave the texture
    std::uint32_t offsetKey = 0;
    std::uint32_t dataOffset = 0;  // 128 + the dataSize of all earlier entries
    std::uint32_t dataSize = 0;
};

struct TexModEntry {
    ModEntry entry;
    std::vector<std::uint8_t> data;  // dataSize bytes: palette, pixels, trailing bytes
};

struct TexModFile {
    TexModHeader header;
    std::vector<TexModEntry> entries;
};

// 0 when bytes hold a whole file; -1 when it is damaged: shorter than its
// header or than the entries it announces, or an entry announcing more than
// kMaxModDataSize bytes. Bytes after the last entry are not looked at.
int ParseTexModFile(std::span<const std::uint8_t> bytes, TexModFile& file);

// The file's bytes: entryCount is the number of entries given; every other
// field is written as it stands.
std::vector<std::uint8_t> SerializeTexModFile(const TexModFile& file);

}  // namespace vx
