#include "core/MemoryChecksum.h"

#include "core/Crc32.h"
#include "core/MemoryImage.h"

#include <vector>

namespace vx {

std::uint32_t ComputeMemoryChecksum(CMemoryImage& memory, const CCrc32& crc) {
    std::vector<std::uint8_t> bytes(CMemoryImage::kMemorySize4MB);
    memory.Read(CMemoryImage::kWindowStart, bytes.data(), CMemoryImage::kMemorySize4MB);
    return crc.Compute(bytes.data(), static_cast<std::int32_t>(bytes.size()));
}

}  // namespace vx
