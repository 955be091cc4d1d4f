#include "core/WriteFile.h"

namespace vx {

int WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes, LinkAtTarget link,
                   std::string* reason) {
    return WriteFileAtomically(
        path, [&](std::FILE* out) { return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size(); }, reason,
        link);
}

}  // namespace vx
