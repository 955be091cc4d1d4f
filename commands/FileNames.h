#pragma once
// File-name rules of the save dialogs.

#include <string>

namespace vx {

// path with extension (".bmp", ".tn", ".vxt") appended when its file name has
// none; a name with any extension stays as it is.
std::string WithDefaultExtension(const std::string& path, const std::string& extension);

// Whether writing to path would overwrite the file at statePath: both name
// the same file, links followed (at path's end only when followLinks).
bool IsSameFile(const std::string& path, const std::string& statePath, bool followLinks);

}  // namespace vx
