/*
 * Tests ReadWholeFile and CMemoryImage::Load on files they must accept or refuse. ReadWholeFile
 * takes a path and a byte ceiling, fills a vector and returns 0, or returns -1 with a reason.
 * Every refusal is also run inside EndsWithin with a ten-second limit. That way a read that blocks
 * or never ends fails the test instead of hanging it.
 */
#include "core/MemoryImage.h"
#include "core/ReadFile.h"
#include "tests/EndsWithin.h"
#include "tests/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

namespace vx {
namespace {

using test::TempDir;

using test::EndsWithin;

TEST(ReadFile, ReadsARegularFileUpToItsCeiling) {
    TempDir dir;
    test::WriteAll(dir.File("f"), {1, 2, 3, 4});
    std::vector<std::uint8_t> bytes;
    std::string reason;
    // The file holds exactly 4 bytes with a ceiling of 4, so the limit is inclusive.
    ASSERT_EQ(ReadWholeFile(dir.File("f"), 4, bytes, reason), 0) << reason;
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{1, 2, 3, 4}));
}

TEST(ReadFile, RefusesWhatIsNoRegularFileOrTooLarge) {
    TempDir dir;
    test::WriteAll(dir.File("five"), {1, 2, 3, 4, 5});
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
    // A sparse file: large on paper, nothing on the disk.
    int fd = open(dir.File("sparse").c_str(), O_WRONLY | O_CREAT, 0600);
    // 2 << 30 gives a 2 GiB size with no data written; the expected "too large" reason shows the
    // refusal comes from the reported size.
    ASSERT_EQ(ftruncate(fd, off_t{2} << 30), 0);
    close(fd);
    struct Case {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {dir.File("five"), "too large (more than 4 bytes)"},
        {dir.File("sparse"), "too large (more than 4 bytes)"},
        {dir.File("fifo"), "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {dir.Path().string(), "Is a directory"},
        {dir.File("absent"), "No such file or directory"},
    };
    for (const Case& c : cases) {
        // Starting from {9} lets the last check show that a refused read leaves the caller's
        // vector as it was.
        std::vector<std::uint8_t> bytes{9};
        std::string reason;
        // This call only proves the read returns in time; opening a FIFO with no writer can block,
        // and /dev/zero never reaches an end.
        ASSERT_TRUE(EndsWithin(std::chrono::seconds(10), [&] { ReadWholeFile(c.path, 4, bytes, reason); })) << c.path;
        EXPECT_EQ(ReadWholeFile(c.path, 4, bytes, reason), -1) << c.path;
        EXPECT_EQ(reason, c.reason) << c.path;
        EXPECT_EQ(bytes, std::vector<std::uint8_t>{9}) << c.path;
    }
}

TEST(ReadFile, SaveStateLoadRefusesSpecialAndOversizeFiles) {
    TempDir dir;
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
    int fd = open(dir.File("huge.tn").c_str(), O_WRONLY | O_CREAT, 0600);
    // One byte past kMaxFileSize, made sparse so it takes no disk space.
    ASSERT_EQ(ftruncate(fd, static_cast<off_t>(CMemoryImage::kMaxFileSize + 1)), 0);
    close(fd);

    CMemoryImage image;
    for (const std::string& path : {dir.File("fifo"), std::string("/dev/zero"), dir.File("huge.tn")}) {
        std::string reason;
        ASSERT_TRUE(EndsWithin(std::chrono::seconds(10), [&] { image.Load(path, &reason); })) << path;
        EXPECT_EQ(image.Load(path, &reason), -1) << path;
        // Load's reason text is not fixed here, only required to be non-empty.
        EXPECT_FALSE(reason.empty()) << path;
    }
}

}  // namespace
}  // namespace vx
