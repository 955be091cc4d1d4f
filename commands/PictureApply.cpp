/*
 * Turns picture files into pending texture writes. Folder paths expand to the pictures inside
 * them, and each file's name gives an identity that selects a record. The picture is compared with
 * the texture as it stands, both before and after conversion. Convert fills buffers that are
 * reused from call to call and leaves the converted block in m_block, so Write must follow the
 * Convert that returned Applied, before the next Convert replaces that block. The result codes are
 * then named and counted to build a one-line summary.
 */
#include "commands/PictureApply.h"

#include "core/ReadFile.h"
#include "pictures/PictureFile.h"
#include "texmod/FindTexture.h"
#include "textures/IdentityName.h"
#include "textures/PictureConvert.h"
#include "textures/TextureCodec.h"
#include "textures/TextureFormat.h"
#include "textures/TexturePicture.h"

#include <algorithm>
#include <filesystem>

namespace vx {

namespace {

// "N what" for a count above zero, else nothing.
void AddCount(std::string& text, int count, const char* what) {
    if (count == 0) return;
    // Each part begins with a comma because it always follows the counts that DescribeApply writes
    // first.
    text += ", " + std::to_string(count) + " " + what;
}

// Whether the picture shows the texture's pixels. A picture without alpha
// says nothing of transparency and is compared by its colours: the bitmap of
// a wholly transparent texture reads back so, as bitmaps without any alpha
// are taken as opaque.
bool ShowsTexture(const Picture& texture, const Picture& picture) {
    if (texture.width != picture.width || texture.height != picture.height ||
        texture.rgba.size() != picture.rgba.size())
        return false;
    // With alpha, all four channels of every pixel must match exactly.
    if (picture.hasAlpha) return texture.rgba == picture.rgba;
    // Stepping by 4 and comparing 3 bytes checks only the colour bytes of each pixel, so alpha
    // never decides the outcome here.
    for (std::size_t i = 0; i < texture.rgba.size(); i += 4)
        if (!std::equal(&texture.rgba[i], &texture.rgba[i] + 3, &picture.rgba[i])) return false;
    return true;
}

}  // namespace

std::vector<std::string> ExpandPicturePaths(std::span<const std::string> paths) {
    std::vector<std::string> files;
    for (const std::string& path : paths) {
        std::error_code error;
        // A path that does not exist or cannot be checked does not count as a directory here, so
        // it is passed on as a file for Convert to judge.
        if (!std::filesystem::is_directory(path, error)) {
            files.push_back(path);
            continue;
        }
        std::vector<std::string> inFolder;
        // Only regular files whose extension PictureKindOfName recognises are kept; subfolders are
        // not entered.
        for (const auto& entry : std::filesystem::directory_iterator(path, error))
            if (entry.is_regular_file(error) && PictureKindOfName(entry.path().extension().string())) inFolder.push_back(entry.path().string());
        // Sorting each folder on its own keeps its files in name order, while the folders
        // themselves stay in the order they were given.
        std::sort(inFolder.begin(), inFolder.end());
        files.insert(files.end(), inFolder.begin(), inFolder.end());
    }
    return files;
}

PictureApplied CPictureApplier::Convert(const std::string& path, const CMemoryImage& memory,
                                       std::span<const TextureRecord> records) {
    // Starts as Refused with no index, so the returns for a read or conversion failure keep that
    // status together with whatever index was already found.
    PictureApplied applied{path, PictureResult::Refused, -1, {}};
    std::uint32_t checksum = 0, offsetKey = 0;
    if (!ParseIdentityFileName(std::filesystem::path(path).filename().string(), checksum, offsetKey)) {
        applied.result = PictureResult::NotIdentityName;
        return applied;
    }
    // A negative index means no record carries this checksum and offset key.
    applied.index = FindTexture(records, checksum, offsetKey);
    if (applied.index < 0) {
        applied.result = PictureResult::NoTexture;
        return applied;
    }
    std::string reason;
    // The file is read with a size cap, and both the raw bytes and the decoded picture go into
    // members that are reused for each picture of a run.
    if (ReadWholeFile(path, CTextureCodec::kMaxPictureFileSize, m_file, reason) != 0 ||
        ReadPicture(m_file, m_picture, reason) != 0) {
        applied.message = path + ": " + reason;
        return applied;
    }
    const TextureRecord& record = records[static_cast<std::size_t>(applied.index)];
    const CTextureCodec codec;
    // Both buffers are made a full block long before each use, since the codec reads and writes
    // them by record.
    m_current.resize(kTextureBlockSize);
    m_block.resize(kTextureBlockSize);
    codec.ReadTextureBytes(record, m_current, memory);
    // A decode that fails does not refuse the picture; it only skips the pixel comparison and
    // moves on to conversion.
    if (codec.DecodeToPicture(record, m_current, m_shown, reason) == 0 && ShowsTexture(m_shown, m_picture)) {
        applied.result = PictureResult::Unchanged;
        return applied;
    }
    ConversionLoss loss;
    // The texture's current bytes go in so that PaletteChoice::Keep has a palette to keep.
    if (ConvertPicture(record, m_picture, m_current, PaletteChoice::Keep, m_block, loss, reason) != 0) {
        applied.message = reason;
        return applied;
    }
    // Pixels that differ may still convert to the bytes the texture holds
    // (levels between the game's 5-bit steps, say).
    const TextureSizes sizes = SizesOfFormat(record.format, record.width, record.height);
    // Only the palette and pixel bytes of this format are compared; for example, sizes of 32 and
    // 512 compare the first 544 bytes of each block.
    const auto converted = static_cast<std::ptrdiff_t>(sizes.palette + sizes.pixel);
    if (std::equal(m_block.begin(), m_block.begin() + converted, m_current.begin())) {
        applied.result = PictureResult::Unchanged;
        return applied;
    }
    applied.result = PictureResult::Applied;
    applied.message = loss.Describe();
    return applied;
}

void CPictureApplier::Write(const TextureRecord& record, CMemoryImage& memory) const {
    CTextureCodec().WriteTextureBlock(record, m_block, memory);
}

const char* PictureResultName(PictureResult result) {
    switch (result) {
    case PictureResult::Applied: return "applied";
    case PictureResult::Unchanged: return "unchanged";
    case PictureResult::NoTexture: return "no-texture";
    case PictureResult::NotIdentityName: return "not-identity-name";
    case PictureResult::Refused: return "refused";
    }
    // Reached only for a value outside the five names the enum declares.
    return "";
}

int CountResults(std::span<const PictureApplied> results, PictureResult result) {
    return static_cast<int>(std::count_if(results.begin(), results.end(),
                                          [result](const PictureApplied& p) { return p.result == result; }));
}

std::string DescribeApply(std::span<const PictureApplied> results) {
    const int applied = CountResults(results, PictureResult::Applied);
    // The changed and unchanged counts always appear, even at zero, as in "1 texture changed, 0
    // unchanged, 2 refused".
    std::string text = std::to_string(applied) + (applied == 1 ? " texture changed" : " textures changed");
    text += ", " + std::to_string(CountResults(results, PictureResult::Unchanged)) + " unchanged";
    AddCount(text, CountResults(results, PictureResult::NoTexture), "not in this save state");
    AddCount(text, CountResults(results, PictureResult::NotIdentityName), "not named by identity");
    AddCount(text, CountResults(results, PictureResult::Refused), "refused");
    return text;
}

}  // namespace vx
