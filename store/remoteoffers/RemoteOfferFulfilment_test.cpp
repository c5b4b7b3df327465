/*
 * Checks that a store transaction finished after a restart still pays out a remote offer in full.
 * The fixture puts one offer with money, a helmet and ad removal into a scripted provider and
 * starts the offers service with it. The test marks that offer as being bought, hands the
 * fulfilment an unfinished transaction, and then looks at the save, the premium flag, the provider
 * and the service.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/core/RemoteConfigUtils.h"
#include "mailoffers/offers/OffersTestSupport.h"
#include "platform/corvkit/CorvKit.h"
#include "settings/GameSettings.h"

#include "storage/save/EquipmentItem.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveOfferMembers.h"
#include "store/fulfilment/PurchaseFulfilment.h"
#include "store/purchase/IapTypes.h"
#include "store/remoteoffers/RemoteOffer.h"
#include "ui/prices/PricesTestSupport.h"

namespace wf::store {
namespace {

using mailoffers::OffersService;
using settings::ResourceType;

// A remote offer bought while the game was away: the store delivers its transaction at the next start,
// with the offer still recorded as the one being bought.
class RemoteOfferFulfilmentTest : public ui::testing::PricesTest {
protected:
    void SetUp() override {
        PricesTest::SetUp();
        // The helmet has to be in the settings before the offer is made below: the loot is read at
        // that moment, and an equipment id the settings do not know would be dropped from it.
        app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(),
                                                  R"({"_inventorySettings": {
            "_inventoryItemEconomyDescriptors": [{"_id": "helm_a", "_type": "Helmet", "_tier": 1}]}})");
        // The service and the premium flag outlive a single test, so both are cleared here and
        // again in TearDown.
        OffersService::ResetForTests();
        platform::CorvKit::SetPremium(false);
        provider = std::make_shared<mailoffers::testing::ScriptedProvider>();
        mailoffers::CorvGamesOfferModel model;
        model.Id = "pack";
        model.Hash = "h";
        model.Type = mailoffers::OfferType::Simple;
        model.ProductId = "offer1";
        model.Reward =
            nlohmann::json{{"Resources", {{{"ResourceType", "Money"}, {"Amount", 70}}}},
                           {"GuaranteedEquipment", {{{"EquipmentId", "helm_a"}, {"Rarity", "Rare"}}}},
                           {"NoAds", true}};
        model.Data = nlohmann::json::object();
        offer = std::make_shared<RemoteOffer>(model);
        provider->offers->Add(offer);
        mailoffers::OffersServiceConfig config;
        config.Providers = {provider};
        ASSERT_TRUE(wf::testing::Finish(OffersService::Instance().ConfigureAsync(config, {})));
        ASSERT_TRUE(wf::testing::Finish(OffersService::Instance().RunAsync(nullptr, {})));
    }
    void TearDown() override {
        OffersService::ResetForTests();
        platform::CorvKit::SetPremium(false);
        PricesTest::TearDown();
    }

    std::shared_ptr<mailoffers::testing::ScriptedProvider> provider;
    RemoteOfferPtr offer;
};

TEST_F(RemoteOfferFulfilmentTest, AnUnfinishedOfferPurchaseGrantsAllItsLootAndUsesTheOfferUp) {
    OffersService::Instance().SetOfferInPurchase(offer);
    auto save = storage::RegisteredSave();
    // Indexing creates an empty swap record for the offer, so the last check can show that the
    // purchase removes it.
    storage::SaveGroup<storage::SaveOfferMembers>(*save).OffersEquipmentOverrides()["pack"];
    // Taken before the purchase, so the check is on the gain of 70 and not on the starting
    // balance.
    const int money = Held(ResourceType::Money);
    PurchaseProductResult result;
    result.ResultCode = PurchaseProductResultCode::Ok;
    result.ProductId = "offer1";
    result.IsUnfinishedTransaction = true;
    PurchaseFulfilment fulfilment;
    fulfilment.OnCompleteUnfinishedTransaction(result);

    EXPECT_EQ(Held(ResourceType::Money), money + 70);
    const auto& inventory = storage::SaveGroup<storage::SaveInventoryMembers>(*save).GetInventory();
    // A fatal check, because the next lines read element 0.
    ASSERT_EQ(inventory.size(), 1u);
    EXPECT_EQ(inventory[0]->ID(), "helm_a");
    EXPECT_EQ(inventory[0]->Rarity(), settings::ItemRarity::Rare);
    EXPECT_TRUE(platform::CorvKit::IsPremium());
    // The exact list shows that the offer was used up once: a second use would add another "pack".
    EXPECT_EQ(provider->consumed, std::vector<std::string>{"pack"});
    EXPECT_FALSE(OffersService::Instance().HasOfferInPurchase());
    EXPECT_FALSE(
        storage::SaveGroup<storage::SaveOfferMembers>(*save).OffersEquipmentOverrides().contains("pack"));
}

}  // namespace
}  // namespace wf::store
