#pragma once
// Saving every texture of the open save state as a numbered bitmap file.

#include "textures/TexturePicture.h"
#include "textures/TextureRecord.h"

#include <functional>
#include <span>
#include <string>

namespace vx {

class CMemoryImage;

// The path of record index's picture of kind: "NNNN.bmp" or "NNNN.png"
// (index with at least four digits) joined to folder with the path separator.
std::string BulkPicturePath(const std::string& folder, int index, PictureKind kind);

// Writes record i as the bitmap BulkPicturePath(folder, i, Bitmap); an entry
// of that name is replaced, also a symbolic link, which is not followed.
// Textures without a picture, and files that cannot be written, are passed
// over.
// progress, when given, hears (done, total) after each record. Returns the
// number of files written.
int SaveAllBitmaps(std::span<const TextureRecord> records, const CMemoryImage& memory, const std::string& folder,
                   const std::function<void(int done, int total)>& progress = {});
// The same with pictures of kind: "NNNN.png" for PNG.
int SaveAllPictures(std::span<const TextureRecord> records, const CMemoryImage& memory, const std::string& folder,
                    PictureKind kind, const std::function<void(int done, int total)>& progress = {});

}  // namespace vx
