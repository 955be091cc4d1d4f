/*
 * Reads level data from console memory. The current level code is one byte at a fixed address. A
 * level's name is found by scanning the fixed-size level table for entries carrying the code, each
 * of which holds a big-endian address of its name.
 */
#include "texmod/LevelTable.h"

#include "core/ByteOrder.h"
#include "core/MemoryImage.h"
#include "textures/GameLayout.h"

#include <algorithm>
#include <array>
#include <optional>

namespace vx {

std::uint8_t ReadLevelCode(const CMemoryImage& memory) { return memory.Read8(kLevelCodeAddress); }

namespace {

// The name at address, read as far as console memory goes; nothing when the
// address lies outside it.
std::optional<std::string> ReadName(const CMemoryImage& memory, std::uint32_t address) {
    // Addresses outside the memory window are rejected before any read; length then stops the read
    // at kWindowEnd.
    if (address < CMemoryImage::kWindowStart || address >= CMemoryImage::kWindowEnd) return std::nullopt;
    std::array<char, kLevelNameSize> name{};
    std::uint32_t length = std::min(kLevelNameSize, CMemoryImage::kWindowEnd - address);
    if (memory.Read(address, name.data(), length) != CMemoryImage::kOk) return std::nullopt;
    // limit keeps the NUL search inside the bytes actually read and one short of the buffer, so a
    // name with no NUL stops at 255 characters.
    auto limit = name.begin() + std::min(length, kLevelNameSize - 1);
    return std::string(name.begin(), std::find(name.begin(), limit, '\0'));
}

}  // namespace

std::string GetLevelName(const CMemoryImage& memory, std::uint8_t levelCode) {
    std::array<std::uint8_t, kLevelTableEntries * kLevelTableEntrySize> table{};
    memory.Read(kLevelTableAddress, table.data(), static_cast<std::uint32_t>(table.size()));
    std::optional<std::string> name;
    for (std::size_t entry = 0; entry < table.size(); entry += kLevelTableEntrySize) {
        if (table[entry + kLevelEntryCode] != levelCode) continue;
        // A later readable match overwrites an earlier one, and an unreadable name leaves the
        // earlier result, so the last readable entry wins.
        if (auto read = ReadName(memory, LoadU32BE(table.data() + entry + kLevelEntryName))) name = std::move(read);
    }
    return name.value_or("an unknown level (code " + std::to_string(levelCode) + ")");
}

}  // namespace vx
