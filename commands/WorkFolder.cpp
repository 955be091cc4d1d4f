#include "commands/WorkFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace vx {

namespace {
constexpr const char* kDebugListName = "textureobj.txt";
}  // namespace

int EnsurePrivateFolder(const std::string& path) {
    if (path.empty()) return -1;
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return -1;
    // Opened without following a link, then checked and tightened through the
    // descriptor, so the folder cannot be swapped between check and use.
    int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat info {};
    int result = -1;
    if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
        ((info.st_mode & 077) == 0 || fchmod(fd, 0700) == 0))
        result = 0;
    close(fd);
    return result;
}

std::string PrivateTempFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string folder;
    if (runtime && runtime[0] == '/') {
        folder = runtime;
    } else {
        std::error_code error;
        std::filesystem::path temp = std::filesystem::temp_directory_path(error);
        if (error) temp = "/tmp";
        folder = (temp / ("vxtexturetool-" + std::to_string(geteuid()))).string();
    }
    return EnsurePrivateFolder(folder) == 0 ? folder : std::string();
}

int CWorkFolder::Create(const std::string& privateFolder) {
    m_base.clear();
    m_textures.clear();
    std::string root = privateFolder.empty() ? PrivateTempFolder() : privateFolder;
    if (EnsurePrivateFolder(root) != 0) return -1;
    std::string base = root + "/KLMVYTEX";
    std::string textures = base + "/textures";
    if (EnsurePrivateFolder(base) != 0 || EnsurePrivateFolder(textures) != 0) return -1;
    m_base = base;
    m_textures = textures;
    return 0;
}

std::string CWorkFolder::DebugListPath() const { return m_base.empty() ? std::string() : m_base + "/" + kDebugListName; }

std::string CWorkFolder::SubfolderPath(std::uint32_t memoryChecksum) const {
    if (!Ready()) return {};
    char name[16];
    std::snprintf(name, sizeof name, "/%8.8x", memoryChecksum);
    return m_textures + name;
}

std::string CWorkFolder::ThumbnailPath(std::uint32_t memoryChecksum, int index, std::uint32_t checksum,
                                       std::uint32_t offsetKey) const {
    if (!Ready()) return {};
    char name[40];
    std::snprintf(name, sizeof name, "/%4.4d_%8.8x_%8.8x.bmp", index, checksum, offsetKey);
    return SubfolderPath(memoryChecksum) + name;
}

}  // namespace vx
