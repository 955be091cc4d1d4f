/*
 * Holds the tool's state for one open save state: the live memory image, the textures scanned from
 * it, the copy as opened, the undo history and the list of changed texture entries, plus an
 * optional work folder of thumbnail bitmaps. Opening loads into a spare image, swaps it in,
 * rescans it and captures it. Each edit resolves a display index to the record of the same
 * identity, runs inside an undo step, then rebuilds thumbnails and records a mod entry. Textures
 * whose footprints overlap share bytes, so writes compare those textures before and after in order
 * to report and refresh them too. Edits and exports refuse while nothing is open.
 */
#include "commands/ToolState.h"

#include "commands/FileNames.h"
#include "core/MemoryChecksum.h"
#include "core/ReadFile.h"
#include "core/WriteFile.h"
#include "pictures/PictureFile.h"
#include "settings/ProgramFolder.h"
#include "texmod/ExportFields.h"
#include "texmod/FindTexture.h"
#include "texmod/LevelTable.h"
#include "texmod/TexModExport.h"
#include "texmod/TexModImport.h"
#include "textures/GameSignature.h"
#include "textures/TextureCodec.h"
#include "textures/TextureFootprint.h"
#include "textures/TexturePicture.h"
#include "textures/TextureScanner.h"

#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace vx {

namespace {

// The number in the message is the caller's index, not the resolved record.
Outcome NoTexture(int index) { return {OutcomeStatus::Refused, {}, "no texture " + std::to_string(index)}; }

Outcome NothingOpen() { return {OutcomeStatus::Refused, {}, "no save state is open"}; }

// Adds "shared in memory: textures 12, 13 changed with it" to an account
// when records is not empty.
void AddChangedWith(std::string& account, const std::vector<int>& records) {
    if (records.empty()) return;
    std::string text = records.size() == 1 ? "shared in memory: texture " : "shared in memory: textures ";
    // For records {12, 13} this builds "shared in memory: textures 12, 13".
    for (std::size_t k = 0; k < records.size(); ++k) text += (k == 0 ? "" : ", ") + std::to_string(records[k]);
    // When the account already holds text, such as a loss description, the two are joined with ";
    // ".
    account += (account.empty() ? "" : "; ") + text + " changed with it";
}

// The thumbnail of a texture as opened lies beside its thumbnail.
std::string OpenedThumbnailPath(const TextureRecord& record) {
    const std::string& name = record.fileName;
    // Drops the last four characters of the name, so a thumbnail named "x.bmp" gives
    // "x_opened.bmp".
    return name.substr(0, name.size() - 4) + "_opened.bmp";
}

}  // namespace

ToolFolders DefaultToolFolders() { return {DefaultSettingsPath(), {}, {}}; }

CToolState::CToolState(ToolFolders folders)
    : m_folders(std::move(folders)), m_memory(std::make_unique<CMemoryImage>()) {
    // The CRC object is initialised here before any checksum is taken, because both the memory
    // checksum and WholeMemoryChecksum depend on it.
    m_crc.Init(0);
}

int CToolState::SetThumbnailsEnabled(bool enabled) {
    // The open state's thumbnails belong to the folder being left.
    ClearWorkSubfolder();
    // The names are cleared so that no later step deletes or rewrites files in the folder being
    // left; DumpThumbnails fills them again on the next open.
    for (TextureRecord& record : m_textures) record.fileName.clear();
    m_thumbnails = false;
    if (!enabled) return 0;
    // If the work folder cannot be created, thumbnails stay off and -1 is returned.
    if (m_workFolder.Create(m_folders.privateFolder) != 0) return -1;
    m_thumbnails = true;
    return 0;
}

