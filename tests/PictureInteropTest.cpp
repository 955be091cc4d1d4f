// The editor round trip: every texture saved as a picture (BMP and PNG),
// passed unchanged through the readers and writers of ImageMagick,
// GraphicsMagick, Pillow and netpbm, and put back with Replace from Picture,
// comes back as the same texture: its colours, and its alpha where the
// picture's format carries it (PNG).

#include "core/ByteOrder.h"
#include "core/MemoryImage.h"
#include "demo/DemoState.h"
#include "demo/SaveStateBuilder.h"
#include "pictures/PictureFile.h"
#include "tests/TempDir.h"
#include "textures/GameLayout.h"
#include "textures/PictureConvert.h"
#include "textures/ReplaceMessage.h"
#include "textures/TextureCodec.h"
#include "textures/TexturePicture.h"
#include "textures/TextureScanner.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>

namespace vx {
namespace {

using Bytes = std::vector<std::uint8_t>;

// What a pixel shows: red, green, blue and alpha as the format keeps them
// (5 bits a channel and the alpha bit for game colours, bytes for 32-bit,
// the intensity alone for greyscale).
using Shown = std::array<int, 4>;

std::vector<Shown> ShownPixels(const TextureRecord& record, std::span<const std::uint8_t> block) {
    const int n = record.width * record.height;
    const auto colour = [](std::uint16_t c) { return Shown{(c >> 11) & 31, (c >> 6) & 31, (c >> 1) & 31, c & 1}; };
    std::vector<Shown> shown;
    for (int i = 0; i < n; ++i) {
        switch (record.format) {
        case kFormat16Colours:
            // An odd count leaves the last pixel without a place in memory.
            if (i / 2 < n / 2) {
                const std::uint8_t pair = block[32 + i / 2];
                shown.push_back(colour(LoadU16BE(&block[2 * (i % 2 ? pair & 15 : pair >> 4)])));
            }
            break;
        case kFormat256Colours: shown.push_back(colour(LoadU16BE(&block[2 * block[512 + i]]))); break;
        case kFormat16Bit: shown.push_back(colour(LoadU16BE(&block[2 * i]))); break;
        case kFormat32Bit: shown.push_back({block[4 * i], block[4 * i + 1], block[4 * i + 2], block[4 * i + 3]}); break;
        default: shown.push_back({block[i], 0, 0, 1}); break;
        }
    }
    return shown;
}

struct Tool {
    const char* name;
    const char* probe;  // a command that succeeds when the tool is installed
    // Re-saves every file of IN into OUT unchanged, as the tool reads and writes it.
    const char* script;
};

const Tool kTools[] = {
    {"ImageMagick", "command -v mogrify", "cd \"$IN\" && mogrify -path \"$OUT\" *"},
    {"GraphicsMagick", "command -v gm", "cd \"$IN\" && gm mogrify -output-directory \"$OUT\" *"},
    // Debian's own Python, which python3-pil serves, whatever else is first on the path.
    {"Pillow", "/usr/bin/python3 -c 'import PIL'",
     "/usr/bin/python3 -c 'import os, sys\nfrom PIL import Image\nfor n in os.listdir(sys.argv[1]):\n"
     "    Image.open(os.path.join(sys.argv[1], n)).save(os.path.join(sys.argv[2], n))' \"$IN\" \"$OUT\""},
    {"netpbm", "command -v pamtopng",
     "for f in \"$IN\"/*; do n=$(basename \"$f\"); case $n in "
     "*.bmp) bmptopnm -quiet \"$f\" | ppmtobmp -quiet > \"$OUT/$n\";; "
     "*.png) pngtopam -quiet -alphapam \"$f\" | pamtopng -quiet > \"$OUT/$n\";; esac || exit 1; done"},
};

// A state of our own: odd widths, palettes that repeat colours and mix alpha.
void BuildOddState(CMemoryImage& memory) {
    CSaveStateBuilder builder(memory);
    std::vector<TextureSpec> specs;
    auto counting = [](std::size_t count, int step) {
        Bytes bytes(count);
        for (std::size_t i = 0; i < count; ++i)
            bytes[i] = static_cast<std::uint8_t>(i * static_cast<std::size_t>(step) + 3);
        return bytes;
    };
    // Palettes of few colours, each twice (once opaque, once not) and again.
    auto repeating = [](int entries) {
        Bytes palette;
        const std::uint16_t colours[] = {0x0000, 0xF801, 0x07C1, 0x003F, 0xFFFF, 0x8421};
        for (int k = 0; k < entries; ++k) {
            const std::uint16_t c = colours[k % 6] ^ static_cast<std::uint16_t>((k / 6) % 2);
            palette.push_back(static_cast<std::uint8_t>(c >> 8));
            palette.push_back(static_cast<std::uint8_t>(c));
        }
        return palette;
    };
    specs.push_back({kFormat16Bit, 127, 12, {}, counting(2 * 127 * 12, 7), {}});
    specs.push_back({kFormat16Colours, 5, 3, repeating(16), counting(7, 0x35), {}});
    specs.push_back({kFormat256Colours, 7, 9, repeating(256), counting(63, 11), {}});
    specs.push_back({kFormatGreyscale, 3, 5, {}, counting(15, 17), {}});
    specs.push_back({kFormat32Bit, 9, 7, {}, counting(4 * 63, 29), {}});
    // GraphicsMagick reads no bitmap file much smaller than this one's 114 bytes.
    specs.push_back({kFormat16Bit, 5, 5, {}, counting(50, 13), {}});
    builder.AddResourceNode(kNodeTypeTextures, specs);
}

class InteropTest : public ::testing::Test {
protected:
    void RoundTrips(CMemoryImage& memory) {
        std::array<TextureRecord, kMaxTextures> records{};
        const int count = ScanTextures(records, memory, "");
        ASSERT_GT(count, 0);
        const CTextureCodec codec;
        std::vector<Bytes> blocks(static_cast<std::size_t>(count));
        for (const PictureKind kind : {PictureKind::Bitmap, PictureKind::Png}) {
            const std::filesystem::path in = m_dir.Path() / "in";
            std::filesystem::remove_all(in);
            std::filesystem::create_directories(in);
            Bytes file;
            for (int r = 0; r < count; ++r) {
                blocks[r].assign(kTextureBlockSize, 0);
                codec.ReadTextureBytes(records[r], blocks[r], memory);
                if (!codec.HasPicture(records[r]) || !ExpectedKind(records[r].format)) continue;
                ASSERT_EQ(WriteTexturePicture(records[r], blocks[r], kind, (in / Name(r, kind)).string(), file), 0);
            }
            for (const Tool& tool : kTools) {
                if (std::system((std::string(tool.probe) + " >/dev/null 2>&1").c_str()) != 0) {
                    ADD_FAILURE() << tool.name << " is not installed (scripts/install-deps.sh installs it)";
                    continue;
                }
                const std::filesystem::path out = m_dir.Path() / tool.name;
                std::filesystem::remove_all(out);
                std::filesystem::create_directories(out);
                const std::string command = "IN='" + in.string() + "' OUT='" + out.string() + "'; " + tool.script;
                ASSERT_EQ(std::system(command.c_str()), 0) << tool.name;
                for (int r = 0; r < count; ++r) {
                    if (!std::filesystem::exists(in / Name(r, kind))) continue;
                    PutBack(records[r], blocks[r], (out / Name(r, kind)).string(), kind, tool.name);
                }
            }
        }
    }

