/*
 * Checks the trade port group of a save through its public calls: orders, rewards, water workers'
 * times, settlement workers, worker names and the stored JSON. The cases run on the small settings
 * below, whose numbers are picked so that random draws and shares have results that can be worked
 * out by hand. The fixture supplies the save, the settings and a clock the test can advance;
 * several tests build up state step by step, so the order of their calls is part of what they
 * check.
 */
#include "storage/save/SaveTradePortMembers.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/serialization/Serialization.h"
#include "engine/system/DeviceClock.h"
#include "storage/save/ResourcePairs.h"
#include "storage/save/SaveDesignerTestSupport.h"
#include "storage/save/SaveServicesTestSupport.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::storage {
namespace {

using settings::AIResourceCollectorType;
using settings::ResourceSet;
using settings::ResourceType;

// Volume groups: 0 {Wood, Stone}, 1 {IronOre}, 2 {Vegetable} of volume 1 and 3 {Diamond} of volume 3. The
// ship's capacity levels order 10, 1 and 8 units and reward 4, 2 and 0 units; the first reward is Gold,
// later ones Money (Shell weighs nothing). The fallback order type is Fish.
constexpr const char* TradePortSettingsJson = R"({
    "_tradePortSettings": {
        "_shipUpgradeSettings": {
            "_capacityLevels": [{"_value": 10.9}, {"_value": 1}, {"_value": 8}],
            "_rewardLevels": [{"_value": 4}, {"_value": 2}, {"_value": 0}]},
        "_tradePortOrderResourceCount": 2,
        "_volumeResourceGroups": [
            {"_volume": 1, "_resourceTypes": ["Wood", "Stone"]},
            {"_volume": 1, "_resourceTypes": ["IronOre"]},
            {"_volume": 1, "_resourceTypes": ["Vegetable"]},
            {"_volume": 3, "_resourceTypes": ["Diamond"]}],
        "_orderResourceFallback": "Fish",
        "_firstRewardItem": "Gold",
        "_rewardItems": [{"_resourceType": "Money", "_resourceWeight": 1},
                         {"_resourceType": "Shell", "_resourceWeight": 0}]}
})";

// GoogleTest builds a new fixture object for each test, so the installed services and the save do
// not carry over from one test to the next.
class SaveTradePortMembersTest : public testing::DesignerSaveTest {
protected:
    std::string SettingsJson() const override { return TradePortSettingsJson; }
    // Orders draw on the types the player has ever collected, so one unit in the player's storage
    // is enough to make a type known.
    void Collect(const std::vector<ResourceType>& types) {
        for (ResourceType type : types) Storage().AddResource("PlayerStorage", type, 1, "test", true);
    }
    // Supplies the localization that GetWorkerName asks: ready says whether it can be used, texts
    // holds the key-to-text pairs.
    testing::InstalledSaveServices _services;
};

