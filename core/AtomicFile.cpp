#include "core/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace vx {

namespace {

constexpr const char* kTempMarker = ".vxtmp-";
constexpr std::size_t kTempRandomLength = 6;  // mkstemp's XXXXXX
constexpr int kMaxLinkHops = 40;              // the kernel's own limit

std::string FolderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int Refuse(std::string* reason, const std::string& text) {
    if (reason) *reason = text;
    return -1;
}

// A temporary file that no running write holds locked was left by a killed
// run. Only plain files of ours are taken for such leftovers.
void RemoveStaleTemporaries(const std::string& folder, const std::string& name) {
    const std::string prefix = name + kTempMarker;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    const int dirFd = dirfd(dir);
    while (const dirent* entry = readdir(dir)) {
        const std::string entryName = entry->d_name;
        if (entryName.size() != prefix.size() + kTempRandomLength || !entryName.starts_with(prefix)) continue;
        int fd = openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat info {};
        if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == geteuid() &&
            flock(fd, LOCK_EX | LOCK_NB) == 0)
            unlinkat(dirFd, entry->d_name, 0);
        close(fd);
    }
    closedir(dir);
}

// A new temporary file beside the target, locked for the whole write. A
// cleaner of another run may remove the file between its creation and the
// lock; the lock then finds it unlinked and a new one is made.
int CreateLockedTemporary(const std::string& target, std::string& temp) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string pattern = target + kTempMarker + std::string(kTempRandomLength, 'X');
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        int fd = mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0) return -1;
        struct stat info {};
        if (flock(fd, LOCK_EX) == 0 && fstat(fd, &info) == 0 && info.st_nlink > 0) {
            temp = name.data();
            return fd;
        }
        close(fd);
    }
    errno = EAGAIN;
    return -1;
}

// Keep the permissions an existing target had; a new file gets the usual
// umask-governed mode instead of mkstemp's private 0600.
mode_t ModeFor(const struct stat* existing) {
    if (existing) return existing->st_mode & 07777;
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// The file that writing to path replaces: path itself, or with kWriteThrough
// the end of the chain of links that starts there. Empty with reason set when
// a link cannot be read or the chain does not end.
std::string ResolveWriteTarget(const std::string& path, LinkAtTarget link, std::string& reason) {
    std::string current = path;
    if (link == LinkAtTarget::kReplace) return current;
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        struct stat info {};
        if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
        std::vector<char> buffer(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 4096) + 1);
        ssize_t length = readlink(current.c_str(), buffer.data(), buffer.size());
        if (length < 0 || static_cast<std::size_t>(length) >= buffer.size()) {
            reason = std::strerror(length < 0 ? errno : ENAMETOOLONG);
            return {};
        }
        std::string pointsTo(buffer.data(), static_cast<std::size_t>(length));
        current = pointsTo.starts_with('/') ? pointsTo : FolderOf(current) + "/" + pointsTo;
    }
    reason = std::strerror(ELOOP);
    return {};
}

// The checks both the write and the probe make: target is the file that
// writing path replaces, existing its state when it exists.
int CheckTarget(const std::string& path, LinkAtTarget link, std::string& target, struct stat& existing, bool& isFile,
                std::string* reason) {
    std::string why;
    target = ResolveWriteTarget(path, link, why);
    if (target.empty()) return Refuse(reason, why);
    const bool exists = lstat(target.c_str(), &existing) == 0;
    isFile = exists && S_ISREG(existing.st_mode);
    if (exists && S_ISDIR(existing.st_mode)) return Refuse(reason, std::strerror(EISDIR));
    // With kReplace a link here is a planted name, replaced like a file.
    if (exists && !isFile && !S_ISLNK(existing.st_mode)) return Refuse(reason, "not a regular file");
    // A file made read-only is not replaced behind its owner's back.
    if (isFile && access(target.c_str(), W_OK) != 0) return Refuse(reason, std::strerror(errno));
    return 0;
}

}  // namespace

int ProbeWritable(const std::string& path, std::string& reason) {
    std::string target;
    struct stat existing {};
    bool isFile = false;
    if (CheckTarget(path, LinkAtTarget::kWriteThrough, target, existing, isFile, &reason) != 0) return -1;
    std::string temp;
    int fd = CreateLockedTemporary(target, temp);
    if (fd < 0) return Refuse(&reason, std::strerror(errno));
    unlink(temp.c_str());
    close(fd);
    return 0;
}

int WriteFileAtomically(const std::string& path, const std::function<bool(std::FILE*)>& writer, std::string* reason,
                        LinkAtTarget link) {
    std::string target;
    struct stat existing {};
    bool isFile = false;
    if (CheckTarget(path, link, target, existing, isFile, reason) != 0) return -1;

    RemoveStaleTemporaries(FolderOf(target), NameOf(target));
    std::string temp;
    int fd = CreateLockedTemporary(target, temp);
    if (fd < 0) return Refuse(reason, std::strerror(errno));
    fchmod(fd, ModeFor(isFile ? &existing : nullptr));
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
        Refuse(reason, std::strerror(errno));
        unlink(temp.c_str());
        close(fd);
        return -1;
    }

    errno = 0;
    bool ok = writer(file);
    ok = std::fflush(file) == 0 && ok;
    // A user's file must survive a power cut whole; the bitmaps the tool
    // names in a folder of its own (hundreds per open) can be made again.
    if (link == LinkAtTarget::kWriteThrough) ok = fsync(fileno(file)) == 0 && ok;
    int result = 0;
    if (!ok || std::rename(temp.c_str(), target.c_str()) != 0) {
        result = Refuse(reason, std::strerror(errno ? errno : EIO));
        unlink(temp.c_str());
    }
    // Closing drops the lock, only now that the file is renamed or removed, so
    // a cleaner never takes a temporary file that is still being written.
    std::fclose(file);
    return result;
}

}  // namespace vx
