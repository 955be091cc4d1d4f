/*
 * Checks that WriteFileAtomically and ProbeWritable handle symbolic links, targets that are not
 * regular files, failed writes and temporaries left behind by other runs, each test working in a
 * fresh TempDir. Each test lays out files and links, makes one write, then checks the contents,
 * whether each link is still a link, and the exact set of names in the folder. Checking the full
 * name set means a stray temporary, a replaced link or a created folder fails the test.
 */
#include "core/AtomicFile.h"
#include "tests/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>

namespace vx {
namespace {

using test::ReadAll;
using test::TempDir;
using test::WriteAll;
using Bytes = std::vector<std::uint8_t>;

// The callback reports success only when fwrite accepts every byte. WriteFileAtomically returns 0
// on success and -1 on failure, and fills reason when one is given. Links are written through
// unless a caller asks otherwise.
int WriteBytes(const std::string& path, const Bytes& bytes, std::string* reason = nullptr,
               LinkAtTarget link = LinkAtTarget::kWriteThrough) {
    return WriteFileAtomically(
        path, [&](std::FILE* f) { return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size(); }, reason,
        link);
}

TEST(AtomicFile, WritesThroughLinksToTheFileTheyNameAndKeepsTheLinks) {
    TempDir dir;
    std::filesystem::create_directory(dir.File("emulator"));
    WriteAll(dir.File("emulator/game.tn"), {1});
    // A relative link target is resolved against the link's own folder, so "emulator/game.tn"
    // names the real file; chain then reaches it through two links.
    std::filesystem::create_symlink("emulator/game.tn", dir.File("relative"));
    std::filesystem::create_symlink(dir.File("relative"), dir.File("chain"));
    // The target of this link does not exist yet, so the write has to create emulator/new.tn and
    // leave the link in place.
    std::filesystem::create_symlink("emulator/new.tn", dir.File("dangling"));

    ASSERT_EQ(WriteBytes(dir.File("chain"), {2, 2}), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("chain")));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("relative")));
    EXPECT_EQ(ReadAll(dir.File("emulator/game.tn")), (Bytes{2, 2}));
    ASSERT_EQ(WriteBytes(dir.File("dangling"), {3}), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("dangling")));
    EXPECT_EQ(ReadAll(dir.File("emulator/new.tn")), (Bytes{3}));
    // Exactly these two names means no temporary was left beside either target.
    EXPECT_EQ(test::FilesIn(dir.File("emulator")), (std::set<std::string>{"game.tn", "new.tn"}));
}

TEST(AtomicFile, ReplaceTakesTheLinkItselfAndLeavesItsTargetAlone) {
    TempDir dir;
    WriteAll(dir.File("precious"), {7});
    std::filesystem::create_symlink(dir.File("precious"), dir.File("0003.bmp"));
    // With kReplace the path itself becomes a regular file, and the file the link pointed at keeps
    // its byte 7.
    ASSERT_EQ(WriteBytes(dir.File("0003.bmp"), {4}, nullptr, LinkAtTarget::kReplace), 0);
    EXPECT_FALSE(std::filesystem::is_symlink(dir.File("0003.bmp")));
    EXPECT_EQ(ReadAll(dir.File("0003.bmp")), (Bytes{4}));
    EXPECT_EQ(ReadAll(dir.File("precious")), (Bytes{7}));
}

