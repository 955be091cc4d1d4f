#include "core/WriteFile.h"

namespace vx {

int WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes, LinkAtTarget link) {
    return WriteFileAtomically(
        path, [&](std::FILE* out) { return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size(); }, nullptr,
        link);
}

}  // namespace vx