Outcome CToolState::OpenSaveState(const std::string& path) {
    // Loading goes into the spare image, so a file that fails to load or lacks the game's
    // signature leaves the open state untouched.
    if (!m_spare) m_spare = std::make_unique<CMemoryImage>();
    std::string unreadable;
    if (m_spare->Load(path, &unreadable) != 0)
        return {OutcomeStatus::Refused, {}, path + ": " + (unreadable.empty() ? "not a save state" : unreadable)};
    if (!HasGameSignature(*m_spare)) return {OutcomeStatus::Refused, {}, path + ": not a save state of the game"};

    // The spare image may hold an earlier state: a 4 MB state must see zeros
    // above its memory, whatever was opened before it.
    if (!m_spare->m_is8MB) {
        auto upper = m_spare->Memory().subspan(CMemoryImage::kMemorySize4MB);
        std::fill(upper.begin(), upper.end(), std::uint8_t{0});
    }
    // After the swap, the previous image becomes the spare for the next open.
    std::swap(m_memory, m_spare);
    // This runs before m_memoryChecksum and the records are replaced, so it still finds the old
    // subfolder and the old thumbnail names.
    if (m_loaded) ClearWorkSubfolder();
    m_loaded = true;

    m_memoryChecksum = ComputeMemoryChecksum(*m_memory, m_crc);
    // The state as opened counts as saved, so HasUnsavedChanges starts out false.
    m_savedChecksum = WholeMemoryChecksum();
    m_savePath = path;
    // Every record, including any beyond the new count, loses its old checksum and thumbnail name
    // before the rescan.
    for (TextureRecord& record : m_textures) {
        record.checksum = 0;
        record.fileName.clear();
    }
    std::string debugList;
    // The count returned here bounds every later index check in this class.
    m_textureCount = DumpThumbnails(debugList);
    // Undo, revert and the marks all measure against this state as opened.
    m_opened.Capture(*m_memory);
    m_history.Clear();
    m_lastImport.clear();
    // The open reports the debug list's outcome, so a list that cannot be written makes the open
    // Failed even though the new state is already loaded.
    return WriteDebugList(debugList);
}

Outcome CToolState::WriteDebugList(const std::string& list) const {
    if (!m_folders.debugListPath.empty()) {
        // A list the caller asked for is written as any file the user names,
        // and one that could not be written is a failure.
        std::string reason;
        if (WriteWholeFile(m_folders.debugListPath, list, LinkAtTarget::kWriteThrough, &reason) != 0)
            return {OutcomeStatus::Failed, {}, m_folders.debugListPath + ": " + reason};
    } else if (m_thumbnails) {
        // The working folder's list is passed over when it fails; a link
        // planted at its name is replaced, never followed.
        WriteWholeFile(m_workFolder.DebugListPath(), list, LinkAtTarget::kReplace);
    }
    return {};
}

int CToolState::DumpThumbnails(std::string& debugList) {
    // The scan and the list happen whether or not thumbnails are on; only the bitmaps depend on
    // the work subfolder.
    int count = ScanTexturesAndList(m_textures, *m_memory, debugList);
    // No thumbnail goes into a folder that is not ours alone.
    if (!m_thumbnails || m_workFolder.MakeSubfolder(m_memoryChecksum) != 0) return count;
    CTextureCodec codec;
    std::vector<std::uint8_t> block(kTextureBlockSize);
    for (int i = 0; i < count; ++i) {
        TextureRecord& record = m_textures[i];
        // Each thumbnail path is built from the memory checksum, the index and the record's
        // identity.
        record.fileName = m_workFolder.ThumbnailPath(m_memoryChecksum, i, record.checksum, record.offsetKey);
        codec.ReadTextureBytes(record, block, *m_memory);
        codec.DecodeToBitmap(record, block, record.fileName, LinkAtTarget::kReplace);
    }
    return count;
}

