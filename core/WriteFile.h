#pragma once
// Writing a whole file from memory in one write.

#include <cstdint>
#include <span>
#include <string>

namespace vx {

// Creates or truncates path and writes bytes. 0 when every byte was written;
// otherwise -1 and no plain file of that name is left behind, since a cut-off
// picture would pass for a whole one (a file that could not be opened, or a
// device or pipe named by the caller, is left as it was).
int WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace vx
