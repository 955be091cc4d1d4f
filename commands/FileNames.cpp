/*
 * Decides the name a save dialog writes to, and whether two paths name one file by comparing the
 * device and inode numbers that stat or lstat reports.
 */
#include "commands/FileNames.h"

#include <sys/stat.h>
#include <unistd.h>

namespace vx {

std::string WithDefaultExtension(const std::string& path, const std::string& extension) {
    std::size_t slash = path.find_last_of('/');
    std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // Only a dot after the last slash counts: "a.b/pic" becomes "a.b/pic.bmp", while "pic.old" is
    // kept as it is.
    if (path.find('.', nameStart) != std::string::npos) return path;
    return path + extension;
}

bool IsSameFile(const std::string& path, const std::string& statePath, bool followLinks) {
    struct stat output {};
    struct stat state {};
    if ((followLinks ? stat(path.c_str(), &output) : lstat(path.c_str(), &output)) != 0) return false;
    if (stat(statePath.c_str(), &state) != 0) return false;
    return output.st_dev == state.st_dev && output.st_ino == state.st_ino;
}

}  // namespace vx
