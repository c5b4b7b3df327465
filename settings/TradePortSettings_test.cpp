/*
 * Loads settings sections from JSON text and checks what their lookups answer, above all for
 * missing, repeated and out-of-range input. The trade port tests share a fixture that fills one
 * section from kPort; tests that apply a remote configuration and need the original again work on
 * a copy. The farm and settlement tests build their own objects from inline text. Designer-only
 * members need a second read through ReadDesignerFields, and several checks show that the ordinary
 * read or the remote configuration does not reach them.
 */
#include "settings/TradePortSettings.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "app/core/RemoteConfigUtils.h"
#include "engine/core/Random.h"
#include "engine/serialization/JsonReader.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "settings/FarmSettings.h"

namespace wf::settings {
namespace {

// The port as the settings asset holds it: the keys, then the designer-only members.
constexpr const char* kPort = R"({
    "_shipSettings": [{"_id": "sloop", "_price": {"_type": "Money", "_count": 1000}},
                      {"_id": "sloop", "_price": {"_type": "Money", "_count": 7}}],
    "_shipUpgradeSettings": {
        "_capacityLevels": [{"_value": 10}, {"_value": 20.7}, {"_value": 40}],
        "_rewardLevels": [{"_value": 5}, {"_value": 9}]},
    "_maxSkipDeliveryTimePrice": 500,
    "_shipContentSettings": [{"_id": "sloop", "_shipIcon": "Port/sloop"}],
    "_orderResourceAmounts": [{"_type": "Wood", "_count": 5}, {"_type": "Stone", "_count": 2}],
    "_rewardItems": [{"_resourceType": "Gold", "_resourceWeight": 1}, {"_resourceType": "Ticket", "_resourceWeight": 3}],
    "_volumeResourceGroups": [{"_volume": 0.5, "_resourceTypes": ["Wood", "Stone", "IronOre"]}],
    "_firstRewardItem": "Energy",
    "_timeSkipPrice": {"_resourceType": "Gold", "_resourcePerMinute": 2}
})";

class TradePortSettingsTest : public ::testing::Test {
protected:
    // The same text is read twice: FromJsonText fills the keyed members, then ReadDesignerFields
    // fills the icons, groups, reward items and skip rate. Without the second pass the skip price
    // and reward tests would run on the constructor's values.
    void SetUp() override {
        ser::FromJsonText(kPort, port);
        const nlohmann::json designer = nlohmann::json::parse(kPort);
        port.ReadDesignerFields(ser::JsonReader(designer, nullptr));
    }
    TradePortSettings port;
};

TEST_F(TradePortSettingsTest, SkipPriceOfADelivery) {
    struct Case {
        float seconds;
        int price;
    };
    // The rate is 2 Gold a minute. 45 s is 1.5, truncated to 1; 89 s is about 2.97, truncated to
    // 2; 20 hours is 2400, capped at 500. Zero and negative times are raised to the minimum of 1.
    for (const Case& c :
         {Case{45, 1}, Case{600, 20}, Case{20 * 3600, 500}, Case{0, 1}, Case{-60, 1}, Case{89, 2}})
        EXPECT_EQ(port.GetTradeShipTimeSkipPrice(c.seconds), ResourceSet(ResourceType::Gold, c.price))
            << c.seconds << " s";
}

