#pragma once
// Finding a loaded texture by its identity (checksum, offsetKey).

#include "textures/TextureRecord.h"

#include <cstdint>
#include <span>

namespace vx {

// The index of the first record whose checksum and offsetKey both equal the
// arguments (so of two records sharing an identity the lower index wins), or
// -1 when there is none.
int FindTexture(std::span<const TextureRecord> records, std::uint32_t checksum, std::uint32_t offsetKey);

}  // namespace vx
