#pragma once
// How far a read over the memory link has come, and its text for a terminal.

#include <chrono>
#include <cstdint>
#include <string>

namespace vx {

struct LinkProgress {
    std::uint32_t received = 0;
    std::uint32_t length = 0;
    std::chrono::microseconds elapsed{0};  // since the first byte was asked for
    std::chrono::microseconds left{0};     // estimate, the pauses still to come included
};

// "1.2 MB of 4.0 MB, 10.9 KB/s, 5:48 left"
std::string LinkProgressText(const LinkProgress& progress);

}  // namespace vx
