#pragma once
// The working folder: one bitmap per texture of the open save state, in a
// per-user private folder so no other user can plant or read files there.
//
//   <private>/KLMVYTEX/                          the scanner's debug list
//   <private>/KLMVYTEX/textures/                 the working folder
//   .../textures/run-1234-a8Xk2q/                this run's own folder
//   .../run-1234-a8Xk2q/89abcdef/                one save state (CRC-32 of its first 4 MB)
//   .../89abcdef/0007_0001abcd_00000040.bmp      record index, checksum, offset key
//
// Each run has a folder of its own, so two windows showing the same save
// state never remove each other's thumbnails. A run holds a lock on its
// folder while it lives; the folders of runs that ended without cleaning up
// are removed by the next run.

#include <cstdint>
#include <string>

namespace vx {

// The per-user private folder: $XDG_RUNTIME_DIR when set, else
// "vxtexturetool-<uid>" in the system's temporary folder, made with mode 0700.
// Empty when the folder is a symbolic link, not a folder, or belongs to
// someone else, since files there could be read or replaced by that user.
std::string PrivateTempFolder();

// 0 when path is (now) a folder of ours that no one else may enter: made
// 0700 when missing; -1 otherwise. A folder of ours found open to others is
// tightened to 0700 and emptied, since anything in it may have been planted;
// -1 when something in it cannot be removed.
int EnsurePrivateFolder(const std::string& path);

class CWorkFolder {
public:
    CWorkFolder() = default;
    ~CWorkFolder();
    CWorkFolder(const CWorkFolder&) = delete;
    CWorkFolder& operator=(const CWorkFolder&) = delete;

    // Builds KLMVYTEX, its textures folder and a new folder for this run below
    // privateFolder (the PrivateTempFolder when empty), which must be a folder
    // of ours closed to others. Removes the folders of runs that ended. 0 =
    // ready; -1 = no usable folder, and every path below is then empty. A
    // folder made before is given up first.
    int Create(const std::string& privateFolder = {});

    bool Ready() const { return !m_run.empty(); }
    const std::string& Base() const { return m_base; }          // .../KLMVYTEX
    const std::string& Textures() const { return m_textures; }  // .../KLMVYTEX/textures
    const std::string& RunFolder() const { return m_run; }      // .../textures/run-...
    std::string DebugListPath() const;

    // The folder of one save state in this run's folder, named by its memory
    // checksum (empty while the working folder is not ready, as is the
    // thumbnail's path).
    std::string SubfolderPath(std::uint32_t memoryChecksum) const;
    // Makes that folder, private to us: 0, or -1 when it is not a folder of
    // ours (and no thumbnail may go there).
    int MakeSubfolder(std::uint32_t memoryChecksum) const;
    // The thumbnail of record index in that folder.
    std::string ThumbnailPath(std::uint32_t memoryChecksum, int index, std::uint32_t checksum,
                              std::uint32_t offsetKey) const;

private:
    // Gives up this run's folder: removed when empty, and unlocked.
    void Release();

    std::string m_base;
    std::string m_textures;
    std::string m_run;
    int m_runLock = -1;  // descriptor of m_run, holding its lock
};

}  // namespace vx
