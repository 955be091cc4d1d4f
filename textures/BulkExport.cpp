/*
 * Plans and writes picture files for a span of texture records. PlanBulkPictures turns the records
 * into (record index, path) pairs: one per record named by index, or one per identity for the
 * lowest record that holds it. SavePictures walks such a plan, reading each record's bytes into
 * one reused block and writing them through WriteTexturePicture, and counts only the writes that
 * return 0. SaveAllPictures chains the two with index naming.
 */
#include "textures/BulkExport.h"

#include "textures/IdentityName.h"
#include "textures/TextureCodec.h"

#include <cstdio>
#include <filesystem>

namespace vx {

std::string BulkPicturePath(const std::string& folder, int index, PictureKind kind) {
    char name[16];
    // Precision 4 zero-pads to at least four digits: index 7 gives "0007", while 12345 keeps all
    // five digits; snprintf cuts the name short rather than overrun the 16 bytes.
    std::snprintf(name, sizeof name, "%4.4d%s", index, PictureExtension(kind));
    return folder + std::filesystem::path::preferred_separator + name;
}

std::vector<BulkPicture> PlanBulkPictures(std::span<const TextureRecord> records, const std::string& folder,
                                          PictureKind kind, PictureNaming naming) {
    std::vector<BulkPicture> plan;
    if (naming == PictureNaming::ByIndex) {
        // Every record gets an entry, even one that has no picture, so plan entries line up
        // one-to-one with record indices.
        for (int i = 0; i < static_cast<int>(records.size()); ++i)
            plan.push_back({i, BulkPicturePath(folder, i, kind)});
        return plan;
    }
    // FirstOfEachIdentity skips later records that repeat an identity, so no two entries share a
    // file name.
    for (int i : FirstOfEachIdentity(records)) {
        const TextureRecord& r = records[static_cast<std::size_t>(i)];
        plan.push_back({i, folder + std::filesystem::path::preferred_separator +
                               IdentityFileName(r.checksum, r.offsetKey, PictureExtension(kind))});
    }
    return plan;
}

int SavePictures(std::span<const BulkPicture> plan, std::span<const TextureRecord> records,
                 const CMemoryImage& memory, PictureKind kind, const std::function<void(int done, int total)>& progress) {
    CTextureCodec codec;
    // One buffer serves the whole run, as for the window's export; so does
    // the file's.
    std::vector<std::uint8_t> block(kTextureBlockSize);
    std::vector<std::uint8_t> file;
    const int total = static_cast<int>(plan.size());
    int written = 0;
    for (int i = 0; i < total; ++i) {
        // plan[i].record indexes into records, so the plan must have been made from this same
        // span.
        const TextureRecord& record = records[static_cast<std::size_t>(plan[i].record)];
        codec.ReadTextureBytes(record, block, memory);
        // The names are the tool's own: a link planted under one is replaced,
        // never written through.
        if (WriteTexturePicture(record, block, kind, plan[i].path, file, LinkAtTarget::kReplace) == 0) ++written;
        // Progress is reported for every planned entry, written or not, so done reaches total even
        // when writes fail.
        if (progress) progress(i + 1, total);
    }
    // This can be lower than total: entries without a picture and failed writes are not counted.
    return written;
}

int SaveAllPictures(std::span<const TextureRecord> records, const CMemoryImage& memory, const std::string& folder,
                    PictureKind kind, const std::function<void(int done, int total)>& progress) {
    return SavePictures(PlanBulkPictures(records, folder, kind, PictureNaming::ByIndex), records, memory, kind,
                        progress);
}

}  // namespace vx
