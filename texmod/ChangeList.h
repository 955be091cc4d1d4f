#pragma once
// The textures changed during a run, each by the identity the scanner gave it
// before any change, in the order first changed. Fixed capacity; only a
// revert takes an entry off, and opening another save state keeps the list.

#include "core/Outcome.h"
#include "texmod/TexModFile.h"

#include <array>
#include <cstdint>
#include <span>

namespace vx {

inline constexpr int kMaxModEntries = 200;
// The largest texture-mod file read: a full change list of the largest entries.
inline constexpr std::uint64_t kMaxTexModFileSize =
    kTexModHeaderSize + kMaxModEntries * (kModEntrySize + kMaxModDataSize);
inline constexpr const char* kChangeListFullMessage = "The change list is full: this texture will not be exported.";

class CChangeList {
public:
    // Appends the identity unless it is listed already. On a full list the
    // identity is not added: ChangedNotListed with kChangeListFullMessage, as
    // the texture stays changed in memory but no export will carry it.
    Outcome AddModEntry(std::uint32_t checksum, std::uint32_t offsetKey);

    // Takes the identity off the list, keeping the order of the others.
    void RemoveModEntry(std::uint32_t checksum, std::uint32_t offsetKey);
    bool Contains(std::uint32_t checksum, std::uint32_t offsetKey) const;

    int Count() const { return m_count; }
    // Only checksum and offsetKey of a listed entry are meaningful.
    std::span<const ModEntry> Entries() const { return std::span(m_entries).first(m_count); }

private:
    std::array<ModEntry, kMaxModEntries> m_entries{};
    int m_count = 0;
};

}  // namespace vx
