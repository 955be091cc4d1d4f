// Arbitrary texture records and blocks turned into pictures every way the
// tool does: the bitmap file, the PNG file, the PNG's pixels without the file,
// the contact sheet, and back through Replace from Picture's converter. The
// record's format (exact codes, their odd twins and unknown codes), signed
// sides and palette address come first; the block is the remaining bytes
// repeated to a length of up to a whole texture block, often shorter than the
// texture needs.
//
// Beyond the sanitizers: a PNG is made exactly when its pixels are, and
// exactly when a bitmap is and both sides are positive; reading the PNG gives
// those pixels, reading the bitmap the same picture, and the contact sheet
// shows it; either file converted back to its own texture gives the texture's
// bytes (Apply counts such a picture as unchanged). A refusal leaves its
// output alone.

#include "core/MemoryImage.h"
#include "pictures/PictureFile.h"
#include "pictures/PixelFont.h"
#include "pictures/PngFile.h"
#include "textures/ContactSheet.h"
#include "textures/PictureConvert.h"
#include "textures/ReplaceMessage.h"
#include "textures/TextureCodec.h"
#include "textures/TextureFormat.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

using namespace vx;

constexpr std::uint16_t kFormats[] = {1, 2, 4, 8, 16, 0, 3, 5, 9, 17, 0x8000, 0x8001, 6, 32};
constexpr std::uint32_t kPaletteAddress = 0x80100000u;
constexpr std::uint32_t kDataAddress = 0x80200000u;
constexpr std::uint8_t kUntouched = 0x5A;

void Check(bool holds) {
    if (!holds) std::abort();
}

bool SamePixels(const Picture& a, const Picture& b) {
    return a.width == b.width && a.height == b.height && a.rgba == b.rgba;
}

TextureRecord ConsumeRecord(FuzzedDataProvider& in) {
    TextureRecord record;
    record.format = in.ConsumeBool() ? in.PickValueInArray(kFormats) : in.ConsumeIntegral<std::uint16_t>();
    record.width = in.ConsumeIntegral<std::int8_t>();
    record.height = in.ConsumeIntegral<std::int8_t>();
    record.paletteAddress = in.ConsumeBool() ? kPaletteAddress : 0;
    record.dataAddress = kDataAddress;
    return record;
}

std::vector<std::uint8_t> ConsumeBlock(FuzzedDataProvider& in) {
    std::vector<std::uint8_t> block(in.ConsumeIntegralInRange<std::size_t>(0, kTextureBlockSize));
    const std::vector<std::uint8_t> pattern = in.ConsumeRemainingBytes<std::uint8_t>();
    for (std::size_t i = 0; i < block.size() && !pattern.empty(); ++i) block[i] = pattern[i % pattern.size()];
    return block;
}

// The sheet of the texture beside itself, from console memory holding the
// block at the record's addresses (zeros past its end).
void CheckContactSheet(const TextureRecord& record, std::span<const std::uint8_t> block, bool hasPicture,
                       const Picture& picture) {
    static CMemoryImage memory;
    const std::uint32_t palette = record.paletteAddress != 0
                                      ? std::min<std::uint32_t>(SizesOfFormat(record.format, 1, 1).palette,
                                                                static_cast<std::uint32_t>(block.size()))
                                      : 0;
    memory.Write(kPaletteAddress, block.data(), palette);
    memory.Write(kDataAddress, block.data() + palette, static_cast<std::uint32_t>(block.size() - palette));

    const TexturePair pair{0, 0};
    const SheetSide side{std::span(&record, 1), memory};
    const PngImage sheet = MakeContactSheet(std::span(&pair, 1), side, side);

    // What the sheet decodes: the block as memory gives it back, zeros past its end.
    std::vector<std::uint8_t> padded(block.begin(), block.end());
    padded.resize(kTextureBlockSize);
    Picture shown;
    std::string reason;
    const bool shows = CTextureCodec().DecodeToPicture(record, padded, shown, reason) == 0;
    // Decoding reads only the texture's own bytes.
    if (hasPicture) Check(shows && SamePixels(shown, picture));

    const int cellWidth = shows ? shown.width : 0, cellHeight = shows ? shown.height : 0;
    const int labelWidth = LabelWidth(SheetLabel(pair));
    Check(sheet.kind == PngImage::Kind::Rgba);
    Check(sheet.width == 4 * kSheetMargin + labelWidth + 2 * cellWidth);
    Check(sheet.height == 2 * kSheetMargin + std::max(kLabelHeight, cellHeight));
    Check(sheet.rows.size() == sheet.RowBytes() * static_cast<std::size_t>(sheet.height));
    for (std::size_t i = 3; i < sheet.rows.size(); i += 4) Check(sheet.rows[i] == 255);
    // Opaque pixels show as they are, in both columns.
    for (int column : {2 * kSheetMargin + labelWidth, 3 * kSheetMargin + labelWidth + cellWidth})
        for (int y = 0; y < cellHeight; ++y)
            for (int x = 0; x < cellWidth; ++x) {
                const std::uint8_t* in = shown.rgba.data() + 4 * (static_cast<std::size_t>(y) * cellWidth + x);
                const std::uint8_t* out = sheet.rows.data() +
                                          sheet.RowBytes() * static_cast<std::size_t>(kSheetMargin + y) +
                                          4 * static_cast<std::size_t>(column + x);
                if (in[3] == 255) Check(std::equal(in, in + 3, out));
            }

    static const std::vector<std::uint8_t> zeros(kTextureBlockSize);
    memory.Write(kPaletteAddress, zeros.data(), palette);
    memory.Write(kDataAddress, zeros.data(), static_cast<std::uint32_t>(block.size() - palette));
}