// A slot index is also the volume group it starts from, and slots are served from the highest
// down. Each chosen type gets capacity * its volume / the sum of chosen volumes, truncated. "By
// volume": capacity 8 over Diamond (3) and Wood (1) gives 8*3/4 = 6 and 8*1/4 = 2. "Equal
// volumes": 10/3 gives 3 each, and the tenth unit is not ordered.
TEST_F(SaveTradePortMembersTest, OrdersShareTheCapacityByVolumeOverTheTypesThePlayerKnows) {
    const struct {
        const char* name;
        std::vector<ResourceType> known;
        int slots;
        int capacityLevel;
        std::vector<ResourceSet> order;  // in choice order; empty when the draw is checked below
    } cases[] = {
        // The higher slot falls back from group 1 to group 0 and takes Wood; the other slot has only
        // Wood, already taken, and is skipped.
        {"one known type", {ResourceType::Wood}, 2, 0, {{ResourceType::Wood, 10}}},
        {"nothing known", {}, 2, 0, {{ResourceType::Fish, 10}}},
        {"equal volumes",
         {ResourceType::Wood, ResourceType::IronOre, ResourceType::Vegetable},
         3,
         0,
         {{ResourceType::Vegetable, 3}, {ResourceType::IronOre, 3}, {ResourceType::Wood, 3}}},
        {"by volume",
         {ResourceType::Wood, ResourceType::Diamond},
         4,
         2,
         {{ResourceType::Diamond, 6}, {ResourceType::Wood, 2}}},
    };
    for (const auto& c : cases) {
        // Known types only ever grow within a save, so each case needs a new one; otherwise Wood
        // from the first case would still be known in "nothing known".
        _save = testing::NewGameSave();
        Collect(c.known);
        // Only the slot count is replaced; the expected orders rest on the volume groups and
        // capacity levels from the fixture's settings staying in force.
        Configure(R"({"_tradePortSettings": {"_tradePortOrderResourceCount": )" + std::to_string(c.slots) +
                  "}}");
        TradePort().GetTradePortShipContainer("ship_1").Capacity().SetLevelIndex(c.capacityLevel);
        EXPECT_EQ(TradePort().GetNextPortOrder("ship_1"), c.order) << c.name;
        EXPECT_FALSE(TradePort().GetTradePortShipContainer("ship_1").HasOrder())
            << "the caller stores the order";
    }

    // Shares below 1 still order one unit of each type; both types of group 0 are drawn, one per slot.
    _save = testing::NewGameSave();
    Collect({ResourceType::Wood, ResourceType::Stone});
    Configure(R"({"_tradePortSettings": {"_tradePortOrderResourceCount": 2}})");
    // Capacity level 1 holds a single unit. Two types of volume 1 get a share of 0.5 each, which
    // is raised to 1, so the order totals 2 and exceeds the capacity.
    TradePort().GetTradePortShipContainer("ship_1").Capacity().SetLevelIndex(1);
    const std::vector<ResourceSet> order = TradePort().GetNextPortOrder("ship_1");
    ASSERT_EQ(order.size(), 2u);
    // Which of the two types comes first is random, so they are compared as a set. Slot 1 finds no
    // known type in group 1 and falls back to group 0; slot 0 then gets the type that is left.
    EXPECT_EQ((std::set<ResourceType>{order[0].Type(), order[1].Type()}),
              (std::set<ResourceType>{ResourceType::Wood, ResourceType::Stone}));
    EXPECT_EQ(order[0].Count(), 1);
    EXPECT_EQ(order[1].Count(), 1);
}

TEST_F(SaveTradePortMembersTest, TheFirstRewardIsAllOfTheFirstRewardTypeAndLaterOnesAreDrawnUnitByUnit) {
    TradePortShipContainer& ship = TradePort().GetTradePortShipContainer("ship_1");
    // Reward level 2 is worth 0, so a reward size read from the delivery level would show up below
    // as 0 instead of 4.
    ship.Delivery().SetLevelIndex(2);  // the reward size follows the capacity level only
    EXPECT_EQ(TradePort().GetOrderCapacity("ship_1"), 10) << "10.9 truncated";
    EXPECT_EQ(TradePort().GetOrderRewardSize("ship_1"), 4);

    using Reward = std::map<ResourceType, std::int32_t>;
    // GetPortReward itself sets the first-reward flag, so the same call gives a different type the
    // second time. The order of these calls matters.
    EXPECT_EQ(TradePort().GetPortReward("ship_1"), (Reward{{ResourceType::Gold, 4}}));
    EXPECT_TRUE(TradePort().FirstPortRewardReceived());
    // Four single draws; Shell has weight 0 and cannot come up, so the random result is known to
    // be all Money.
    EXPECT_EQ(TradePort().GetPortReward("ship_1"), (Reward{{ResourceType::Money, 4}}));
    ship.Capacity().SetLevelIndex(2);
    EXPECT_EQ(TradePort().GetPortReward("ship_1"), Reward{}) << "a reward size of 0";

    int completed = 0;
    TradePort().TradePortOrderCompleted.Subscribe([&] { ++completed; });
    TradePort().CompleteTradePortOrder();
    EXPECT_EQ(completed, 1);
}

