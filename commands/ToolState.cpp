#include "commands/ToolState.h"

#include "commands/FileNames.h"
#include "core/MemoryChecksum.h"
#include "settings/ProgramFolder.h"
#include "settings/SettingsFile.h"
#include "texmod/FindTexture.h"
#include "texmod/LevelTable.h"
#include "texmod/TexModExport.h"
#include "texmod/TexModImport.h"
#include "textures/BulkExport.h"
#include "textures/GameSignature.h"
#include "textures/TextureCodec.h"
#include "textures/TextureScanner.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace vx {

CToolState::CToolState()
    : m_memory(std::make_unique<CMemoryImage>()), m_settingsPath(DefaultSettingsPath()) {
    m_crc.Init(0);
}

int CToolState::SetThumbnailsEnabled(bool enabled, const std::string& privateFolder) {
    // The open state's thumbnails belong to the folder being left.
    ClearWorkSubfolder();
    for (TextureRecord& record : m_textures) record.fileName.clear();
    m_thumbnails = false;
    if (!enabled) return 0;
    if (m_workFolder.Create(privateFolder) != 0) return -1;
    m_thumbnails = true;
    return 0;
}

std::string CToolState::DebugListPath() const { return m_thumbnails ? m_workFolder.DebugListPath() : std::string(); }

ActionResult CToolState::OpenSaveState(const std::string& path) {
    if (!m_spare) m_spare = std::make_unique<CMemoryImage>();
    if (m_spare->Load(path) != 0) {
        std::string unreadable = DescribeUnreadable(path);
        return {-1, {}, unreadable.empty() ? path + ": not a save state" : unreadable};
    }
    if (!HasGameSignature(*m_spare)) return {-1, {}, path + ": not a save state of the game"};

    // The spare image may hold an earlier state: a 4 MB state must see zeros
    // above its memory, whatever was opened before it.
    if (!m_spare->m_is8MB) {
        auto upper = m_spare->Memory().subspan(CMemoryImage::kMemorySize4MB);
        std::fill(upper.begin(), upper.end(), std::uint8_t{0});
    }
    std::swap(m_memory, m_spare);
    if (m_loaded) ClearWorkSubfolder();
    m_loaded = true;

    m_memoryChecksum = ComputeMemoryChecksum(*m_memory, m_crc);
    for (TextureRecord& record : m_textures) {
        record.checksum = 0;
        record.fileName.clear();
    }
    m_textureCount = DumpThumbnails();
    return {};
}

int CToolState::DumpThumbnails() {
    int count = ScanTextures(m_textures, *m_memory, DebugListPath());
    if (!m_thumbnails) return count;
    std::string folder = m_workFolder.SubfolderPath(m_memoryChecksum);
    EnsurePrivateFolder(folder);
    CTextureCodec codec;
    std::vector<std::uint8_t> block(kTextureBlockSize);
    for (int i = 0; i < count; ++i) {
        TextureRecord& record = m_textures[i];
        record.fileName = m_workFolder.ThumbnailPath(m_memoryChecksum, i, record.checksum, record.offsetKey);
        codec.ReadTextureBytes(record, block, *m_memory);
        codec.DecodeToBitmap(record, block, record.fileName);
    }
    return count;
}

int CToolState::ClearWorkSubfolder() {
    if (!m_loaded || !m_thumbnails) return 0;
    for (int i = 0; i < m_textureCount; ++i)
        if (!m_textures[i].fileName.empty()) std::remove(m_textures[i].fileName.c_str());
    // Left in place when other files are still in it.
    std::string folder = m_workFolder.SubfolderPath(m_memoryChecksum);
    if (!folder.empty()) rmdir(folder.c_str());
    return 0;
}

int CToolState::FindTexture(std::uint32_t checksum, std::uint32_t offsetKey) const {
    return vx::FindTexture(m_textures, m_textureCount, checksum, offsetKey);
}

ActionResult CToolState::AddModEntry(std::uint32_t checksum, std::uint32_t offsetKey) {
    TexModResult result = m_modEntries.AddModEntry(checksum, offsetKey);
    return {result.status, result.message, {}};
}

int CToolState::ResolveRecord(int index) const {
    if (!m_loaded || index < 0 || index >= m_textureCount) return -1;
    return FindTexture(m_textures[index].checksum, m_textures[index].offsetKey);
}

void CToolState::RebuildThumbnailFile(int index) {
    if (!m_thumbnails || index < 0 || index >= m_textureCount) return;
    const TextureRecord& record = m_textures[index];
    if (record.fileName.empty()) return;
    CTextureCodec codec;
    std::vector<std::uint8_t> block(kTextureBlockSize);
    codec.ReadTextureBytes(record, block, *m_memory);
    codec.DecodeToBitmap(record, block, record.fileName);
}

