/*
 * Checks CChangeList, which keeps one entry per pair of checksum and offset key, in the order each
 * pair was first added. Adding a pair that is already listed is accepted again without a new entry
 * or a message. Once kMaxModEntries pairs are listed, a new pair gets ChangedNotListed with a
 * message, while a listed pair still gets Done. Removing a pair closes its gap and frees a place.
 */
#include "texmod/ChangeList.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(ChangeList, KeepsOneEntryPerIdentityInFirstChangedOrder) {
    CChangeList list;
    EXPECT_EQ(list.AddModEntry(0x10, 0x40).status, OutcomeStatus::Done);
    EXPECT_EQ(list.AddModEntry(0x10, 0x80).status, OutcomeStatus::Done);  // same checksum, other key: another texture
    EXPECT_EQ(list.AddModEntry(0x20, 0x40).status, OutcomeStatus::Done);
    // Re-adding 0x10/0x40 keeps the count at 3 and leaves that pair at index 0.
    Outcome again = list.AddModEntry(0x10, 0x40);
    EXPECT_EQ(again.status, OutcomeStatus::Done);
    EXPECT_TRUE(again.message.empty());
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Entries()[0].offsetKey, 0x40u);
    EXPECT_EQ(list.Entries()[1].offsetKey, 0x80u);
    EXPECT_EQ(list.Entries()[2].checksum, 0x20u);
}

TEST(ChangeList, AFullListRefusesANewTextureWithAMessageButNotAListedOne) {
    CChangeList list;
    for (std::uint32_t i = 0; i < kMaxModEntries; ++i) ASSERT_EQ(list.AddModEntry(i, 7).status, OutcomeStatus::Done);
    Outcome refused = list.AddModEntry(kMaxModEntries, 7);
    EXPECT_EQ(refused.status, OutcomeStatus::ChangedNotListed);
    EXPECT_EQ(refused.message, "The change list is full: this texture will not be exported.");
    EXPECT_EQ(list.Count(), kMaxModEntries);
    EXPECT_EQ(list.Entries().back().checksum, kMaxModEntries - 1u);

    Outcome listed = list.AddModEntry(3, 7);
    EXPECT_EQ(listed.status, OutcomeStatus::Done);
    EXPECT_TRUE(listed.message.empty());
}

TEST(ChangeList, RemovingAnIdentityKeepsTheOthersInOrderAndMakesRoom) {
    CChangeList list;
    for (std::uint32_t i = 0; i < kMaxModEntries; ++i) ASSERT_EQ(list.AddModEntry(i, 7).status, OutcomeStatus::Done);
    // Removing checksum 1 shifts checksum 2 down to index 1, as checked below.
    list.RemoveModEntry(1, 7);
    list.RemoveModEntry(1, 8);  // not listed: nothing happens
    EXPECT_EQ(list.Count(), kMaxModEntries - 1);
    EXPECT_FALSE(list.Contains(1, 7));
    EXPECT_TRUE(list.Contains(2, 7));
    EXPECT_EQ(list.Entries()[1].checksum, 2u);
    EXPECT_EQ(list.AddModEntry(1, 7).status, OutcomeStatus::Done) << "the freed place takes a texture again";
    // The re-added pair lands at the end of the list, not back in its old place.
    EXPECT_EQ(list.Entries().back().checksum, 1u);
}

}  // namespace
}  // namespace vx