TEST_F(SaveTradePortMembersTest, WaterWorkersWorkFromTheirEndTimeOrFromNowOnceItPassed) {
    std::vector<std::string> added;
    TradePort().WaterWorkerTimeAdded.Subscribe([&](const std::string& id) { added.push_back(id); });

    // With the start taken as 0, pump_1 and pump_2 both end at 10. Pump_1 is not touched again
    // until its offline time is read at the end.
    TradePort().AddWaterWorkerActivityTime("pump_1", 10);
    TradePort().AddWaterWorkerActivityTime("pump_2", 10);
    Advance(3610);  // pump_2 ran out an hour ago
    // At 3610 the old end time lies in the past, so the new 30 seconds count from now and end at
    // 3640. Counting from the old end would give 40, still long past.
    TradePort().AddWaterWorkerActivityTime("pump_2", 30);
    EXPECT_FLOAT_EQ(TradePort().GetWorkerActivityTime("pump_2"), 30);
    EXPECT_FLOAT_EQ(TradePort().GetLastAddedWorkerActivityTime("pump_2"), 30);

    TradePort().AddWaterWorkerActivityTime("pump_3", 20);
    Advance(10);  // pump_3 has 10 seconds left
    // At 3620 pump_3 still ends at 3630, so 30 more seconds move its end to 3660, which is 40 from
    // now.
    TradePort().AddWaterWorkerActivityTime("pump_3", 30);
    EXPECT_FLOAT_EQ(TradePort().GetWorkerActivityTime("pump_3"), 40);
    // The last added time is the whole working time after the addition, 10 + 30 = 40, not the 30
    // passed in.
    EXPECT_FLOAT_EQ(TradePort().GetLastAddedWorkerActivityTime("pump_3"), 40);
    EXPECT_FLOAT_EQ(TradePort().GetWorkerOfflineTime("pump_3", 5), 45);
    // The negative remainder is used here: pump_1 ended at 10 and it is now 3620, so 3700 - 3610 =
    // 90.
    EXPECT_FLOAT_EQ(TradePort().GetWorkerOfflineTime("pump_1", 3700), 90) << "ran out 3610 s ago";

    EXPECT_EQ(TradePort().GetWorkerActivityTime("pump_unknown"), 0);
    EXPECT_EQ(TradePort().GetLastAddedWorkerActivityTime("pump_unknown"), 0);
    // A worker without an end time has a hugely negative remainder, so even an hour added to it
    // stays clamped at 0.
    EXPECT_EQ(TradePort().GetWorkerOfflineTime("pump_unknown", 3600), 0);
    EXPECT_LT(TradePort().GetWorkerActivityTimeInternal("pump_unknown"), -1e10f);
    // One event per addition, in call order, whether the time was extended or started anew.
    EXPECT_EQ(added, (std::vector<std::string>{"pump_1", "pump_2", "pump_2", "pump_3", "pump_3"}));
}

// A worker's time runs on the game's trusted clock: the device clock moved a day ahead leaves it working;
// time that passed on the trusted clock counts.
TEST_F(SaveTradePortMembersTest, WaterWorkersCountTheTrustedTimeNotTheDeviceClock) {
    DateTime trusted = DeviceClock::UtcNow();
    // The lambda reads the local variable by reference, so assigning to it later moves the game
    // clock without installing it again.
    ResourceMineContainer::SetGameClock([&trusted] { return trusted; });
    TradePort().AddWaterWorkerActivityTime("pump_1", 60);
    // Moves the device clock alone by a day; the 60 seconds must stay untouched.
    Advance(86400);
    EXPECT_FLOAT_EQ(TradePort().GetWorkerActivityTime("pump_1"), 60);
    trusted = trusted.AddSeconds(45);
    EXPECT_FLOAT_EQ(TradePort().GetWorkerActivityTime("pump_1"), 15);
    // The installed clock refers to a local of this test and would outlive it, so it has to be
    // removed before the test returns.
    ResourceMineContainer::SetGameClock(nullptr);
}

