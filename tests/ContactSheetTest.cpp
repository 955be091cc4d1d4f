/*
 * Builds a contact sheet from two texture lists, A and B, that read the same memory, and checks
 * its size, its labels and its blank cells. Each row carries an indexA/indexB label followed by
 * the A cell and the B cell. A texture without a picture gets a row only as tall as its label.
 */
#include "textures/ContactSheet.h"

#include "pictures/PixelFont.h"
#include "tests/SceneState.h"
#include "textures/TextureScanner.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

using namespace test;

bool IsLabelColour(const PngImage& sheet, int x, int y) {
    // Pixels take four bytes each, so x steps 4 bytes and y steps one row of RowBytes.
    const std::uint8_t* p = sheet.rows.data() + sheet.RowBytes() * static_cast<std::size_t>(y) + 4 * x;
    return std::equal(kSheetLabelColour.begin(), kSheetLabelColour.end(), p);
}

bool AnyLabelPixel(const PngImage& sheet, int left, int right, int top, int bottom) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (IsLabelColour(sheet, x, y)) return true;
    return false;
}

TEST(ContactSheet, ATextureAtAnotherIndexInBShowsBothAndOneWithoutAPictureGetsALabelOnlyRow) {
    CMemoryImage memory;
    LayScene(memory);
    std::array<TextureRecord, kMaxTextures> a{};
    const auto count = static_cast<std::size_t>(ScanTextures(a, memory, ""));
    // B holds A's records one place further on.
    std::vector<TextureRecord> b(count + 1);
    std::copy_n(a.begin(), count, b.begin() + 1);

    const std::vector<TexturePair> pairs = {{kNode16Colours, kNode16Colours + 1}, {kNodeNoPicture, kNodeNoPicture + 1}};
    const PngImage sheet = MakeContactSheet(pairs, {std::span(a).first(count), memory}, {b, memory});
    EXPECT_EQ(SheetLabel(pairs[0]), "0/1");
    const int labelWidth = LabelWidth("0/1");
    // The width has four margins (before the label, after it, between the cells and after the last
    // cell), plus the label and two 32-pixel cells.
    EXPECT_EQ(sheet.width, 4 * kSheetMargin + labelWidth + 2 * 32);
    // The picture row is 32 pixels tall, and the row without a picture is only kLabelHeight, with
    // a margin above, between and below.
    EXPECT_EQ(sheet.height, kSheetMargin + 32 + kSheetMargin + kLabelHeight + kSheetMargin);

    // The index in B is drawn after the one in A, in each row.
    for (int top : {kSheetMargin, 2 * kSheetMargin + 32}) {
        EXPECT_TRUE(AnyLabelPixel(sheet, kSheetMargin, kSheetMargin + LabelWidth("0"), top, top + kLabelHeight));
        EXPECT_TRUE(
            AnyLabelPixel(sheet, kSheetMargin + LabelWidth("0/"), kSheetMargin + labelWidth, top, top + kLabelHeight));
    }
    // The cells of the texture without a picture stay blank.
    const int rowTop = 2 * kSheetMargin + 32;
    for (int y = rowTop; y < rowTop + kLabelHeight; ++y)
        for (int x = kSheetMargin + labelWidth; x < sheet.width; ++x) {
            const std::uint8_t* p = sheet.rows.data() + sheet.RowBytes() * static_cast<std::size_t>(y) + 4 * x;
            ASSERT_TRUE(std::equal(kSheetBackground.begin(), kSheetBackground.end(), p)) << x << ", " << y;
        }
}

}  // namespace
}  // namespace vx
