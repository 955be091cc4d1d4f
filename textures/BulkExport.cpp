#include "textures/BulkExport.h"

#include "textures/TextureCodec.h"

#include <cstdio>
#include <filesystem>
#include <vector>

namespace vx {

std::string BulkPicturePath(const std::string& folder, int index, PictureKind kind) {
    char name[16];
    std::snprintf(name, sizeof name, "%4.4d%s", index, PictureExtension(kind));
    return folder + std::filesystem::path::preferred_separator + name;
}

int SaveAllBitmaps(std::span<const TextureRecord> records, const CMemoryImage& memory, const std::string& folder,
                   const std::function<void(int done, int total)>& progress) {
    return SaveAllPictures(records, memory, folder, PictureKind::Bitmap, progress);
}

int SaveAllPictures(std::span<const TextureRecord> records, const CMemoryImage& memory, const std::string& folder,
                    PictureKind kind, const std::function<void(int done, int total)>& progress) {
    CTextureCodec codec;
    // One buffer serves the whole run, as for the window's export; so does
    // the file's.
    std::vector<std::uint8_t> block(kTextureBlockSize);
    std::vector<std::uint8_t> file;
    const int total = static_cast<int>(records.size());
    int written = 0;
    for (int i = 0; i < total; ++i) {
        const std::string path = BulkPicturePath(folder, i, kind);
        codec.ReadTextureBytes(records[i], block, memory);
        // The names are the tool's own: a link planted under one is replaced,
        // never written through.
        if (WriteTexturePicture(records[i], block, kind, path, file, LinkAtTarget::kReplace) == 0) ++written;
        if (progress) progress(i + 1, total);
    }
    return written;
}

}  // namespace vx
