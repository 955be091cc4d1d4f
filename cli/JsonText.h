#pragma once
// Texts from files made fit for the commands' output: quoted for JSON, or
// cleaned for a terminal.

#include <string>
#include <string_view>

namespace vx::cli {

// text as a JSON string literal, quotes included. Well-formed UTF-8 (paths,
// the texts our dialogs store) stands as it is; any other byte from 0x80 up
// is taken as Latin-1, so the output is always valid UTF-8.
std::string JsonString(std::string_view text);

// text for a terminal: no control character (C0, DEL or C1, in UTF-8 or as
// a Latin-1 byte) reaches it, so a name in a file cannot move the cursor or
// retitle the window; each is shown as \xNN, one per byte. Well-formed UTF-8
// and other bytes from 0xA0 up stand as they are.
std::string TerminalText(std::string_view text);

}  // namespace vx::cli
