#pragma once
// settings.dat: the three default folders and the default creator name,
// behind a CRC-32 of the whole file.
//
//   0      checksum  CRC-32 of the file taken with these four bytes as zero
//   4      L1, save-state folder (L1 bytes)
//   ...    L2, texture folder; L3, texture-mod folder; L4, creator
// Every word is 32-bit little-endian; texts carry no terminator.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vx {

struct Settings {
    std::string textureFolder;
    std::string saveStateFolder;
    std::string textureModFolder;
    std::string defaultCreator;
};

// Longest texts the members hold (their fixed buffers less the terminator).
inline constexpr std::size_t kMaxFolderLength = 255;
inline constexpr std::size_t kMaxCreatorLength = 27;

// The file's bytes for these settings.
std::vector<std::uint8_t> FormatSettingsFile(const Settings& settings);

// 0 and the four texts, or -1 and four empty texts when the check word does
// not match the content (a damaged file's folders would be nonsense). A
// length past a member's capacity keeps what fits; a text stops at its
// first NUL; a file shorter than its lengths announce leaves the rest empty.
int ParseSettingsFile(std::span<const std::uint8_t> bytes, Settings& settings);

// The largest settings file read; the program writes at most 812 bytes.
inline constexpr std::size_t kMaxSettingsFileSize = 65536;

// 0 = read; -1 = no file, one that cannot be read (a folder, a device, no
// permission, too large) or a damaged one, and the settings are all empty.
int LoadSettingsFile(const std::string& path, Settings& settings);

// 0 = written; -1 = not written, and any earlier file stands unchanged.
// Creates the file's folder when it is missing (the configuration folder).
int SaveSettingsFile(const std::string& path, const Settings& settings);

}  // namespace vx
