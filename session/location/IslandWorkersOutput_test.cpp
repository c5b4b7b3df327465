// The island workers' output for the time away: the common storage first, shared out when it has too
// little room, the rest into each worker's own bag; each worker house crediting its own worker's amount;
// nothing on a first visit or twice for one absence; and the water workers watering the grow beds.

#include "session/location/IslandWorkersOutput.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "app/core/NimboGameSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "session/gameplay/GameplayData.h"
#include "session/gameplay/testing/PlainGameplaySources.h"
#include "storage/save/ResourcePairs.h"
#include "storage/save/ResourceStorageTestSupport.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/SaveTradePortMembers.h"

namespace wf::session {
namespace {

using settings::AIResourceCollectorType;
using settings::ResourceType;

// Wood and stone workers gather their kind; the beds are a count.
class FakeIsland final : public IIslandWorkers {
public:
    // The default of None makes the common part pass over an entry, as it does for a type that
    // gathers nothing.
    ResourceType GatheredResource(AIResourceCollectorType type) const override {
        switch (type) {
            case AIResourceCollectorType::WoodCollector:
                return ResourceType::Wood;
            case AIResourceCollectorType::StoneCollector:
                return ResourceType::Stone;
            default:
                return ResourceType::None;
        }
    }
    bool HasIsland() const override { return true; }
    std::vector<std::string> WaterWorkerStorages() const override { return waterWorkers; }
    int WaterWellCount() const override { return wells; }
    // Returning false once the beds run out is what ends the watering loop of a worker that still
    // has water.
    bool WaterNextGrowBed() override {
        if (beds == 0) return false;
        --beds;
        ++watered;
        return true;
    }
    std::vector<std::string> waterWorkers;
    int wells = 0;
    int beds = 0;
    int watered = 0;
};

// Runs the output step against a registered save, a settings file written per test and a clock
// moved by hand. The fake island is held here as well as in the static slot, so a test can change
// it after it is installed.
class IslandWorkersOutputTest : public storage::testing::RegisteredSaveTest {
protected:
    void SetUp() override {
        RegisteredSaveTest::SetUp();
        now = DateTime(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc);
        // The clock reads the member on each call, so advancing `now` moves the save's time at
        // once.
        storage::ResourceMineContainer::SetGameClock([this] { return now; });
        // Settings loaded earlier are dropped so that the file written below is the one read.
        app::NimboGameSettings<>::ResetForTests();
        // Wood workers make 15 a minute, stone workers 5; wells 2, water carriers 6; a bed drinks 20.
        std::ofstream(_resources.Path() / "GameSettings.json") << R"({
            "_resourceCollectorSettings": {"_waterWorkerEnabled": true, "_aiResourceCollectorSettings": [
                {"_resourceCollectorType": "WoodCollector", "_resourcesPerMinute": 15},
                {"_resourceCollectorType": "StoneCollector", "_resourcesPerMinute": 5},
                {"_resourceCollectorType": "WaterCollector", "_resourcesPerMinute": 6}]},
            "_resourceFactoryAndMineSettings": {"_resourceMineSettings": [
                {"_resourceType": "Water", "_resourcesPerMinute": 2, "_fromCount": 1}]},
            "_productsSettings": {"_productPriceDescriptorsPages": [{"_name": "Shared", "_priceDescriptors": [
                {"_id": "GrowEmitter", "_price": [{"_type": "Water", "_count": 20}]}]}]}
        })";
        Resources::SetRoot(_resources.Path());
        island = std::make_shared<FakeIsland>();
        IslandWorkersOutput::SetIslandWorkers(island);
        auto sources = std::make_shared<PlainGameplaySources>();
        GameObject* object = GameObject::Create("GameplayData");
        // The object stays inactive until the sources are set, so activation finds them in place.
        object->SetActive(false);
        gameplay = object->AddComponent<GameplayData>();
        gameplay->SetSources(sources);
        object->SetActive(true);
        gameplay->Initialize();
        // The upgrade type that Run passes: unless a test sets another value, the common storage
        // has room for 100.
        gameplay->GetSrorageUpgradeValue(settings::UpgradeType::PlayerStorageCapacity).SetValue(100);
    }
    void TearDown() override {
        // The slot, the clock and the settings are static and outlive the fixture. The clock also
        // captures `this`, so leaving it installed would read a destroyed object.
        IslandWorkersOutput::SetIslandWorkers(nullptr);
        storage::ResourceMineContainer::SetGameClock(nullptr);
        app::NimboGameSettings<>::ResetForTests();
        Resources::Reset();
        RegisteredSaveTest::TearDown();
    }

    // A worker house of the level whose worker keeps its bag in `storage`, with room for 1000.
    void House(const std::string& house, const std::string& storage, AIResourceCollectorType type) {
        SaveOf<storage::SaveTradePortMembers>()
            .GetSettlementWorkerContainer(kLevel)
            .LinkResourceCollectorToHouse({storage, type}, house);
        // Large enough for every rest in these tests, so a full bag never hides a wrong split.
        gameplay->GetDedicatedUpgradeValue(house, settings::UpgradeType::DedicatedWorkerBagCapacity)
            .SetValue(1000);
    }
    void Away(double seconds) {
        // Stamping before the clock moves makes the next run see exactly the given absence.
        SaveOf<storage::SaveCoreMembers>().UpdateLastIslandOnlineTime(kLevel);
        now = now.AddSeconds(seconds);
    }
    void Run(const std::string& common = "Common") {
        IslandWorkersOutput::DoResourceCollectorWork(kLevel, common,
                                                     settings::UpgradeType::PlayerStorageCapacity);
    }
    int Held(const std::string& storage, ResourceType type) {
        return SaveOf<storage::SaveStorageMembers>().GetResource(storage, type);
    }

