#include "core/ReadFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace vx {

namespace {

std::string TooLarge(std::uint64_t maxSize) { return "too large (more than " + std::to_string(maxSize) + " bytes)"; }

}  // namespace

int OpenRegularFile(const std::string& path, std::uint64_t maxSize, std::string& reason) {
    // O_NONBLOCK keeps the open of a pipe without a writer from waiting; the
    // pipe is then refused by its type like any other special file.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        return -1;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        reason = std::strerror(errno);
    } else if (S_ISDIR(info.st_mode)) {
        reason = std::strerror(EISDIR);
    } else if (!S_ISREG(info.st_mode)) {
        reason = "not a regular file";
    } else if (static_cast<std::uint64_t>(info.st_size) > maxSize) {
        reason = TooLarge(maxSize);
    } else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        reason = std::strerror(errno);
    } else {
        return fd;
    }
    close(fd);
    return -1;
}

int ReadWholeFile(const std::string& path, std::uint64_t maxSize, std::vector<std::uint8_t>& bytes,
                  std::string& reason) {
    int fd = OpenRegularFile(path, maxSize, reason);
    if (fd < 0) return -1;
    std::vector<std::uint8_t> read;
    std::uint8_t chunk[65536];
    ssize_t got;
    // The size seen at the open may grow while the file is read: the ceiling
    // holds for what is actually read.
    while ((got = ::read(fd, chunk, sizeof chunk)) > 0 || (got < 0 && errno == EINTR)) {
        if (got < 0) continue;
        if (read.size() + static_cast<std::size_t>(got) > maxSize) {
            close(fd);
            reason = TooLarge(maxSize);
            return -1;
        }
        read.insert(read.end(), chunk, chunk + got);
    }
    int error = got < 0 ? errno : 0;
    close(fd);
    if (error) {
        reason = std::strerror(error);
        return -1;
    }
    bytes = std::move(read);
    return 0;
}

}  // namespace vx
