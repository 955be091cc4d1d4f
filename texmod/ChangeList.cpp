#include "texmod/ChangeList.h"

namespace vx {

Outcome CChangeList::AddModEntry(std::uint32_t checksum, std::uint32_t offsetKey) {
    for (const ModEntry& entry : Entries())
        if (entry.checksum == checksum && entry.offsetKey == offsetKey) return {};
    if (m_count == kMaxModEntries) return {OutcomeStatus::ChangedNotListed, kChangeListFullMessage, {}};
    m_entries[static_cast<std::size_t>(m_count)] = ModEntry{0, checksum, offsetKey, 0, 0};
    ++m_count;
    return {};
}

}  // namespace vx
