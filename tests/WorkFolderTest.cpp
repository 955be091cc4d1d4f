#include "commands/WorkFolder.h"
#include "tests/ScopedEnv.h"
#include "tests/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace vx {
namespace {

using test::ScopedEnv;
using test::TempDir;

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

TEST(WorkFolder, NamesFollowTheFixedLevels) {
    TempDir dir;
    CWorkFolder folder;
    ASSERT_EQ(folder.Create(dir.Path().string()), 0);
    std::string base = dir.File("KLMVYTEX");
    EXPECT_EQ(folder.Base(), base);
    EXPECT_EQ(folder.Textures(), base + "/textures");
    EXPECT_EQ(folder.DebugListPath(), base + "/textureobj.txt");
    EXPECT_EQ(folder.SubfolderPath(0x89ABCDEFu), base + "/textures/89abcdef");
    EXPECT_EQ(folder.SubfolderPath(0x1u), base + "/textures/00000001");
    EXPECT_EQ(folder.ThumbnailPath(0x89ABCDEFu, 7, 0x0001ABCDu, 0x40u),
              base + "/textures/89abcdef/0007_0001abcd_00000040.bmp");
    EXPECT_EQ(folder.ThumbnailPath(0u, 299, 0xFFFFFFFFu, 0u), base + "/textures/00000000/0299_ffffffff_00000000.bmp");
    EXPECT_EQ(ModeOf(base), 0700u);
    EXPECT_EQ(ModeOf(base + "/textures"), 0700u);
}

TEST(WorkFolder, UnusableFolderGivesNoPathsAtAll) {
    TempDir dir;
    std::string file = dir.File("plain-file");
    test::WriteAll(file, {1});
    CWorkFolder folder;
    EXPECT_EQ(folder.Create(file), -1);
    EXPECT_FALSE(folder.Ready());
    EXPECT_EQ(folder.SubfolderPath(1), "");
    EXPECT_EQ(folder.ThumbnailPath(1, 0, 2, 3), "");
    EXPECT_EQ(folder.DebugListPath(), "");
}

TEST(WorkFolder, RuntimeFolderIsUsedWhenSet) {
    TempDir dir;
    ScopedEnv runtime("XDG_RUNTIME_DIR", dir.Path().c_str());
    EXPECT_EQ(PrivateTempFolder(), dir.Path().string());
}

TEST(WorkFolder, TempFallbackIsPrivateAndNamedByUser) {
    TempDir dir;
    ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
    ScopedEnv tmp("TMPDIR", dir.Path().c_str());
    std::string expected = dir.File("vxtexturetool-" + std::to_string(geteuid()));
    ASSERT_EQ(PrivateTempFolder(), expected);
    EXPECT_EQ(ModeOf(expected), 0700u);

    // A folder of ours left open is closed again.
    chmod(expected.c_str(), 0777);
    EXPECT_EQ(PrivateTempFolder(), expected);
    EXPECT_EQ(ModeOf(expected), 0700u);
}

TEST(WorkFolder, PlantedFoldersAreRefused) {
    TempDir dir;
    std::string target = dir.File("elsewhere");
    std::filesystem::create_directory(target);
    std::string link = dir.File("link");
    std::filesystem::create_directory_symlink(target, link);
    EXPECT_EQ(EnsurePrivateFolder(link), -1) << "a symbolic link to a folder";

    std::string file = dir.File("file");
    test::WriteAll(file, {});
    EXPECT_EQ(EnsurePrivateFolder(file), -1) << "a file";
    EXPECT_EQ(EnsurePrivateFolder(dir.File("no/such/parent")), -1);

    ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
    ScopedEnv tmp("TMPDIR", dir.Path().c_str());
    std::string planted = dir.File("vxtexturetool-" + std::to_string(geteuid()));
    std::filesystem::create_directory_symlink(target, planted);
    EXPECT_EQ(PrivateTempFolder(), "");
    CWorkFolder folder;
    EXPECT_EQ(folder.Create(), -1);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(target) / "KLMVYTEX"));
}

TEST(WorkFolder, SomeoneElsesFolderIsRefused) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a folder away";
    TempDir dir;
    std::string foreign = dir.File("foreign");
    std::filesystem::create_directory(foreign);
    chmod(foreign.c_str(), 0700);
    ASSERT_EQ(chown(foreign.c_str(), 4242, 4242), 0);
    EXPECT_EQ(EnsurePrivateFolder(foreign), -1);
    CWorkFolder folder;
    EXPECT_EQ(folder.Create(foreign), -1);
}

}  // namespace
}  // namespace vx
