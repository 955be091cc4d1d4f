#include "texmod/FindTexture.h"

#include <algorithm>

namespace vx {

int FindTexture(std::span<const TextureRecord> records, int count, std::uint32_t checksum,
                std::uint32_t offsetKey) {
    std::size_t limit = std::min(records.size(), static_cast<std::size_t>(std::max(count, 0)));
    for (std::size_t i = 0; i < limit; ++i)
        if (records[i].checksum == checksum && records[i].offsetKey == offsetKey) return static_cast<int>(i);
    return -1;
}

}  // namespace vx
