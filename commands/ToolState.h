#pragma once
// The state of one run of the tool, free of any window: the open save state,
// its textures and their thumbnails, the change list and texture-mod header,
// and the user's settings. The window owns one and adds only window work;
// `vxtex edit` drives the same object without thumbnails.

#include "commands/ActionResult.h"
#include "commands/WorkFolder.h"
#include "core/Crc32.h"
#include "core/MemoryImage.h"
#include "texmod/ChangeList.h"
#include "texmod/TexModFile.h"
#include "textures/TextureRecord.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace vx {

inline constexpr const char* kSaveStateNotSavedMessage = "Save state was not saved.";
inline constexpr const char* kSettingsNotSavedMessage = "Settings file was not saved.";

class CToolState {
public:
    CToolState();
    CToolState(const CToolState&) = delete;
    CToolState& operator=(const CToolState&) = delete;

    // Thumbnails (one bitmap per texture in the working folder, a debug list
    // per scan) are made only when switched on; switching on builds the
    // working folder below privateFolder (the user's private temporary
    // folder when empty). -1 = no usable folder, and thumbnails stay off.
    // Thumbnails already made are removed first; the next open makes them anew.
    int SetThumbnailsEnabled(bool enabled, const std::string& privateFolder = {});
    bool ThumbnailsEnabled() const { return m_thumbnails; }
    const CWorkFolder& WorkFolder() const { return m_workFolder; }

    // Loads a save state, checks it is the game's, hashes its first 4 MB,
    // scans its textures and, with thumbnails on, replaces the previous state's
    // thumbnails by this one's. A refused file (unreadable, not a save state,
    // another game's) leaves the open state, its edits and its thumbnails
    // untouched; detail then says why.
    ActionResult OpenSaveState(const std::string& path);
    // Scans the loaded memory and writes the thumbnails; the number of textures.
    int DumpThumbnails();
    // Removes the open state's thumbnails and its subfolder. Returns 0.
    int ClearWorkSubfolder();

    // Index of the first loaded record with this identity, or -1.
    int FindTexture(std::uint32_t checksum, std::uint32_t offsetKey) const;
    // Lists the identity as changed; on a full list it is not listed: -1 and
    // the message says the texture will not be exported.
    ActionResult AddModEntry(std::uint32_t checksum, std::uint32_t offsetKey);

    // The editing actions on the texture of record index (acting, as the
    // list does, on the lowest record sharing its identity). Replace and
    // clear change console memory, rebuild the thumbnail and list the texture;
    // a full change list gives its -1 and message after the change was made.
    // A texture without pixels (a damaged record) is refused with nothing
    // changed or listed.
    ActionResult ReplaceTexture(int index, const std::string& bitmapPath, std::uint8_t alphaFlag);
    ActionResult ClearTexture(int index);
    // ".bmp" is appended to a file name without an extension.
    ActionResult SaveAsBitmap(int index, const std::string& path);
    // Writes the record's thumbnail anew from console memory.
    void RebuildThumbnailFile(int index);

    // The changed, loaded textures into a texture-mod file under
    // m_modHeader's name, creator and description (".vxt" appended to a file
    // name without an extension).
    ActionResult ExportTexMod(const std::string& path);
    // Applies a texture-mod file to the open state: the applied textures are
    // listed as changed and their thumbnails rebuilt.
    ActionResult ImportTexMod(const std::string& path);
    // The open state's name for a level code.
    std::string GetLevelName(std::uint8_t levelCode);

    // Writes the memory image as a save state (".tn" appended to a file name
    // without an extension), never destroying the previous file.
    ActionResult SaveSaveState(const std::string& path);

    // Every loaded texture as NNNN.bmp into folder (textures without a
    // picture passed over); the number of files written.
    int SaveAllBitmaps(const std::string& folder, const std::function<void(int done, int total)>& progress = {});

    // The four settings from m_settingsPath: 0 read, -1 none (all empty).
    int LoadSettings();
    ActionResult SaveSettings();

    bool Loaded() const { return m_loaded; }
    CMemoryImage& Memory() { return *m_memory; }

    // Two images: a save state is loaded into the spare one and becomes the
    // open one only when it is the game's.
    std::unique_ptr<CMemoryImage> m_memory;
    std::array<TextureRecord, kMaxTextures> m_textures;
    int m_textureCount = 0;
    std::uint32_t m_memoryChecksum = 0;
    CCrc32 m_crc;
    CChangeList m_modEntries;
    TexModHeader m_modHeader;

    std::string m_textureFolder;
    std::string m_saveStateFolder;
    std::string m_textureModFolder;
    std::string m_defaultCreator;
    std::string m_settingsPath;

private:
    // The record an action on index works on, or -1 when there is none.
    int ResolveRecord(int index) const;
    std::string DebugListPath() const;

    std::unique_ptr<CMemoryImage> m_spare;
    CWorkFolder m_workFolder;
    bool m_thumbnails = false;
    bool m_loaded = false;
};

}  // namespace vx