TEST_F(TradePortSettingsTest, ShipsTablesAndDesignerMembers) {
    // Two records share the id "sloop", with prices of 1000 and 7; the lookup stops at the earlier
    // one.
    EXPECT_EQ(port.GetShipSettings("sloop")->Price().Count(), 1000) << "the first of that id";
    EXPECT_EQ(port.GetShipSettings("brig"), nullptr);
    ASSERT_NE(port.GetTradeShipIcon("sloop"), nullptr);
    EXPECT_EQ(*port.GetTradeShipIcon("sloop"), "Port/sloop");
    EXPECT_EQ(port.GetTradeShipIcon("brig"), nullptr);

    const TradePortShipUpgradeSettings& tables = port.GetShipUpgradeSettings();
    struct Case {
        int level;
        float capacity;
        float reward;
    };
    // Each table clamps to its own length: level 99 gives the third capacity, 40, but the second
    // reward, 9. Level -1 reads entry 0 of both.
    for (const Case& c : {Case{-1, 10, 5}, Case{0, 10, 5}, Case{1, 20.7f, 9}, Case{99, 40, 9}}) {
        EXPECT_EQ(tables.GetCapacityValue(c.level), c.capacity) << c.level;
        EXPECT_EQ(tables.GetRewardValue(c.level), c.reward) << c.level;
    }

    EXPECT_EQ(port.FirstRewardItem(), ResourceType::Energy);
    // kPort has no key for the fallback, so reading the designer members leaves the initial value
    // in place.
    EXPECT_EQ(port.OrderResourceFallback(), ResourceType::Milk) << "the constructor's";
    EXPECT_EQ(port.GetPortRewardAmount(ResourceType::Wood), 5);
    EXPECT_EQ(port.GetPortRewardAmount(ResourceType::Fish), 1);
    const TradePortVolumeResourceGroup& group = port.VolumeResourceGroups()[0];
    EXPECT_TRUE(group.HasOneOf({ResourceType::IronOre, ResourceType::Fish}));
    EXPECT_FALSE(group.HasOneOf({ResourceType::Fish}));
    // The result follows the group's order (Wood, Stone, IronOre), whatever the order of the set.
    // Stone is left out because the set lacks it, Fish because the group does.
    EXPECT_EQ(group.GetAllResourcesOf({ResourceType::IronOre, ResourceType::Wood, ResourceType::Fish}),
              (std::vector<ResourceType>{ResourceType::Wood, ResourceType::IronOre}));

    // The designer-only members are out of the remote configuration's reach.
    app::RemoteConfigUtils::ApplyRemoteConfig(
        port,
        R"({"_rewardItems": [], "_firstRewardItem": "Wood", "_timeSkipPrice": {"_resourcePerMinute": 100},
                  "_maxSkipDeliveryTimePrice": 7})");
    EXPECT_EQ(port.RewardItems().size(), 2u);
    EXPECT_EQ(port.FirstRewardItem(), ResourceType::Energy);
    // The cap, unlike the rate, can be set remotely: 10 minutes at 2 a minute would be 20 Gold,
    // and the new cap stops it at 7.
    EXPECT_EQ(port.GetTradeShipTimeSkipPrice(600), ResourceSet(ResourceType::Gold, 7));
}

TEST_F(TradePortSettingsTest, PortRewardSplitsTheOrdersValueOverDistinctItems) {
    // The fixed seed makes the draws repeatable, including the frequency check further down. With
    // two reward items and the default count of 2, both are drawn each time, so the weights cannot
    // change these first results.
    Random::InitState(3);
    // 3 Wood at 5 each: 15 over two items, 7 each.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(port.GetPortReward({ResourceSet(ResourceType::Wood, 3)}),
                  (std::map<ResourceType, int>{{ResourceType::Gold, 7}, {ResourceType::Ticket, 7}}));
    // Unknown resources count 1 a unit; each item gets at least 1.
    EXPECT_EQ(port.GetPortReward({}),
              (std::map<ResourceType, int>{{ResourceType::Gold, 1}, {ResourceType::Ticket, 1}}));

    // The count is changed on a copy, so the fixture's section keeps its default of 2.
    TradePortSettings one = port;
    app::RemoteConfigUtils::ApplyRemoteConfig(one, R"({"_tradePortRewardResourceCount": 1})");
    std::map<ResourceType, int> drawn;
    for (int i = 0; i < 2000; ++i) {
        // Fish has no amount record, so 4 units are worth 4, and the single drawn item receives
        // all of it.
        auto reward = one.GetPortReward({ResourceSet(ResourceType::Fish, 4)});
        ASSERT_EQ(reward.size(), 1u);
        EXPECT_EQ(reward.begin()->second, 4);
        ++drawn[reward.begin()->first];
    }
    // The weights are 1 for Gold and 3 for Ticket, so Ticket should come up in 3 of 4 draws. Over
    // 2000 draws the standard deviation is about 0.01, which makes the tolerance roughly four of
    // them.
    EXPECT_NEAR(drawn[ResourceType::Ticket] / 2000.0, 0.75, 0.04);

    // A count of zero or below gives an empty reward, although the order itself is worth 15.
    app::RemoteConfigUtils::ApplyRemoteConfig(one, R"({"_tradePortRewardResourceCount": 0})");
    EXPECT_TRUE(one.GetPortReward({ResourceSet(ResourceType::Wood, 3)}).empty());
    app::RemoteConfigUtils::ApplyRemoteConfig(one, R"({"_tradePortRewardResourceCount": -4})");
    EXPECT_TRUE(one.GetPortReward({ResourceSet(ResourceType::Wood, 3)}).empty());
}