void CToolState::ClearWorkSubfolder() {
    // Nothing was written unless a state is open and thumbnails were on.
    if (!m_loaded || !m_thumbnails) return;
    for (const TextureRecord& record : Textures())
        if (!record.fileName.empty()) std::remove(record.fileName.c_str());
    // Opened thumbnails exist only where the bitset marks one, since OpenedThumbnail writes them
    // on demand.
    for (int i = 0; i < m_textureCount; ++i)
        if (m_openedThumbnails[static_cast<std::size_t>(i)]) std::remove(OpenedThumbnailPath(m_textures[i]).c_str());
    m_openedThumbnails.reset();
    // Left in place when other files are still in it.
    std::string folder = m_workFolder.SubfolderPath(m_memoryChecksum);
    if (!folder.empty()) rmdir(folder.c_str());
}

int CToolState::FindTexture(std::uint32_t checksum, std::uint32_t offsetKey) const {
    return vx::FindTexture(Textures(), checksum, offsetKey);
}

Outcome CToolState::AddModEntry(std::uint32_t checksum, std::uint32_t offsetKey) {
    return m_modEntries.AddModEntry(checksum, offsetKey);
}

int CToolState::ResolveRecord(int index) const {
    // A display index maps to the record that FindTexture gives for its checksum and offset key,
    // so two entries of one identity act on the same record.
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
    codec.DecodeToBitmap(record, block, record.fileName, LinkAtTarget::kReplace);
}

Outcome CToolState::RecordChange(int record) {
    // The thumbnail is rebuilt first; the outcome returned is the one from adding the identity to
    // the mod entries.
    RebuildThumbnailFile(record);
    return AddModEntry(m_textures[record].checksum, m_textures[record].offsetKey);
}

template <class Action>
Outcome CToolState::AsUndoStep(const char* name, Action action) {
    // Begin takes memory and the mod entries before the action runs, and Commit stores the step
    // under name afterwards; the step is committed even when the action refuses.
    m_history.Begin(*m_memory, m_modEntries);
    Outcome outcome = action();
    m_history.Commit(name, *m_memory, m_modEntries);
    return outcome;
}

Outcome CToolState::ReplaceTexture(int index, const std::string& bitmapPath, std::uint8_t alphaFlag) {
    int r = ResolveRecord(index);
    if (r < 0) return NoTexture(index);
    const TextureRecord& record = m_textures[r];
    CTextureCodec codec;
    std::vector<std::uint8_t> block(kTextureBlockSize);
    Outcome refusal;
    // Encoding runs before the undo step begins, so a refused bitmap leaves no step in the
    // history.
    if (codec.EncodeFromBitmap(record, block, bitmapPath, alphaFlag, &refusal) != 0) return refusal;
    return AsUndoStep("Replace Texture", [&] {
        codec.WriteTextureBlock(record, block, *m_memory);
        return RecordChange(r);
    });
}

Outcome CToolState::ClearTexture(int index) {
    int r = ResolveRecord(index);
    if (r < 0) return NoTexture(index);
    return AsUndoStep("Clear Texture", [&]() -> Outcome {
        // A cleared texture is written as a block filled with 0xFF.
        std::vector<std::uint8_t> block(kTextureBlockSize, 0xFF);
        const TextureRecord& record = m_textures[r];
        // A nonzero return from WriteTextureBlock is reported as a texture with no pixels, and the
        // surrounding undo step is still committed.
        if (CTextureCodec().WriteTextureBlock(record, block, *m_memory) != 0)
            return {OutcomeStatus::Refused,
                    {},
                    "texture " + std::to_string(index) + " has no pixels to clear (" + std::to_string(record.width) +
                        " x " + std::to_string(record.height) + ")"};
        return RecordChange(r);
    });
}

Outcome CToolState::RevertTexture(int index) {
    int r = ResolveRecord(index);
    if (r < 0) return NoTexture(index);
    return AsUndoStep("Revert Texture", [&] {
        m_opened.Restore(m_textures[r], *m_memory);
        // The identity leaves the mod entries because its bytes now equal the opened copy.
        m_modEntries.RemoveModEntry(m_textures[r].checksum, m_textures[r].offsetKey);
        RebuildThumbnailFile(r);
        return Outcome{};
    });
}

