#include "core/MemoryImage.h"
#include "tests/SceneState.h"
#include "tests/TempDir.h"
#include "tests/VxtexRun.h"
#include "textures/TextureScanner.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

using namespace test;

TEST(DiffCli, AStateAgainstItselfAndAgainstAnEditedCopy) {
    TempDir dir;
    const std::string a = WriteScene(dir.File("a.tn"));
    CMemoryImage memory;
    LayScene(memory);
    std::array<TextureRecord, kMaxTextures> records{};
    ScanTextures(records, memory, "");
    const std::uint8_t edit[4] = {1, 2, 3, 4};
    memory.Write(records[kNode256Colours].dataAddress + 100, edit, 4);
    memory.Write(records[kObjectFirst + 3].paletteAddress, edit, 4);
    memory.Save(dir.File("b.tn"));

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
