#include "core/Crc32.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace vx {
namespace {

// The byte-at-a-time definition, driven by the instance's own table.
std::uint32_t ByTable(const CCrc32& crc, const std::vector<std::uint8_t>& bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) c = (c >> 8) ^ crc.Table()[(c & 0xFF) ^ b];
    return c ^ 0xFFFFFFFFu;
}

TEST(Crc32, TableAndCheckValues) {
    CCrc32 crc;
    EXPECT_EQ(crc.Init(0), 0);
    EXPECT_EQ(crc.Table()[1], 0x77073096u);
    EXPECT_EQ(crc.Table()[128], 0xEDB88320u);
    EXPECT_EQ(crc.Compute("123456789", 9), 0xCBF43926u);
    EXPECT_EQ(crc.Compute("abc", 3), 0x352441C2u);
    EXPECT_EQ(crc.Compute("abc", 0), 0u);
    EXPECT_EQ(crc.Compute("abc", -5), 0u);
    CCrc32 other;
    other.Init(0);
    EXPECT_EQ(other.Table(), crc.Table());
}

TEST(Crc32, AgreesWithTheByteTableOnRandomBuffers) {
    CCrc32 crc;
    crc.Init(0);
    std::mt19937 rng(42);
    std::vector<std::size_t> lengths;
    for (std::size_t n = 0; n <= 64; ++n) lengths.push_back(n);
    for (std::size_t n : {255u, 4096u, 65537u, 1u << 22}) lengths.push_back(n);
    for (std::size_t n : lengths) {
        std::vector<std::uint8_t> bytes(n);
        for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
        EXPECT_EQ(crc.Compute(bytes.data(), static_cast<std::int32_t>(n)), ByTable(crc, bytes)) << "length " << n;
    }
}

}  // namespace
}  // namespace vx
