#pragma once
// Quoting texts for the commands' JSON output.

#include <string>
#include <string_view>

namespace vx::cli {

// text as a JSON string literal, quotes included. The game's and the files'
// texts are single bytes: bytes from 0x80 up are taken as Latin-1, so the
// output is always valid UTF-8.
std::string JsonString(std::string_view text);

}  // namespace vx::cli
