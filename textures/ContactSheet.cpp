/*
 * Builds one opaque image comparing changed textures from two save states. Every pair is first
 * decoded on both sides and measured, because the column widths depend on the widest texture and
 * the height on all the rows. The sheet is then filled with the background colour, and each row is
 * drawn in turn: label, the A picture, then the B picture. DecodeTexture, Over and DrawPicture are
 * the per-cell helpers.
 */
#include "textures/ContactSheet.h"

#include "pictures/PixelFont.h"
#include "textures/TextureCodec.h"

#include <algorithm>
#include <vector>

namespace vx {

namespace {

// The texture's picture as it is saved; empty when it has none.
Picture DecodeTexture(const TextureRecord& record, const CMemoryImage& memory) {
    const CTextureCodec codec;
    Picture picture;
    // Returning here gives a 0×0 picture, so the caller leaves the cell as bare background.
    if (!codec.HasPicture(record)) return picture;
    std::vector<std::uint8_t> block(kTextureBlockSize), png;
    std::string reason;
    codec.ReadTextureBytes(record, block, memory);
    // The picture is decoded to PNG bytes first and then read back, so the sheet shows exactly
    // what a saved picture would; reason is dropped.
    if (codec.DecodeToPng(record, block, png, reason) == 0) ReadPng(png, picture, reason);
    return picture;
}

std::uint8_t Over(std::uint8_t colour, std::uint8_t alpha, std::uint8_t behind) {
    // Integer alpha blend rounded to nearest by the +127: colour 255 at alpha 128 over 0 gives
    // (32640 + 127) / 255 = 128.
    return static_cast<std::uint8_t>((colour * alpha + behind * (255 - alpha) + 127) / 255);
}

void DrawPicture(PngImage& sheet, int left, int top, const Picture& picture) {
    for (int y = 0; y < picture.height; ++y) {
        // Cells are sized to the widest and tallest pictures, so every row written here lies
        // inside the sheet.
        std::uint8_t* out = sheet.rows.data() + sheet.RowBytes() * static_cast<std::size_t>(top + y) + 4 * left;
        const std::uint8_t* in = picture.rgba.data() + 4 * static_cast<std::size_t>(y) * picture.width;
        for (int x = 0; x < picture.width; ++x, out += 4, in += 4) {
            // The checker is counted from the cell's own corner: x 5, y 2 gives 1 + 0, odd, so
            // dark.
            const std::uint8_t behind = (x / kCheckerSquare + y / kCheckerSquare) % 2 ? kCheckerDark : kCheckerLight;
            for (int c = 0; c < 3; ++c) out[c] = Over(in[c], in[3], behind);
            // Alpha is forced to 255 because the colour is already blended onto the checker.
            out[3] = 255;
        }
    }
}

}  // namespace

std::string SheetLabel(const TexturePair& pair) {
    std::string label = std::to_string(pair.indexA);
    // The B index is added only when it differs, so an unmoved texture shows one number.
    if (pair.indexB != pair.indexA) label += "/" + std::to_string(pair.indexB);
    return label;
}

PngImage MakeContactSheet(std::span<const TexturePair> changed, const SheetSide& a, const SheetSide& b) {
    struct Row {
        std::string label;
        Picture before, after;
        int height = 0;
    };
    std::vector<Row> rows;
    // height starts with the top margin; each row then adds its own height and the margin below
    // it.
    int labelWidth = 0, cellWidth = 0, height = kSheetMargin;
    for (const TexturePair& pair : changed) {
        Row row{SheetLabel(pair), DecodeTexture(a.records[static_cast<std::size_t>(pair.indexA)], a.memory),
                DecodeTexture(b.records[static_cast<std::size_t>(pair.indexB)], b.memory)};
        // A row keeps at least the label's height even when both pictures are empty.
        row.height = std::max({kLabelHeight, row.before.height, row.after.height});
        labelWidth = std::max(labelWidth, LabelWidth(row.label));
        cellWidth = std::max({cellWidth, row.before.width, row.after.width});
        height += row.height + kSheetMargin;
        rows.push_back(std::move(row));
    }

    PngImage sheet;
    sheet.kind = PngImage::Kind::Rgba;
    // Four margins, the label column and two equal texture columns; with no pairs, width is 32 and
    // height 8.
    sheet.width = 4 * kSheetMargin + labelWidth + 2 * cellWidth;
    sheet.height = height;
    sheet.rows.resize(sheet.RowBytes() * static_cast<std::size_t>(height));
    // Four bytes at a time, each pixel gets the RGBA background before anything is drawn over it.
    for (std::size_t i = 0; i < sheet.rows.size(); i += 4)
        std::copy(kSheetBackground.begin(), kSheetBackground.end(),
                  sheet.rows.begin() + static_cast<std::ptrdiff_t>(i));

    const int beforeLeft = 2 * kSheetMargin + labelWidth;
    // The B column starts one cell width and one margin after the A column, whatever the A
    // picture's own width.
    const int afterLeft = beforeLeft + cellWidth + kSheetMargin;
    int top = kSheetMargin;
    for (const Row& row : rows) {
        DrawLabel(sheet, kSheetMargin, top, row.label, kSheetLabelColour);
        DrawPicture(sheet, beforeLeft, top, row.before);
        DrawPicture(sheet, afterLeft, top, row.after);
        // Rows advance by their own height, so a short row does not leave the gap of a tall one.
        top += row.height + kSheetMargin;
    }
    return sheet;
}

}  // namespace vx
