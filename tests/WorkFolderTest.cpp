/*
 * Checks CWorkFolder and the private-folder helpers PrivateTempFolder and EnsurePrivateFolder.
 * Create builds KLMVYTEX/textures/run-<pid>-<six characters> under a base folder, each level with
 * mode 0700. The subfolder and thumbnail paths are then derived from that run folder. The tests
 * cover how Create treats leftover or planted contents, run folders of other live or ended runs,
 * and locations it must refuse. They also check that a failed Create leaves every path accessor
 * returning an empty string.
 */
#include "commands/WorkFolder.h"
#include "tests/ScopedEnv.h"
#include "tests/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>

namespace vx {
namespace {

using test::ScopedEnv;
using test::TempDir;

// lstat reports a symbolic link's own mode rather than its target's. The 07777 mask keeps the
// permission bits together with the setuid, setgid and sticky bits.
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
    const std::string run = folder.RunFolder();
    const std::string runStart = base + "/textures/run-" + std::to_string(getpid()) + "-";
    ASSERT_EQ(run.substr(0, runStart.size()), runStart);
    // The run folder name ends in six characters after "run-<pid>-".
    EXPECT_EQ(run.size(), runStart.size() + 6);
    // Subfolders are named with eight lowercase hex digits, so 0x1 becomes "00000001". A thumbnail
    // name is a four-digit decimal index followed by two eight-digit hex values: index 299 gives
    // "0299", and 0x40 gives "00000040".
    EXPECT_EQ(folder.SubfolderPath(0x89ABCDEFu), run + "/89abcdef");
    EXPECT_EQ(folder.SubfolderPath(0x1u), run + "/00000001");
    EXPECT_EQ(folder.ThumbnailPath(0x89ABCDEFu, 7, 0x0001ABCDu, 0x40u), run + "/89abcdef/0007_0001abcd_00000040.bmp");
    EXPECT_EQ(folder.ThumbnailPath(0u, 299, 0xFFFFFFFFu, 0u), run + "/00000000/0299_ffffffff_00000000.bmp");
    EXPECT_EQ(ModeOf(base), 0700u);
    EXPECT_EQ(ModeOf(base + "/textures"), 0700u);
    EXPECT_EQ(ModeOf(run), 0700u);
}

TEST(WorkFolder, EachRunHasItsOwnFolderAndEndedRunsAreCleared) {
    TempDir dir;
    std::string firstRun;
    {
        // Two folders made in one process have the same pid, yet they still get different run
        // folders.
        CWorkFolder first;
        CWorkFolder second;
        ASSERT_EQ(first.Create(dir.Path().string()), 0);
        ASSERT_EQ(second.Create(dir.Path().string()), 0);
        EXPECT_NE(first.SubfolderPath(5), second.SubfolderPath(5));
        ASSERT_EQ(first.MakeSubfolder(5), 0);
        test::WriteAll(first.ThumbnailPath(5, 0, 1, 2), {1});
        firstRun = first.RunFolder();
        // A third run leaves the live runs' folders alone.
        CWorkFolder third;
        // While first and second are still alive, a new Create removes neither of their folders.
        ASSERT_EQ(third.Create(dir.Path().string()), 0);
        EXPECT_TRUE(std::filesystem::exists(first.ThumbnailPath(5, 0, 1, 2)));
        EXPECT_TRUE(std::filesystem::is_directory(second.RunFolder()));
    }
    // The empty folders went with their runs; the one left with a thumbnail
    // in it (a run that ended without its clean-up) goes with the next run.
    std::vector<std::string> left;
    // Once the scope ends, the empty run folders are gone. Only first's run folder, which still
    // holds its thumbnail, remains.
    for (const auto& entry : std::filesystem::directory_iterator(dir.File("KLMVYTEX/textures")))
        left.push_back(entry.path().string());
    EXPECT_EQ(left, std::vector<std::string>{firstRun});
    CWorkFolder next;
    ASSERT_EQ(next.Create(dir.Path().string()), 0);
    EXPECT_FALSE(std::filesystem::exists(firstRun));
}

TEST(WorkFolder, AFolderFoundOpenIsEmptiedBeforeUse) {
    TempDir dir;
    const std::string base = dir.File("KLMVYTEX");
    std::filesystem::create_directories(base + "/textures");
    // The planted base is opened to 0777 and filled with a link to a file outside it, plus a
    // nested link that points back up to the temporary folder itself.
    chmod(base.c_str(), 0777);
    test::WriteAll(dir.File("victim"), {1, 2, 3});
    std::filesystem::create_symlink(dir.File("victim"), base + "/textureobj.txt");
    std::filesystem::create_directories(base + "/planted/deeper");
    std::filesystem::create_directory_symlink(dir.Path(), base + "/planted/deeper/up");

    CWorkFolder folder;
    // Create must close the base to 0700 again and remove everything except textures, without
    // following either link. That is why the victim file's bytes and the temporary folder survive.
    ASSERT_EQ(folder.Create(dir.Path().string()), 0);
    EXPECT_EQ(ModeOf(base), 0700u);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(base)) left.push_back(entry.path().filename());
    EXPECT_EQ(left, std::vector<std::string>{"textures"});
    EXPECT_EQ(test::ReadAll(dir.File("victim")), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_TRUE(folder.Ready());
}

TEST(WorkFolder, UnusableFolderGivesNoPathsAtAll) {
    TempDir dir;
    std::string file = dir.File("plain-file");
    test::WriteAll(file, {1});
    CWorkFolder folder;
    // A plain file cannot serve as the base, so Create fails, and every path accessor below
    // returns an empty string.
    EXPECT_EQ(folder.Create(file), -1);
    EXPECT_FALSE(folder.Ready());
    EXPECT_EQ(folder.SubfolderPath(1), "");
    EXPECT_EQ(folder.ThumbnailPath(1, 0, 2, 3), "");
    EXPECT_EQ(folder.DebugListPath(), "");
}

TEST(WorkFolder, RuntimeFolderIsUsedWhenSet) {
    TempDir dir;
    ScopedEnv runtime("XDG_RUNTIME_DIR", dir.Path().c_str());
    // When XDG_RUNTIME_DIR is set, PrivateTempFolder returns it as given.
    EXPECT_EQ(PrivateTempFolder(), dir.Path().string());
}

TEST(WorkFolder, TempFallbackIsPrivateAndNamedByUser) {
    TempDir dir;
    ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
    ScopedEnv tmp("TMPDIR", dir.Path().c_str());
    // Without XDG_RUNTIME_DIR, the folder is "vxtexturetool-<effective uid>" under TMPDIR, created
    // with mode 0700.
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
    // EnsurePrivateFolder refuses a link to a folder, a plain file and a path whose parent is
    // missing, so it does not create parents.
    EXPECT_EQ(EnsurePrivateFolder(link), -1) << "a symbolic link to a folder";

    std::string file = dir.File("file");
    test::WriteAll(file, {});
    EXPECT_EQ(EnsurePrivateFolder(file), -1) << "a file";
    EXPECT_EQ(EnsurePrivateFolder(dir.File("no/such/parent")), -1);

    ScopedEnv runtime("XDG_RUNTIME_DIR", nullptr);
    ScopedEnv tmp("TMPDIR", dir.Path().c_str());
    std::string planted = dir.File("vxtexturetool-" + std::to_string(geteuid()));
    // A link planted at the fallback name makes PrivateTempFolder return an empty string. Create
    // with no base then fails, and nothing is made in the link's target.
    std::filesystem::create_directory_symlink(target, planted);
    EXPECT_EQ(PrivateTempFolder(), "");
    CWorkFolder folder;
    EXPECT_EQ(folder.Create(), -1);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(target) / "KLMVYTEX"));
}

TEST(WorkFolder, SomeoneElsesFolderIsRefused) {
    // Only root can chown, so other users skip this test. 4242 stands for any owner other than the
    // one running it.
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a folder away";
    TempDir dir;
    std::string foreign = dir.File("foreign");
    std::filesystem::create_directory(foreign);
    chmod(foreign.c_str(), 0700);
    ASSERT_EQ(chown(foreign.c_str(), 4242, 4242), 0);
    EXPECT_EQ(EnsurePrivateFolder(foreign), -1);
    CWorkFolder folder;
    EXPECT_EQ(folder.Create(foreign), -1);

    // A save state's folder planted with another owner takes no thumbnails.
    ASSERT_EQ(folder.Create(dir.Path().string()), 0);
    // An existing subfolder owned by someone else is refused, while a fresh subfolder for another
    // key is made.
    ASSERT_EQ(mkdir(folder.SubfolderPath(7).c_str(), 0700), 0);
    ASSERT_EQ(chown(folder.SubfolderPath(7).c_str(), 4242, 4242), 0);
    EXPECT_EQ(folder.MakeSubfolder(7), -1);
    EXPECT_EQ(folder.MakeSubfolder(8), 0);
}

}  // namespace
}  // namespace vx
