#pragma once
// Putting a folder of pictures named by identity back into a save state: each
// picture whose texture it names and whose pixels differ goes in through
// Replace from Picture (the texture's palette kept); the others are passed
// over with the reason.

#include "core/MemoryImage.h"
#include "pictures/Picture.h"
#include "textures/TextureRecord.h"

#include <span>
#include <string>
#include <vector>

namespace vx {

enum class PictureResult {
    Applied,
    Unchanged,        // its pixels (colours only, for a picture without alpha), or its
                      // bytes once converted, equal the texture's as it stands
    NoTexture,        // no texture of that identity in the save state
    NotIdentityName,  // the file's name is not CCCCCCCC_KKKKKKKK.bmp/.png
    Refused,          // unreadable, not a picture, or refused by the conversion
};

struct PictureApplied {
    std::string file;
    PictureResult result = PictureResult::Refused;
    int index = -1;  // the record acted on, for Applied, Unchanged and a refusal by it
    // Refused: why (the window's refusal, or a short reason with the path).
    // Applied: what the conversion did where it was not exact.
    std::string message;
};

// The picture files that paths stand for, in order: a folder stands for every
// .bmp and .png file directly in it, sorted by name; any other path for itself.
std::vector<std::string> ExpandPicturePaths(std::span<const std::string> paths);

// Applies pictures one at a time to the first record with the identity each
// name gives. Most pictures of a pack are unchanged: those are told by their
// pixels before any conversion, and the working buffers serve every picture
// of a run.
class CPictureApplier {
public:
    // Reads the picture and compares it with its texture; for Applied, the
    // converted texture waits for Write. Changes nothing.
    PictureApplied Convert(const std::string& path, const CMemoryImage& memory,
                           std::span<const TextureRecord> records);
    // Writes what the last Convert gave Applied into record's footprint.
    void Write(const TextureRecord& record, CMemoryImage& memory) const;

private:
    std::vector<std::uint8_t> m_file;
    std::vector<std::uint8_t> m_current;
    std::vector<std::uint8_t> m_block;
    Picture m_picture;
    Picture m_shown;  // the texture as it stands, as a picture
};

// "applied", "unchanged", "no-texture", "not-identity-name" or "refused".
const char* PictureResultName(PictureResult result);
int CountResults(std::span<const PictureApplied> results, PictureResult result);

// "12 textures changed, 80 unchanged, 1 not in this save state"; the
// misnamed and refused pictures follow where there are any.
std::string DescribeApply(std::span<const PictureApplied> results);

}  // namespace vx
