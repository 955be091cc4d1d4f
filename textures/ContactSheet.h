#pragma once
// The contact sheet of a diff: each changed texture as it stands in state A
// beside how it stands in state B, one row each, labelled with its record
// index. Textures are shown the way up their pictures are saved.
//
// Across: margin, label column, margin, A column, margin, B column, margin;
// both texture columns are as wide as the widest texture, and a row is as
// tall as its taller texture or its label. Rows are stacked with margins
// between them and around them. Transparency shows a checkerboard behind
// the texture.

#include "pictures/PngFile.h"
#include "textures/StateDiff.h"
#include "textures/TextureRecord.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace vx {

class CMemoryImage;

inline constexpr int kSheetMargin = 8;
inline constexpr int kCheckerSquare = 4;
inline constexpr std::array<std::uint8_t, 4> kSheetBackground = {48, 48, 48, 255};
inline constexpr std::array<std::uint8_t, 4> kSheetLabelColour = {255, 255, 255, 255};
inline constexpr std::uint8_t kCheckerLight = 204;
inline constexpr std::uint8_t kCheckerDark = 153;

struct SheetSide {
    std::span<const TextureRecord> records;
    const CMemoryImage& memory;
};

// "12", or "12/13" when the texture's index in B is 13.
std::string SheetLabel(const TexturePair& pair);

// An opaque RGBA image of the sheet. A texture without a picture leaves its
// cell blank; no pairs at all give a blank sheet of the margins alone.
PngImage MakeContactSheet(std::span<const TexturePair> changed, const SheetSide& a, const SheetSide& b);

}  // namespace vx
