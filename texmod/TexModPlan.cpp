/*
 * Works out entry by entry how an import would go, reading console memory without writing it. The
 * header checks come first. Then each entry is looked up by identity among the loaded records, and
 * its dataSize is compared with that texture's stored size. The file also gives the verdicts and
 * results their short names.
 */
#include "texmod/TexModPlan.h"

#include "texmod/FindTexture.h"
#include "texmod/LevelTable.h"
#include "textures/TextureCodec.h"

#include <algorithm>

namespace vx {

namespace {

std::string LevelMessage(const std::string& levelName) {
    std::string message = kTexModLevelFormat;
    // Replaces the "%s" in kTexModLevelFormat with the name, so a level named "Dock" gives "This
    // VX Texmod file is for Dock".
    return message.replace(message.find("%s"), 2, levelName);
}

}  // namespace

int CountEntries(std::span<const EntryPlan> entries, EntryMatch result) {
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [result](const EntryPlan& e) { return e.result == result; }));
}

TexModPlan PlanTexMod(const TexModFile& file, const CMemoryImage& memory, std::span<const TextureRecord> records) {
    TexModPlan plan;
    if (file.header.region != kTexModRegion) {
        plan.verdict = TexModVerdict::Region;
        plan.message = kTexModRegionMessage;
        return plan;
    }
    // Compares against the level now in memory; the message names the file's level, or gives the
    // unknown-level text when the table has no readable name for it.
    if (file.header.levelCode != ReadLevelCode(memory)) {
        plan.verdict = TexModVerdict::Level;
        plan.message = LevelMessage(GetLevelName(memory, file.header.levelCode));
        return plan;
    }
    CTextureCodec codec;
    for (const TexModEntry& item : file.entries) {
        EntryPlan entry;
        // An identity that is not found keeps the defaults, NoTexture and index -1.
        entry.index = FindTexture(records, item.entry.checksum, item.entry.offsetKey);
        if (entry.index >= 0) {
            // A block of another size belongs to some other texture. A record
            // without pixels is damaged: its size wraps to one that an entry
            // can have, but is not the texture's.
            const TextureRecord& record = records[static_cast<std::size_t>(entry.index)];
            // HasPixels is tested first, so a record without pixels is SizeDiffers even when its
            // computed size equals dataSize.
            entry.result = HasPixels(record.width, record.height) &&
                                   item.entry.dataSize == codec.TextureByteSize(record, CTextureCodec::kSizeTotal)
                               ? EntryMatch::Match
                               : EntryMatch::SizeDiffers;
        }
        // Each entry is pushed whatever its result, so plan.entries matches file.entries one to
        // one.
        plan.entries.push_back(entry);
    }
    return plan;
}

const char* VerdictName(TexModVerdict verdict) {
    switch (verdict) {
    case TexModVerdict::Ok: return "ok";
    case TexModVerdict::Region: return "region";
    case TexModVerdict::Level: return "level";
    }
    // Reached only for a value outside the listed enumerators, which gives an empty name.
    return "";
}

const char* EntryMatchName(EntryMatch result) {
    switch (result) {
    case EntryMatch::Match: return "match";
    case EntryMatch::NoTexture: return "no-texture";
    case EntryMatch::SizeDiffers: return "size-differs";
    }
    // Likewise reached only for a value outside the enumerators, giving an empty name.
    return "";
}

}  // namespace vx
