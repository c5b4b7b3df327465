/*
 * Checks the save's open-world group against a small designer JSON, from cave draws and cooldowns
 * to enemy sets, dungeon counts and arenas. A case changes the group through World(), then reads
 * it back through getters, the written JSON or a reload into a second save. State that is awkward
 * to reach by public calls is written with ser::FindMember under its serialized name. Two things
 * live outside the save and are set by the tests themselves: the random seed and the static
 * OfferResource::ForceCreateTool.
 */
#include "storage/save/SaveWorldMembers.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/serialization/MemberRef.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "storage/save/OfferResource.h"
#include "storage/save/SaveDesignerTestSupport.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveStoreMembers.h"

namespace wf::storage {
namespace {

// Three general caves and a first cave; the winter island "Level_2" has two caves of its own; caves cool
// down for 60 seconds, distant islands for 120; the store prices in coins.
constexpr const char* WorldSettingsJson = R"({
    "_levelSettings": {"_firstCaves": ["First_1"], "_caves": ["Cave_A", "Cave_B", "Cave_C"],
                       "_distantIslandCaves": [{"_type": "Winter", "_caves": ["Ice_1", "Ice_2"]}]},
    "_wildIslandSettings": {"_islandMapContainers": [{"_levelName": "Level_2", "_type": "Winter"}]},
    "_enemySettings": {"_caveCooldown": 60, "_distantIslandCooldown": 120},
    "_shopSettings": {"_priceInGemsOnly": false}
})";

// Several cases replace _save inside a loop, so a reference obtained from World() before the
// replacement must not be used after it.
class SaveWorldMembersTest : public testing::DesignerSaveTest {
protected:
    std::string SettingsJson() const override { return WorldSettingsJson; }
    void SetUp() override {
        DesignerSaveTest::SetUp();
        // The flag is static and outlives the save, so it is cleared before and after each test;
        // otherwise a forced offer would leak into the next one.
        OfferResource::ForceCreateTool = false;
    }
    void TearDown() override {
        OfferResource::ForceCreateTool = false;
        DesignerSaveTest::TearDown();
    }
    void SetLastIsland(const std::string& name) {
        // The string must match the serialized field name, so renaming that field means changing
        // it here too.
        ser::FindMember(Locations(), "_lastIslandLocation")->Set(name);
    }
    // The gate asks for its cave and keeps it, as the scene's gate does.
    std::string Ask(const std::string& gate) {
        // GetNextCave picks a cave but leaves the gate unset; without SetCaveGate the gate would
        // hold nothing and the next request could draw another cave.
        std::string cave = World().GetNextCave(gate);
        World().SetCaveGate(gate, cave);
        return cave;
    }
};

// The thresholds 14 and 114 are compared with the count before the increase, so the 15th and 115th
// calls set the flag. Running to 120 passes both and shows that nothing else sets it.
TEST_F(SaveWorldMembersTest, CollectionsAwayFromTheMainIslandForceTheToolOfferTwice) {
    struct Case {
        const char* location;
        bool introScene;
        std::vector<int> forcedAt;
        int counter;
    };
    const Case cases[] = {
        {"Level_2", false, {15, 115}, 120},
        {"Level", false, {}, 0},
        {"Intro_1", true, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.location);
        _save = testing::NewGameSave();
        Locations().SetCurrentLocation(c.location);
        LocationKind kind;
        kind.introScene = c.introScene;
        PlayIn(kind);
        std::vector<int> forcedAt;
        for (int collection = 1; collection <= 120; ++collection) {
            // Cleared on each pass, since the flag stays set once raised and every later
            // collection would be recorded as forcing an offer.
            OfferResource::ForceCreateTool = false;
            World().DistantIslandUpdateCollectedResource();
            if (OfferResource::ForceCreateTool) forcedAt.push_back(collection);
        }
        EXPECT_EQ(forcedAt, c.forcedAt);
        // The getter makes a missing container, so a place that never counted reads 0 here.
        EXPECT_EQ(World().GetIslandCaveStateContainer(c.location).CollectedResourceCounter(), c.counter);
    }
}

