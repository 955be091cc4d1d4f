/*
 * Loads a save state and checks that it is the game's, printing either failure on standard error
 * with the path.
 */
#include "cli/OpenState.h"

#include "cli/CliCommands.h"
#include "core/MemoryImage.h"
#include "textures/GameSignature.h"

#include <cstdio>

namespace vx::cli {

int OpenSaveStateFile(const std::string& path, CMemoryImage& memory) {
    std::string reason;
    if (memory.Load(path, &reason) != 0) {
        // Load's reason may be empty, and a generic text stands in for it.
        std::fprintf(stderr, "vxtex: %s: %s\n", path.c_str(), reason.empty() ? "not a save state" : reason.c_str());
        return kExitFailed;
    }
    if (!HasGameSignature(memory)) {
        std::fprintf(stderr, "vxtex: %s: not a save state of the game\n", path.c_str());
        return kExitFailed;
    }
    return kExitDone;
}

}  // namespace vx::cli
