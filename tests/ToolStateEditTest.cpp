#include "commands/ToolState.h"
#include "tests/CodecTestSupport.h"
#include "tests/DamagedState.h"
#include "tests/SceneState.h"
#include "tests/TempDir.h"
#include "textures/TextureCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace vx {
namespace {

using test::ReadAll;
using test::TempDir;

class ToolStateEdit : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(m_state.SetThumbnailsEnabled(true, m_dir.File("private")), 0);
        ASSERT_EQ(m_state.OpenSaveState(test::WriteScene(m_dir.File("a.tn"))).status, 0);
        ASSERT_EQ(m_state.m_textureCount, test::kSceneTextures);
    }

    // The texture's bytes as console memory holds them.
    std::vector<std::uint8_t> Bytes(int index) {
        const TextureRecord& record = m_state.m_textures[index];
        CTextureCodec codec;
        std::vector<std::uint8_t> block(codec.TextureByteSize(record, CTextureCodec::kSizeTotal));
        codec.ReadTextureBytes(record, block, m_state.Memory());
        return block;
    }
    std::vector<std::uint8_t> Thumbnail(int index) { return ReadAll(m_state.m_textures[index].fileName); }
    std::string Bitmap(int index, const std::string& name) {
        std::string path = m_dir.File(name);
        EXPECT_EQ(m_state.SaveAsBitmap(index, path).status, 0);
        return path;
    }
    bool Listed(int index) {
        const TextureRecord& record = m_state.m_textures[index];
        auto entries = m_state.m_modEntries.Entries();
        return std::ranges::any_of(entries, [&](const ModEntry& e) {
            return e.checksum == record.checksum && e.offsetKey == record.offsetKey;
        });
    }

    TempDir m_dir;
    CToolState m_state;
};

TEST_F(ToolStateEdit, ATextureIsListedOnceHoweverOftenItChanges) {
    const int target = test::kNode16Colours;
    const TextureRecord found = m_state.m_textures[target];
    const std::vector<std::uint8_t> before = Bytes(target);
    const std::vector<std::uint8_t> neighbour = Bytes(test::kNode16ColoursTwin);
    std::string twin = test::WriteIndexedBitmap(m_dir.File("twin.bmp"), 32, 32, 4);

    ASSERT_EQ(m_state.ReplaceTexture(target, twin, 0).status, 0);
    EXPECT_NE(Bytes(target), before);
    EXPECT_EQ(Bytes(test::kNode16ColoursTwin), neighbour);
    EXPECT_EQ(Thumbnail(target), ReadAll(Bitmap(target, "now.bmp"))) << "the thumbnail shows what memory holds";
    ASSERT_EQ(m_state.ReplaceTexture(target, twin, 1).status, 0);
    ASSERT_EQ(m_state.ClearTexture(target).status, 0);

    ASSERT_EQ(m_state.m_modEntries.Count(), 1);
    EXPECT_EQ(m_state.m_modEntries.Entries()[0].checksum, found.checksum) << "the identity as first found";
    EXPECT_EQ(m_state.m_modEntries.Entries()[0].offsetKey, found.offsetKey);
    EXPECT_EQ(m_state.m_textures[target].checksum, found.checksum);
    EXPECT_EQ(m_state.m_textures[target].fileName, found.fileName);
}

TEST_F(ToolStateEdit, RefusedBitmapChangesNothing) {
    const int target = test::kNode16Bit;  // 16 x 16
    const std::vector<std::uint8_t> memory(m_state.Memory().Memory().begin(), m_state.Memory().Memory().end());
    const std::vector<std::uint8_t> thumbnail = Thumbnail(target);
    std::string wrongSize = Bitmap(test::kNode256Colours, "big.bmp");  // 32 x 32

    ActionResult result = m_state.ReplaceTexture(target, wrongSize, 0);
    EXPECT_EQ(result.status, -1);
    EXPECT_TRUE(result.message.starts_with("  Texture not replaced!!")) << result.message;
    EXPECT_TRUE(std::ranges::equal(m_state.Memory().Memory(), memory));
    EXPECT_EQ(Thumbnail(target), thumbnail);
    EXPECT_EQ(m_state.m_modEntries.Count(), 0);

    result = m_state.ReplaceTexture(target, m_dir.File("absent.bmp"), 0);
    EXPECT_EQ(result.status, -1);
    EXPECT_EQ(result.message, "") << "the window passes over an unreadable file";
    EXPECT_NE(result.detail.find("absent.bmp"), std::string::npos) << result.detail;
    EXPECT_EQ(m_state.m_modEntries.Count(), 0);
}

