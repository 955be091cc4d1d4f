#pragma once
// The working folder: one bitmap per texture of the open save state, in a
// per-user private folder so no other user can plant or read files there.
//
//   <private>/KLMVYTEX/                       the scanner's debug list
//   <private>/KLMVYTEX/textures/89abcdef/     one save state (CRC-32 of its first 4 MB)
//   .../0007_0001abcd_00000040.bmp            record index, checksum, offset key

#include <cstdint>
#include <string>

namespace vx {

// The per-user private folder: $XDG_RUNTIME_DIR when set, else
// "vxtexturetool-<uid>" in the system's temporary folder, made with mode 0700.
// Empty when the folder is a symbolic link, not a folder, or belongs to
// someone else, since files there could be read or replaced by that user.
std::string PrivateTempFolder();

// 0 when path is (now) a folder of ours that no one else may enter: made
// 0700 when missing, tightened to 0700 when ours but open; -1 otherwise.
int EnsurePrivateFolder(const std::string& path);

class CWorkFolder {
public:
    // Builds KLMVYTEX and its textures folder below privateFolder (the
    // PrivateTempFolder when empty), which must pass EnsurePrivateFolder. 0 = ready; -1 = no usable folder, and
    // every path below is then empty.
    int Create(const std::string& privateFolder = {});

    bool Ready() const { return !m_textures.empty(); }
    const std::string& Base() const { return m_base; }          // .../KLMVYTEX
    const std::string& Textures() const { return m_textures; }  // .../KLMVYTEX/textures
    std::string DebugListPath() const;

    // The folder of one save state, named by its memory checksum (empty
    // while the working folder is not ready, as is the thumbnail's path).
    std::string SubfolderPath(std::uint32_t memoryChecksum) const;
    // The thumbnail of record index in that folder.
    std::string ThumbnailPath(std::uint32_t memoryChecksum, int index, std::uint32_t checksum,
                              std::uint32_t offsetKey) const;

private:
    std::string m_base;
    std::string m_textures;
};

}  // namespace vx
