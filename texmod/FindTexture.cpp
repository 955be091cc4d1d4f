/*
 * Scans the records in order on every call; nothing is cached.
 */
#include "texmod/FindTexture.h"

namespace vx {

int FindTexture(std::span<const TextureRecord> records, std::uint32_t checksum, std::uint32_t offsetKey) {
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].checksum == checksum && records[i].offsetKey == offsetKey) return static_cast<int>(i);
    return -1;
}

}  // namespace vx
