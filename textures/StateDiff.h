#pragma once
// Comparing the textures of two save states. Two records are the same
// texture when they lie at the same place in memory with the same format and
// size (data address, format, width, height); their identities may differ,
// since an edited texture is found under a new checksum.

#include "textures/TextureRecord.h"

#include <span>
#include <vector>

namespace vx {

class CMemoryImage;

struct TexturePair {
    int indexA = 0;
    int indexB = 0;
};

struct StateDiff {
    int same = 0;                      // pairs whose bytes are equal
    std::vector<TexturePair> changed;  // pairs whose bytes differ, in the order of A
    std::vector<int> onlyInA;          // record indexes of A without a partner in B
    std::vector<int> onlyInB;
};

// Records that share a place within one state pair up in index order. Bytes
// are compared over each texture's footprint: palette, pixels and trailing
// bytes.
StateDiff DiffStates(std::span<const TextureRecord> a, const CMemoryImage& memoryA, std::span<const TextureRecord> b,
                     const CMemoryImage& memoryB);

}  // namespace vx
