/*
 * Picks a picture kind from the ending of a file name and writes a texture as a PNG or bitmap
 * file. The codec first decodes the block into the caller's buffer, and WriteWholeFile then puts
 * that buffer at the path.
 */
#include "textures/TexturePicture.h"

#include "core/WriteFile.h"
#include "textures/TextureCodec.h"

#include <algorithm>
#include <cctype>

namespace vx {

std::optional<PictureKind> PictureKindOfName(std::string_view name) {
    // A shorter name cannot hold a four-character ending. The ending is lowered so that ".PNG"
    // also matches.
    if (name.size() < 4) return std::nullopt;
    std::string ending(name.substr(name.size() - 4));
    std::transform(ending.begin(), ending.end(), ending.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ending == ".png") return PictureKind::Png;
    if (ending == ".bmp") return PictureKind::Bitmap;
    return std::nullopt;
}

PictureKind PictureKindOfPath(const std::string& path) { return PictureKindOfName(path).value_or(PictureKind::Bitmap); }

const char* PictureExtension(PictureKind kind) { return kind == PictureKind::Png ? ".png" : ".bmp"; }

int WriteTexturePicture(const TextureRecord& record, std::span<const std::uint8_t> block, PictureKind kind,
                        const std::string& path, std::vector<std::uint8_t>& file, LinkAtTarget link) {
    const CTextureCodec codec;
    std::string reason;
    // Only the PNG path fills reason, and the caller sees just -1 either way.
    const int decoded = kind == PictureKind::Png ? codec.DecodeToPng(record, block, file, reason)
                                                 : codec.DecodeToBitmap(record, block, file);
    // A failed decode returns before path is touched.
    if (decoded != 0) return -1;
    return WriteWholeFile(path, file, link);
}

}  // namespace vx
