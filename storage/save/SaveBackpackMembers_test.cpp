/*
 * Runs the backpack group of a save against a small designer configuration, covering owning,
 * wearing, marks, the video offer, capacity bonuses, preview counts and VIP space. The fixture
 * hands its JSON to DesignerSaveTest, and the cases reach the group through Backpacks(). Within a
 * case, later expectations build on the state left by earlier calls, so statements cannot be
 * reordered freely. The expected ids and sums follow from that JSON and change with it.
 */
#include "storage/save/SaveBackpackMembers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/serialization/Serialization.h"
#include "storage/save/SaveDesignerTestSupport.h"
#include "storage/save/SaveStoreMembers.h"

namespace wf::storage {
namespace {

// "bag_default" is the default; "bag_event" can never be owned; videos offer fox, panda and shark in
// turn; the video capacity bonus gives 5 from level 0, 8 from level 2.
constexpr const char* BackpackSettingsJson = R"({
    "_backpackSettings": {
        "_defaultBackpack": "bag_default",
        "_cantBeOwned": ["bag_event"],
        "_adsOrder": ["bag_fox", "bag_panda", "bag_shark"],
        "_extendedCapacityLevels": [{"_level": 0, "_capacity": 5}, {"_level": 2, "_capacity": 8}]
    },
    "_vipSettings": {"_additionalBackpackSize": 12}
})";

class SaveBackpackMembersTest : public testing::DesignerSaveTest {
protected:
    std::string SettingsJson() const override { return BackpackSettingsJson; }
};

TEST_F(SaveBackpackMembersTest, ANewSaveOwnsExactlyTheDefaultBackpack) {
    EXPECT_TRUE(Backpacks().IsBackpackOwned("bag_default"));
    EXPECT_EQ(Backpacks().GetBackpacksInventory(), (std::vector<std::string>{"bag_default"}));
    EXPECT_EQ(Backpacks().GetActivePlayerBackpack(), "bag_default");
    EXPECT_EQ(Backpacks().LastOwnedBackpack(), "bag_default");
    // A backpack that cannot be owned is dropped from a stored list.
    testing::ReadSaveJsonText(
        R"({"_backpacksInventory": ["bag_default", "bag_event", "bag_fox", "bag_event"]})", *_save);
    // Both copies of bag_event are filtered out, not just the first, and the remaining ids keep
    // their order.
    EXPECT_EQ(Backpacks().GetBackpacksInventory(), (std::vector<std::string>{"bag_default", "bag_fox"}));
}

TEST_F(SaveBackpackMembersTest, CollectingAndWearingBackpacks) {
    std::vector<std::string> changes;
    Backpacks().PlayerCharacterBackpackChanged.Subscribe(
        [&](const std::string& id) { changes.push_back(id); });
    // Sets the collection mark first, so that the later check shows collecting removed it rather
    // than that it was never set.
    Backpacks().MarkBackpackSeen("bag_fox", true);
    ASSERT_TRUE(Backpacks().IsBackpackNewInCollection("bag_fox"));

    const struct {
        const char* id;
        bool collected;
    } collects[] = {{"bag_default", false}, {"bag_event", false}, {"bag_fox", true}, {"bag_fox", false}};
    // The rows run in order on one save: bag_default is owned from the start, bag_event is listed
    // in _cantBeOwned, and bag_fox succeeds once, then fails as already owned.
    for (const auto& c : collects) EXPECT_EQ(Backpacks().TryCollectBackpack(c.id, true), c.collected) << c.id;
    EXPECT_EQ(Backpacks().GetBackpacksInventory(), (std::vector<std::string>{"bag_default", "bag_fox"}));
    EXPECT_TRUE(Backpacks().IsBackpackNewlyOwned("bag_fox"));
    EXPECT_FALSE(Backpacks().IsBackpackNewInCollection("bag_fox"));
    EXPECT_EQ(Backpacks().LastOwnedBackpack(), "bag_fox");
    EXPECT_EQ(Backpacks().GetActivePlayerBackpack(), "bag_default");

    Backpacks().SetActivePlayerBackpack("bag_fox");
    // The repeated call must raise no event, which is why bag_fox appears once in the final list
    // of changes.
    Backpacks().SetActivePlayerBackpack("bag_fox");
    EXPECT_FALSE(Backpacks().IsBackpackNewlyOwned("bag_fox"));
    // Empty means the default, which is worn again.
    Backpacks().SetActivePlayerBackpack("");
    EXPECT_EQ(Backpacks().GetActivePlayerBackpack(), "bag_default");
    // A backpack that cannot be owned can be worn, but is not the last owned one.
    Backpacks().SetActivePlayerBackpack("bag_event");
    // Wearing bag_default again made it the last owned one, and wearing bag_event leaves that in
    // place.
    EXPECT_EQ(Backpacks().LastOwnedBackpack(), "bag_default");
    EXPECT_EQ(changes, (std::vector<std::string>{"bag_fox", "bag_default", "bag_event"}));
}

