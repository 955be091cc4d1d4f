// Arbitrary files offered to the picture readers (BMP of any kind, PNG). A
// reader must neither crash nor read outside the file's bytes; a picture it
// gives holds a pixel for each place of its size, and a refusal says why and
// leaves the picture as it was.

#include "pictures/PictureFile.h"

#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vx::Picture picture;
    picture.width = -7;
    std::string reason;
    const int result = vx::ReadPicture(std::span<const std::uint8_t>(data, size), picture, reason);
    if (result == 0) {
        if (picture.width <= 0 || picture.height <= 0) std::abort();
        if (picture.rgba.size() !=
            4u * static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height))
            std::abort();
        if (!picture.hasAlpha)
            for (std::size_t i = 3; i < picture.rgba.size(); i += 4)
                if (picture.rgba[i] != 255) std::abort();
    } else if (result != -1 || reason.empty() || picture.width != -7 || !picture.rgba.empty()) {
        std::abort();
    }
    return 0;
}
