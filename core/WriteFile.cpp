#include "core/WriteFile.h"

#include <cstdio>
#include <sys/stat.h>

namespace vx {

int WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return -1;
    std::setvbuf(out, nullptr, _IONBF, 0);
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    ok = std::fclose(out) == 0 && ok;
    if (ok) return 0;
    struct stat target {};
    if (lstat(path.c_str(), &target) == 0 && S_ISREG(target.st_mode)) std::remove(path.c_str());
    return -1;
}

}  // namespace vx
