#pragma once
// Quoting texts for the commands' JSON output.

#include <string>
#include <string_view>

namespace vx::cli {

// text as a JSON string literal, quotes included. Well-formed UTF-8 (paths,
// the texts our dialogs store) stands as it is; any other byte from 0x80 up
// is taken as Latin-1, so the output is always valid UTF-8.
std::string JsonString(std::string_view text);

}  // namespace vx::cli
