/*
 * Loads a small shop from JSON and checks its lookups against duplicates, unlisted types, a
 * changed multiplier and emptied lists. The fixture fills a new ShopSettings for each test; a test
 * may then read further JSON over it, as a remote configuration would, and ask again. The defaults
 * test does without the fixture because it needs an object that no JSON has touched.
 */
#include "settings/ShopSettings.h"

#include <gtest/gtest.h>

#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"

namespace wf::settings {
namespace {

class ShopSettingsTest : public ::testing::Test {
protected:
    // The data is built around edge cases: Wood and mission m1 appear twice to show that the first
    // entry wins, Stone is in both rate lists with different prices to show which list is
    // preferred, Shell is only in the store list, and m2 leaves out its requirements.
    void SetUp() override {
        ser::FromJsonText(R"({
            "_resourceExchanges": [{"_type": "Wood", "_count": 10, "_price": 5},
                                   {"_type": "Stone", "_count": 10, "_price": 8},
                                   {"_type": "Wood", "_count": 99, "_price": 99},
                                   {"_type": "Fish", "_count": 5, "_price": 6}],
            "_storeResourceExchanges": [{"_type": "Stone", "_count": 20, "_price": 14},
                                        {"_type": "Shell", "_count": 5, "_price": 25}],
            "_gemShopPrices": [{"_type": "Sapphire", "_count": 2}, {"_type": "Ruby", "_count": 4}],
            "_missionResourceRequirements": [
                {"_missionId": "m1", "_requirements": [{"_type": "Wood", "_count": 40}]},
                {"_missionId": "m2"},
                {"_missionId": "m1", "_requirements": [{"_type": "Stone", "_count": 1}]}]})",
                          shop);
    }
    // Keys absent from the text keep their values, so a test can change the multiplier alone and
    // still find the rates loaded by SetUp.
    void Overlay(const char* json) { ser::FromJsonText(json, shop); }

    ShopSettings shop;
};

TEST(ShopSettings, ConstructorDefaults) {
    const ShopSettings shop;
    EXPECT_TRUE(shop.GetResourceExchangeRates().empty());
    EXPECT_TRUE(shop.StoreResourceExchanges().empty());
    EXPECT_EQ(shop.StoreResourceExchangeMultiplier(), 1);
    EXPECT_TRUE(shop.GetGemsExchangeRate().empty());
    EXPECT_TRUE(shop.GetShellsExchangeRates().empty());
    EXPECT_EQ(shop.BlackMarketFactor(), 1.5f);
    EXPECT_EQ(shop.IapStoreFactor(), 1.5f);
    EXPECT_EQ(shop.GemPrice(), 50);
    EXPECT_TRUE(shop.PriceInGemsOnly());
    EXPECT_EQ(shop.GemShopPriceResource(), ResourceType::Ticket);

    ResourceExchangeRate rate;
    GemsExchangeRate gems;
    ShellsExchangeRate shells;
    // An empty object changes no field, so a record that omits its keys equals one made from None,
    // 1 and 1.
    ser::FromJsonText("{}", rate);
    EXPECT_EQ(rate, ResourceExchangeRate::Create(ResourceType::None, 1, 1));
    EXPECT_EQ(gems.TypeFrom(), ResourceType::Sapphire);
    EXPECT_EQ(gems.TypeTo(), ResourceType::Ruby);
    EXPECT_EQ(gems.Price(), 1);
    EXPECT_EQ(shells.TypeFrom(), ResourceType::Shell);
    EXPECT_EQ(shells.TypeTo(), ResourceType::Gold);
    EXPECT_EQ(shells.Price(), 1);
}

TEST_F(ShopSettingsTest, ResourceRateIsTheFirstOfItsType) {
    const ResourceExchangeRate* wood = shop.GetResourceExchangeRate(ResourceType::Wood);
    ASSERT_NE(wood, nullptr);
    // Comparing addresses proves that the lookup returns the stored first Wood entry itself, not
    // an equal copy and not the later 99 for 99.
    EXPECT_EQ(wood, &shop.GetResourceExchangeRates()[0]);
    EXPECT_EQ(shop.GetResourceExchangeRate(ResourceType::Shell), nullptr);
}