TEST_F(SaveBackpackMembersTest, SeenAndCollectionMarks) {
    const struct {
        const char* id;
        bool markAsNew;
        bool seen, newInCollection;
    } cases[] = {
        {"bag_default", true, true, false},  // owned: nothing
        {"bag_panda", false, true, false},
        {"bag_shark", true, true, true},
    };
    // bag_panda is seen without markAsNew, so it gets no collection mark; bag_shark is both
    // unowned and marked as new, so it does.
    for (const auto& c : cases) {
        Backpacks().MarkBackpackSeen(c.id, c.markAsNew);
        EXPECT_EQ(Backpacks().IsBackpackSeen(c.id), c.seen) << c.id;
        EXPECT_EQ(Backpacks().IsBackpackNewInCollection(c.id), c.newInCollection) << c.id;
    }
    EXPECT_TRUE(Backpacks().HaveNewBackpacksInCollection());
    Backpacks().MarkBackpackCollectionSeen();
    EXPECT_FALSE(Backpacks().HaveNewBackpacksInCollection());
    Backpacks().MarkBackpackNewInCollection("bag_default");  // owned
    EXPECT_FALSE(Backpacks().IsBackpackNewInCollection("bag_default"));
    // Passing false skips the ownership check, so even the owned default gets the mark.
    Backpacks().MarkBackpackNewInCollection("bag_default", false);
    EXPECT_TRUE(Backpacks().IsBackpackNewInCollection("bag_default"));
    Backpacks().ClearNewInCollectionBackpackMarks();
    EXPECT_FALSE(Backpacks().IsBackpackNewInCollection("bag_shark"));
}

TEST_F(SaveBackpackMembersTest, TheVideoCapacityBonusEarnsEachLevelsStepOnTheWayUp) {
    const struct {
        int count;
        int earned;
    } steps[] = {{3, 5 + 5 + 8}, {1, 18}, {2, 18 + 5}, {2, 23}};
    // Going from 0 to 3 passes levels 0, 1 and 2, which earn 5, 5 and 8. Dropping to 1 keeps the
    // 18, returning to 2 passes level 1 again and adds 5, and setting 2 twice adds nothing.
    for (const auto& step : steps) {
        Backpacks().SetPlayerBackpackCapacityBonusAdsCount(step.count);
        EXPECT_EQ(Backpacks().PlayerBackpackCapacityBonusAdsCount(), step.count);
        EXPECT_EQ(Backpacks().PlayerBackpackEarnSpace(), step.earned) << step.count;
    }
    EXPECT_EQ(Backpacks().CalculateFullBackpackBonus(), 23);
}

TEST_F(SaveBackpackMembersTest, TheVideoOfferFollowsTheDesignerOrderAndWraps) {
    // This read settles the offer on the first id of the order, and the switches below start from
    // it.
    EXPECT_EQ(Backpacks().CurrentAdsOfferBackpack(), "bag_fox");
    std::vector<std::string> offered;
    for (int i = 0; i < 3; ++i) {
        Backpacks().SwitchAdsOfferBackpack();
        offered.push_back(Backpacks().CurrentAdsOfferBackpack().value_or("none"));
    }
    EXPECT_EQ(offered, (std::vector<std::string>{"bag_panda", "bag_shark", "bag_fox"}));
}

TEST_F(SaveBackpackMembersTest, PreviewCountsGrowByOneAndAreReported) {
    // Counts are kept per id, so bag_panda starts at 1 after three previews of bag_fox.
    EXPECT_EQ(Backpacks().GetAndIncreaseBackpackSeenCount("bag_fox"), 1);
    EXPECT_EQ(Backpacks().GetAndIncreaseBackpackSeenCount("bag_fox"), 2);
    EXPECT_EQ(Backpacks().GetAndIncreaseBackpackSeenCount("bag_fox"), 3);
    EXPECT_EQ(Backpacks().GetAndIncreaseBackpackSeenCount("bag_panda"), 1);
}

TEST_F(SaveBackpackMembersTest, BuyingVipRecordsTheDesignerVipSpace) {
    Store().MarkVipAsBought();
    // The 12 is _additionalBackpackSize from the settings; it is recorded on buying, whether or
    // not a subscription is running.
    EXPECT_EQ(Backpacks().PlayerBackpackPaidSpaceVIP(), 12);
    // Without a subscription the VIP space is not added.
    EXPECT_EQ(Backpacks().CalculateFullBackpackBonus(), 0);
}

}  // namespace
}  // namespace wf::storage
