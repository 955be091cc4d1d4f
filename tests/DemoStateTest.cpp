#include "core/MemoryImage.h"
#include "demo/DemoPictures.h"
#include "demo/DemoState.h"
#include "tests/TempDir.h"
#include "textures/GameLayout.h"
#include "textures/GameSignature.h"
#include "textures/TextureScanner.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <utility>

namespace vx {
namespace {

TEST(DemoState, HoldsEveryFormatAndThumbnailSizeInBothWalks) {
    test::TempDir dir;
    ASSERT_EQ(WriteDemoSaveState(dir.File("demo.tn")), 0);
    CMemoryImage memory;
    ASSERT_EQ(memory.Load(dir.File("demo.tn")), 0);
    ASSERT_TRUE(HasGameSignature(memory));

    std::array<TextureRecord, kMaxTextures> records{};
    const int count = ScanTextures(records, memory, "");
    std::set<std::uint16_t> formats;
    std::set<std::pair<int, int>> listSizes, objectSizes;
    std::set<std::pair<std::uint32_t, std::uint32_t>> identities;
    for (int i = 0; i < count; ++i) {
        const TextureRecord& r = records[i];
        formats.insert(r.format);
        (r.paletteAddress ? objectSizes : listSizes).insert({r.width, r.height});
        identities.insert({r.checksum, r.offsetKey});
    }
    EXPECT_EQ(formats, (std::set<std::uint16_t>{1, 2, 4, 8, 16, 0x8000}));
    for (const ThumbnailSize size : kThumbnailSizes) {
        EXPECT_TRUE(listSizes.contains({size.width, size.height})) << int{size.width} << "x" << int{size.height};
        EXPECT_TRUE(objectSizes.contains({size.width, size.height})) << int{size.width} << "x" << int{size.height};
    }
    EXPECT_GT(listSizes.size(), 6u) << "a few textures of other sizes";
    EXPECT_EQ(identities.size(), static_cast<std::size_t>(count)) << "every texture can be told apart";

    const std::uint8_t level = memory.Read8(kLevelCodeAddress);
    bool named = false;
    for (int e = 0; e < kLevelTableEntries; ++e) {
        const std::uint32_t entry = kLevelTableAddress + kLevelTableEntrySize * static_cast<std::uint32_t>(e);
        if (memory.Read8(entry + kLevelEntryCode) != level) continue;
        char name[32] = {};
        memory.Read(memory.Read32(entry + kLevelEntryName), name, sizeof name - 1);
        EXPECT_STREQ(name, ("Demo Level " + std::to_string(level)).c_str());
        named = true;
    }
    EXPECT_TRUE(named) << "the level code has a name in the level table";
}

// Alpha of pixel i: the 16-bit colour's bit 0, the 32-bit pixel's fourth byte.
int Alpha(const TextureSpec& spec, std::size_t i) {
    if (spec.format == 4) return spec.pixels[2 * i + 1] & 1 ? 255 : 0;
    return spec.pixels[4 * i + 3];
}

TEST(DemoPictures, TransparentLooksAloneHaveClearPixels) {
    for (DemoPicture picture :
         {DemoPicture::Gradient, DemoPicture::Checker, DemoPicture::Letter, DemoPicture::Circle}) {
        for (std::uint16_t format : {std::uint16_t{4}, std::uint16_t{8}}) {
            for (bool transparent : {false, true}) {
                DemoLook look;
                look.picture = picture;
                look.transparent = transparent;
                const TextureSpec spec = DrawDemoTexture(format, 32, 16, look);
                int clear = 0, opaque = 0;
                for (std::size_t i = 0; i < 32 * 16; ++i) (Alpha(spec, i) ? opaque : clear)++;
                SCOPED_TRACE(testing::Message() << static_cast<int>(picture) << " format " << format);
                EXPECT_GT(opaque, 0);
                EXPECT_EQ(clear > 0, transparent);
            }
        }
    }
}

TEST(DemoPictures, PaletteFormatsKeepEntryZeroForClearPixels) {
    DemoLook look;
    look.picture = DemoPicture::Circle;
    look.transparent = true;
    const TextureSpec sixteen = DrawDemoTexture(1, 16, 16, look);
    ASSERT_EQ(sixteen.palette.size(), 32u);
    ASSERT_EQ(sixteen.pixels.size(), 128u);
    EXPECT_EQ(sixteen.palette[1] & 1, 0) << "entry 0 is clear";
    EXPECT_EQ(sixteen.palette[3] & 1, 1);
    EXPECT_EQ(sixteen.pixels[0] >> 4, 0) << "a corner lies outside the circle";
    EXPECT_NE(sixteen.pixels[8 * 8 + 4], 0) << "the centre lies inside";

    look.transparent = false;
    const TextureSpec solid = DrawDemoTexture(2, 16, 16, look);
    ASSERT_EQ(solid.palette.size(), 512u);
    for (std::size_t e = 0; e < 256; ++e) EXPECT_EQ(solid.palette[2 * e + 1] & 1, 1) << e;
}

}  // namespace
}  // namespace vx