    static std::string Name(int r, PictureKind kind) { return std::to_string(r) + PictureExtension(kind); }

    void PutBack(const TextureRecord& record, const Bytes& block, const std::string& path, PictureKind kind,
                 const char* tool) {
        const std::string what = std::string(tool) + " " + path + " (format " + std::to_string(record.format) + ", " +
                                 std::to_string(record.width) + " x " + std::to_string(record.height) + ")";
        ++m_trips;
        Picture picture;
        std::string reason;
        ASSERT_EQ(ReadPicture(test::ReadAll(path), picture, reason), 0) << what << ": " << reason;
        Bytes output(kTextureBlockSize, 0);
        ConversionLoss loss;
        ASSERT_EQ(ConvertPicture(record, picture, block, PaletteChoice::Keep, output, loss, reason), 0)
            << what << reason;
        std::vector<Shown> before = ShownPixels(record, block), after = ShownPixels(record, output);
        // A bitmap carries no alpha that these tools keep.
        if (kind == PictureKind::Bitmap && record.format != kFormatGreyscale)
            for (auto* pixels : {&before, &after})
                for (Shown& s : *pixels) s[3] = 0;
        EXPECT_EQ(before, after) << what << ": " << loss.Describe();
    }

    test::TempDir m_dir;
    int m_trips = 0;
};

TEST_F(InteropTest, EveryTextureOfTheDemoStateComesBack) {
    ASSERT_EQ(WriteDemoSaveState(m_dir.File("demo.tn")), 0);
    CMemoryImage memory;
    ASSERT_EQ(memory.Load(m_dir.File("demo.tn")), 0);
    RoundTrips(memory);
    RecordProperty("round_trips", m_trips);
}

TEST_F(InteropTest, OddWidthsAndRepeatedPaletteColoursComeBack) {
    CMemoryImage memory;
    BuildOddState(memory);
    RoundTrips(memory);
    EXPECT_EQ(m_trips, 6 * 2 * 4);
}

}  // namespace
}  // namespace vx