ActionResult CToolState::ReplaceTexture(int index, const std::string& bitmapPath, std::uint8_t alphaFlag) {
    int r = ResolveRecord(index);
    if (r < 0) return {-1, {}, "no texture " + std::to_string(index)};
    const TextureRecord& record = m_textures[r];
    CTextureCodec codec;
    std::vector<std::uint8_t> block(kTextureBlockSize);
    CodecRefusal refusal;
    if (codec.EncodeFromBitmap(record, block, bitmapPath, alphaFlag, &refusal) != 0) {
        if (refusal.shown) return {-1, refusal.text, {}};
        return {-1, {}, refusal.text};
    }
    codec.WriteTextureBlock(record, block, *m_memory);
    RebuildThumbnailFile(r);
    return AddModEntry(record.checksum, record.offsetKey);
}

ActionResult CToolState::ClearTexture(int index) {
    int r = ResolveRecord(index);
    if (r < 0) return {-1, {}, "no texture " + std::to_string(index)};
    const TextureRecord& record = m_textures[r];
    std::vector<std::uint8_t> block(kTextureBlockSize, 0xFF);
    if (CTextureCodec().WriteTextureBlock(record, block, *m_memory) != 0)
        return {-1, {}, "texture " + std::to_string(index) + " has no pixels to clear (" +
                            std::to_string(record.width) + " x " + std::to_string(record.height) + ")"};
    RebuildThumbnailFile(r);
    return AddModEntry(record.checksum, record.offsetKey);
}

ActionResult CToolState::SaveAsBitmap(int index, const std::string& path) {
    int r = ResolveRecord(index);
    if (r < 0) return {-1, {}, "no texture " + std::to_string(index)};
    CTextureCodec codec;
    std::vector<std::uint8_t> block(kTextureBlockSize);
    codec.ReadTextureBytes(m_textures[r], block, *m_memory);
    std::string target = WithDefaultExtension(path, ".bmp");
    if (codec.DecodeToBitmap(m_textures[r], block, target) != 0)
        return {-1, {}, target + ": no bitmap written"};
    return {};
}

ActionResult CToolState::ExportTexMod(const std::string& path) {
    if (!m_loaded) return {-1, {}, "no save state is open"};
    TexModResult result = vx::ExportTexMod(WithDefaultExtension(path, ".vxt"), m_modEntries, m_textures,
                                           m_textureCount, *m_memory, m_modHeader);
    return {result.status, result.message, {}};
}

ActionResult CToolState::ImportTexMod(const std::string& path) {
    if (!m_loaded) return {-1, {}, "no save state is open"};
    TexModImportResult result = vx::ImportTexMod(path, *m_memory, m_textures, m_textureCount);
    if (result.status != 0)
        return {result.status, result.message, result.fileError.empty() ? "" : path + ": " + result.fileError};
    // Every applied texture keeps its change; a full change list is reported
    // once, as a replacement reports it.
    ActionResult outcome{0, result.message, {}};
    for (int r : result.changedRecords) {
        ActionResult added = AddModEntry(m_textures[r].checksum, m_textures[r].offsetKey);
        if (added.status != 0) outcome = added;
        RebuildThumbnailFile(r);
    }
    return outcome;
}

std::string CToolState::GetLevelName(std::uint8_t levelCode) { return vx::GetLevelName(*m_memory, levelCode); }

ActionResult CToolState::SaveSaveState(const std::string& path) {
    if (!m_loaded) return {-1, {}, "no save state is open"};
    if (m_memory->Save(WithDefaultExtension(path, ".tn")) != 0) return {-1, kSaveStateNotSavedMessage, {}};
    return {};
}

int CToolState::SaveAllBitmaps(const std::string& folder, const std::function<void(int done, int total)>& progress) {
    if (!m_loaded) return 0;
    return vx::SaveAllBitmaps(std::span<const TextureRecord>(m_textures).first(m_textureCount), *m_memory, folder,
                              progress);
}

int CToolState::LoadSettings() {
    Settings settings;
    int status = LoadSettingsFile(m_settingsPath, settings);
    m_textureFolder = settings.textureFolder;
    m_saveStateFolder = settings.saveStateFolder;
    m_textureModFolder = settings.textureModFolder;
    m_defaultCreator = settings.defaultCreator;
    return status;
}

ActionResult CToolState::SaveSettings() {
    Settings settings{m_textureFolder, m_saveStateFolder, m_textureModFolder, m_defaultCreator};
    if (SaveSettingsFile(m_settingsPath, settings) != 0) return {-1, kSettingsNotSavedMessage, {}};
    return {};
}

}  // namespace vx
