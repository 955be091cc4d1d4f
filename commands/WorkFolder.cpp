#include "commands/WorkFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

namespace vx {

namespace {

constexpr const char* kDebugListName = "textureobj.txt";
constexpr const char* kRunPrefix = "run-";

// Removes everything below the open folder fd without following a link:
// every entry is reached through its folder's descriptor, so nothing planted
// can redirect the removal. 0 when the folder is empty afterwards.
int EmptyFolder(int fd) {
    DIR* dir = fdopendir(dup(fd));
    if (!dir) return -1;
    int result = 0;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        if (unlinkat(fd, name.c_str(), 0) == 0) continue;
        int inner = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (inner < 0 || EmptyFolder(inner) != 0 || unlinkat(fd, name.c_str(), AT_REMOVEDIR) != 0) result = -1;
        if (inner >= 0) close(inner);
    }
    closedir(dir);
    return result;
}

// The checks of EnsurePrivateFolder. A folder the tool did not name (the
// user's runtime folder) is tightened but never emptied.
int MakePrivateFolder(const std::string& path, bool emptyWhenOpen) {
    if (path.empty()) return -1;
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return -1;
    // Opened without following a link, then checked, tightened and emptied
    // through the descriptor, so the folder cannot be swapped between check
    // and use.
    int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat info {};
    int result = -1;
    if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid()) {
        if ((info.st_mode & 077) == 0)
            result = 0;
        else if (fchmod(fd, 0700) == 0 && (!emptyWhenOpen || EmptyFolder(fd) == 0))
            result = 0;
    }
    close(fd);
    return result;
}

// Locks the open folder of a run; false when another live run holds it.
bool LockRun(int fd, bool wait) { return flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB)) == 0; }

// A run's folder whose lock is free belongs to a run that has ended.
void RemoveEndedRuns(const std::string& textures) {
    DIR* dir = opendir(textures.c_str());
    if (!dir) return;
    const int dirFd = dirfd(dir);
    while (const dirent* entry = readdir(dir)) {
        if (std::string_view(entry->d_name).substr(0, 4) != kRunPrefix) continue;
        int fd = openat(dirFd, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat info {};
        if (fstat(fd, &info) == 0 && info.st_uid == geteuid() && LockRun(fd, false) && EmptyFolder(fd) == 0)
            unlinkat(dirFd, entry->d_name, AT_REMOVEDIR);
        close(fd);
    }
    closedir(dir);
}

}  // namespace

int EnsurePrivateFolder(const std::string& path) { return MakePrivateFolder(path, true); }

std::string PrivateTempFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/') return MakePrivateFolder(runtime, false) == 0 ? runtime : std::string();
    std::error_code error;
    std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    if (error) temp = "/tmp";
    std::string folder = (temp / ("vxtexturetool-" + std::to_string(geteuid()))).string();
    return EnsurePrivateFolder(folder) == 0 ? folder : std::string();
}

CWorkFolder::~CWorkFolder() { Release(); }

void CWorkFolder::Release() {
    if (m_runLock >= 0) {
        // Left in place when thumbnails are still in it; the next run clears it.
        rmdir(m_run.c_str());
        close(m_runLock);
    }
    m_runLock = -1;
    m_base.clear();
    m_textures.clear();
    m_run.clear();
}

int CWorkFolder::Create(const std::string& privateFolder) {
    Release();
    std::string root = privateFolder.empty() ? PrivateTempFolder() : privateFolder;
    if (MakePrivateFolder(root, false) != 0) return -1;
    std::string base = root + "/KLMVYTEX";
    std::string textures = base + "/textures";
    if (EnsurePrivateFolder(base) != 0 || EnsurePrivateFolder(textures) != 0) return -1;
    RemoveEndedRuns(textures);

    // Another run's clean-up may take a new folder before it is locked; the
    // lock then finds it removed, and another is made.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string pattern = textures + "/" + kRunPrefix + std::to_string(getpid()) + "-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (!mkdtemp(name.data())) return -1;
        int fd = open(name.data(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat info {};
        if (fd >= 0 && LockRun(fd, true) && fstat(fd, &info) == 0 && info.st_nlink > 0) {
            m_base = base;
            m_textures = textures;
            m_run = name.data();
            m_runLock = fd;
            return 0;
        }
        if (fd >= 0) close(fd);
    }
    return -1;
}

std::string CWorkFolder::DebugListPath() const {
    return m_base.empty() ? std::string() : m_base + "/" + kDebugListName;
}

std::string CWorkFolder::SubfolderPath(std::uint32_t memoryChecksum) const {
    if (!Ready()) return {};
    char name[16];
    std::snprintf(name, sizeof name, "/%8.8x", memoryChecksum);
    return m_run + name;
}

int CWorkFolder::MakeSubfolder(std::uint32_t memoryChecksum) const {
    return Ready() ? EnsurePrivateFolder(SubfolderPath(memoryChecksum)) : -1;
}

std::string CWorkFolder::ThumbnailPath(std::uint32_t memoryChecksum, int index, std::uint32_t checksum,
                                       std::uint32_t offsetKey) const {
    if (!Ready()) return {};
    char name[40];
    std::snprintf(name, sizeof name, "/%4.4d_%8.8x_%8.8x.bmp", index, checksum, offsetKey);
    return SubfolderPath(memoryChecksum) + name;
}

}  // namespace vx