// A picture read from the texture's own file, converted back with either
// palette choice; exact tells whether it must give the texture's bytes.
void CheckConversion(const TextureRecord& record, std::span<const std::uint8_t> block, const Picture& picture,
                     bool exact) {
    const CTextureCodec codec;
    const TextureSizes sizes = SizesOfFormat(record.format, record.width, record.height);
    const std::size_t bytes = sizes.palette + sizes.pixel;
    static std::vector<std::uint8_t> output(kTextureBlockSize);
    for (PaletteChoice choice : {PaletteChoice::Keep, PaletteChoice::New}) {
        std::fill(output.begin(), output.end(), kUntouched);
        ConversionLoss loss;
        std::string message;
        const int result = ConvertPicture(record, picture, block, choice, output, loss, message);
        if (!ExpectedKind(record.format)) {
            Check(result == -2 && !message.empty());
            Check(std::all_of(output.begin(), output.end(), [](std::uint8_t b) { return b == kUntouched; }));
            continue;
        }
        Check(result == 0);
        Check(std::all_of(output.begin() + static_cast<std::ptrdiff_t>(bytes), output.end(),
                          [](std::uint8_t b) { return b == kUntouched; }));
        const bool indexed = sizes.palette > 0;
        if (!exact) continue;
        if (choice == PaletteChoice::Keep || !indexed) {
            Check(loss.Exact());
            Check(std::equal(output.begin(), output.begin() + static_cast<std::ptrdiff_t>(bytes), block.begin()));
            continue;
        }
        // A new palette has room for every colour of a palette texture's picture.
        Check(loss.Exact());
        Picture again;
        std::string reason;
        Check(codec.DecodeToPicture(record, output, again, reason) == 0);
        Check(again.width == picture.width && again.height == picture.height);
        // An odd count's last pixel has no index and shows entry 0, which a
        // new palette may have moved; it is the top row's last pixel.
        const std::size_t skipped = (record.width * record.height) % 2 && record.format == kFormat16Colours
                                        ? 4 * static_cast<std::size_t>(picture.width - 1)
                                        : again.rgba.size();
        for (std::size_t i = 0; i < again.rgba.size(); ++i)
            if (i / 4 != skipped / 4) Check(again.rgba[i] == picture.rgba[i]);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const TextureRecord record = ConsumeRecord(in);
    const std::vector<std::uint8_t> block = ConsumeBlock(in);
    const CTextureCodec codec;
    const TextureSizes sizes = SizesOfFormat(record.format, record.width, record.height);
    const bool fits = codec.HasPicture(record) && sizes.palette + sizes.pixel <= block.size();

    std::vector<std::uint8_t> bitmap{kUntouched};
    const bool hasBitmap = codec.DecodeToBitmap(record, block, bitmap) == 0;
    Check(hasBitmap == fits);
    if (!hasBitmap) Check(bitmap == std::vector<std::uint8_t>{kUntouched});

    std::vector<std::uint8_t> png;
    std::string pngReason;
    const bool hasPng = codec.DecodeToPng(record, block, png, pngReason) == 0;
    Picture picture;
    std::string pictureReason;
    const bool hasPicture = codec.DecodeToPicture(record, block, picture, pictureReason) == 0;
    Check(hasPng == hasPicture);
    Check(hasPng == (hasBitmap && record.width > 0 && record.height > 0));
    if (!hasPng) Check(!pngReason.empty() && !pictureReason.empty());

    CheckContactSheet(record, block, hasPicture, picture);
    if (!hasPng) return 0;

    Picture read;
    std::string reason;
    Check(ReadPng(png, read, reason) == 0);
    Check(SamePixels(read, picture));
    Check(read.width == record.width && read.height == record.height);
    CheckConversion(record, block, read, true);

    // The bitmap shows the same picture; one without any alpha reads as opaque.
    Picture fromBitmap;
    Check(ReadPicture(bitmap, fromBitmap, reason) == 0);
    Check(fromBitmap.width == picture.width && fromBitmap.height == picture.height);
    for (std::size_t i = 0; i < picture.rgba.size(); ++i)
        Check(fromBitmap.rgba[i] == (i % 4 == 3 && !fromBitmap.hasAlpha ? 255 : picture.rgba[i]));
    // A 16- or 32-bit texture without any alpha then comes back opaque: the
    // reader cannot tell it from a bitmap whose editor left alpha out.
    const bool direct = record.format == kFormat16Bit || record.format == kFormat32Bit;
    CheckConversion(record, block, fromBitmap, fromBitmap.hasAlpha || !direct);
    return 0;
}
