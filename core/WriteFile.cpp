/*
 * Writes a byte span or a text as a whole file through WriteFileAtomically, whose writer succeeds
 * only when fwrite takes every byte.
 */
#include "core/WriteFile.h"

namespace vx {

int WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes, LinkAtTarget link,
                   std::string* reason) {
    return WriteFileAtomically(
        path, [&](std::FILE* out) { return std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size(); }, reason,
        link);
}

int WriteWholeFile(const std::string& path, std::string_view text, LinkAtTarget link, std::string* reason) {
    // The characters are viewed as bytes without copying.
    return WriteWholeFile(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), link,
                          reason);
}

}  // namespace vx