Outcome CToolState::ApplyPictures(std::span<const std::string> paths, std::vector<PictureApplied>& results) {
    results.clear();
    if (!m_loaded) return NothingOpen();
    // One step, keeping only the footprints of the textures written: a pack
    // is mostly unchanged pictures, and a copy of all memory would cost more
    // than they do.
    m_history.BeginNamed(m_modEntries);
    Outcome outcome;
    CPictureApplier applier;
    for (const std::string& file : ExpandPicturePaths(paths)) {
        // Convert reads the live memory, so a later picture whose texture overlaps an earlier one
        // sees the earlier write.
        results.push_back(applier.Convert(file, *m_memory, Textures()));
        if (results.back().result != PictureResult::Applied) continue;
        const int r = results.back().index;
        // Textures sharing bytes with this one change only inside its footprint.
        const TextureFootprint footprint = FootprintOf(m_textures[r]);
        // Keep runs before the write, so the step holds the footprint's bytes as they were.
        for (const ByteRange& range : footprint.Ranges()) m_history.Keep(*m_memory, range.address, range.length);
        std::vector<int> changedWith;
        Outcome listed = WriteAndList(
            r, [&] { applier.Write(m_textures[r], *m_memory); }, changedWith);
        AddChangedWith(results.back().message, changedWith);
        // A later failure replaces an earlier one, so the last failure is what gets returned.
        if (!listed.IsDone()) outcome = listed;
    }
    // The step is committed even when no picture was applied.
    m_history.Commit("Apply Folder", *m_memory, m_modEntries);
    return outcome;
}

Outcome CToolState::Undo() {
    const EditStep* step = m_history.Undo(*m_memory, m_modEntries);
    if (!step) return {OutcomeStatus::Refused, {}, "nothing to undo"};
    // Thumbnails are rebuilt for every texture whose footprint the step touched, including
    // textures that share bytes with the one edited.
    RebuildTouched(*step);
    return {};
}

Outcome CToolState::Redo() {
    const EditStep* step = m_history.Redo(*m_memory, m_modEntries);
    if (!step) return {OutcomeStatus::Refused, {}, "nothing to redo"};
    RebuildTouched(*step);
    return {};
}

void CToolState::RebuildTouched(const EditStep& step) {
    // Every footprint is tested against the step, one texture at a time.
    for (int i = 0; i < m_textureCount; ++i) {
        const TextureFootprint footprint = FootprintOf(m_textures[i]);
        const auto ranges = footprint.Ranges();
        if (std::any_of(ranges.begin(), ranges.end(),
                        [&](const ByteRange& range) { return step.Touches(range.address, range.length); }))
            RebuildThumbnailFile(i);
    }
}

bool CToolState::TextureChanged(int index) const {
    if (!m_loaded || index < 0 || index >= m_textureCount) return false;
    // The record at this index is used directly, without resolving it by identity.
    return m_opened.Differs(m_textures[index], *m_memory);
}

std::string CToolState::OpenedThumbnail(int index) {
    // An empty path means the texture is unchanged, has no thumbnail, or could not be decoded.
    if (!m_thumbnails || !TextureChanged(index) || m_textures[index].fileName.empty()) return {};
    const TextureRecord& record = m_textures[index];
    std::string path = OpenedThumbnailPath(record);
    // The opened copy does not change until the next open, so one file per index stays valid until
    // ClearWorkSubfolder resets the marks.
    if (!m_openedThumbnails[static_cast<std::size_t>(index)]) {
        CTextureCodec codec;
        std::vector<std::uint8_t> block(kTextureBlockSize);
        codec.ReadTextureBytes(record, block, m_opened.Image());
        if (codec.DecodeToBitmap(record, block, path, LinkAtTarget::kReplace) != 0) return {};
        m_openedThumbnails[static_cast<std::size_t>(index)] = true;
    }
    return path;
}

