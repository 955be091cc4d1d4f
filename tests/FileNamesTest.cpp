#include "commands/FileNames.h"
#include "tests/TempDir.h"

#include <gtest/gtest.h>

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

TEST(FileNames, UnreadableFilesNameTheirReason) {
    test::TempDir dir;
    std::string file = dir.File("state.tn");
    test::WriteAll(file, {1, 2, 3});
    EXPECT_EQ(DescribeUnreadable(file), "");
    EXPECT_EQ(DescribeUnreadable(dir.File("absent.tn")), dir.File("absent.tn") + ": No such file or directory");
    EXPECT_EQ(DescribeUnreadable(dir.Path().string()), dir.Path().string() + ": Is a directory");
}

}  // namespace
}  // namespace vx
