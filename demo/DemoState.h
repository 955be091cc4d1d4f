#pragma once
// The demo save state: the game's structures with textures drawn by code, so
// that the tool can be tried without the game. It holds none of the game's data.

#include <string>

namespace vx {

class CMemoryImage;

// Lays the demo save state into memory (a 4 MB state).
void LayDemoState(CMemoryImage& memory);

// Writes the demo save state to path. 0 = written, -1 = not.
int WriteDemoSaveState(const std::string& path);

}  // namespace vx
