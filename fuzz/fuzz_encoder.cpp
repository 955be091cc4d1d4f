// Arbitrary files offered to the bitmap encoder. The first byte picks the
// texture's format and size, the second the alpha flag; the rest is the file.
// The encoder must neither crash nor read outside the file's bytes, must give
// a reason for every failure, and must leave the output alone when it fails.

#include "textures/TextureCodec.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

constexpr std::uint16_t kFormats[8] = {1, 2, 4, 8, 16, 0, 3, 0x8000};
constexpr std::int8_t kWidths[4] = {1, 5, 32, 127};
constexpr std::int8_t kHeights[8] = {1, 2, 3, 8, 16, 64, 127, -2};
constexpr std::uint8_t kUntouched = 0x5A;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    vx::TextureRecord record;
    record.format = kFormats[data[0] & 7];
    record.width = kWidths[(data[0] >> 3) & 3];
    record.height = kHeights[data[0] >> 5];
    const std::uint8_t alphaFlag = data[1] & 1;

    const std::span<const std::uint8_t> file(data + 2, size - 2);

    static std::vector<std::uint8_t> output(vx::kTextureBlockSize);
    std::fill(output.begin(), output.end(), kUntouched);
    vx::CTextureCodec codec;
    vx::Outcome refusal;
    const int result = codec.EncodeFromBitmap(record, output, file, alphaFlag, &refusal);
    if (result != 0 && result != -1) std::abort();
    if (result == -1) {
        if (refusal.status != vx::OutcomeStatus::Refused || refusal.message.empty() == refusal.detail.empty())
            std::abort();
        if (std::any_of(output.begin(), output.end(), [](std::uint8_t b) { return b != kUntouched; })) std::abort();
    } else if (!refusal.IsDone() || !refusal.message.empty() || !refusal.detail.empty()) {
        std::abort();
    }
    return 0;
}