TEST_F(ToolStateEdit, ClearingWritesWhiteOverASeparatePalette) {
    const TextureRecord& record = m_state.m_textures[test::kObjectFirst];
    ASSERT_NE(record.paletteAddress, 0u);
    const std::vector<std::uint8_t> neighbour = Thumbnail(test::kObjectFirst + 2);
    ASSERT_EQ(m_state.ClearTexture(test::kObjectFirst).status, 0);

    std::vector<std::uint8_t> palette(32), pixels(512);
    m_state.Memory().Read(record.paletteAddress, palette.data(), 32);
    m_state.Memory().Read(record.dataAddress, pixels.data(), 512);
    EXPECT_TRUE(std::ranges::all_of(palette, [](std::uint8_t b) { return b == 0xFF; }));
    EXPECT_TRUE(std::ranges::all_of(pixels, [](std::uint8_t b) { return b == 0xFF; }));
    EXPECT_EQ(Thumbnail(test::kObjectFirst + 2), neighbour);
    EXPECT_TRUE(Listed(test::kObjectFirst));
}

TEST_F(ToolStateEdit, SharedPaletteChangesForBothButOnlyTheActedOnThumbnail) {
    const TextureRecord& again = m_state.m_textures[test::kObjectSharedAgain];
    ASSERT_EQ(again.paletteAddress, m_state.m_textures[test::kObjectShared].paletteAddress);
    const std::vector<std::uint8_t> lowThumbnail = Thumbnail(test::kObjectShared);
    const std::vector<std::uint8_t> highThumbnail = Thumbnail(test::kObjectSharedAgain);

    ASSERT_EQ(m_state.ClearTexture(test::kObjectSharedAgain).status, 0);
    std::vector<std::uint8_t> palette(32);
    m_state.Memory().Read(again.paletteAddress, palette.data(), 32);
    EXPECT_TRUE(std::ranges::all_of(palette, [](std::uint8_t b) { return b == 0xFF; }));
    EXPECT_NE(Thumbnail(test::kObjectShared), lowThumbnail) << "the lower index was acted on";
    EXPECT_EQ(Thumbnail(test::kObjectSharedAgain), highThumbnail);
}

TEST_F(ToolStateEdit, EqualIdentitiesActOnTheLowerIndex) {
    const int low = test::kObjectSameIdentityLow, high = test::kObjectSameIdentityHigh;
    ASSERT_EQ(m_state.m_textures[low].checksum, m_state.m_textures[high].checksum);
    ASSERT_EQ(m_state.m_textures[low].offsetKey, m_state.m_textures[high].offsetKey);
    const std::vector<std::uint8_t> lowBefore = Bytes(low), highBefore = Bytes(high);
    std::string other = test::WriteIndexedBitmap(m_dir.File("other.bmp"), 32, 32, 5);

    ASSERT_EQ(m_state.ReplaceTexture(high, other, 0).status, 0);
    EXPECT_NE(Bytes(low), lowBefore);
    EXPECT_EQ(Bytes(high), highBefore);
    EXPECT_EQ(ReadAll(Bitmap(high, "high.bmp")), ReadAll(Bitmap(low, "low.bmp"))) << "saving either shows the lower";
    EXPECT_EQ(m_state.m_modEntries.Count(), 1);
}

TEST_F(ToolStateEdit, SaveAsBitmapAppendsTheExtensionOnlyWhenThereIsNone) {
    EXPECT_EQ(m_state.SaveAsBitmap(test::kNode32Bit, m_dir.File("wall")).status, 0);
    EXPECT_TRUE(std::filesystem::exists(m_dir.File("wall.bmp")));
    EXPECT_EQ(m_state.SaveAsBitmap(test::kNode32Bit, m_dir.File("wall.png")).status, 0);
    EXPECT_EQ(ReadAll(m_dir.File("wall.png")), ReadAll(m_dir.File("wall.bmp")));
    EXPECT_EQ(m_state.SaveAsBitmap(test::kNodeNoPicture, m_dir.File("none.bmp")).status, -1);
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("none.bmp")));
    EXPECT_EQ(m_state.m_modEntries.Count(), 0);
}

TEST_F(ToolStateEdit, SaveAllBitmapsWritesWhatMemoryNowHolds) {
    ASSERT_EQ(m_state.ClearTexture(test::kNode32Bit).status, 0);
    std::filesystem::create_directory(m_dir.File("all"));
    std::vector<int> heard;
    EXPECT_EQ(m_state.SaveAllBitmaps(m_dir.File("all"), [&](int done, int total) {
        EXPECT_EQ(total, test::kSceneTextures);
        heard.push_back(done);
    }),
              test::kSceneTextures - 1);
    EXPECT_EQ(heard.size(), static_cast<std::size_t>(test::kSceneTextures));
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("all/0006.bmp"))) << "no picture, no file";
    EXPECT_EQ(ReadAll(m_dir.File("all/0004.bmp")), Thumbnail(test::kNode32Bit));

    CToolState idle;
    EXPECT_EQ(idle.SaveAllBitmaps(m_dir.File("all")), 0);
}

