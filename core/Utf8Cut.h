#pragma once
// Cutting UTF-8 text to the fixed-size text fields of the program's files.

#include <cstddef>
#include <string>

namespace vx {

// text cut to at most maxBytes bytes, never inside a character.
std::string CutUtf8(std::string text, std::size_t maxBytes);

}  // namespace vx
