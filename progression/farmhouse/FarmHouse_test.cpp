// The farm house on its scene of the sample content: which factories get rows and in which state, the
// unlock price without a price descriptor, an unlock and an upgrade with their placement and report, and
// the store purchase that unlocks only with the purchase service's receipt.
#include "progression/farmhouse/FarmHouse.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "app/core/NimboGameSettings.h"
#include "engine/scene/Scene.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "platform/purchasing/Purchasing.h"
#include "screens/itemops/ItemOpsTestSupport.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveTradePortMembers.h"
#include "store/purchase/IapTypes.h"

namespace wf::progression {
namespace {

using settings::ResourceType;

// A dairy without a price, an apiary for VIP players, an energy factory sold in the store and a sawmill,
// which is no farm animal; the dairy's capacity costs 30, then 60 Money a level.
constexpr const char* kSettings = R"({
  "_resourceFactoryAndMineSettings": {"_dedicatedFactories": [
    {"_productId": "Dairy", "_recieverId": "dairy", "_upgradeType": "MilkFactoryCapacity", "isVip": false, "_iapProductId": ""},
    {"_productId": "Apiary", "_recieverId": "apiary", "_upgradeType": "HoneyFactoryCapacity", "isVip": true, "_iapProductId": ""},
    {"_productId": "Fluffies", "_recieverId": "fluffies", "_upgradeType": "EnergyFactoryCapacity", "isVip": false, "_iapProductId": "fluffy_pack"},
    {"_productId": "Sawmill", "_recieverId": "sawmill", "_upgradeType": "SawmillCapacity", "isVip": false, "_iapProductId": ""}]},
  "_upgradeSettings": {"_upgradeContentDescriptors": [{"_upgradeType": "MilkFactoryCapacity", "_icon": "", "_boostIcon": "",
     "_nameKey": "milk", "_missionLock": ""}], "_upgradeEconomyDescriptors": [
    {"_upgradeType": "MilkFactoryCapacity", "_ids": [], "_initialLevel": 1, "_maxLevel": 5, "_values": [10, 20, 30],
     "_prices": [{"_type": "Money", "_count": 0}, {"_type": "Money", "_count": 30}, {"_type": "Money", "_count": 60}]}]}
})";

TEST(FarmHouseRulesTest, AFactoryWithoutAPriceCostsAThousandGold) {
    const std::vector<settings::ResourceSet> none;
    const std::vector<settings::ResourceSet> priced{settings::ResourceSet(ResourceType::Money, 300),
                                                    settings::ResourceSet(ResourceType::Wood, 5)};
    EXPECT_EQ(FarmFactoryUnlockPrice(nullptr), settings::ResourceSet(ResourceType::Gold, 1000));
    EXPECT_EQ(FarmFactoryUnlockPrice(&none), settings::ResourceSet(ResourceType::Gold, 1000));
    EXPECT_EQ(FarmFactoryUnlockPrice(&priced), settings::ResourceSet(ResourceType::Money, 300));
}

// Only a purchase that came through the service's receipt hook (which fills in the purchase data) counts.
TEST(FarmHouseRulesTest, OnlyAPurchaseWithItsReceiptUnlocks) {
    auto product = std::make_shared<platform::purchasing::Product>();
    product->receipt = "signed";
    auto unsigned_ = std::make_shared<platform::purchasing::Product>();
    struct Case {
        store::PurchaseProductResultCode code;
        bool withReceipt;
        bool unlocks;
    };
    for (const Case& c : {Case{store::PurchaseProductResultCode::Ok, true, true},
                          Case{store::PurchaseProductResultCode::Ok, false, false},
                          Case{store::PurchaseProductResultCode::ProductAlreadyOwned, false, false},
                          Case{store::PurchaseProductResultCode::Failed, true, false}}) {
        store::PurchaseProductResult result;
        result.ResultCode = c.code;
        result.ProductId = "fluffy_pack";
        if (c.withReceipt) result.PurchaseData = store::StorePurchaseEventArgs{product};
        EXPECT_EQ(IsVerifiedPurchase(result), c.unlocks) << result.ToString() << " receipt " << c.withReceipt;
        result.PurchaseData = store::StorePurchaseEventArgs{unsigned_};
        EXPECT_FALSE(IsVerifiedPurchase(result)) << "a product without its receipt";
    }
}

class FarmHouseTest : public screens::testing::ItemOpsTest {
protected:
    void SetUp() override {
        ItemOpsTest::SetUp();
        UseSettingsAndScreens(kSettings);
    }
    FarmHouseScreen* OpenFarm() {
        FarmHouseScreen* screen = Open<FarmHouseScreen>();
        Frames(30);
        return screen;
    }
    FarmHouseUpgradeView* Row(FarmHouseScreen& screen, const std::string& product) {
        for (const auto& row : screen.Views())
            if (row && row->Descriptor().ProductId() == product) return row.Get();
        return nullptr;
    }
    wf::testing::TempDir _resources;
};

