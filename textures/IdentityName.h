#pragma once
// Picture files named by the texture's identity, "CCCCCCCC_KKKKKKKK.png":
// checksum and offset key as eight lowercase hex digits each. Unlike a record
// index, the name finds the same texture in every save state that holds it.

#include "textures/TextureRecord.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// The file name for the identity with the extension given (".bmp", ".png").
std::string IdentityFileName(std::uint32_t checksum, std::uint32_t offsetKey, std::string_view extension);

// Reads the identity from a file name (no folder) of the form above with
// ".bmp" or ".png", any case of hex digits and extension; false for any
// other name.
bool ParseIdentityFileName(std::string_view name, std::uint32_t& checksum, std::uint32_t& offsetKey);

// The records that carry each identity first, in index order: one file per
// identity, as an action on the identity acts on the lowest record.
std::vector<int> FirstOfEachIdentity(std::span<const TextureRecord> records);

}  // namespace vx