// With three caves, A takes a1 and B takes b. After a1 is released it still counts as offered and
// b is held, so A's second draw can only be the third cave. That exhausts the cycle, and the next
// draw starts a new one from the two caves B does not hold.
TEST_F(SaveWorldMembersTest, GatesDrawEveryCaveOncePerCycleAndSkipTheCavesOthersHold) {
    const std::set<std::string> all = {"Cave_A", "Cave_B", "Cave_C"};
    for (int seed : {1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(seed);
        // Reseeding makes each pass repeatable, while the checks hold for whichever caves the seed
        // picks.
        Random::InitState(seed);
        _save = testing::NewGameSave();
        // Until First_1 is completed, the main island's gates all lead to it and the general list
        // is not drawn from.
        World().CompleteOneOfFirstCaves("First_1");

        const std::string a1 = Ask("A");
        const std::string b = Ask("B");
        EXPECT_TRUE(all.contains(a1));
        EXPECT_TRUE(all.contains(b));
        EXPECT_NE(a1, b);
        EXPECT_EQ(World().GetNextCave("A"), a1) << "a gate keeps its cave";

        World().ClearCaveGate(a1);  // the cave was left through its exit
        const std::string a2 = Ask("A");
        EXPECT_EQ((std::set<std::string>{a1, b, a2}), all) << "the third cave comes next";

        World().ClearCaveGate(a2);
        const std::string a3 = Ask("A");
        // Only b is ruled out: a3 may equal a2, because a new cycle forgets what the last one
        // offered.
        EXPECT_NE(a3, b) << "a new cycle still skips B's cave";
        EXPECT_TRUE(all.contains(a3));
        EXPECT_EQ(World().RandomCaves(), std::vector<std::string>{a3})
            << "the new cycle holds its first pick";
    }
}

// A cave the content lacks could never load: the draw leaves it out (saying so), a first cave the content
// lacks gives way to the general list, and a gate kept on such a cave (an older save's choice) draws anew.
TEST_F(SaveWorldMembersTest, TheDrawLeavesOutCavesTheContentLacksAndAGateKeptOnOneDrawsAnew) {
    const std::set<std::string> content = {"Cave_B"};
    const auto loadable = [&](const std::string& cave) { return content.contains(cave); };
    for (int seed : {1, 2, 3, 4}) {
        SCOPED_TRACE(seed);
        Random::InitState(seed);
        _save = testing::NewGameSave();
        LogCapture log;
        EXPECT_EQ(World().GetNextCave("A", loadable), "Cave_B") << "First_1 is not in the content";
        EXPECT_TRUE(log.Contains("Cave gate 'A': the content has no cave \"First_1\"")) << seed;
        // Each refused cave is logged whatever the seed, not just one the draw happens to hit.
        EXPECT_TRUE(log.Contains("Cave gate 'A': the content has no cave \"Cave_C\"")) << seed;

        // The settings do list Cave_A, so the gate survives the clean-up of dropped caves and it
        // is the loadable check that makes it forget.
        World().SetCaveGate("A", "Cave_A");
        log.Clear();
        EXPECT_EQ(World().GetNextCave("A", loadable), "Cave_B");
        EXPECT_TRUE(log.Contains("Cave gate 'A' was kept on \"Cave_A\", which the content has not"));
        EXPECT_FALSE(World().IsCaveGateUsed("A")) << "the caller stores the new choice";
    }
    _save = testing::NewGameSave();
    EXPECT_EQ(World().GetNextCave("A", [](const std::string&) { return false; }), "")
        << "no cave of the content: the gate leads nowhere";
}

TEST_F(SaveWorldMembersTest, FirstCavesComeFirstOnTheMainIslandAndDistantIslandsDrawTheirOwn) {
    EXPECT_EQ(Ask("A"), "First_1");
    // A already holds First_1, yet B gets it too: skipping caves held by other gates does not
    // apply to first caves.
    EXPECT_EQ(World().GetNextCave("B"), "First_1") << "every gate leads to the first cave";
    World().CompleteOneOfFirstCaves("First_1");
    // Completing the same cave twice must leave a single entry.
    World().CompleteOneOfFirstCaves("First_1");
    EXPECT_EQ(World().FirstCaves(), std::vector<std::string>{"First_1"});

    SetLastIsland("Level_2");
    const std::string ice = Ask("C");
    EXPECT_TRUE(ice == "Ice_1" || ice == "Ice_2") << ice;
    // The island's offers are kept under its map type, so drawing there leaves the general list as
    // it was.
    EXPECT_EQ(testing::SaveJson(*_save).at("_randomDistantIslandCaves"), (nlohmann::json{{"Winter", {ice}}}));
    EXPECT_EQ(World().RandomCaves(), std::vector<std::string>{"First_1"});
}

TEST_F(SaveWorldMembersTest, GatesToCavesTheSettingsDroppedDisappear) {
    World().CompleteOneOfFirstCaves("First_1");
    // Old_Cave is not in the settings, so its gate is dropped on the next look at the gates, while
    // B's listed cave stays.
    ser::FindMember(World(), "_caveGates")->Set(nlohmann::json{{"A", "Old_Cave"}, {"B", "Cave_B"}});
    EXPECT_FALSE(World().IsCaveGateUsed("A"));
    EXPECT_TRUE(World().IsCaveGateUsed("B"));
    World().ClearCaveGate("  ");
    EXPECT_TRUE(World().IsCaveGateUsed("B"));
    EXPECT_NE(Ask("A"), "Cave_B") << "B's cave is not offered to A";
    std::vector<std::string> offered;
    EXPECT_FALSE(SaveWorldMembers::AddCaveToRandomCollection(" ", offered));
    EXPECT_TRUE(offered.empty());
}

TEST_F(SaveWorldMembersTest, EnemySetsRaiseTheirEventsOnceAndSurviveAReload) {
    IslandEnemySetContainer& set = World().GetIslandEnemySet("set_1");
    // No kills out of a count of zero already satisfies the condition, so the count has to be set
    // before kills mean anything.
    EXPECT_TRUE(set.AllEnemiesAreKilled()) << "a set of no enemies";
    int allKilled = 0;
    int unlocked = 0;
    set.OnAllEnemiesAreKilled.Subscribe([&] { ++allKilled; });
    set.ZoneUnlocked.Subscribe([&](IslandEnemySetContainer& which) {
        EXPECT_EQ(&which, &set);
        ++unlocked;
    });
    set.SetOverallEnemiesCount(2);
    set.SetEnemyKilled("e1");
    // A repeated id counts once. If it counted twice, the total of 2 would be reached here and the
    // event would come before e2 died.
    set.SetEnemyKilled("e1");
    EXPECT_EQ(allKilled, 0);
    set.SetEnemyKilled("e2");
    set.SetEnemyKilled("e2");
    EXPECT_EQ(allKilled, 1);
    set.SetUnlocked(false);
    set.SetUnlocked(true);
    // Only the change from false to true raises ZoneUnlocked, so these three calls give one event.
    set.SetUnlocked(true);
    EXPECT_EQ(unlocked, 1);
    // Asking again must return the same object, or the subscriptions made above would be lost.
    EXPECT_EQ(&World().GetIslandEnemySet("set_1"), &set);

    testing::FreshSave loaded;
    testing::ReadSaveJsonText(testing::SaveJsonText(*_save), loaded);
    EXPECT_TRUE(testing::World(loaded).GetIslandEnemySet("set_1").Unlocked());
    EXPECT_TRUE(testing::World(loaded).GetIslandEnemySet("set_1").WasEnemyKilled("e2"));
    EXPECT_EQ(testing::World(loaded).GetIslandEnemySet("set_1").EnemiesCount(), 2);
}

TEST_F(SaveWorldMembersTest, CaveStatesWriteShortKeysAndReadTheOlderOnes) {
    testing::FreshSave loaded;
    testing::ReadSaveJsonText(R"({"_islandCaveUpdateContainers": {"Cave_A": {
        "_enemyHealthConditions": {"boss": 0.25}, "_dropedResourcesPoint": {"x": 1, "y": 2, "z": 3},
        "_lastStoreTime": "2026-03-01T11:59:00Z", "_collecctedResourceCounter": 9}}})",
                              loaded);
    IslandCaveStateContainer& cave = testing::World(loaded).GetIslandCaveStateContainer("Cave_A");
    float health = 0;
    EXPECT_TRUE(cave.GetEntityHealthCondition("boss", health));
    EXPECT_FLOAT_EQ(health, 0.25f);
    EXPECT_FALSE(cave.GetEntityHealthCondition("minion", health));
    EXPECT_EQ(cave.DroppedResourcesPoint(), Vector3(1, 2, 3));
    EXPECT_EQ(cave.CollectedResourceCounter(), 9);
    // The stored time is 11:59:00, so a delta of 60 seconds relies on the fixture's clock standing
    // at 12:00:00 UTC.
    EXPECT_FLOAT_EQ(cave.GetLastStoreTimeDelta(), 60.0f);

    // ordered_json keeps the order in which keys were written; plain json would sort them and put
    // "dr" before "hc".
    const auto written = nlohmann::ordered_json::parse(testing::SaveJsonText(loaded))
                             .at("_islandCaveUpdateContainers")
                             .at("Cave_A");
    std::vector<std::string> keys;
    for (const auto& [key, value] : written.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"hc", "dr", "drp", "lst", "rc"}));
}

