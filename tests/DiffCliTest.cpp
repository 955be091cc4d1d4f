#include "core/MemoryImage.h"
#include "pictures/PixelFont.h"
#include "pictures/PngFile.h"
#include "tests/SceneState.h"
#include "tests/TempDir.h"
#include "tests/VxtexRun.h"
#include "textures/ContactSheet.h"
#include "textures/TextureCodec.h"
#include "textures/TextureScanner.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vx {
namespace {

using namespace test;

// The scene saved as a.tn and, as b.tn, with textures 2 and 10 edited.
struct EditedScene {
    EditedScene() {
        a = WriteScene(dir.File("a.tn"));
        LayScene(memoryA);
        LayScene(memoryB);
        ScanTextures(records, memoryA, "");
        const std::uint8_t edit[4] = {1, 2, 3, 4};
        memoryB.Write(records[kNode256Colours].dataAddress + 100, edit, 4);
        memoryB.Write(records[kObjectFirst + 3].paletteAddress, edit, 4);
        b = dir.File("b.tn");
        memoryB.Save(b);
    }
    TempDir dir;
    std::string a, b;
    CMemoryImage memoryA, memoryB;
    std::array<TextureRecord, kMaxTextures> records{};
};

Picture ReadPngFile(const std::string& path) {
    Picture picture;
    std::string reason;
    EXPECT_EQ(ReadPng(ReadAll(path), picture, reason), 0) << reason;
    return picture;
}

Picture DecodedTexture(const TextureRecord& record, const CMemoryImage& memory) {
    const CTextureCodec codec;
    std::vector<std::uint8_t> block(kTextureBlockSize), png;
    std::string reason;
    codec.ReadTextureBytes(record, block, memory);
    EXPECT_EQ(codec.DecodeToPng(record, block, png, reason), 0) << reason;
    Picture picture;
    EXPECT_EQ(ReadPng(png, picture, reason), 0) << reason;
    return picture;
}

// Opaque pixels of the texture stand in the cell as they are, transparent
// ones show the checkerboard, counted in transparent.
void ExpectCellHolds(const Picture& sheet, int left, int top, const Picture& texture, int& transparent) {
    for (int y = 0; y < texture.height; ++y)
        for (int x = 0; x < texture.width; ++x) {
            const std::uint8_t* in = &texture.rgba[4 * static_cast<std::size_t>(y * texture.width + x)];
            const std::uint8_t* out = &sheet.rgba[4 * static_cast<std::size_t>((top + y) * sheet.width + left + x)];
            ASSERT_TRUE(in[3] == 0 || in[3] == 255) << "the scene's textures have only the alpha bit";
            if (in[3] == 255) {
                ASSERT_TRUE(std::equal(in, in + 3, out)) << "pixel " << x << ", " << y;
            } else {
                ++transparent;
                ASSERT_TRUE(out[0] == kCheckerLight || out[0] == kCheckerDark) << "pixel " << x << ", " << y;
                ASSERT_TRUE(out[0] == out[1] && out[1] == out[2]);
            }
            ASSERT_EQ(out[3], 255);
        }
}

TEST(DiffCli, AStateAgainstItselfAndAgainstAnEditedCopy) {
    EditedScene scene;
    const std::string& a = scene.a;
    TempDir& dir = scene.dir;

    VxtexRun run = RunVxtex({"diff", a, a, "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "{\"a\": \"" + a + "\", \"b\": \"" + a +
                           "\", \"same\": 14, \"changed\": [], \"onlyInA\": [], \"onlyInB\": []}\n");

    run = RunVxtex({"diff", a, dir.File("b.tn"), "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "{\"a\": \"" + a + "\", \"b\": \"" + dir.File("b.tn") +
                           "\", \"same\": 12, \"changed\": [{\"indexA\": 2, \"indexB\": 2}, {\"indexA\": 10, "
                           "\"indexB\": 10}], \"onlyInA\": [], \"onlyInB\": []}\n");

    run = RunVxtex({"diff", a, dir.File("b.tn")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "changed       2     2\nchanged      10    10\n12 same, 2 changed, 0 only in A, 0 only in B\n");
}

TEST(DiffCli, SheetShowsEachChangedTextureBeforeBesideAfter) {
    EditedScene scene;
    const std::string sheetPath = scene.dir.File("sheet.png");
    const VxtexRun plain = RunVxtex({"diff", scene.a, scene.b, "--json"});
    VxtexRun run = RunVxtex({"diff", scene.a, scene.b, "--json", "--sheet", sheetPath});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, plain.out) << "the JSON stays as it is";

    // Two 32 x 32 rows labelled "2" and "10".
    const Picture sheet = ReadPngFile(sheetPath);
    const int labelWidth = LabelWidth("10");
    EXPECT_EQ(sheet.width, 4 * kSheetMargin + labelWidth + 2 * 32);
    EXPECT_EQ(sheet.height, kSheetMargin + 2 * (32 + kSheetMargin));
    const int beforeLeft = 2 * kSheetMargin + labelWidth;
    const int afterLeft = beforeLeft + 32 + kSheetMargin;
    int transparent = 0, row = 0;
    for (int index : {kNode256Colours, kObjectFirst + 3}) {
        const TextureRecord& record = scene.records[static_cast<std::size_t>(index)];
        const Picture before = DecodedTexture(record, scene.memoryA);
        const Picture after = DecodedTexture(record, scene.memoryB);
        ASSERT_NE(before.rgba, after.rgba);
        const int top = kSheetMargin + row++ * (32 + kSheetMargin);
        ExpectCellHolds(sheet, beforeLeft, top, before, transparent);
        ExpectCellHolds(sheet, afterLeft, top, after, transparent);
    }
    EXPECT_GT(transparent, 0);

    run = RunVxtex({"diff", scene.a, scene.b, "--sheet", sheetPath});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.ends_with("\ncontact sheet written to " + sheetPath + "\n")) << run.out;
}

TEST(DiffCli, SheetOfAStateWithItselfIsBlank) {
    TempDir dir;
    const std::string a = WriteScene(dir.File("a.tn"));
    ASSERT_EQ(RunVxtex({"diff", a, a, "--sheet", dir.File("sheet.png")}).status, 0);
    const Picture sheet = ReadPngFile(dir.File("sheet.png"));
    EXPECT_EQ(sheet.width, 4 * kSheetMargin);
    EXPECT_EQ(sheet.height, kSheetMargin);
    for (std::size_t i = 0; i < sheet.rgba.size(); i += 4)
        ASSERT_TRUE(std::equal(kSheetBackground.begin(), kSheetBackground.end(), sheet.rgba.begin() + i));
}

TEST(DiffCli, SheetIsNeverWrittenOverAStateOrWhereNoFileCanBe) {
    EditedScene scene;
    std::filesystem::create_symlink(scene.b, scene.dir.File("link.png"));
    const std::vector<std::uint8_t> bytesA = ReadAll(scene.a), bytesB = ReadAll(scene.b);
    for (const std::string& sheet : {scene.a, scene.b, scene.dir.File("link.png")}) {
        const VxtexRun run = RunVxtex({"diff", scene.a, scene.b, "--json", "--sheet", sheet});
        EXPECT_EQ(run.status, 1) << sheet;
        EXPECT_EQ(run.err, "vxtex: " + sheet + ": is a save state being compared\n");
        EXPECT_TRUE(run.out.empty());
    }
    EXPECT_EQ(ReadAll(scene.a), bytesA);
    EXPECT_EQ(ReadAll(scene.b), bytesB);

    const VxtexRun run = RunVxtex({"diff", scene.a, scene.b, "--sheet", scene.dir.Path().string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "vxtex: " + scene.dir.Path().string() + ": Is a directory\n");
    EXPECT_TRUE(run.out.empty());
    EXPECT_EQ(RunVxtex({"diff", scene.a, scene.b, "--sheet"}).status, 2);
}

TEST(DiffCli, UnreadableStatesAndWrongUse) {
    TempDir dir;
    const std::string a = WriteScene(dir.File("a.tn"));
    VxtexRun run = RunVxtex({"diff", a, dir.File("none.tn")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "vxtex: " + dir.File("none.tn") + ": No such file or directory\n");
    EXPECT_TRUE(run.out.empty());
    EXPECT_EQ(RunVxtex({"diff", a}).status, 2);
    EXPECT_EQ(RunVxtex({"diff", a, a, a}).status, 2);
    EXPECT_EQ(RunVxtex({"diff", a, a, "--xml"}).status, 2);
}

}  // namespace
}  // namespace vx
