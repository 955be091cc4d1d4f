#pragma once
// Writing JSON output: the few pieces the commands' --json forms need.

#include <string>
#include <string_view>

namespace vx::cli {

// The text as a JSON string, quotes included.
std::string JsonString(std::string_view text);

}  // namespace vx::cli