TEST_F(FarmHouseTest, EachAnimalFactoryGetsARowInTheStateThePlayerIsIn) {
    FarmHouseScreen* screen = OpenFarm();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Views().size(), 3u) << "the sawmill is no farm animal";
    ASSERT_NE(Row(*screen, "Dairy"), nullptr);
    EXPECT_EQ(Row(*screen, "Dairy")->GetState(), FarmHouseUpgradeView::State::Buy);
    EXPECT_EQ(Row(*screen, "Dairy")->PriceButton()->Amount(), 1000);
    EXPECT_EQ(Row(*screen, "Dairy")->PriceButton()->ResourceType(), ResourceType::Gold);
    EXPECT_EQ(Row(*screen, "Apiary")->GetState(), FarmHouseUpgradeView::State::VIP);
    EXPECT_EQ(Row(*screen, "Fluffies")->GetState(), FarmHouseUpgradeView::State::BuyIAP);
}

// 1000 Gold unlock the dairy; its next level is then bought for its price under "farm_house" and reported
// as level 2.
TEST_F(FarmHouseTest, AnUnlockedFactoryUpgradesAndReportsItsNewLevel) {
    SetHeld(ResourceType::Gold, 1000);
    SetHeld(ResourceType::Money, 500);
    FarmHouseScreen* screen = OpenFarm();
    ASSERT_NE(screen, nullptr);
    FarmHouseUpgradeView* dairy = Row(*screen, "Dairy");
    ASSERT_NE(dairy, nullptr);
    dairy->PriceButton()->OnClick();
    EXPECT_EQ(Held(ResourceType::Gold), 0);
    EXPECT_TRUE(dairy->IsPurchased());
    EXPECT_EQ(dairy->GetState(), FarmHouseUpgradeView::State::Upgrade);

    Movements();
    const int price = dairy->UpgradeButton()->Amount();
    EXPECT_GT(price, 0);
    dairy->UpgradeButton()->OnClick();
    EXPECT_EQ(dairy->LevelIndex(), 1);
    ASSERT_FALSE(Movements().empty());
    EXPECT_EQ(Movements()[0], (Movement{ResourceType::Money, -price, "farm_house"}));
    const std::vector<std::string> upgrades = Events("farm_factory_upgrade");
    ASSERT_EQ(upgrades.size(), 1u);
    EXPECT_NE(upgrades[0].find("Dairy"), std::string::npos) << upgrades[0];
    EXPECT_NE(upgrades[0].find("2"), std::string::npos) << upgrades[0];
}

// The dairy has no price descriptor among the products, so the save's forced purchase cannot fill its
// receiver: the factory is still the player's, not 1000 Gold lost for nothing.
TEST_F(FarmHouseTest, AFactoryWithoutAProductPriceIsStillUnlockedWhenPaid) {
    SetHeld(ResourceType::Gold, 1000);
    FarmHouseScreen* screen = OpenFarm();
    ASSERT_NE(screen, nullptr);
    Row(*screen, "Dairy")->PriceButton()->OnClick();
    EXPECT_EQ(Held(ResourceType::Gold), 0);
    EXPECT_TRUE(storage::SaveGroup<storage::SaveProductMembers>()->IsProductPurchased("dairy"));
}

TEST_F(FarmHouseTest, AStorePurchaseWithoutItsReceiptLeavesTheFactoryLocked) {
    FarmHouseScreen* screen = OpenFarm();
    ASSERT_NE(screen, nullptr);
    FarmHouseUpgradeView* fluffies = Row(*screen, "Fluffies");
    ASSERT_NE(fluffies, nullptr);
    store::PurchaseProductResult claimed;
    claimed.ResultCode = store::PurchaseProductResultCode::Ok;
    claimed.ProductId = "fluffy_pack";
    fluffies->OnStorePurchase(claimed);
    EXPECT_FALSE(fluffies->IsPurchased());
    EXPECT_EQ(fluffies->GetState(), FarmHouseUpgradeView::State::BuyIAP);
    auto product = std::make_shared<platform::purchasing::Product>();
    product->receipt = "signed";
    claimed.PurchaseData = store::StorePurchaseEventArgs{product};
    fluffies->OnStorePurchase(claimed);
    EXPECT_TRUE(fluffies->IsPurchased());
    EXPECT_EQ(fluffies->GetState(), FarmHouseUpgradeView::State::Upgrade);
}

}  // namespace
}  // namespace wf::progression
