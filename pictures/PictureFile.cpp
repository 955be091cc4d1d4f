/*
 * Picks the reader from the file's first bytes: the PNG signature goes to ReadPng and a leading
 * "BM" goes to ReadBmp, with PNG tested first.
 */
#include "pictures/PictureFile.h"

#include "pictures/BmpPicture.h"
#include "pictures/PngFile.h"

namespace vx {

int ReadPicture(std::span<const std::uint8_t> bytes, Picture& picture, std::string& reason) {
    if (IsPng(bytes)) return ReadPng(bytes, picture, reason);
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return ReadBmp(bytes, picture, reason);
    reason = "not a picture (neither BMP nor PNG)";
    return -1;
}

}  // namespace vx