TEST_F(TradePortSettingsTest, EmptiedShipTablesLogAndAnswerZero) {
    // An empty list and a null must both leave the table empty.
    for (const char* text :
         {R"({"_shipUpgradeSettings": {"_capacityLevels": [], "_rewardLevels": []}})",
          R"({"_shipUpgradeSettings": {"_capacityLevels": null, "_rewardLevels": null}})"}) {
        SCOPED_TRACE(text);
        TradePortSettings copy = port;
        app::RemoteConfigUtils::ApplyRemoteConfig(copy, text);
        // Capturing starts after the configuration is applied, so only errors from the lookups are
        // counted: six calls, but one message for each of the two tables.
        LogCapture capture;
        for (int frame = 0; frame < 3; ++frame) {
            EXPECT_EQ(copy.GetShipUpgradeSettings().GetCapacityValue(2), 0.0f);
            EXPECT_EQ(copy.GetShipUpgradeSettings().GetRewardValue(0), 0.0f);
        }
        EXPECT_EQ(capture.Messages(LogType::Error).size(), 2u) << "once per table";
    }
}

TEST(FarmSettings, AnimalPricesAndCounts) {
    FarmSettings farms;
    ser::FromJsonText(R"({"_farmDescriptors": [
        {"_type": "Chicken", "_farmId": "coop", "_prices": [{"_type": "Money", "_amount": 100},
            {"_type": "Money", "_amount": 200}, {"_type": "Gold", "_amount": 3}], "_maxCount": 6},
        {"_type": "Chicken", "_farmId": "coop_2", "_prices": []},
        {"_type": "Sheep", "_farmId": "pen", "_maxCount": 4}]})",
                      farms);
    struct Case {
        const char* farm;
        int index;
        ResourcePrice price;
    };
    // The answer when there is no price to give: the resource type numbered 0 with an amount of 0.
    const ResourcePrice none(static_cast<ResourceType>(0), 0);
    // The index is clamped into the farm's price list: 7 reads the third price, -2 the first. An
    // empty list, an absent list and an unknown farm all give the same empty price.
    for (const Case& c :
         {Case{"coop", 0, {ResourceType::Money, 100}}, Case{"coop", 1, {ResourceType::Money, 200}},
          Case{"coop", 7, {ResourceType::Gold, 3}}, Case{"coop", -2, {ResourceType::Money, 100}},
          Case{"coop_2", 0, none}, Case{"pen", 1, none}, Case{"barn", 0, none}})
        EXPECT_EQ(farms.GetAnimalPrice(c.farm, c.index), c.price) << c.farm << " " << c.index;
    EXPECT_EQ(farms.GetMaxAnimalCount("coop"), 6);
    EXPECT_EQ(farms.GetMaxAnimalCount("coop_2"), 12) << "the constructor's";
    EXPECT_EQ(farms.GetMaxAnimalCount("barn"), 0);
    // The sum runs over both Chicken farms: 6 from the text plus the default 12 of "coop_2". A
    // type with no farm sums to 0.
    EXPECT_EQ(farms.GetMaxAnimalCountFromAllFarms(AIAnimalType::Chicken), 18);
    EXPECT_EQ(farms.GetMaxAnimalCountFromAllFarms(AIAnimalType::Alpaca), 0);
    EXPECT_EQ(farms.GetFarmDescriptor("pen")->Type(), AIAnimalType::Sheep);

    // Nothing is read into this object, so these are the values a section has when its keys are
    // absent.
    const FarmSettings defaults;
    EXPECT_FALSE(defaults.AllowHoldingAnimalsModifySpeed());
    EXPECT_EQ(defaults.HoldingAnimalSpeedReductionPercent(), 90);
    EXPECT_EQ(defaults.SheepGrowingTime(), 10);
    EXPECT_EQ(defaults.AnimalCatchCooldownTime(), 3.0f);
}

