// Arbitrary pictures put into a texture through Replace from Picture's
// converter. The first byte picks the texture's format and size and whether
// its palette is kept, the second seeds the texture's current bytes; the rest
// is the picture file. A conversion must neither crash nor read outside its
// inputs, and a refusal must leave the output untouched.

#include "pictures/PictureFile.h"
#include "textures/PictureConvert.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

constexpr std::uint16_t kFormats[8] = {1, 2, 4, 8, 16, 1, 2, 0x8000};
constexpr std::int8_t kSides[4] = {1, 3, 8, 64};
constexpr std::uint8_t kUntouched = 0x5A;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    vx::TextureRecord record;
    record.format = kFormats[data[0] & 7];
    record.width = kSides[(data[0] >> 3) & 3];
    record.height = kSides[(data[0] >> 5) & 3];
    const auto choice = (data[0] & 0x80) ? vx::PaletteChoice::New : vx::PaletteChoice::Keep;

    vx::Picture picture;
    std::string reason;
    if (vx::ReadPicture(std::span<const std::uint8_t>(data + 2, size - 2), picture, reason) != 0) return 0;

    static std::vector<std::uint8_t> current(vx::kTextureBlockSize), output(vx::kTextureBlockSize);
    for (std::size_t i = 0; i < current.size(); ++i) current[i] = static_cast<std::uint8_t>(i * 31 + data[1]);
    std::fill(output.begin(), output.end(), kUntouched);
    vx::ConversionLoss loss;
    std::string message;
    const int result = vx::ConvertPicture(record, picture, current, choice, output, loss, message);
    if (result == 0) {
        if (loss.Exact() != loss.Describe().empty()) std::abort();
    } else if ((result != -1 && result != -2) || message.empty() ||
               std::any_of(output.begin(), output.end(), [](std::uint8_t b) { return b != kUntouched; })) {
        std::abort();
    }
    return 0;
}
