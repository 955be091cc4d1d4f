#pragma once
// The state of one run of the tool, free of any window: the open save state,
// its textures and their thumbnails, the change list and texture-mod header,
// and the user's settings. The window reaches the core only through it and
// adds only window work; vxtex drives the same object without thumbnails and
// calls the core's plain helpers (diff, plans, pictures) beside it. Every
// action answers with an Outcome.

#include "commands/EditHistory.h"
#include "commands/OpenedCopy.h"
#include "commands/PictureApply.h"
#include "commands/WorkFolder.h"
#include "core/Crc32.h"
#include "core/MemoryImage.h"
#include "core/Outcome.h"
#include "settings/SettingsFile.h"
#include "texmod/ChangeList.h"
#include "texmod/TexModFile.h"
#include "texmod/TexModPlan.h"
#include "textures/BulkExport.h"
#include "textures/PictureConvert.h"
#include "textures/TexturePicture.h"
#include "textures/TextureRecord.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vx {

inline constexpr const char* kSaveStateNotSavedMessage = "Save state was not saved.";
inline constexpr const char* kSettingsNotSavedMessage = "Settings file was not saved.";

// Where a run keeps its files.
struct ToolFolders {
    std::string settingsPath;
    // The working folder for thumbnails is built below it; empty: the
    // user's private temporary folder.
    std::string privateFolder;
    // When not empty, every scan writes its debug list here, thumbnails or
    // not, and an open whose list could not be written ends Failed.
    std::string debugListPath;
};

// The user's settings file and private temporary folder.
ToolFolders DefaultToolFolders();

class CToolState {
public:
    explicit CToolState(ToolFolders folders);
    CToolState(const CToolState&) = delete;
    CToolState& operator=(const CToolState&) = delete;

    // Thumbnails (one bitmap per texture in the working folder, a debug list
    // per scan) are made only when switched on; switching on builds the
    // working folder below the private folder. -1 = no usable folder, and
    // thumbnails stay off. Thumbnails already made are removed first; the
    // next open makes them anew.
    int SetThumbnailsEnabled(bool enabled);
    bool ThumbnailsEnabled() const { return m_thumbnails; }
    const CWorkFolder& WorkFolder() const { return m_workFolder; }

    // Loads a save state, checks it is the game's, hashes its first 4 MB,
    // scans its textures and, with thumbnails on, replaces the previous state's
    // thumbnails by this one's. A refused file (unreadable, not a save state,
    // another game's) leaves the open state, its edits and its thumbnails
    // untouched; the detail then says why.
    Outcome OpenSaveState(const std::string& path);
    // Removes the open state's thumbnails and its subfolder.
    void ClearWorkSubfolder();

    // Index of the first loaded record with this identity, or -1.
    int FindTexture(std::uint32_t checksum, std::uint32_t offsetKey) const;
    // Lists the identity as changed; on a full list it is not listed:
    // ChangedNotListed, with the message that the texture will not be exported.
    Outcome AddModEntry(std::uint32_t checksum, std::uint32_t offsetKey);

    // The editing actions on the texture of record index (acting, as the
    // list does, on the lowest record sharing its identity). Replace and
    // clear change console memory, rebuild the thumbnail and list the texture;
    // a full change list gives ChangedNotListed after the change was made.
    // A texture without pixels (a damaged record) is refused with nothing
    // changed or listed.
    Outcome ReplaceTexture(int index, const std::string& bitmapPath, std::uint8_t alphaFlag);
    Outcome ClearTexture(int index);
    // Replace from Picture: a BMP or PNG of the texture's size and any kind,
    // converted to the texture's format; a palette texture keeps its palette
    // or gets one made from the picture. Changes memory, the thumbnail and
    // the change list as ReplaceTexture does. A file that is no picture, or
    // one of another size, is refused with a message; a replacement's detail
    // tells what the conversion could not keep exactly (empty when exact).
    // Other textures whose bytes the write changed too (those sharing a
    // palette stored apart, and with it, as the game lays them, the pixels)
    // get their thumbnails rebuilt and are listed as well; the detail names
    // those of another identity.
    Outcome ReplaceFromPicture(int index, const std::string& picturePath, PaletteChoice choice);
    // The other loaded records lying in any byte of record index's texture,
    // in index order: a write to the one may change the others.
    std::vector<int> TexturesSharingBytes(int index) const;
    // Save As Bitmap: a PNG for a name ending in ".png", otherwise a bitmap
    // (".bmp" appended to a file name without an extension).
    Outcome SaveAsPicture(int index, const std::string& path);
    // "Revert Texture": every byte of the texture back as its save state was
    // opened (palette, pixels and the bytes a write puts past them), and
    // the texture off the change list.
    Outcome RevertTexture(int index);

    // Puts back every picture that paths stand for (a folder: its .bmp and
    // .png files), each named by identity, through Replace from Picture with
    // the palette kept: one result per picture in results. The applied
    // textures are listed and their thumbnails rebuilt; ChangedNotListed
    // when the change list had no room for one of them.
    Outcome ApplyPictures(std::span<const std::string> paths, std::vector<PictureApplied>& results);

