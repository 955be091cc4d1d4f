#include "core/MemoryChecksum.h"

#include "core/Crc32.h"
#include "core/MemoryImage.h"

namespace vx {

std::uint32_t ComputeMemoryChecksum(const CMemoryImage& memory, const CCrc32& crc) {
    // The loaded buffer itself, whatever source Read is switched to.
    return crc.Compute(memory.Memory().data(), static_cast<std::int32_t>(CMemoryImage::kMemorySize4MB));
}

}  // namespace vx
