#include "demo/DemoState.h"

#include "core/MemoryImage.h"
#include "demo/DemoPictures.h"
#include "demo/SaveStateBuilder.h"
#include "textures/GameLayout.h"
#include "textures/TextureFormat.h"

#include <string>
#include <vector>

namespace vx {

namespace {

constexpr std::uint16_t kFormats[] = {kFormat16Colours, kFormat256Colours, kFormat16Bit, kFormat32Bit,
                                      kFormatGreyscale};
constexpr DemoPicture kPictures[] = {DemoPicture::Gradient, DemoPicture::Checker, DemoPicture::Letter,
                                     DemoPicture::Circle};
constexpr char kLetters[] = "VXABCDE";
constexpr std::uint32_t kColourPairs[][2] = {
    {0x102060, 0xFFE040}, {0x401010, 0xFF8080}, {0x003020, 0x60FFA0}, {0x200040, 0xC080FF},
    {0x303030, 0xF0F0F0}, {0x402000, 0xFFC080}, {0x002040, 0x80E0FF},
};
// Sizes beside the six the list filters by, odd ones among them.
constexpr ThumbnailSize kOtherSizes[] = {{48, 48}, {8, 8}, {24, 40}, {127, 12}};

// The look of demo texture i: pictures, transparency, letters and colours
// each go round at their own pace, so that no two textures of one size look
// alike (their checksums would clash).
DemoLook LookOf(int i) {
    DemoLook look;
    look.picture = kPictures[i % 4];
    look.transparent = (i / 4) % 2 == 1;
    look.letter = kLetters[i % 7];
    look.dark = kColourPairs[i % 7][0];
    look.light = kColourPairs[i % 7][1];
    return look;
}

// The resource list: a node per thumbnail size with two pictures of every
// format, a node of another kind, and a node of other sizes and the format
// that has no picture.
void AddDemoNodes(CSaveStateBuilder& builder, int& drawn) {
    for (const ThumbnailSize size : kThumbnailSizes) {
        std::vector<TextureSpec> specs;
        for (int copy = 0; copy < 2; ++copy)
            for (std::uint16_t format : kFormats)
                specs.push_back(DrawDemoTexture(format, size.width, size.height, LookOf(drawn++)));
        builder.AddResourceNode(kNodeTypeTextures, specs);
    }
    builder.AddResourceNode(3, {});
    std::vector<TextureSpec> others;
    for (int k = 0; k < 4; ++k)
        others.push_back(
            DrawDemoTexture(kFormats[(k * 2 + 1) % 5], kOtherSizes[k].width, kOtherSizes[k].height, LookOf(drawn++)));
    others.push_back(DrawDemoTexture(kFormatUnnamed, 16, 16, LookOf(drawn++)));
    builder.AddResourceNode(kNodeTypeTextures, others);
}

// The object table: objects of 7, 10 and 12 sixteen-colour textures going
// round the thumbnail sizes, and one object of a kind without textures.
void AddDemoObjects(CSaveStateBuilder& builder, int& drawn) {
    for (int count : {7, 10, 12}) {
        std::vector<TextureSpec> specs;
        for (int k = 0; k < count; ++k) {
            const ThumbnailSize size = kThumbnailSizes[(drawn + k) % 6];
            specs.push_back(DrawDemoTexture(kFormat16Colours, size.width, size.height, LookOf(drawn + k)));
        }
        drawn += count;
        builder.AddObject(kObjectKindTextures, specs);
    }
    builder.AddObject(2, {});
}

}  // namespace

void LayDemoState(CMemoryImage& memory) {
    CSaveStateBuilder builder(memory);
    int drawn = 0;
    AddDemoNodes(builder, drawn);
    AddDemoObjects(builder, drawn);
    for (int level = 1; level <= 16; ++level)
        builder.AddLevel(static_cast<std::uint8_t>(level), "Demo Level " + std::to_string(level));
    builder.SetLevelCode(12);
}

int WriteDemoSaveState(const std::string& path) {
    CMemoryImage memory;
    LayDemoState(memory);
    return memory.Save(path);
}

}  // namespace vx
