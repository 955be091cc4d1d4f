#pragma once
// Saving every texture of the open save state as a numbered bitmap file.

#include "textures/TextureRecord.h"

#include <functional>
#include <span>
#include <string>

namespace vx {

class CMemoryImage;

// The path of record index's bitmap: "NNNN.bmp" (index with at least four
// digits) joined to folder with the path separator.
std::string BulkBitmapPath(const std::string& folder, int index);

// Writes record i as the bitmap BulkBitmapPath(folder, i); an entry of that
// name is replaced, also a symbolic link, which is not followed. Textures
// without a picture, and files that cannot be written, are passed over.
// progress, when given, hears (done, total) after each record. Returns the
// number of files written.
int SaveAllBitmaps(std::span<const TextureRecord> records, CMemoryImage& memory, const std::string& folder,
                   const std::function<void(int done, int total)>& progress = {});

}  // namespace vx
