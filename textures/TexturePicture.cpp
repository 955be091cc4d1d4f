#include "textures/TexturePicture.h"

#include "core/WriteFile.h"
#include "textures/TextureCodec.h"

#include <algorithm>
#include <cctype>

namespace vx {

PictureKind PictureKindOfPath(const std::string& path) {
    if (path.size() < 4) return PictureKind::Bitmap;
    std::string ending = path.substr(path.size() - 4);
    std::transform(ending.begin(), ending.end(), ending.begin(), [](unsigned char c) { return std::tolower(c); });
    return ending == ".png" ? PictureKind::Png : PictureKind::Bitmap;
}

const char* PictureExtension(PictureKind kind) { return kind == PictureKind::Png ? ".png" : ".bmp"; }

int WriteTexturePicture(const TextureRecord& record, std::span<const std::uint8_t> block, PictureKind kind,
                        const std::string& path, std::vector<std::uint8_t>& file, LinkAtTarget link) {
    const CTextureCodec codec;
    std::string reason;
    const int decoded = kind == PictureKind::Png ? codec.DecodeToPng(record, block, file, reason)
                                                 : codec.DecodeToBitmap(record, block, file);
    if (decoded != 0) return -1;
    return WriteWholeFile(path, file, link);
}

}  // namespace vx
