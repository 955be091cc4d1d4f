#pragma once
// What a texture-mod operation reports: status 0 done, -1 refused or failed;
// message, when not empty, is the text the user must see.

#include <string>

namespace vx {

struct TexModResult {
    int status = 0;
    std::string message;
};

}  // namespace vx
