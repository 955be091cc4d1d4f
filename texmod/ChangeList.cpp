/*
 * Keeps the change list as a fixed array whose first m_count slots are live. Adding skips
 * identities already present. Removing shifts the remaining entries forward and clears the slots
 * freed at the end.
 */
#include "texmod/ChangeList.h"

#include <algorithm>

namespace vx {

namespace {

// An entry matches only when both checksum and offsetKey are equal, so the same checksum at
// another offsetKey is a different identity.
auto SameIdentity(std::uint32_t checksum, std::uint32_t offsetKey) {
    return [=](const ModEntry& entry) { return entry.checksum == checksum && entry.offsetKey == offsetKey; };
}

}  // namespace

Outcome CChangeList::AddModEntry(std::uint32_t checksum, std::uint32_t offsetKey) {
    if (Contains(checksum, offsetKey)) return {};
    // Checked after Contains, so a full list still returns success for an identity it already
    // holds.
    if (m_count == kMaxModEntries) return {OutcomeStatus::ChangedNotListed, kChangeListFullMessage, {}};
    m_entries[static_cast<std::size_t>(m_count)] = ModEntry{0, checksum, offsetKey, 0, 0};
    ++m_count;
    return {};
}

void CChangeList::RemoveModEntry(std::uint32_t checksum, std::uint32_t offsetKey) {
    auto end = m_entries.begin() + m_count;
    auto kept = std::remove_if(m_entries.begin(), end, SameIdentity(checksum, offsetKey));
    // Resets the slots that remove_if leaves behind, so every slot past m_count holds a default
    // entry.
    std::fill(kept, end, ModEntry{});
    m_count = static_cast<int>(kept - m_entries.begin());
}

bool CChangeList::Contains(std::uint32_t checksum, std::uint32_t offsetKey) const {
    auto entries = Entries();
    return std::any_of(entries.begin(), entries.end(), SameIdentity(checksum, offsetKey));
}

}  // namespace vx
