#pragma once
// Whether a loaded memory image belongs to the expected game.

namespace vx {

class CMemoryImage;

// True when both signature words of the game stand at their places.
bool HasGameSignature(const CMemoryImage& memory);

}  // namespace vx
