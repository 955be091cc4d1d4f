#include "textures/IdentityName.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(IdentityName, WritesLowercaseHexAndReadsItBack) {
    EXPECT_EQ(IdentityFileName(0x0001AFCDu, 0x40u, ".png"), "0001afcd_00000040.png");
    EXPECT_EQ(IdentityFileName(0xFFFFFFFFu, 0, ".bmp"), "ffffffff_00000000.bmp");
    std::uint32_t checksum = 0, key = 0;
    ASSERT_TRUE(ParseIdentityFileName("0001afcd_00000040.png", checksum, key));
    EXPECT_EQ(checksum, 0x1AFCDu);
    EXPECT_EQ(key, 0x40u);
    ASSERT_TRUE(ParseIdentityFileName("DEADBEEF_0000ABCD.BMP", checksum, key)) << "an editor may change the case";
    EXPECT_EQ(checksum, 0xDEADBEEFu);
    EXPECT_EQ(key, 0xABCDu);
}

TEST(IdentityName, RefusesEveryOtherName) {
    for (const char* name : {"0012.bmp", "0001afcd_00000040.jpg", "0001afcd-00000040.png", "0001afc_000000040.png",
                             "0001afcg_00000040.png", "0001afcd_00000040.png.bak", "0001afcd_0000004.png",
                             "x0001afcd_00000040.png", "", ".png"}) {
        std::uint32_t checksum = 1, key = 1;
        EXPECT_FALSE(ParseIdentityFileName(name, checksum, key)) << name;
    }
}

TEST(IdentityName, OneRecordPerIdentityTheLowestIndex) {
    std::vector<TextureRecord> records(5);
    const std::uint32_t ids[][2] = {{1, 1}, {2, 1}, {1, 1}, {1, 2}, {2, 1}};
    for (std::size_t i = 0; i < records.size(); ++i) {
        records[i].checksum = ids[i][0];
        records[i].offsetKey = ids[i][1];
    }
    EXPECT_EQ(FirstOfEachIdentity(records), (std::vector<int>{0, 1, 3}));
}

}  // namespace
}  // namespace vx
