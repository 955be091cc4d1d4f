/*
 * Reads a texture-mod file, parses it, and plans it with PlanTexMod. Only entries the plan marks
 * Match are written into console memory. Nothing is written unless parsing and the region and
 * level checks all pass. The result lists each written record index once and keeps the plan's
 * entry results, which DescribeImport turns into a summary line.
 */
#include "texmod/TexModImport.h"

#include "core/MemoryImage.h"
#include "core/ReadFile.h"
#include "texmod/ChangeList.h"
#include "texmod/TexModFile.h"
#include "textures/TextureCodec.h"

#include <algorithm>

namespace vx {

namespace {

// Writes the stored bytes over the texture in the same split that export
// read them: palette at paletteAddress when it lies apart, the rest at
// dataAddress. Data shorter than the texture writes nothing.
void WriteStoredBytes(const TextureRecord& record, std::span<const std::uint8_t> data, CMemoryImage& memory) {
    CTextureCodec codec;
    std::uint32_t size = codec.TextureByteSize(record, CTextureCodec::kSizeTotal);
    std::uint32_t palette = codec.TextureByteSize(record, CTextureCodec::kSizePalette);
    // Stops both a read past the end of data and the unsigned underflow of size - palette.
    if (data.size() < size || size < palette) return;
    // With a separate palette, the first palette bytes go to paletteAddress and the rest to
    // dataAddress. For example, a 4608-byte texture with a 512-byte palette writes 512 bytes there
    // and 4096 at dataAddress.
    if (record.paletteAddress != 0) {
        memory.Write(record.paletteAddress, data.data(), palette);
        memory.Write(record.dataAddress, data.data() + palette, size - palette);
    } else {
        memory.Write(record.dataAddress, data.data(), size);
    }
}

// "1 is" or "2 are": the count with the verb that agrees with it.
std::string CountIs(int count) { return std::to_string(count) + (count == 1 ? " is" : " are"); }

}  // namespace

TexModImportResult ApplyTexMod(std::span<const std::uint8_t> bytes, CMemoryImage& memory,
                               std::span<const TextureRecord> records) {
    TexModImportResult result;
    // Sets only the outcome before returning, so a refused result has empty changedRecords and
    // entries.
    auto refuse = [&result](std::string message) {
        result.outcome = {OutcomeStatus::Refused, std::move(message), {}};
        return result;
    };
    TexModFile file;
    if (ParseTexModFile(bytes, file) != 0) return refuse(kTexModDamagedMessage);
    TexModPlan plan = PlanTexMod(file, memory, records);
    if (plan.verdict != TexModVerdict::Ok) return refuse(plan.message);
    for (std::size_t i = 0; i < file.entries.size(); ++i) {
        // plan.entries holds one item per file entry in file order, so i indexes both; NoTexture
        // and SizeDiffers entries are skipped here.
        if (plan.entries[i].result != EntryMatch::Match) continue;
        const int index = plan.entries[i].index;
        WriteStoredBytes(records[static_cast<std::size_t>(index)], file.entries[i].data, memory);
        auto& changed = result.changedRecords;
        // Two entries for the same record are both written, and the later one's bytes remain, but
        // the index is listed once.
        if (std::find(changed.begin(), changed.end(), index) == changed.end()) changed.push_back(index);
    }
    result.entries = std::move(plan.entries);
    return result;
}

std::string DescribeImport(std::span<const EntryPlan> entries) {
    const int total = static_cast<int>(entries.size());
    const int matched = CountEntries(entries, EntryMatch::Match);
    const int absent = CountEntries(entries, EntryMatch::NoTexture);
    const int otherSize = CountEntries(entries, EntryMatch::SizeDiffers);
    // For example, one entry of another size gives "0 of 1 texture changed; 1 is of another size
    // here".
    std::string text = std::to_string(matched) + " of " + std::to_string(total) +
                       (total == 1 ? " texture changed" : " textures changed");
    if (absent) text += "; " + CountIs(absent) + " not in this save state";
    if (otherSize) text += "; " + CountIs(otherSize) + " of another size here";
    return text;
}

TexModImportResult ImportTexMod(const std::string& path, CMemoryImage& memory, std::span<const TextureRecord> records) {
    std::vector<std::uint8_t> bytes;
    std::string reason;
    // The read is capped at kMaxTexModFileSize, the size of a full change list of the largest
    // entries.
    if (ReadWholeFile(path, kMaxTexModFileSize, bytes, reason) != 0) {
        TexModImportResult unreadable;
        unreadable.outcome = {OutcomeStatus::Refused, {}, path + ": " + reason};
        return unreadable;
    }
    return ApplyTexMod(bytes, memory, records);
}

}  // namespace vx