TEST_F(ToolStateEdit, SaveWritesTheEditsAndNeverTheHalfOfAFile) {
    ASSERT_EQ(m_state.ClearTexture(test::kNodeGreyscale).status, 0);
    ASSERT_EQ(m_state.SaveSaveState(m_dir.File("out")).status, 0);
    CMemoryImage saved;
    ASSERT_EQ(saved.Load(m_dir.File("out.tn")), 0);
    EXPECT_TRUE(std::ranges::equal(saved.Memory(), m_state.Memory().Memory()));

    std::filesystem::create_directories(m_dir.File("blocked.tn/inner"));
    ActionResult result = m_state.SaveSaveState(m_dir.File("blocked.tn"));
    EXPECT_EQ(result.status, -1);
    EXPECT_EQ(result.message, "Save state was not saved.");
}

TEST_F(ToolStateEdit, ExportAndImportGoThroughTheChangeList) {
    ASSERT_EQ(m_state.ClearTexture(test::kNode16Bit).status, 0);
    m_state.m_modHeader.name = "Snow";
    ASSERT_EQ(m_state.ExportTexMod(m_dir.File("snow")).status, 0);
    std::vector<std::uint8_t> file = ReadAll(m_dir.File("snow.vxt"));
    ASSERT_EQ(file.size(), 128u + 20u + Bytes(test::kNode16Bit).size());
    EXPECT_EQ(file[123], test::kSceneLevel);
    std::filesystem::create_directories(m_dir.File("blocked.vxt/inner"));
    ActionResult unsaved = m_state.ExportTexMod(m_dir.File("blocked.vxt"));
    EXPECT_EQ(unsaved.status, -1);
    EXPECT_EQ(unsaved.message, "VX TexMod file was not saved.");

    // Into a fresh run of the same state: the texture changes, is listed once,
    // and its thumbnail shows it; importing again adds no second entry.
    CToolState fresh;
    ASSERT_EQ(fresh.SetThumbnailsEnabled(true, m_dir.File("private2")), 0);
    ASSERT_EQ(fresh.OpenSaveState(m_dir.File("a.tn")).status, 0);
    std::vector<std::uint8_t> thumbnail = ReadAll(fresh.m_textures[test::kNode16Bit].fileName);
    ASSERT_EQ(fresh.ImportTexMod(m_dir.File("snow.vxt")).status, 0);
    ASSERT_EQ(fresh.ImportTexMod(m_dir.File("snow.vxt")).status, 0);
    EXPECT_EQ(fresh.m_modEntries.Count(), 1);
    EXPECT_NE(ReadAll(fresh.m_textures[test::kNode16Bit].fileName), thumbnail);
    EXPECT_EQ(ReadAll(fresh.m_textures[test::kNode16Bit].fileName), Thumbnail(test::kNode16Bit));

    file[122] = 'J';
    test::WriteAll(m_dir.File("japan.vxt"), file);
    ActionResult refused = fresh.ImportTexMod(m_dir.File("japan.vxt"));
    EXPECT_EQ(refused.status, -1);
    EXPECT_EQ(refused.message, "This VX TexMod file is for a different region");

    ActionResult unreadable = fresh.ImportTexMod(m_dir.File("absent.vxt"));
    EXPECT_EQ(unreadable.message, "");
    EXPECT_NE(unreadable.detail.find("absent.vxt"), std::string::npos);
    EXPECT_EQ(fresh.GetLevelName(test::kOtherLevel), "Lava Pit");
}

TEST_F(ToolStateEdit, SettingsRoundTripThroughTheirFile) {
    m_state.m_settingsPath = m_dir.File("cfg/settings.dat");
    m_state.m_saveStateFolder = "/states";
    m_state.m_defaultCreator = "Ann";
    ASSERT_EQ(m_state.SaveSettings().status, 0);
    CToolState other;
    other.m_settingsPath = m_state.m_settingsPath;
    EXPECT_EQ(other.LoadSettings(), 0);
    EXPECT_EQ(other.m_saveStateFolder, "/states");
    EXPECT_EQ(other.m_defaultCreator, "Ann");
    EXPECT_EQ(other.m_textureFolder, "");

    std::filesystem::create_directories(m_dir.File("cfg/blocked.dat/inner"));
    other.m_settingsPath = m_dir.File("cfg/blocked.dat");
    ActionResult failed = other.SaveSettings();
    EXPECT_EQ(failed.status, -1);
    EXPECT_EQ(failed.message, "Settings file was not saved.");
}