    // Replace, clear, revert, import and apply can be taken back, the last
    // first and several deep, and done again, until another save state is
    // opened. Refused, changing nothing, when there is nothing to take.
    Outcome Undo();
    Outcome Redo();
    // The action Undo (Redo) would take ("Replace Texture"), or empty.
    std::string UndoName() const { return m_history.UndoName(); }
    std::string RedoName() const { return m_history.RedoName(); }

    // Whether the record's bytes differ from how its save state was opened.
    bool TextureChanged(int index) const;
    // The thumbnail of a changed record as its save state was opened,
    // written on the first call; empty when the texture is unchanged or
    // thumbnails are off.
    std::string OpenedThumbnail(int index);

    // The name, creator and description the next export writes, fitted to
    // the texture-mod header's fields.
    void SetExportFields(const std::string& name, const std::string& creator, const std::string& description);
    // The changed, loaded textures into a texture-mod file under the export
    // fields (".vxt" appended to a file name without an extension).
    Outcome ExportTexMod(const std::string& path);
    // Applies a texture-mod file to the open state: the applied textures are
    // listed as changed and their thumbnails rebuilt.
    Outcome ImportTexMod(const std::string& path);
    // What became of each entry of the last import that was applied.
    std::span<const EntryPlan> LastImport() const { return m_lastImport; }
    // The open state's name for a level code.
    std::string GetLevelName(std::uint8_t levelCode) const;

    // Writes the memory image as a save state (".tn" appended to a file name
    // without an extension), never destroying the previous file.
    Outcome SaveSaveState(const std::string& path);
    // Whether console memory differs from how it was opened or last saved,
    // so that leaving the state would lose work.
    bool HasUnsavedChanges() const;
    // The file the open state was read from or last saved to.
    const std::string& SavePath() const { return m_savePath; }

    // The planned pictures of the loaded textures (PlanBulkPictures over
    // Textures()), textures without a picture passed over; the number of
    // files written.
    int SavePictures(std::span<const BulkPicture> plan, PictureKind kind,
                     const std::function<void(int done, int total)>& progress = {}) const;

    // The settings from the settings file: 0 read, -1 none (all empty).
    int LoadSettings();
    // The settings for the rest of the run, whether or not they are saved.
    void SetSettings(const Settings& settings) { m_settings = settings; }
    Outcome SaveSettings() const;

    bool Loaded() const { return m_loaded; }
    // The loaded records, in scan order.
    std::span<const TextureRecord> Textures() const { return std::span(m_textures).first(m_textureCount); }
    const Settings& GetSettings() const { return m_settings; }
    const CChangeList& ChangeList() const { return m_modEntries; }
    const TexModHeader& ModHeader() const { return m_modHeader; }
    const CMemoryImage& Memory() const { return *m_memory; }
    // CRC-32 of the open state's first 4 MB: its working subfolder's name.
    std::uint32_t MemoryChecksum() const { return m_memoryChecksum; }

private:
    // Scans the loaded memory, giving its debug list, and, with thumbnails
    // on, writes them; the number of textures.
    int DumpThumbnails(std::string& debugList);
    // Writes the scan's debug list where the folders say: Failed when the
    // caller's own list could not be written (the state is open all the same).
    Outcome WriteDebugList(const std::string& list) const;
    // Writes the record's thumbnail anew from console memory.
    void RebuildThumbnailFile(int index);
    // The record an action on index works on, or -1 when there is none.
    int ResolveRecord(int index) const;
    // Rebuilds a changed record's thumbnail and lists it.
    Outcome RecordChange(int record);
    // Writes record r with write and lists it, with every other record whose
    // bytes changed with it (they share memory); changedWith receives those
    // of another identity.
    Outcome WriteAndList(int r, const std::function<void()>& write, std::vector<int>& changedWith);
    // The record's texture block as console memory holds it now.
    std::vector<std::uint8_t> TextureBytes(int index) const;
    Outcome ImportTexModNow(const std::string& path);
    // Runs an editing action as one step that Undo takes back whole.
    template <class Action>
    Outcome AsUndoStep(const char* name, Action action);
    // After an undo or redo: the thumbnails of the textures it touched.
    void RebuildTouched(const EditStep& step);
    // CRC-32 of all of console memory.
    std::uint32_t WholeMemoryChecksum() const;

    ToolFolders m_folders;
    // Two images: a save state is loaded into the spare one and becomes the
    // open one only when it is the game's.
    std::unique_ptr<CMemoryImage> m_memory;
    std::unique_ptr<CMemoryImage> m_spare;
    std::array<TextureRecord, kMaxTextures> m_textures;
    int m_textureCount = 0;
    std::uint32_t m_memoryChecksum = 0;
    // Memory as it was opened or last saved, and where.
    std::uint32_t m_savedChecksum = 0;
    std::string m_savePath;
    CCrc32 m_crc;
    CChangeList m_modEntries;
    TexModHeader m_modHeader;
    Settings m_settings;
    CWorkFolder m_workFolder;
    bool m_thumbnails = false;
    bool m_loaded = false;
    COpenedCopy m_opened;
    CEditHistory m_history;
    std::vector<EntryPlan> m_lastImport;
    std::bitset<kMaxTextures> m_openedThumbnails;  // records whose "as opened" thumbnail is written
};

}  // namespace vx