TEST_F(ShopSettingsTest, StoreRatePrefersTheStoreListAndAppliesTheMultiplier) {
    struct Case {
        ResourceType type;
        // Stone comes from the store list, 14 and then 14 * 3 = 42; Wood is only in the shop list,
        // 5 and then 15; Gold is in neither, so the multiplier has nothing to scale.
        std::optional<ResourceExchangeRate> atOne;
        std::optional<ResourceExchangeRate> atThree;
    };
    const Case cases[] = {
        {ResourceType::Stone, ResourceExchangeRate::Create(ResourceType::Stone, 20, 14),
         ResourceExchangeRate::Create(ResourceType::Stone, 20, 42)},
        {ResourceType::Wood, ResourceExchangeRate::Create(ResourceType::Wood, 10, 5),
         ResourceExchangeRate::Create(ResourceType::Wood, 10, 15)},
        {ResourceType::Gold, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(shop.GetStoreResourceExchangeRate(c.type), c.atOne);
    // The multiplier stays in the shared shop from here on, so the checks at 1 have to run before
    // this.
    Overlay(R"({"_storeResourceExchangeMultiplier": 3})");
    for (const Case& c : cases) EXPECT_EQ(shop.GetStoreResourceExchangeRate(c.type), c.atThree);
    // The stored rates keep their own price.
    EXPECT_EQ(shop.StoreResourceExchanges()[0].Price(), 14);

    // Below 2 (a remote 0 or a negative value) the multiplier does not apply; a huge one saturates.
    for (const char* overlay :
         {R"({"_storeResourceExchangeMultiplier": 0})", R"({"_storeResourceExchangeMultiplier": -4})"}) {
        Overlay(overlay);
        EXPECT_EQ(shop.GetStoreResourceExchangeRate(ResourceType::Stone),
                  ResourceExchangeRate::Create(ResourceType::Stone, 20, 14))
            << overlay;
    }
    Overlay(R"({"_storeResourceExchangeMultiplier": 2000000000})");
    // 14 * 2000000000 does not fit an int, so the price stops at the largest int instead of
    // wrapping to a negative one.
    EXPECT_EQ(shop.GetStoreResourceExchangeRate(ResourceType::Stone)->Price(), 2147483647);
}

TEST_F(ShopSettingsTest, StoreRateTypesListEachTypeOnceInFirstSeenOrder) {
    // Stone and Shell come from the store list, then the shop list adds Wood and Fish; its Stone
    // and its second Wood are already present and are skipped.
    EXPECT_EQ(shop.GetStoreResourceExchangeRateTypes(),
              (std::vector<ResourceType>{ResourceType::Stone, ResourceType::Shell, ResourceType::Wood,
                                         ResourceType::Fish}));
}

TEST_F(ShopSettingsTest, GemShopPriceOfAListedAndAnUnlistedType) {
    EXPECT_EQ(shop.GetGemShopPrice(ResourceType::Ruby), 4);
    // The capture has to exist before the failing lookup, otherwise the error would be logged
    // before anything records it.
    LogCapture log;
    EXPECT_EQ(shop.GetGemShopPrice(ResourceType::Emerald), 0);
    EXPECT_TRUE(log.Contains("The gem shop has no price for the resource Emerald."));
}

TEST_F(ShopSettingsTest, MissionRequirementsAreACopyOfTheFirstEntry) {
    EXPECT_EQ(shop.GetMissionResourceRequirements("m1"),
              std::vector<ResourceSet>{ResourceSet::Create(ResourceType::Wood, 40)});
    // A mission listed without requirements and a mission not listed at all give the same empty
    // answer, so a caller cannot tell them apart.
    EXPECT_TRUE(shop.GetMissionResourceRequirements("m2").empty());
    EXPECT_TRUE(shop.GetMissionResourceRequirements("unlisted").empty());
    // Clearing the returned vector and asking again shows that callers cannot alter the settings
    // through it.
    std::vector<ResourceSet> copy = shop.GetMissionResourceRequirements("m1");
    copy.clear();
    EXPECT_EQ(shop.GetMissionResourceRequirements("m1").size(), 1u);
}

TEST_F(ShopSettingsTest, EmptiedListsAnswerNothingWithoutFaults) {
    LogCapture log;
    // ASSERT stops the test if the read fails, since the checks below would otherwise run against
    // the lists that SetUp filled.
    ASSERT_TRUE(ser::ApplyJsonSax(R"({"_resourceExchanges": [], "_storeResourceExchanges": [],
        "_gemsExchanges": [], "_shellsExchanges": [], "_gemShopPrices": [], "_missionResourceRequirements": [],
        "_storeResourceExchangeMultiplier": 5})",
                                  shop, [](const std::exception&) {}));
    EXPECT_EQ(shop.GetResourceExchangeRate(ResourceType::Wood), nullptr);
    // With no rate in either list the result is empty even at a multiplier of 5, because the
    // lookup returns before it multiplies.
    EXPECT_EQ(shop.GetStoreResourceExchangeRate(ResourceType::Stone), std::nullopt);
    EXPECT_TRUE(shop.GetStoreResourceExchangeRateTypes().empty());
    EXPECT_EQ(shop.GetGemShopPrice(ResourceType::Ruby), 0);
    EXPECT_TRUE(shop.GetMissionResourceRequirements("m1").empty());
}

}  // namespace
}  // namespace wf::settings