TEST_F(SaveTradePortMembersTest, SettlementWorkersCountByKindAndReportTheLevelsTotal) {
    SettlementWorkerContainer& workers = TradePort().GetSettlementWorkerContainer("Level");
    EXPECT_EQ(&workers, &TradePort().GetSettlementWorkerContainer("Level"));
    std::vector<int> totals;
    workers.SettlementWorkersCountChanged.Subscribe([&](int total) { totals.push_back(total); });

    // With no wood worker to take, the replacement still adds the stone worker and leaves no zero
    // entry for wood.
    workers.ReplaceSettlementWorker(AIResourceCollectorType::WoodCollector,
                                    AIResourceCollectorType::StoneCollector);
    EXPECT_FALSE(workers.GetWorkers().contains(AIResourceCollectorType::WoodCollector))
        << "no wood worker to take";
    workers.AddSettlementWorker(AIResourceCollectorType::WoodCollector);
    workers.ReplaceSettlementWorker(AIResourceCollectorType::WoodCollector,
                                    AIResourceCollectorType::StoneCollector);
    EXPECT_EQ(workers.GetSettlementWorkersCount(AIResourceCollectorType::WoodCollector), 0);
    EXPECT_EQ(workers.GetSettlementWorkersCount(AIResourceCollectorType::StoneCollector), 2);
    EXPECT_EQ(workers.GetSettlementWorkersCount(AIResourceCollectorType::FishCollector), 0);
    // The totals follow the three calls: stone 1, then wood and stone 2, then a swap that leaves
    // 2. The event is raised for the swap although the total did not change.
    EXPECT_EQ(totals, (std::vector<int>{1, 2, 2}));

    workers.LinkResourceCollectorToHouse({"collector_7", AIResourceCollectorType::StoneCollector}, "house_1");
    EXPECT_EQ(workers.GetResourceCollectorContainer("house_1").id, "collector_7");
    // A house without a link answers a default record, whose type has the value 0.
    EXPECT_EQ(workers.GetResourceCollectorContainer("house_2"), ResourceCollectorContainer{});
    EXPECT_EQ(static_cast<int>(workers.GetResourceCollectorContainer("house_2").type), 0);

    // The dedicated buildings' levels are made once per building and type.
    UpgradeLevelContainer& mill =
        TradePort().GetDedicatedUpgradeLevelContainer("mill", settings::UpgradeType::Axe);
    mill.SetLevelIndex(3);
    // The same address means the stored record is answered again, not a copy; asking for another
    // type of the same building leaves it at level 0.
    EXPECT_EQ(&TradePort().GetDedicatedUpgradeLevelContainer("mill", settings::UpgradeType::Axe), &mill);
    EXPECT_EQ(
        TradePort().GetDedicatedUpgradeLevelContainer("mill", settings::UpgradeType::Pickaxe).LevelIndex(),
        0);
    const auto document = ser::ToJson(TradePort());
    EXPECT_EQ(document["_dedicatedUpgradeLevelContainers"]["mill"]["Axe"]["_levelIndex"], 3);
    // Inside a link the worker type is stored as its number, here 1, while the worker counts below
    // use the type's name as key.
    EXPECT_EQ(document["_levelSettlementWorkers"]["Level"]["_houseLinks"]["house_1"],
              (nlohmann::json{{"id", "collector_7"}, {"type", 1}}));
    EXPECT_EQ(document["_levelSettlementWorkers"]["Level"]["_workers"]["StoneCollector"], 2);
}

TEST_F(SaveTradePortMembersTest, AWorkersNameIsLocalizedInUpperCaseOnceAndThenKept) {
    _services->ready = false;
    EXPECT_EQ(TradePort().GetWorkerName("Mill_House"), "mill_house_worker_name_key") << "no localization yet";

    _services->ready = true;
    // The key answered for a missing text is neither put in upper case nor stored, so the text
    // supplied next is still picked up.
    EXPECT_EQ(TradePort().GetWorkerName("Mill_House"), "mill_house_worker_name_key") << "no text: the key";
    _services->texts = {{"mill_house_worker_name_key", "Miller Tom"}};
    EXPECT_EQ(TradePort().GetWorkerName("Mill_House"), "MILLER TOM");
    _services->ready = false;
    // Localization is off again, so this name can only come from the save.
    EXPECT_EQ(TradePort().GetWorkerName("Mill_House"), "MILLER TOM") << "stored at the first lookup";
    TradePort().SetWorkerName("Mill_House", "Anna");
    EXPECT_EQ(TradePort().GetWorkerName("Mill_House"), "Anna");
}

TEST_F(SaveTradePortMembersTest, AShipRecordRoundTripsWithItsTimerOrderAndReward) {
    TradePortShipContainer& ship = TradePort().GetTradePortShipContainer("ship_1");
    ship.SetInterval(60);
    ship.UpdateLastIterationTime(0);
    ship.SetCurrentOrderSet({{ResourceType::Wood, 4}});
    ship.SetCurrentReward({{ResourceType::Money, 3}});
    ship.Capacity().SetLevelIndex(1);
    const auto document = ser::ToJson(TradePort());
    const auto& stored = document["_shipContainers"]["ship_1"];
    EXPECT_EQ(stored["_interval"], 60);
    // An order is a list, which keeps its sequence, and a reward is an object keyed by type name.
    // The reward's key is spelled with a small r, and saves are read by that exact spelling.
    EXPECT_EQ(stored["_currentOrderSet"], nlohmann::json::parse(R"([{"_type": "Wood", "_count": 4}])"));
    EXPECT_EQ(stored["_currentreward"], nlohmann::json::parse(R"({"Money": 3})"));

    // The whole save is written as text and read into a second one, so nothing below can come from
    // the first save's memory.
    testing::FreshSave read;
    testing::ReadSaveJsonText(testing::SaveJsonText(*_save), read);
    TradePortShipContainer& back = testing::TradePort(read).GetTradePortShipContainer("ship_1");
    EXPECT_TRUE(back.HasOrder());
    EXPECT_TRUE(back.HasReward());
    EXPECT_EQ(back.Capacity().LevelIndex(), 1);
    EXPECT_EQ(back.LastInerationTime(), ship.LastInerationTime());
}

}  // namespace
}  // namespace wf::storage