TEST(SettlementSettings, PrincessOutfitAndPortraits) {
    const char* text =
        R"({"_settlementSameWorkersMaxCount": 2, "_princessInventorySelectType": "RandomNotDefault",
        "_defaultPrincessInventorySet": [{"_type": "Hair", "_id": "hair_a"}, {"_type": "Hair", "_id": "hair_b"}],
        "_princessInventorySet": [{"_type": "Dress", "_id": "dress_a"}, {"_type": "Hair", "_id": "hair_a"},
                                  {"_type": "Dress", "_id": "dress_b"}, {"_type": "Hair", "_id": "dress_a"}],
        "_npcDescriptions": [{"_type": "Settler_02", "_sprite": "Npc/settler", "_taskSprite": "Npc/settler_task"}]})";
    SettlementSettings settlement;
    ser::FromJsonText(text, settlement);
    EXPECT_EQ(settlement.SettlementSameWorkersMaxCount(), 2);
    EXPECT_EQ(settlement.PrincessInventorySelectType(), PrincessInventorySelectType::RandomNotDefault);
    // Two default items are of type Hair and the first is taken; a type without a default gives
    // nullopt rather than an empty string.
    EXPECT_EQ(settlement.GetDefaultPrincessInventoryItem(PrincessInventoryType::Hair), "hair_a");
    EXPECT_EQ(settlement.GetDefaultPrincessInventoryItem(PrincessInventoryType::Dress), std::nullopt);
    EXPECT_EQ(settlement.GetPrincessInventoryType("hair_a"), PrincessInventoryType::Hair);
    // "dress_a" is listed first as Dress and later as Hair, and the earlier record decides.
    EXPECT_EQ(settlement.GetPrincessInventoryType("dress_a"), PrincessInventoryType::Dress) << "the first";
    // An unknown id also answers Dress, so the result alone does not show that the id is listed.
    EXPECT_EQ(settlement.GetPrincessInventoryType("unknown"), PrincessInventoryType::Dress);
    // Items keep their list order, and the record that lists "dress_a" as Hair adds nothing here.
    EXPECT_EQ(settlement.GetPrincessInventoryItemsOfType(PrincessInventoryType::Dress),
              (std::vector<std::string>{"dress_a", "dress_b"}));
    EXPECT_TRUE(settlement.GetPrincessInventoryItemsOfType(PrincessInventoryType::Count).empty());

    // The text does contain this portrait, but the ordinary read skips it; the lookup finds it
    // only after ReadDesignerFields below.
    EXPECT_EQ(settlement.GetNPCSprite(AINPCType::Settler_02), nullptr) << "portraits are designer data";
    const nlohmann::json designer = nlohmann::json::parse(text);
    settlement.ReadDesignerFields(ser::JsonReader(designer, nullptr));
    ASSERT_NE(settlement.GetNPCSprite(AINPCType::Settler_02), nullptr);
    EXPECT_EQ(*settlement.GetNPCSprite(AINPCType::Settler_02), "Npc/settler");
    EXPECT_EQ(*settlement.GetNPCTaskSprite(AINPCType::Settler_02), "Npc/settler_task");
    EXPECT_EQ(settlement.GetNPCTaskSprite(AINPCType::Princess), nullptr);
}

}  // namespace
}  // namespace wf::settings