TEST_F(SaveWorldMembersTest, CooldownsDungeonsRevivalsAndArenas) {
    EXPECT_EQ(World().IslandCaveTimeToUpdate(), 0.0f) << "no cooldown in a new save";
    World().IslandCaveUpdateTime();
    World().DistantIslandUpdateTime();
    Advance(45);
    // 45 seconds have passed since both stamps: 60 - 45 leaves 15 for caves, 120 - 45 leaves 75
    // for distant islands.
    EXPECT_FLOAT_EQ(World().IslandCaveTimeToUpdate(), 15.0f);
    EXPECT_FLOAT_EQ(World().DistantIslandTimeToUpdate(), 75.0f);
    World().ClearIslandCaveUpdateTime();
    EXPECT_EQ(World().IslandCaveTimeToUpdate(), 0.0f);

    EXPECT_EQ(World().GetDungeonCompletedStat("Cave_A"), 1);
    World().IncreaseDungeonCompletionRate("Cave_A");
    World().IncreaseDungeonCompletionRate("Cave_A");
    // The stat is the current passage, completions plus 1: 1 with none, 3 after two.
    EXPECT_EQ(World().GetDungeonCompletedStat("Cave_A"), 3);

    EXPECT_EQ(Store().GetDailyStoreResource(), settings::ResourceType::Money);
    World().SetIsDungeonStoreResourceAvailable(true);
    EXPECT_EQ(Store().GetStoreSectionNewProductsIds(StoreSectionType::Bank),
              (std::vector<std::string>{"scrolls", "gems"}));
    EXPECT_EQ(Store().GetDailyStoreResource(), settings::ResourceType::Gold);

    World().SetZoneDontReviveResourceStatus("Cave_A", "rock_1");
    World().SetZoneDontReviveResourceStatus("Cave_A", "rock_1");
    EXPECT_TRUE(World().TryGetDontReviveStatus("Cave_A", "rock_1"));
    // A repeated mark is stored again, hence two entries; clearing the zone removes them together.
    EXPECT_EQ(testing::SaveJson(*_save).at("_zoneToDontReviveResourcesDictionary").at("Cave_A").size(), 2u);
    World().ClearDontReviveZoneResources("Cave_A");
    EXPECT_FALSE(World().TryGetDontReviveStatus("Cave_A", "rock_1"));

    World().CollectCaveObject("Cave_A", "chest_1");
    EXPECT_TRUE(World().WasCaveObjectCollected("Cave_A", "chest_1"));
    EXPECT_FALSE(World().WasCaveObjectCollected("Cave_B", "chest_1"));
    World().ClearCollectCaveObjects("Cave_A");
    EXPECT_FALSE(World().WasCaveObjectCollected("Cave_A", "chest_1"));

    int simple = 0;
    int special = 0;
    World().SimpleArenaCompleted.Subscribe([&] { ++simple; });
    World().SpecialArenaCompleted.Subscribe([&] { ++special; });
    // Both indexes start at 0, so setting 0 is no change and raises nothing. The special index
    // then jumps from 0 to 4 and still raises one event, not one per level.
    World().SetArenaLevelIndex(0);
    World().SetArenaLevelIndex(1);
    World().SetSpecialArenaLevelIndex(0);
    World().SetSpecialArenaLevelIndex(4);
    EXPECT_EQ(simple, 1);
    EXPECT_EQ(special, 1);
}

}  // namespace
}  // namespace wf::storage
