#pragma once
// Reading a whole file into memory, with the system's reason on failure.

#include <cstdint>
#include <string>
#include <vector>

namespace vx {

// 0 with the file's bytes, or -1 with reason set (a directory, a missing or
// unreadable file). bytes is left as it was on failure.
int ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& reason);

}  // namespace vx
