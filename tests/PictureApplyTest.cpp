/*
 * Tests that apply pictures back onto a texture scene held in memory. The fixture lays the scene,
 * scans its texture records and saves one picture per identity into a temporary folder,
 * alternating between PNG and bitmap. Each test then edits memory or the files and calls Apply,
 * which converts a picture against the records and writes to memory only when the result is
 * Applied. Whole-memory snapshots taken before and after show exactly what a run wrote. The
 * counted PictureResult values and their messages show how each file was classified.
 */
#include "commands/PictureApply.h"

#include "pictures/PngFile.h"
#include "tests/SceneState.h"
#include "tests/TempDir.h"
#include "textures/IdentityName.h"
#include "textures/TextureCodec.h"
#include "textures/TexturePicture.h"
#include "textures/TextureScanner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

namespace vx {
namespace {

using namespace test;

// The scene with every texture saved as a picture named by identity, as
// `vxtex dump --by-identity` writes them.
class PictureApply : public ::testing::Test {
protected:
    PictureApply() {
        LayScene(m_memory);
        // m_count is how many leading entries of m_records the scan filled; Records() limits every
        // view to those entries.
        m_count = ScanTextures(m_records, m_memory, "");
        std::vector<std::uint8_t> block(kTextureBlockSize), file;
        for (int i : FirstOfEachIdentity(Records())) {
            const TextureRecord& r = m_records[static_cast<std::size_t>(i)];
            // Odd record indices are saved as PNG and even ones as bitmap, so a single folder
            // exercises both readers.
            const PictureKind kind = i % 2 ? PictureKind::Png : PictureKind::Bitmap;
            // One block is reused for every record; ReadTextureBytes refills it before each
            // picture is written.
            CTextureCodec().ReadTextureBytes(r, block, m_memory);
            WriteTexturePicture(r, block, kind, PathOf(i, PictureExtension(kind)), file);
        }
    }
    std::span<const TextureRecord> Records() const {
        return std::span(m_records).first(static_cast<std::size_t>(m_count));
    }
    std::string PathOf(int record, const char* extension) const {
        const TextureRecord& r = m_records[static_cast<std::size_t>(record)];
        return m_dir.File(IdentityFileName(r.checksum, r.offsetKey, extension));
    }
    // Convert, then Write what is to be applied, as a run does.
    PictureApplied Apply(CPictureApplier& applier, const std::string& path) {
        // Convert only picks the record and the result; memory changes only through Write, so
        // Unchanged, NoTexture and Refused results leave it as it was.
        PictureApplied applied = applier.Convert(path, m_memory, Records());
        if (applied.result == PictureResult::Applied)
            applier.Write(m_records[static_cast<std::size_t>(applied.index)], m_memory);
        return applied;
    }
    PictureApplied Apply(const std::string& path) {
        CPictureApplier applier;
        return Apply(applier, path);
    }
    // A full copy of the memory image, so tests can compare before and after byte for byte.
    std::vector<std::uint8_t> Snapshot() const { return {m_memory.Memory().begin(), m_memory.Memory().end()}; }
    // Pixels painted over, the palette kept: what a picture of the texture
    // as it was opened puts back.
    void PaintOver(int record) {
        const TextureRecord& r = m_records[static_cast<std::size_t>(record)];
        // Pixel bytes start straight at dataAddress when the record has a paletteAddress;
        // otherwise the stroke skips TextureByteSize(r, 1) bytes first.
        const std::uint32_t palette = r.paletteAddress ? 0 : CTextureCodec().TextureByteSize(r, 1);
        const std::vector<std::uint8_t> stroke(40, 0x5A);
        // The stroke is 40 bytes of 0x5A, starting 8 bytes into the pixels. The fixture saved the
        // pictures before this, so applying them must restore the original bytes.
        m_memory.Write(r.dataAddress + palette + 8, stroke.data(), 40);
    }

