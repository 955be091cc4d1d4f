#pragma once
// The identity of a loaded memory image: the CRC-32 of its first 4 MB in the
// console's byte order, also for an 8 MB save state.

#include <cstdint>

namespace vx {

class CCrc32;
class CMemoryImage;

std::uint32_t ComputeMemoryChecksum(const CMemoryImage& memory, const CCrc32& crc);

}  // namespace vx
