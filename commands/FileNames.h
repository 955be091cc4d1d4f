#pragma once
// File-name rules of the save dialogs.

#include <string>

namespace vx {

// path with extension (".bmp", ".tn", ".vxt") appended when its file name has
// none; a name with any extension stays as it is.
std::string WithDefaultExtension(const std::string& path, const std::string& extension);

// "path: reason" for a file that cannot be opened for reading, else empty.
std::string DescribeUnreadable(const std::string& path);

}  // namespace vx
