#pragma once
// Saving every texture of the open save state as a picture file, named by
// record index or by identity.

#include "textures/TexturePicture.h"
#include "textures/TextureRecord.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace vx {

class CMemoryImage;

// By index: "NNNN.bmp", one file per record, meaningful only in the state it
// came from. By identity: "CCCCCCCC_KKKKKKKK.bmp", one file per identity (the
// lowest record carrying it), found again in any state holding the texture.
enum class PictureNaming { ByIndex, ByIdentity };

// The path of record index's picture of kind: "NNNN.bmp" or "NNNN.png"
// (index with at least four digits) joined to folder with the path separator.
std::string BulkPicturePath(const std::string& folder, int index, PictureKind kind);

struct BulkPicture {
    int record = 0;
    std::string path;
};

// The files a bulk save of records writes into folder, in record order.
// Records without a picture are listed too: their files are not written.
std::vector<BulkPicture> PlanBulkPictures(std::span<const TextureRecord> records, const std::string& folder,
                                          PictureKind kind, PictureNaming naming);

// Writes each planned record as its picture of kind; an entry of that name is
// replaced, also a symbolic link, which is not followed. Textures without a
// picture, and files that cannot be written, are passed over. progress, when
// given, hears (done, total) after each planned file. Returns the number of
// files written.
int SavePictures(std::span<const BulkPicture> plan, std::span<const TextureRecord> records,
                 const CMemoryImage& memory, PictureKind kind,
                 const std::function<void(int done, int total)>& progress = {});

// Every record by index: SavePictures of PlanBulkPictures(..., ByIndex).
int SaveAllPictures(std::span<const TextureRecord> records, const CMemoryImage& memory, const std::string& folder,
                    PictureKind kind, const std::function<void(int done, int total)>& progress = {});

}  // namespace vx
