#pragma once
// The texture codec: a class without lasting state that sizes, reads, decodes,
// encodes and writes textures. Callers make one on the stack per action.

#include "core/AtomicFile.h"
#include "core/Outcome.h"
#include "textures/TextureFormat.h"
#include "textures/TextureRecord.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vx {

class CMemoryImage;
struct PngImage;
struct Picture;

class CTextureCodec {
public:
    static constexpr int kSizeTotal = 0;
    static constexpr int kSizePalette = 1;
    // The fixed pixel capacity of the decode and encode buffers (one 128 x 128 texture).
    static constexpr int kMaxPixels = 16384;
    // The largest picture file read: a 128 x 128 picture at 32 bits with the
    // largest headers and colour table needs about 67 KB; generously rounded.
    static constexpr std::uint64_t kMaxPictureFileSize = 1024 * 1024;

    const char* FormatName(std::uint16_t format) const { return NameOfFormat(format); }

    // kind 0: palette + pixel + trailing bytes; kind 1: palette bytes.
    std::uint32_t TextureByteSize(const TextureRecord& record, int kind) const;

    // Fills destination with palette, pixels and trailing bytes as they stand
    // in console memory. A part the memory image refuses (or that would not
    // fit the destination) leaves that part of the buffer unchanged. Returns 0.
    int ReadTextureBytes(const TextureRecord& record, std::span<std::uint8_t> destination,
                         const CMemoryImage& memory) const;

    // Whether the record decodes to a bitmap at all: one of the five decoded
    // formats (bit 0 ignored) with a pixel count of 1 to 16384.
    bool HasPicture(const TextureRecord& record) const;

    // Decodes the texture in block (palette, pixels) into the bytes of a 16-
    // or 32-bit bitmap file, replacing bitmap's contents. Returns 0; -1 with
    // bitmap unchanged for a format without a picture, a pixel count outside
    // 1 to 16384, or a block too short for the texture.
    int DecodeToBitmap(const TextureRecord& record, std::span<const std::uint8_t> block,
                       std::vector<std::uint8_t>& bitmap) const;
    // The same, written as a file at path as WriteFileAtomically replaces a
    // file: -1 also when the file could not be written, and then whatever
    // stood at path is left as it was.
    int DecodeToBitmap(const TextureRecord& record, std::span<const std::uint8_t> block, std::string path,
                       LinkAtTarget link = LinkAtTarget::kWriteThrough) const;

    // Decodes the texture in block into the bytes of a PNG file with the
    // bitmap's pixels: an indexed PNG with the texture's palette (4 bits for
    // 16 colours), grey for greyscale, RGBA for 16- and 32-bit (the alpha bit
    // as 0 or 255); shown the same way up as the bitmap. 0, or -1 with reason.
    int DecodeToPng(const TextureRecord& record, std::span<const std::uint8_t> block, std::vector<std::uint8_t>& png,
                    std::string& reason) const;
    // That PNG as its reader gives it back (RGBA, top row first, with what
    // the file says of alpha, depth and palette), without making the file.
    int DecodeToPicture(const TextureRecord& record, std::span<const std::uint8_t> block, Picture& picture,
                        std::string& reason) const;

    // The bytes of a bitmap file: 54-byte header, then the pixel rows, each
    // padded to 4 bytes. -1 for a depth other than 16 or 32, a negative
    // pixel count or too few pixels.
    int MakeBitmapFile(std::int32_t width, std::int32_t height, int bitsPerPixel, std::span<const std::uint8_t> pixels,
                       std::vector<std::uint8_t>& bitmap) const;
    // MakeBitmapFile written to path as WriteWholeFile writes. Returns 0 when
    // every byte was written; otherwise -1 and whatever stood at path is left
    // as it was.
    int WriteBitmapFile(std::int32_t width, std::int32_t height, int bitsPerPixel, std::span<const std::uint8_t> pixels,
                        std::string path) const;

    // Two destination bytes (high nibble, then low nibble) for each of the
    // first count / 2 source bytes.
    void UnpackNibbles(const std::uint8_t* source, std::uint8_t* destination, int count) const;

    // Converts the bitmap file in bitmap into the texture block of record's
    // format (palette, then pixels) at the start of output. alphaFlag 1 gives
    // every pixel or palette entry full alpha. Returns 0 when the block was
    // produced; -1 otherwise, with refusal (when given) set Refused: the
    // message when the window shows why, else a short reason as its detail.
    // The output is untouched on -1.
    int EncodeFromBitmap(const TextureRecord& record, std::span<std::uint8_t> output,
                         std::span<const std::uint8_t> bitmap, std::uint8_t alphaFlag,
                         Outcome* refusal = nullptr) const;
    // The same for the bitmap file at path; a reason the window passes over
    // starts with the path.
    int EncodeFromBitmap(const TextureRecord& record, std::span<std::uint8_t> output, std::string path,
                         std::uint8_t alphaFlag, Outcome* refusal = nullptr) const;

    // One byte (a << 4) | (b & 15) for each of the first count / 2 pairs a, b.
    void PackNibbles(const std::uint8_t* source, std::uint8_t* destination, int count) const;

    // Writes block into console memory at the record's addresses: the palette
    // at paletteAddress when that is not 0, otherwise palette and pixels at
    // dataAddress followed by the texture's trailing bytes set to zero. A part
    // the memory image refuses (or that block does not hold) is not written.
    // Returns 0; -1 for a damaged record whose sides give a pixel count of 0
    // or less, of which nothing is written.
    int WriteTextureBlock(const TextureRecord& record, std::span<const std::uint8_t> block, CMemoryImage& memory) const;
};

}  // namespace vx