Outcome CToolState::ReplaceFromPicture(int index, const std::string& picturePath, PaletteChoice choice) {
    int r = ResolveRecord(index);
    if (r < 0) return NoTexture(index);
    const TextureRecord& record = m_textures[r];
    std::vector<std::uint8_t> file;
    std::string reason;
    if (ReadWholeFile(picturePath, CTextureCodec::kMaxPictureFileSize, file, reason) != 0)
        return {OutcomeStatus::Refused, {}, picturePath + ": " + reason};
    Picture picture;
    // An unreadable file and a file that is not a picture put their reasons in different fields of
    // the Outcome.
    if (ReadPicture(file, picture, reason) != 0)
        return {OutcomeStatus::Refused, "Texture not replaced: " + picturePath + " is " + reason, {}};
    CTextureCodec codec;
    std::vector<std::uint8_t> current(kTextureBlockSize), block(kTextureBlockSize);
    codec.ReadTextureBytes(record, current, *m_memory);
    ConversionLoss loss;
    // ConvertPicture returns 0 on success; -1 puts its reason in the second field, and any other
    // failure puts it in the third.
    switch (ConvertPicture(record, picture, current, choice, block, loss, reason)) {
    case 0: break;
    case -1: return {OutcomeStatus::Refused, reason, {}};
    default: return {OutcomeStatus::Refused, {}, reason};
    }
    std::vector<int> changedWith;
    Outcome outcome = AsUndoStep("Replace from Picture", [&] {
        return WriteAndList(
            r, [&] { codec.WriteTextureBlock(record, block, *m_memory); }, changedWith);
    });
    // detail is set to the conversion's loss description, then the list of shared textures is
    // appended to it.
    outcome.detail = loss.Describe();
    AddChangedWith(outcome.detail, changedWith);
    return outcome;
}

Outcome CToolState::WriteAndList(int r, const std::function<void()>& write, std::vector<int>& changedWith) {
    const TextureRecord& record = m_textures[r];
    // The overlapping textures and their bytes are taken before the write, so that afterwards only
    // those whose bytes really changed are rebuilt and listed.
    const std::vector<int> sharing = TexturesSharingBytes(r);
    std::vector<std::vector<std::uint8_t>> sharedBefore;
    for (int other : sharing) sharedBefore.push_back(TextureBytes(other));
    write();
    Outcome listed = RecordChange(r);
    for (std::size_t k = 0; k < sharing.size(); ++k) {
        const int other = sharing[k];
        // An overlapping texture whose bytes are unchanged gets neither a thumbnail rebuild nor a
        // mod entry.
        if (TextureBytes(other) == sharedBefore[k]) continue;
        Outcome alsoListed = RecordChange(other);
        // The last failure among the extra mod entries becomes the result.
        if (!alsoListed.IsDone()) listed = alsoListed;
        // A record of the same identity is this texture again, not another.
        if (m_textures[other].checksum != record.checksum || m_textures[other].offsetKey != record.offsetKey)
            changedWith.push_back(other);
    }
    return listed;
}

std::vector<int> CToolState::TexturesSharingBytes(int index) const {
    std::vector<int> sharing;
    if (!m_loaded || index < 0 || index >= m_textureCount) return sharing;
    const TextureFootprint footprint = FootprintOf(m_textures[index]);
    for (int i = 0; i < m_textureCount; ++i)
        if (i != index && Overlap(footprint, FootprintOf(m_textures[i]))) sharing.push_back(i);
    return sharing;
}

std::vector<std::uint8_t> CToolState::TextureBytes(int index) const {
    // Each call allocates a full block, and WriteAndList holds one such block per sharing texture.
    std::vector<std::uint8_t> block(kTextureBlockSize);
    CTextureCodec().ReadTextureBytes(m_textures[index], block, *m_memory);
    return block;
}

Outcome CToolState::SaveAsPicture(int index, const std::string& path) {
    int r = ResolveRecord(index);
    if (r < 0) return NoTexture(index);
    CTextureCodec codec;
    std::vector<std::uint8_t> block(kTextureBlockSize), file;
    codec.ReadTextureBytes(m_textures[r], block, *m_memory);
    // A name without an extension is saved as a bitmap; otherwise PictureKindOfPath picks the kind
    // from the extension.
    const std::string target = WithDefaultExtension(path, ".bmp");
    if (WriteTexturePicture(m_textures[r], block, PictureKindOfPath(target), target, file) != 0)
        return {OutcomeStatus::Failed, {}, target + ": no picture written"};
    return {};
}

