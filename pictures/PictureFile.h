#pragma once
// Reading a picture file of either kind the tool takes: BMP or PNG.

#include "pictures/Picture.h"

#include <cstdint>
#include <span>
#include <string>

namespace vx {

// Tells the kind by the file's first bytes. 0, or -1 with reason ("not a
// picture" for a file that is neither) and picture unchanged.
int ReadPicture(std::span<const std::uint8_t> bytes, Picture& picture, std::string& reason);

}  // namespace vx
