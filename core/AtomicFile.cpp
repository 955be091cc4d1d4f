#include "core/AtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vx {

namespace {

// A new private file beside path; -1 when the folder takes none.
int MakeTemporaryBeside(const std::string& path, std::string& temp) {
    std::string pattern = path + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd >= 0) temp = name.data();
    return fd;
}

}  // namespace

int ProbeWritable(const std::string& path, std::string& reason) {
    struct stat existing {};
    if (stat(path.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode)) {
        reason = std::strerror(EISDIR);
        return -1;
    }
    std::string temp;
    int fd = MakeTemporaryBeside(path, temp);
    if (fd < 0) {
        reason = std::strerror(errno);
        return -1;
    }
    close(fd);
    unlink(temp.c_str());
    return 0;
}

int WriteFileAtomically(const std::string& path, const std::function<bool(std::FILE*)>& writer) {
    std::string temp;
    int fd = MakeTemporaryBeside(path, temp);
    if (fd < 0) return -1;

    // Keep the permissions an existing target had; a new file gets the usual
    // umask-governed mode instead of mkstemp's private 0600.
    struct stat existing {};
    mode_t mode;
    if (stat(path.c_str(), &existing) == 0) {
        mode = existing.st_mode & 07777;
    } else {
        mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    fchmod(fd, mode);

    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
        close(fd);
        unlink(temp.c_str());
        return -1;
    }
    bool ok = writer(file);
    ok = std::fflush(file) == 0 && ok;
    ok = fsync(fileno(file)) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        unlink(temp.c_str());
        return -1;
    }
    return 0;
}

}  // namespace vx
