/*
 * Makes, reads and deduplicates file names built from a texture's checksum and offset key.
 * IdentityFileName writes both as eight lowercase hex digits around an underscore, and
 * ParseIdentityFileName accepts only that exact shape with a known picture extension.
 * FirstOfEachIdentity picks one record per identity so that bulk saves write each name once.
 */
#include "textures/IdentityName.h"

#include "textures/TexturePicture.h"

#include <cctype>
#include <cstdio>
#include <set>
#include <utility>

namespace vx {

namespace {

bool ParseHex8(std::string_view text, std::uint32_t& value) {
    // Exactly eight digits are required, so a 32-bit value cannot overflow.
    if (text.size() != 8) return false;
    value = 0;
    for (char c : text) {
        int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                    : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F')                    ? c - 'A' + 10
                                                                : -1;
        if (digit < 0) return false;
        // Each digit shifts in four bits: "0000001f" gives 31.
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    return true;
}

}  // namespace

std::string IdentityFileName(std::uint32_t checksum, std::uint32_t offsetKey, std::string_view extension) {
    char name[18];
    // Eight digits, underscore and eight digits make 17 characters; the NUL brings this to 18.
    std::snprintf(name, sizeof name, "%08x_%08x", checksum, offsetKey);
    return std::string(name) + std::string(extension);
}

bool ParseIdentityFileName(std::string_view name, std::uint32_t& checksum, std::uint32_t& offsetKey) {
    // 21 is the 17-character identity plus a four-character extension such as ".png".
    if (name.size() != 21 || name[8] != '_') return false;
    if (!PictureKindOfName(name.substr(17))) return false;
    // The underscore was checked above, so the two halves are read on either side of it.
    return ParseHex8(name.substr(0, 8), checksum) && ParseHex8(name.substr(9, 8), offsetKey);
}

std::vector<int> FirstOfEachIdentity(std::span<const TextureRecord> records) {
    std::vector<int> first;
    std::set<std::pair<std::uint32_t, std::uint32_t>> seen;
    for (std::size_t i = 0; i < records.size(); ++i)
        if (seen.insert({records[i].checksum, records[i].offsetKey}).second) first.push_back(static_cast<int>(i));
    return first;
}

}  // namespace vx