TEST(AtomicFile, KeepsTheModeOfTheFileItReplaces) {
    TempDir dir;
    WriteAll(dir.File("f"), {1});
    // The unusual mode makes it visible if the replacement file is created with default
    // permissions instead of copying them.
    chmod(dir.File("f").c_str(), 0640);
    std::filesystem::create_symlink("f", dir.File("link"));
    ASSERT_EQ(WriteBytes(dir.File("link"), {2}), 0);
    struct stat info {};
    ASSERT_EQ(stat(dir.File("f").c_str(), &info), 0);
    // Masking with 07777 drops the file-type bits and compares only permissions and the setuid,
    // setgid and sticky bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(AtomicFile, RefusesTargetsThatAreNoRegularFile) {
    TempDir dir;
    std::filesystem::create_directory(dir.File("folder"));
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink(dir.File("fifo"), dir.File("to-fifo"));
    // A link named "loop" whose target is "loop" resolves to itself, so opening it fails with the
    // system's too-many-links error.
    std::filesystem::create_symlink("loop", dir.File("loop"));
    struct Case {
        std::string path;
        std::string reason;
    };
    // Three reasons are the system's error texts for a directory, a link loop and a missing
    // folder; a FIFO, reached directly or through a link, gets the tool's own "not a regular
    // file".
    const Case cases[] = {
        {dir.File("folder"), "Is a directory"},
        {dir.File("fifo"), "not a regular file"},
        {dir.File("to-fifo"), "not a regular file"},
        {dir.File("loop"), "Too many levels of symbolic links"},
        {dir.File("no/such/folder/f"), "No such file or directory"},
    };
    // This runs only where /dev/null is a character device, and afterwards it must still be one
    // rather than a regular file put in its place.
    if (std::filesystem::is_character_file("/dev/null")) {
        std::string reason;
        EXPECT_EQ(WriteBytes("/dev/null", {1}, &reason), -1);
        EXPECT_EQ(reason, "not a regular file");
        EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
    }
    for (const Case& c : cases) {
        std::string reason;
        EXPECT_EQ(WriteBytes(c.path, {1}, &reason), -1) << c.path;
        EXPECT_EQ(reason, c.reason) << c.path;
        reason.clear();
        // ProbeWritable takes reason by reference and must refuse with the same text as a real
        // write.
        EXPECT_EQ(ProbeWritable(c.path, reason), -1) << c.path;
        EXPECT_EQ(reason, c.reason) << c.path;
    }
    EXPECT_TRUE(std::filesystem::is_fifo(dir.File("fifo")));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("folder")));
    // Only the names the test created remain, so refused writes left no temporary and created
    // nothing under the missing folder.
    EXPECT_EQ(test::FilesIn(dir.Path()), (std::set<std::string>{"folder", "fifo", "to-fifo", "loop"}));
}

TEST(AtomicFile, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    TempDir dir;
    WriteAll(dir.File("f"), {1, 2, 3});
    std::string reason;
    // The callback writes one byte before returning false, so the failure comes after data has
    // reached the temporary; the old three bytes must still be there.
    EXPECT_EQ(WriteFileAtomically(
                  dir.File("f"), [](std::FILE* f) { return std::fputc(9, f) != EOF && false; }, &reason),
              -1);
    EXPECT_EQ(ReadAll(dir.File("f")), (Bytes{1, 2, 3}));
    EXPECT_EQ(test::FilesIn(dir.Path()), std::set<std::string>{"f"});
}

TEST(AtomicFile, TemporariesHaveARecognisableNameBesideTheTarget) {
    TempDir dir;
    std::filesystem::create_directory(dir.File("real"));
    std::filesystem::create_symlink("real/f", dir.File("f"));
    std::set<std::string> seen;
    // The callback looks at the folder while the write is under way: the temporary sits beside the
    // link's target in "real", not beside the link.
    ASSERT_EQ(WriteFileAtomically(dir.File("f"),
                                  [&](std::FILE*) {
                                      seen = test::FilesIn(dir.File("real"));
                                      return true;
                                  }),
              0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen.begin()->starts_with("f.vxtmp-")) << *seen.begin();
    // The name is exactly as long as the template, so the random suffix has six characters.
    EXPECT_EQ(seen.begin()->size(), std::string("f.vxtmp-XXXXXX").size());
}

TEST(AtomicFile, LeftoversOfAKilledRunGoWithTheNextWriteButLiveOnesStay) {
    TempDir dir;
    WriteAll(dir.File("f.tn"), {1});
    // Five candidates: dead01 is unlocked and goes; live01 is locked and stays; the g.tn one
    // belongs to another target; "toolong" has a seven-character suffix; link01 is a link, and the
    // test expects it to stay.
    WriteAll(dir.File("f.tn.vxtmp-dead01"), Bytes(1000, 0));
    WriteAll(dir.File("f.tn.vxtmp-live01"), Bytes(1000, 0));
    WriteAll(dir.File("g.tn.vxtmp-other1"), Bytes(10, 0));   // another target's
    WriteAll(dir.File("f.tn.vxtmp-toolong"), Bytes(10, 0));  // not a name the tool makes
    // A write under way in another run holds its temporary file locked.
    int live = open(dir.File("f.tn.vxtmp-live01").c_str(), O_RDONLY);
    // An exclusive flock on this descriptor stands for a write still running in another process.
    ASSERT_EQ(flock(live, LOCK_EX), 0);
    std::filesystem::create_symlink(dir.File("f.tn"), dir.File("f.tn.vxtmp-link01"));

    ASSERT_EQ(WriteBytes(dir.File("f.tn"), {2}), 0);
    EXPECT_EQ(test::FilesIn(dir.Path()), (std::set<std::string>{"f.tn", "f.tn.vxtmp-live01", "g.tn.vxtmp-other1",
                                                        "f.tn.vxtmp-toolong", "f.tn.vxtmp-link01"}));
    EXPECT_EQ(ReadAll(dir.File("f.tn")), (Bytes{2}));
    // The lock is held until after the checks, so live01 counts as live for the whole write.
    close(live);
}

}  // namespace
}  // namespace vx
