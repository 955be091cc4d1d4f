#include "core/ReadFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace vx {

int ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& reason) {
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        reason = std::strerror(errno);
        return -1;
    }
    std::vector<std::uint8_t> read;
    std::uint8_t chunk[65536];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) read.insert(read.end(), chunk, chunk + got);
    if (std::ferror(file.get())) {
        reason = std::strerror(errno);
        return -1;
    }
    bytes = std::move(read);
    return 0;
}

}  // namespace vx