    TempDir m_dir;
    CMemoryImage m_memory;
    std::array<TextureRecord, kMaxTextures> m_records{};
    int m_count = 0;
};

TEST_F(PictureApply, AFolderOfEditedUnchangedForeignAndMisnamedPictures) {
    const auto original = Snapshot();
    // Edited: the state moved away from two pictures, which put it back.
    PaintOver(kNode256Colours);
    PaintOver(kObjectFirst);
    // Foreign: a texture of another state; misnamed: a record-index name.
    std::filesystem::copy_file(PathOf(kNode16Bit, ".png"), m_dir.File("0badf00d_00000040.png"));
    // The same picture under a plain record-index name must give NotIdentityName.
    std::filesystem::copy_file(PathOf(kNode16Bit, ".png"), m_dir.File("0003.png"));
    WriteAll(m_dir.File("notes.txt"), {'h', 'i'});

    const std::string folder = m_dir.Path().string();
    // Expanding the folder keeps only picture files, sorted by name; notes.txt is dropped.
    std::vector<std::string> files = ExpandPicturePaths(std::span(&folder, 1));
    // One per identity with a picture (14 records, two pairs sharing one
    // identity, one without a picture) and the two copies, not the text file.
    ASSERT_EQ(files.size(), 11u + 2);
    EXPECT_TRUE(std::is_sorted(files.begin(), files.end()));

    std::vector<PictureApplied> results;
    CPictureApplier applier;
    // A single applier serves the whole folder, as it does for one run over a directory.
    for (const std::string& file : files) results.push_back(Apply(applier, file));
    // Memory can match the original only if both painted textures were rewritten exactly and no
    // other file wrote anything.
    EXPECT_TRUE(Snapshot() == original) << "both edits undone exactly, nothing else written";
    EXPECT_EQ(CountResults(results, PictureResult::Applied), 2);
    EXPECT_EQ(CountResults(results, PictureResult::Unchanged), 9);
    EXPECT_EQ(CountResults(results, PictureResult::NoTexture), 1);
    EXPECT_EQ(CountResults(results, PictureResult::NotIdentityName), 1);
    EXPECT_EQ(DescribeApply(results),
              "2 textures changed, 9 unchanged, 1 not in this save state, 1 not named by identity");
    for (const PictureApplied& p : results) {
        if (p.result == PictureResult::Applied)
            EXPECT_TRUE(p.index == kNode256Colours || p.index == kObjectFirst) << p.file;
        EXPECT_TRUE(p.message.empty()) << p.file << ": " << p.message;
    }
}

TEST_F(PictureApply, PixelsOffTheGamesLevelsThatConvertToTheSameBytesAreUnchanged) {
    const auto before = Snapshot();
    const std::string path = PathOf(kNode16Bit, ".png");
    Picture picture;
    std::string reason;
    ASSERT_EQ(ReadPng(ReadAll(path), picture, reason), 0) << reason;
    // An editor that stores red one below each 5-bit level: 254 for 255.
    PngImage image;
    image.width = picture.width;
    image.height = picture.height;
    image.rows = picture.rgba;
    int moved = 0;
    // Stepping by 4 visits the red byte of each RGBA pixel; nonzero reds drop by one, so 255
    // becomes 254.
    for (std::size_t i = 0; i < image.rows.size(); i += 4)
        if (image.rows[i] > 0) {
            --image.rows[i];
            ++moved;
        }
    ASSERT_GT(moved, 0);
    std::vector<std::uint8_t> png;
    ASSERT_EQ(MakePng(image, png, reason), 0) << reason;
    WriteAll(path, png);

    // Both 254 and 255 fall on the same 5-bit level, so the converted bytes equal memory and
    // nothing is written.
    const PictureApplied applied = Apply(path);
    EXPECT_EQ(applied.result, PictureResult::Unchanged) << applied.message;
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(PictureApply, BitmapsOfWhollyTransparentTexturesComeBackUnchanged) {
    // Every alpha bit (16-bit) or byte (32-bit) 0: the bitmap carries no
    // alpha at all and reads as opaque.
    std::vector<std::uint8_t> block(kTextureBlockSize), file;
    // Each tuple holds the record, its bytes per pixel, and the offset of the byte that holds
    // alpha.
    for (const auto& [record, pixelBytes, alphaByte] : {std::tuple{kNode16Bit, 2, 1}, std::tuple{kNode32Bit, 4, 3}}) {
        const TextureRecord& r = m_records[static_cast<std::size_t>(record)];
        for (int i = 0; i < r.width * r.height; ++i) {
            const std::uint32_t at = r.dataAddress + static_cast<std::uint32_t>(i * pixelBytes + alphaByte);
            std::uint8_t byte = 0;
            m_memory.Read(at, &byte, 1);
            // For 16-bit pixels, masking the second byte with 0xFE clears its lowest bit, the
            // alpha bit. For 32-bit pixels, the whole alpha byte is set to 0.
            byte = static_cast<std::uint8_t>(pixelBytes == 2 ? byte & 0xFE : 0);
            m_memory.Write(at, &byte, 1);
        }
        CTextureCodec().ReadTextureBytes(r, block, m_memory);
        // Removing the fixture's PNG leaves the bitmap as the only picture of this identity.
        std::filesystem::remove(PathOf(record, ".png"));
        ASSERT_EQ(WriteTexturePicture(r, block, PictureKind::Bitmap, PathOf(record, ".bmp"), file), 0);
    }
    const auto before = Snapshot();
    for (int record : {kNode16Bit, kNode32Bit}) {
        const PictureApplied applied = Apply(PathOf(record, ".bmp"));
        EXPECT_EQ(applied.result, PictureResult::Unchanged) << record << ": " << applied.message;
    }
    EXPECT_TRUE(Snapshot() == before);
}

TEST_F(PictureApply, RefusesPicturesOfAnotherSizeAndFilesThatAreNoPicture) {
    const auto before = Snapshot();
    // The 16 x 16 texture's picture under the name of a 32 x 32 texture.
    std::filesystem::remove(PathOf(kNode16Colours, ".bmp"));
    std::filesystem::copy_file(PathOf(kNode16Bit, ".png"), PathOf(kNode16Colours, ".png"));
    // A size refusal still reports the index of the record named in the file name.
    PictureApplied sized = Apply(PathOf(kNode16Colours, ".png"));
    EXPECT_EQ(sized.result, PictureResult::Refused);
    EXPECT_EQ(sized.index, kNode16Colours);
    EXPECT_NE(sized.message.find("Texture not replaced!!"), std::string::npos) << sized.message;

    // Three bytes of text under a .bmp name; the refusal message must begin with the file's path.
    WriteAll(PathOf(kNode32Bit, ".bmp"), {'n', 'o', 't'});
    PictureApplied junk = Apply(PathOf(kNode32Bit, ".bmp"));
    EXPECT_EQ(junk.result, PictureResult::Refused);
    EXPECT_TRUE(junk.message.starts_with(PathOf(kNode32Bit, ".bmp") + ": ")) << junk.message;

    // A path that yields no readable file is Refused rather than silently skipped.
    PictureApplied missing = Apply(PathOf(kNodeGreyscale, ".bmp"));
    EXPECT_EQ(missing.result, PictureResult::Refused) << "a file that cannot be read";
    // None of the three refusals may have written to memory.
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(PictureResultName(PictureResult::NotIdentityName), std::string("not-identity-name"));
}

}  // namespace
}  // namespace vx