    // Differs from "Level", so no fixed collector joins the houses a test sets up.
    static constexpr const char* kLevel = "Level_2";
    DateTime now;
    std::shared_ptr<FakeIsland> island;
    GameplayData* gameplay = nullptr;
    wf::testing::TempDir _resources;
};

// Room 100 against 200 made gives a share of one half. Room 500 gives a share of 1 and empty bags.
// Room 0 ends the step before the bags are filled, hence zeros in all four columns.
TEST_F(IslandWorkersOutputTest, TheCommonStorageTakesAnEqualShareOfItsRoomAndTheWorkersKeepTheRest) {
    struct Case {
        const char* what;
        int commonRoom;
        int commonWood, commonStone, workerWood, workerStone;
    };
    // 10 minutes away: the wood worker made 150, the stone worker 50.
    const Case cases[] = {
        {"room for half", 100, 75, 25, 75, 25},
        {"room for all", 500, 150, 50, 0, 0},
        {"no room", 0, 0, 0, 0, 0},
    };
    // The round number makes the storage names new in each case, so contents left by an earlier
    // case are not counted.
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string n = std::to_string(round++);
        const std::string wood = "WoodBag" + n, stone = "StoneBag" + n, common = "Common" + n;
        // Removes the houses of the previous case, which would otherwise produce again and change
        // the share.
        SaveOf<storage::SaveTradePortMembers>().GetSettlementWorkerContainer(kLevel) = {};
        House("WoodHouse" + wood, wood, AIResourceCollectorType::WoodCollector);
        House("StoneHouse" + stone, stone, AIResourceCollectorType::StoneCollector);
        gameplay->GetSrorageUpgradeValue(settings::UpgradeType::PlayerStorageCapacity).SetValue(c.commonRoom);
        Away(600);
        Run(common);
        EXPECT_EQ(Held(common, ResourceType::Wood), c.commonWood);
        EXPECT_EQ(Held(common, ResourceType::Stone), c.commonStone);
        EXPECT_EQ(Held(wood, ResourceType::Wood), c.workerWood);
        EXPECT_EQ(Held(stone, ResourceType::Stone), c.workerStone);
    }
}

// The first run has room for everything and so leaves both bags empty, which is why the bag
// amounts at the end come from the second run alone.
TEST_F(IslandWorkersOutputTest, TwoHousesOfOneWorkerTypeEachCreditTheirOwnWorkersOutput) {
    House("WoodHouseA", "WoodBagA", AIResourceCollectorType::WoodCollector);
    House("WoodHouseB", "WoodBagB", AIResourceCollectorType::WoodCollector);
    gameplay->GetSrorageUpgradeValue(settings::UpgradeType::PlayerStorageCapacity).SetValue(1000);
    Away(600);
    Run();
    // Two workers at 15 a minute for 10 minutes made 300, not twice that.
    EXPECT_EQ(Held("Common", ResourceType::Wood), 300);
    // With room for 100 every worker's share is a third of its 150: 50 in common, 100 in its bag.
    gameplay->GetSrorageUpgradeValue(settings::UpgradeType::PlayerStorageCapacity).SetValue(100);
    Away(600);
    // A new storage name starts empty, so its whole room of 100 is free although "Common" already
    // holds 300.
    Run("SmallCommon");
    EXPECT_EQ(Held("SmallCommon", ResourceType::Wood), 100);
    EXPECT_EQ(Held("WoodBagA", ResourceType::Wood), 100);
    EXPECT_EQ(Held("WoodBagB", ResourceType::Wood), 100);
}

// The first run finds no earlier record, credits nothing and leaves a stamp.
TEST_F(IslandWorkersOutputTest, AFirstVisitCreditsNothingAndOneAbsenceIsCreditedOnce) {
    House("WoodHouse", "WoodBag", AIResourceCollectorType::WoodCollector);
    Run();
    EXPECT_EQ(Held("Common", ResourceType::Wood), 0);
    // The clock is moved without Away, so only the stamp written by the run itself can explain the
    // 600 seconds read next.
    now = now.AddSeconds(600);
    EXPECT_FLOAT_EQ(SaveOf<storage::SaveCoreMembers>().GetIslandOnlineTime(kLevel), 600.0f)
        << "the visit was recorded";
    // 150 were made: 100 fill the common storage and the other 50 go to the bag.
    Run();
    EXPECT_EQ(Held("Common", ResourceType::Wood), 100) << "the common storage's room";
    // The clock has not moved since the last run, so the absence is zero and the sum stays 150.
    Run();
    EXPECT_EQ(Held("Common", ResourceType::Wood) + Held("WoodBag", ResourceType::Wood), 150);
}

// Supply is 600 * 2 * 3 / 60 = 60, and the carrier manages 600 * 6 / 60 = 60. Two beds at 20 each
// take 40, which leaves 20 for the bag.
TEST_F(IslandWorkersOutputTest, WaterWorkersWaterTheGrowBedsFromTheWellsAndKeepTheRest) {
    island->waterWorkers = {"WaterBag"};
    island->wells = 3;
    island->beds = 2;
    // The water part sets no limits itself, unlike the common part, so the bag needs its room
    // beforehand.
    SaveOf<storage::SaveStorageMembers>().SetResourcesLimit("WaterBag", 100);
    // The worker works through the whole absence (its time runs on the game's clock, as the absence does).
    SaveOf<storage::SaveTradePortMembers>().AddWaterWorkerActivityTime("WaterBag", 600);
    Away(600);
    Run();
    EXPECT_EQ(island->watered, 2);
    EXPECT_EQ(Held("WaterBag", ResourceType::Water), 20);
}

}  // namespace
}  // namespace wf::session
