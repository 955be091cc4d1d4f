/*
 * Exercises CMemoryImage, the 8 MB buffer behind console addresses 0x80000000 up to 0x80800000:
 * range checks and their status codes, big-endian typed reads, in-place word reversal, and loading
 * and saving save-state files. Load reverses each 32-bit word of the file into console order, and
 * Save writes the file order back and then restores console order, so a loaded file saves
 * byte-identical. Files refused by Load or Save leave memory, header and folder as they were.
 */
#include "core/ByteOrder.h"
#include "core/MemoryImage.h"
#include "tests/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace vx {
namespace {

// A save-state file of the given size: header word, then memory whose word at
// console offset i*4 is stored byte-reversed, then a recognisable trailer.
std::vector<std::uint8_t> MakeStateFile(std::size_t size, std::uint32_t magic = CMemoryImage::kHeaderMagic) {
    // The fixed seed 7 makes two calls of the same size give equal files; beyond the random bytes,
    // only the magic at byte 8, stored little-endian, is set on purpose.
    std::vector<std::uint8_t> file(size);
    std::mt19937 rng(7);
    for (auto& b : file) b = static_cast<std::uint8_t>(rng());
    StoreU32LE(file.data() + 8, magic);
    return file;
}

struct RangeCase {
    std::uint32_t address;
    std::uint32_t length;
    int status;
};

TEST(MemoryImage, RangeChecksReturnTheirCodes) {
    CMemoryImage image;
    // Status 0 is in range, 1 a range that starts inside but runs past 0x80800000, 2 a start
    // outside the window; zero length at the very end is still 0, and 0x80000010 with length
    // 0xFFFFFFFF gives 1, so the end check does not wrap at 32 bits.
    const RangeCase cases[] = {
        {0x80800000u, 0, 0},           {0x807FFFFFu, 2, 1},         {0x7FFFFFFFu, 1, 2},
        {0x80800001u, 0, 2},           {0x80000000u, 0x800000u, 0}, {0x80000000u, 0x800001u, 1},
        {0x80000010u, 0xFFFFFFFFu, 1}, {0x807FFFFCu, 4, 0},         {0xFFFFFFFFu, 1, 2},
    };
    for (const RangeCase& c : cases) {
        // Refused reads copy nothing, so they need no room at the destination.
        std::vector<std::uint8_t> buffer(c.status == 0 ? std::max<std::uint32_t>(c.length, 1) : 8, 9);
        EXPECT_EQ(image.Read(c.address, buffer.data(), c.length), c.status) << std::hex << c.address;
        EXPECT_EQ(image.Write(c.address, buffer.data(), c.length), c.status) << std::hex << c.address;
        if (c.status != 0) EXPECT_EQ(buffer[0], 9) << "a refused read copies nothing";
    }
}

TEST(MemoryImage, TypedReadsAreBigEndianAndEchoRefusedAddresses) {
    CMemoryImage image;
    const std::uint8_t bytes[] = {0x11, 0x22, 0x33, 0x44};
    ASSERT_EQ(image.Write(0x80000000u, bytes, 4), 0);
    EXPECT_EQ(image.Read32(0x80000000u), 0x11223344u);
    EXPECT_EQ(image.Read16(0x80000001u), 0x2233u);
    EXPECT_EQ(image.Read8(0x80000003u), 0x44u);
    // Refused typed reads give 0 for address 0; for 0x12345678 the expected values are its bytes
    // in little-endian order read big-endian: 0x78563412, the first two as 0x7856, the first as
    // 0x78.
    EXPECT_EQ(image.Read32(0), 0u);
    EXPECT_EQ(image.Read16(0), 0u);
    EXPECT_EQ(image.Read8(0), 0u);
    EXPECT_EQ(image.Read16(0x12345678u), 0x7856u);
    EXPECT_EQ(image.Read32(0x12345678u), 0x78563412u);
    EXPECT_EQ(image.Read8(0x12345678u), 0x78u);
}

TEST(MemoryImage, WriteGoesToTheBufferWhateverTheSource) {
    CMemoryImage image;
    // m_source 1 sends reads to the link source, yet a write still lands in the buffer at address
    // minus 0x80000000 and keeps the range check.
    image.m_source = 1;
    const std::uint8_t byte = 0x5A;
    EXPECT_EQ(image.Write(0x80001000u, &byte, 1), 0);
    EXPECT_EQ(image.Memory()[0x1000], 0x5A);
    EXPECT_EQ(image.Write(0x80800000u, &byte, 1), 1);
}

TEST(MemoryImage, SwapTwiceRestores) {
    CMemoryImage image;
    std::mt19937 rng(1);
    for (std::size_t i = 0; i < image.Memory().size(); i += 4093) image.Memory()[i] = static_cast<std::uint8_t>(rng());
    std::vector<std::uint8_t> before(image.Memory().begin(), image.Memory().end());
    // Each 4-byte word is reversed in place, so byte 0 moves to byte 3; a second pass restores
    // every byte.
    image.SwapByteOrder();
    EXPECT_EQ(image.Memory()[3], before[0]);
    image.SwapByteOrder();
    EXPECT_TRUE(std::equal(before.begin(), before.end(), image.Memory().begin()));
}

TEST(MemoryImage, LoadsAndSavesBackByteIdentical) {
    test::TempDir dir;
    for (std::size_t size : {std::size_t{CMemoryImage::kFileSize4MB}, std::size_t{CMemoryImage::kFileSize8MB}}) {
        auto file = MakeStateFile(size);
        // Stored bytes 44 33 22 11 must read back as 0x11223344, which shows Load reverses each
        // word.
        file[CMemoryImage::kHeaderSize + 0] = 0x44;
        file[CMemoryImage::kHeaderSize + 1] = 0x33;
        file[CMemoryImage::kHeaderSize + 2] = 0x22;
        file[CMemoryImage::kHeaderSize + 3] = 0x11;
        test::WriteAll(dir.File("in.tn"), file);
        CMemoryImage image;
        ASSERT_EQ(image.Load(dir.File("in.tn")), 0);
        EXPECT_EQ(image.m_is8MB, size == CMemoryImage::kFileSize8MB ? 1 : 0);
        EXPECT_EQ(image.Read32(0x80000000u), 0x11223344u);
        ASSERT_EQ(image.Save(dir.File("out.tn")), 0);
        EXPECT_EQ(test::ReadAll(dir.File("out.tn")), file);
        EXPECT_EQ(image.Read32(0x80000000u), 0x11223344u) << "memory is back in console order";
    }
}

TEST(MemoryImage, LoadingReversesTheWholeBufferAlsoForFourMegabytes) {
    test::TempDir dir;
    test::WriteAll(dir.File("big.tn"), MakeStateFile(CMemoryImage::kFileSize8MB));
    auto small = MakeStateFile(CMemoryImage::kFileSize4MB);
    test::WriteAll(dir.File("small.tn"), small);
    CMemoryImage image;
    ASSERT_EQ(image.Load(dir.File("big.tn")), 0);
    std::vector<std::uint8_t> before(image.Memory().begin(), image.Memory().end());
    ASSERT_EQ(image.Load(dir.File("small.tn")), 0);
    // The lower half holds the small file's words reversed, so a big-endian Read32 equals a
    // little-endian load of the stored bytes.
    for (std::size_t i : {std::size_t{0}, std::size_t{0x3FFFFC}}) {
        const std::uint8_t* stored = small.data() + CMemoryImage::kHeaderSize + i;
        EXPECT_EQ(image.Read32(0x80000000u + static_cast<std::uint32_t>(i)), LoadU32LE(stored)) << i;
    }
    // The 4 MB load fills only the lower half yet reverses the whole buffer: the upper half keeps
    // the earlier 8 MB load's bytes, now word-reversed, so Read32 there equals a little-endian
    // read of the saved copy.
    for (std::size_t i : {std::size_t{0x400000}, std::size_t{0x5ABCD0}, std::size_t{0x7FFFFC}})
        EXPECT_EQ(image.Read32(0x80000000u + static_cast<std::uint32_t>(i)), LoadU32LE(before.data() + i)) << i;
}

// A file is an 8 MB state from the 8 MB layout's length on; whatever lies
// past a layout comes back unchanged with the save.
TEST(MemoryImage, BytesPastTheLayoutAreKeptAndSavedBack) {
    struct Case {
        std::size_t size;
        int is8MB;
    };
    const Case cases[] = {
        {CMemoryImage::kFileSize4MB + 1, 0},
        {CMemoryImage::kFileSize8MB - 1, 0},
        {CMemoryImage::kFileSize8MB + 1, 1},
        {CMemoryImage::kFileSize8MB + 70000, 1},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        auto file = MakeStateFile(c.size);
        test::WriteAll(dir.File("in.tn"), file);
        CMemoryImage image;
        // m_is8MB starts at the opposite value, so Load has to set it from the file size rather
        // than keep it.
        image.m_is8MB = 1 - c.is8MB;
        ASSERT_EQ(image.Load(dir.File("in.tn")), 0) << c.size;
        EXPECT_EQ(image.m_is8MB, c.is8MB) << c.size;
        const std::size_t upper = CMemoryImage::kHeaderSize + CMemoryImage::kMemorySize4MB + 0x100;
        // In a 4 MB state the upper half of a fresh image stays zero; in an 8 MB state address
        // 0x80400100 holds the file's word at 0x100 past the 4 MB memory.
        EXPECT_EQ(image.Read32(0x80400100u), c.is8MB ? LoadU32LE(&file[upper]) : 0u) << c.size;
        ASSERT_EQ(image.Save(dir.File("out.tn")), 0);
        EXPECT_TRUE(test::ReadAll(dir.File("out.tn")) == file) << c.size;
    }
}

TEST(MemoryImage, RefusedFilesLeaveTheImageAsItWas) {
    test::TempDir dir;
    test::WriteAll(dir.File("good.tn"), MakeStateFile(CMemoryImage::kFileSize4MB));
    test::WriteAll(dir.File("swapped.tn"), MakeStateFile(CMemoryImage::kFileSize4MB, 0x40123780u));
    test::WriteAll(dir.File("short.tn"), MakeStateFile(CMemoryImage::kFileSize4MB - 1));
    CMemoryImage image;
    ASSERT_EQ(image.Load(dir.File("good.tn")), 0);
    std::vector<std::uint8_t> memory(image.Memory().begin(), image.Memory().end());
    std::vector<std::uint8_t> header(image.Header().begin(), image.Header().end());
    // A wrong magic, a file one byte short of the 4 MB layout and a missing file all give -1, and
    // none of them alters memory or header.
    for (const char* name : {"swapped.tn", "short.tn", "missing.tn"}) {
        EXPECT_EQ(image.Load(dir.File(name)), -1) << name;
        EXPECT_TRUE(std::equal(memory.begin(), memory.end(), image.Memory().begin())) << name;
        EXPECT_TRUE(std::equal(header.begin(), header.end(), image.Header().begin())) << name;
    }
    EXPECT_EQ(image.Load(dir.Path().string()), -1) << "a folder is not a save state";
}

TEST(MemoryImage, FailedSaveIsReportedAndLeavesNoTemporaryFile) {
    test::TempDir dir;
    test::WriteAll(dir.File("in.tn"), MakeStateFile(CMemoryImage::kFileSize4MB));
    CMemoryImage image;
    ASSERT_EQ(image.Load(dir.File("in.tn")), 0);
    const std::uint32_t first = image.Read32(0x80000000u);
    std::filesystem::create_directory(dir.File("taken"));
    // A missing parent folder and a folder standing at the target path both give -1; afterwards
    // memory must be in console order and nothing new may remain beside in.tn.
    EXPECT_EQ(image.Save(dir.File("no/such/folder/out.tn")), -1);
    EXPECT_EQ(image.Save(dir.File("taken")), -1) << "a folder in the way is not replaced";
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("taken")));
    EXPECT_EQ(image.Read32(0x80000000u), first) << "memory is back in console order";
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path())) ++entries;
    EXPECT_EQ(entries, 2u) << "only in.tn and the folder remain";
}

}  // namespace
}  // namespace vx
