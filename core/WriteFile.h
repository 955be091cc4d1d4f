#pragma once
// Writing a whole file from memory in one write.

#include "core/AtomicFile.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vx {

// Writes bytes as the new contents of path, as WriteFileAtomically replaces a
// file. 0 when every byte was written; otherwise -1 and whatever stood at path
// is left as it was, since a cut-off picture would pass for a whole one;
// reason, when given, says why.
int WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes,
                   LinkAtTarget link = LinkAtTarget::kWriteThrough, std::string* reason = nullptr);
// The same for a text, written as its bytes stand.
int WriteWholeFile(const std::string& path, std::string_view text, LinkAtTarget link = LinkAtTarget::kWriteThrough,
                   std::string* reason = nullptr);

}  // namespace vx
