#include "commands/FileNames.h"
#include "tests/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vx {
namespace {

TEST(FileNames, DefaultExtensionOnlyForNamesWithoutOne) {
    struct Case {
        const char* path;
        const char* expected;
    };
    const Case cases[] = {
        {"wall", "wall.bmp"},
        {"/home/ann/wall", "/home/ann/wall.bmp"},
        {"wall.png", "wall.png"},
        {"wall.bmp", "wall.bmp"},
        {"/home/a.b/wall", "/home/a.b/wall.bmp"},  // a dot in a folder name is no extension
        {"tex.v2/wall.x", "tex.v2/wall.x"},
    };
    for (const Case& c : cases) EXPECT_EQ(WithDefaultExtension(c.path, ".bmp"), c.expected) << c.path;
}

TEST(FileNames, SameFileIsFoundThroughLinksWhereTheyAreFollowed) {
    test::TempDir dir;
    std::string state = dir.File("state.tn");
    test::WriteAll(state, {1, 2, 3});
    test::WriteAll(dir.File("other.tn"), {1, 2, 3});
    std::filesystem::create_symlink(state, dir.File("link"));
    EXPECT_TRUE(IsSameFile(state, state, false));
    EXPECT_TRUE(IsSameFile(dir.File("link"), state, true));
    EXPECT_FALSE(IsSameFile(dir.File("link"), state, false)) << "a link that is replaced, not followed";
    EXPECT_FALSE(IsSameFile(dir.File("other.tn"), state, true)) << "equal bytes are not the same file";
    EXPECT_FALSE(IsSameFile(dir.File("absent"), state, true));
}

}  // namespace
}  // namespace vx
