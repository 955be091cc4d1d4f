#pragma once
// Quoting texts for the commands' output: JSON strings, and text from files
// for a terminal.

#include <string>
#include <string_view>

namespace vx::cli {

// text as a JSON string literal, quotes included. Well-formed UTF-8 (paths,
// the texts our dialogs store) stands as it is; any other byte from 0x80 up
// is taken as Latin-1, so the output is always valid UTF-8.
std::string JsonString(std::string_view text);

// text with every control character (C0, DEL, and C1 in UTF-8 or as a
// Latin-1 byte) shown as \xNN, so that text taken from a file cannot send
// escape sequences to the terminal. Other characters stand as they are.
std::string TerminalText(std::string_view text);

}  // namespace vx::cli
