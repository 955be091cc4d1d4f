#pragma once
// Reading a user's file into memory, with the system's reason on failure.
// Only regular files are read, and only up to a ceiling the caller's format
// can need: a device, a pipe or an oversized file would otherwise block the
// program or fill its memory.

#include <cstdint>
#include <string>
#include <vector>

namespace vx {

// A descriptor open for reading on path when it names a regular file of at
// most maxSize bytes; -1 with reason set otherwise. Opening never blocks,
// also on a pipe without a writer. The caller closes the descriptor.
int OpenRegularFile(const std::string& path, std::uint64_t maxSize, std::string& reason);

// 0 with the file's bytes, or -1 with reason set (missing, unreadable, not a
// regular file, larger than maxSize). bytes is left as it was on failure.
int ReadWholeFile(const std::string& path, std::uint64_t maxSize, std::vector<std::uint8_t>& bytes,
                  std::string& reason);

}  // namespace vx
