/*
 * Recognises the expected game by comparing two fixed 32-bit words in the memory image.
 */
#include "textures/GameSignature.h"

#include "core/MemoryImage.h"
#include "textures/GameLayout.h"

namespace vx {

bool HasGameSignature(const CMemoryImage& memory) {
    return memory.Read32(kSignatureAddressA) == kSignatureWordA && memory.Read32(kSignatureAddressB) == kSignatureWordB;
}

}  // namespace vx