void CToolState::SetExportFields(const std::string& name, const std::string& creator, const std::string& description) {
    // Each field is fitted by its own function before it reaches the export header.
    m_modHeader.name = FitTexModName(name);
    m_modHeader.creator = FitTexModCreator(creator);
    m_modHeader.description = FitTexModDescription(description);
}

Outcome CToolState::ExportTexMod(const std::string& path) {
    if (!m_loaded) return NothingOpen();
    // ".vxt" is added only when the file name has no extension.
    return vx::ExportTexMod(WithDefaultExtension(path, ".vxt"), m_modEntries, Textures(), *m_memory, m_modHeader);
}

Outcome CToolState::ImportTexMod(const std::string& path) {
    if (!m_loaded) return NothingOpen();
    // The import runs as one undo step, which is committed even when the import refuses.
    return AsUndoStep("Import", [&] { return ImportTexModNow(path); });
}

Outcome CToolState::ImportTexModNow(const std::string& path) {
    TexModImportResult result = vx::ImportTexMod(path, *m_memory, Textures());
    // After a failed import, m_lastImport keeps the earlier list.
    if (!result.outcome.IsDone()) return result.outcome;
    m_lastImport = std::move(result.entries);
    // Every applied texture keeps its change; a full change list is reported
    // once, as a replacement reports it.
    Outcome outcome = result.outcome;
    // Each changed record gets its mod entry, while overlapping textures only have their
    // thumbnails rebuilt, without a byte comparison or an entry of their own.
    for (int r : result.changedRecords) {
        Outcome listed = RecordChange(r);
        if (!listed.IsDone()) outcome = listed;
        // Textures lying in the same bytes have changed with it.
        for (int other : TexturesSharingBytes(r)) RebuildThumbnailFile(other);
    }
    return outcome;
}

std::string CToolState::GetLevelName(std::uint8_t levelCode) const { return vx::GetLevelName(*m_memory, levelCode); }

Outcome CToolState::SaveSaveState(const std::string& path) {
    if (!m_loaded) return NothingOpen();
    const std::string target = WithDefaultExtension(path, ".tn");
    // On failure, m_savedChecksum and m_savePath keep the previous save, so the changes still
    // count as unsaved.
    if (m_memory->Save(target) != 0) return {OutcomeStatus::Failed, kSaveStateNotSavedMessage, {}};
    m_savedChecksum = WholeMemoryChecksum();
    m_savePath = target;
    return {};
}

// Compares a checksum of all memory with the one taken at the last open or save, so editing and
// then undoing back reads as saved.
bool CToolState::HasUnsavedChanges() const { return m_loaded && WholeMemoryChecksum() != m_savedChecksum; }

std::uint32_t CToolState::WholeMemoryChecksum() const {
    const std::span<const std::uint8_t> memory = m_memory->Memory();
    return m_crc.Compute(memory.data(), static_cast<std::int32_t>(memory.size()));
}

int CToolState::SavePictures(std::span<const BulkPicture> plan, PictureKind kind,
                             const std::function<void(int done, int total)>& progress) const {
    // Without an open state nothing is written and 0 is returned.
    if (!m_loaded) return 0;
    return vx::SavePictures(plan, Textures(), *m_memory, kind, progress);
}

int CToolState::LoadSettings() { return LoadSettingsFile(m_folders.settingsPath, m_settings); }

Outcome CToolState::SaveSettings() const {
    if (SaveSettingsFile(m_folders.settingsPath, m_settings) != 0)
        return {OutcomeStatus::Failed, kSettingsNotSavedMessage, {}};
    return {};
}

}  // namespace vx
