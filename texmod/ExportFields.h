#pragma once
// The three texts of an export as the texture-mod header stores them: each
// cut to its field less the terminator, never inside a UTF-8 character.

#include <string>

namespace vx {

// The name every export starts from, as the export dialog shows it.
inline constexpr const char* kDefaultTexModName = "My Level";

// At most 27 bytes.
std::string FitTexModName(const std::string& text);
std::string FitTexModCreator(const std::string& text);
// Every line break as CR LF, as the export dialog's box stores it, then at
// most 61 bytes.
std::string FitTexModDescription(const std::string& text);

}  // namespace vx