TEST(ToolStateChangeList, AFullListStillChangesTheTextureAndSaysSo) {
    TempDir dir;
    {
        CMemoryImage memory;
        CSaveStateBuilder builder(memory);
        ASSERT_EQ(builder.AddTextureMix(kMaxModEntries + 1, 3), kMaxModEntries + 1);
        ASSERT_EQ(builder.Save(dir.File("many.tn")), 0);
    }
    CToolState state;
    ASSERT_EQ(state.OpenSaveState(dir.File("many.tn")).status, 0);
    for (int i = 0; i < kMaxModEntries; ++i) ASSERT_EQ(state.ClearTexture(i).message, "") << i;

    const TextureRecord& last = state.m_textures[kMaxModEntries];
    std::vector<std::uint8_t> pixel(8);
    auto white = [&] {
        state.Memory().Read(last.dataAddress, pixel.data(), 8);
        return std::ranges::all_of(pixel, [](std::uint8_t b) { return b == 0xFF; });
    };
    ActionResult result = state.ClearTexture(kMaxModEntries);
    EXPECT_EQ(result.status, -1);
    EXPECT_EQ(result.message, "The change list is full: this texture will not be exported.");
    EXPECT_TRUE(white()) << "the texture is changed all the same";
    EXPECT_EQ(state.m_modEntries.Count(), kMaxModEntries);

    // An import into the full list applies its texture and says so too.
    {
        CToolState other;
        ASSERT_EQ(other.OpenSaveState(dir.File("many.tn")).status, 0);
        ASSERT_EQ(other.ClearTexture(kMaxModEntries).status, 0);
        ASSERT_EQ(other.ExportTexMod(dir.File("one.vxt")).status, 0);
    }
    ASSERT_EQ(state.OpenSaveState(dir.File("many.tn")).status, 0);
    ASSERT_FALSE(white());
    result = state.ImportTexMod(dir.File("one.vxt"));
    EXPECT_EQ(result.status, -1);
    EXPECT_EQ(result.message, "The change list is full: this texture will not be exported.");
    EXPECT_TRUE(white());
}

// Replace, clear and import each leave a texture without pixels alone: its
// wrapped size once let an import copy a 32-byte palette out of a 31-byte
// entry, and a clear list the texture while writing nothing.
TEST(ToolStateDamaged, TexturesWithoutPixelsAreNeitherWrittenNorListed) {
    TempDir dir;
    CToolState state;
    ASSERT_EQ(state.OpenSaveState(test::WriteDamagedState(dir.File("damaged.tn"))).status, 0);
    const std::vector<std::uint8_t> memory(state.Memory().Memory().begin(), state.Memory().Memory().end());
    CTextureCodec codec;
    for (int index : {test::kDamagedNegative, test::kDamagedZero}) {
        const TextureRecord record = state.m_textures[index];
        ASSERT_EQ(state.FindTexture(record.checksum, record.offsetKey), index);
        test::BitmapSpec bitmap;
        bitmap.width = record.width;
        bitmap.height = record.height;
        bitmap.bitsPerPixel = 8;
        bitmap.colourTable.assign(64, 0x40);
        bitmap.pixels.assign(2, 1);
        test::WriteAll(dir.File("same-sides.bmp"), test::MakeBitmapFile(bitmap));
        // An entry of exactly the texture's wrapped size, as its export wrote it.
        const std::uint32_t size = codec.TextureByteSize(record, CTextureCodec::kSizeTotal);
        TexModFile mod;
        mod.header.levelCode = test::kSceneLevel;
        mod.entries.push_back({{1, record.checksum, record.offsetKey, 148, size}, std::vector<std::uint8_t>(size, 0x11)});
        test::WriteAll(dir.File("wrapped.vxt"), SerializeTexModFile(mod));

        ActionResult result = state.ClearTexture(index);
        EXPECT_EQ(result.status, -1) << index;
        EXPECT_NE(result.detail, "") << index;
        EXPECT_EQ(state.ReplaceTexture(index, dir.File("same-sides.bmp"), 0).status, -1) << index;
        EXPECT_EQ(state.ImportTexMod(dir.File("wrapped.vxt")).status, 0) << "the entry is passed over";
        EXPECT_TRUE(std::ranges::equal(state.Memory().Memory(), memory)) << index;
        EXPECT_EQ(state.m_modEntries.Count(), 0) << index;
    }
    EXPECT_EQ(state.ClearTexture(test::kDamagedObjectSound).status, 0) << "a sound texture beside them";
}

}  // namespace
}  // namespace vx
