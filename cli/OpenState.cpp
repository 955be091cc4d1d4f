#include "cli/OpenState.h"

#include "cli/CliCommands.h"
#include "core/MemoryImage.h"
#include "textures/GameSignature.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vx::cli {

int OpenSaveStateFile(const std::string& path, CMemoryImage& memory) {
    // The memory image does not say why it refused a file; asking the file
    // system first tells an unreadable file from one that is not a save state.
    std::FILE* probe = std::fopen(path.c_str(), "rb");
    if (!probe) {
        std::fprintf(stderr, "vxtex: %s: %s\n", path.c_str(), std::strerror(errno));
        return kExitFailed;
    }
    std::fclose(probe);
    if (memory.Load(path) != 0) {
        std::fprintf(stderr, "vxtex: %s: not a save state\n", path.c_str());
        return kExitFailed;
    }
    if (!HasGameSignature(memory)) {
        std::fprintf(stderr, "vxtex: %s: not a save state of the game\n", path.c_str());
        return kExitFailed;
    }
    return kExitDone;
}

}  // namespace vx::cli
