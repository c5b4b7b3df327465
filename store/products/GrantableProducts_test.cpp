/*
 * Checks what products grant, by comparing the save's holdings before and after Give and by
 * reading the pickup requests a recording spawner collected. The resource and chest tests pass
 * that spawner in, so no level session is needed to see the requests. Backpack grants are checked
 * through the earned bag places and through the analytics events they send. The equipment test
 * loads its own item descriptors first and then asks only whether each item may drop.
 */
#include "store/products/GrantableProducts.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "engine/scene/GameObject.h"
#include "services/analytics/AnalyticsHelperTestSupport.h"
#include "settings/BackpackSettings.h"
#include "settings/GameSettings.h"
#include "storage/save/EquipmentItem.h"
#include "storage/save/PurchasesJournal.h"
#include "storage/save/SaveBackpackMembers.h"
#include "storage/save/SaveGroups.h"
#include "ui/prices/PricesTestSupport.h"

namespace wf::store {
namespace {

using settings::ResourceType;

// Stands in for the level's spawner and copies each request, so a test can read it after Give has
// returned.
struct RecordingSpawner final : IPickupSpawner {
    void Spawn(const PickupRequest& request) override { requests.push_back(request); }
    std::vector<PickupRequest> requests;
};

class GrantableProductsTest : public ui::testing::PricesTest {
protected:
    // Each call creates a new object, so two calls give two different sources.
    Transform& Source() { return GameObject::Create("Source")->GetTransform(); }
    RecordingSpawner spawner;
};

// A credit is complete at once, forced past the storage's capacity; the pickups that follow are sized by the
// amount.
TEST_F(GrantableProductsTest, AResourceCreditIsForcedAndItsPickupsAreSizedByTheAmount) {
    struct Case {
        int amount;
        int countTarget;
        float interval;
    };
    // The cases cover both limits and the middle. 3 / 1.5 = 2 is raised to 5 pickups and 90 / 1.5
    // = 60 is lowered to 40, while 30 and 45 give 20 and 30 unclamped. For the interval, 30 / 20
    // is 1 and keeps 0.03, 45 / 20 is 2 and gives 0.015, and 90 / 20 is 4, whose 0.0075 is raised
    // to 0.01.
    const Case cases[] = {{3, 5, 0.03f}, {30, 20, 0.03f}, {45, 30, 0.015f}, {90, 40, 0.01f}};
    Hold(ResourceType::Wood, 1000);
    for (const Case& c : cases) {
        // Read again for each case, because the credits add up over the loop.
        const int before = Held(ResourceType::Wood);
        // The recorder is shared by all cases; without clearing it, the count of one request would
        // fail from the second case on.
        spawner.requests.clear();
        ResourceProduct(ResourceType::Wood, c.amount, &spawner).Give(&Source(), "IAPStore", true);
        EXPECT_EQ(Held(ResourceType::Wood), before + c.amount) << c.amount;
        ASSERT_EQ(spawner.requests.size(), 1u) << c.amount;
        const PickupRequest& request = spawner.requests[0];
        EXPECT_EQ(request.maxCount, c.countTarget) << c.amount;
        EXPECT_FLOAT_EQ(request.interval, c.interval) << c.amount;
        // Pins the combined value of ProductPickups::Flags, so a change to one of its three flags
        // or to their numbers shows up here.
        EXPECT_EQ(static_cast<int>(request.flags), 548) << c.amount;
        EXPECT_EQ(request.amount, c.amount);
        EXPECT_EQ(request.placement, "IAPStore");
    }
    // Without pickups the credit stands alone.
    spawner.requests.clear();
    const int before = Held(ResourceType::Wood);
    // Both reasons to skip the pickups apply at once here: no source and no in-game spawn.
    ResourceProduct(ResourceType::Wood, 30, &spawner).Give(nullptr, "event_ended", false);
    EXPECT_EQ(Held(ResourceType::Wood), before + 30);
    EXPECT_TRUE(spawner.requests.empty());
}

TEST_F(GrantableProductsTest, TextsAndTheJournalRecordOfWhatAPurchaseHeld) {
    EXPECT_EQ(CoinsProduct(250).Text(), "+250");
    EXPECT_EQ(TicketsProduct(250).Text(), "250");
    EXPECT_EQ(ResourceProduct(ResourceType::Wood, 30).Text(), "30");

    storage::PurchaseJournalProductData record;
    CoinsProduct(100).AddToPurchasesJournal(record);
    ChestProduct({{ResourceType::Money, 50}, {ResourceType::Wood, 20}}).AddToPurchasesJournal(record);
    ChestProduct({}).AddToPurchasesJournal(record);
    // Records for the same resource add up: 100 from the coins and 50 from the first chest make
    // 150 Money, and the empty chest leaves the record as it was.
    EXPECT_EQ(record.Resources(),
              (std::map<ResourceType, int>{{ResourceType::Money, 150}, {ResourceType::Wood, 20}}));

    // A chest credits each entry with five pickups an entry.
    const int money = Held(ResourceType::Money);
    ChestProduct({{ResourceType::Money, 50}, {ResourceType::Wood, 20}}, &spawner)
        .Give(&Source(), "chest", true);
    EXPECT_EQ(Held(ResourceType::Money), money + 50);
    // One request for each chest entry. The fixed target of 5 replaces the computed one, which for
    // 50 would have been 33.
    ASSERT_EQ(spawner.requests.size(), 2u);
    EXPECT_EQ(spawner.requests[0].maxCount, 5);
    EXPECT_EQ(spawner.requests[1].maxCount, 5);
}

// Only worn kinds of equipment drop; an id the designer settings do not know drops nothing, rather than a
// helmet of an unknown item entering the inventory.
// Each grant of a backpack was paid for: one owned already still brings its bag places.
TEST_F(GrantableProductsTest, ABackpackGrantedAgainAddsItsPlacesAgain) {
    const settings::BackpackDescriptor* backpack = nullptr;
    // Ends with the last backpack that has a positive bonus; with a bonus of 0 the sum checked
    // below would hold even if nothing was granted.
    for (const settings::BackpackDescriptor& candidate :
         settings::GameSettings::Instance()->Backpacks().Backpacks())
        if (candidate.CapacityBonus() > 0) backpack = &candidate;
    ASSERT_NE(backpack, nullptr);
    auto bags = storage::SaveGroup<storage::SaveBackpackMembers>();
    const int before = bags->PlayerBackpackEarnSpace();
    screens::BackpackProduct product(*backpack);
    // The same product object is given twice with no source, so the second grant meets a backpack
    // that is already owned.
    product.Give(nullptr, "IAPStoreRestorePurchase", true);
    product.Give(nullptr, "IAPStoreRestorePurchase", true);
    EXPECT_EQ(bags->PlayerBackpackEarnSpace(), before + 2 * backpack->CapacityBonus());
    EXPECT_EQ(product.Text(), "+" + std::to_string(backpack->CapacityBonus()));
}

// Each grant of a backpack reports its purchase, a grant of one owned already too.
using BackpackGrantEventsTest = services::testing::AnalyticsHelperTest;
TEST_F(BackpackGrantEventsTest, EachGrantOfABackpackReportsItsPurchaseOwnedOrNot) {
    const settings::BackpackDescriptor* backpack = nullptr;
    for (const settings::BackpackDescriptor& candidate :
         settings::GameSettings::Instance()->Backpacks().Backpacks())
        if (candidate.Id() == "bag_big") backpack = &candidate;
    ASSERT_NE(backpack, nullptr);
    screens::BackpackProduct product(*backpack);
    product.Give(nullptr, "IAPStore", true);
    product.Give(nullptr, "IAPStore", true);
    const auto events = Events("backpack_purchase");
    // Two events for two grants show that owning the backpack does not silence the second report.
    ASSERT_EQ(events.size(), 2u);
    for (const auto& event : events) EXPECT_EQ(event["eventParam2"], "bag_big");
}

TEST_F(GrantableProductsTest, OnlyKnownWornEquipmentDrops) {
    // Gives the settings one worn kind and two kinds that do not drop, so the refusals of the pet
    // and the bag come from the type range and not from an unknown id.
    app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(), R"({"_inventorySettings": {
        "_inventoryItemEconomyDescriptors": [{"_id": "cat_pet", "_type": "Pet"}, {"_id": "iron_helm", "_type": "Helmet"},
                                             {"_id": "old_bag", "_type": "Bag"}]}})");
    struct Case {
        const char* id;  // null: no item
        bool drops;
    };
    // Each refusal takes its own way through CanDrop: the pet and the bag fail the range check,
    // the unknown id has no descriptor, and the null id makes a product without an item.
    const Case cases[] = {{"iron_helm", true},
                          {"cat_pet", false},
                          {"old_bag", false},
                          {"no_such_item", false},
                          {nullptr, false}};
    for (const Case& c : cases) {
        EquipmentProduct product(c.id ? std::make_shared<storage::EquipmentItem>(c.id) : nullptr);
        EXPECT_EQ(product.CanDrop(), c.drops) << (c.id ? c.id : "none");
        EXPECT_EQ(product.Amount(), 0);
    }
}

}  // namespace
}  // namespace wf::store
