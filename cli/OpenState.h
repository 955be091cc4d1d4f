#pragma once
// Opening a save state from the command line as the window's Load does.

#include <string>

namespace vx {
class CMemoryImage;
}

namespace vx::cli {

// Loads the save state at path and checks the game signature. Returns
// kExitDone, or kExitFailed after printing why on standard error.
int OpenSaveStateFile(const std::string& path, CMemoryImage& memory);

}  // namespace vx::cli
