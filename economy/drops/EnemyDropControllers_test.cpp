// The loot of killed enemies: the weighted pick under the level's drop boost, and a boss's sets dropped
// one after another, each with the chest-opened sound.
#include "economy/drops/EnemyDropControllers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/core/NimboGameSettings.h"
#include "economy/resources/PickupTestSupport.h"
#include "economy/resources/ResourceBehaviours.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "scene/feedbacks/FeedbacksLibrary.h"
#include "scene/resources/FakeResource.h"
#include "services/audio/AudioLibrary.h"
#include "services/audio/SoundManager.h"
#include "session/gameplay/GameplayData.h"
#include "session/player/IEquipmentPickups.h"

namespace wf::economy {
namespace {

using settings::ResourceType;

// The drop rates are indexed by tier: cap (1) gets 0.9, spear (2) gets 0.1 and crown (3) gets 0.
// The health chance of 0 keeps health pick-ups out of the tests that look at loot.
constexpr const char* kSettings = R"({"_zoneSetting": {
    "_enemyResourceSpawnChances": [{"_type": "Money", "_chance": 1}, {"_type": "Wood", "_chance": 1}]},
    "_inventorySettings": {"_itemsTierDropRates": [0, 0.9, 0.1, 0],
        "_inventoryItemEconomyDescriptors": [{"_id": "cap", "_type": "Helmet", "_tier": 1},
            {"_id": "spear", "_type": "Weapon", "_tier": 2}, {"_id": "crown", "_type": "Helmet", "_tier": 3}]},
    "_healingSettings": {"_heahthResourceSpawnChance": 0}})";
// The path must match the clip registered in SetUp; its last part is the name by which the boss
// test counts the sound.
constexpr const char* kLibrary = R"({"_chestOpened": {"_sfx": "T/chestOpened"}})";

// Gives each test its own settings and feedback files in a temporary folder. The cached settings
// and library are reset before and after, so that nothing loaded for one test serves the next.
class EnemyDropTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        app::NimboGameSettings<>::ResetForTests();
        scene::FeedbacksLibrary::ResetForTests();
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before anything reads it.
        std::ofstream(_resources.Path() / "GameSettings.json") << kSettings;
        std::ofstream(_resources.Path() / "FeedbacksLibrary.json") << kLibrary;
        Resources::SetRoot(_resources.Path());
        AudioClips::Register("T/chestOpened", 0.2f);
        // A fixed seed repeats the same draws on every run, so the share checks below do not pass
        // one time and fail the next.
        Random::InitState(11);
        auto* factory = GameObject::Create("Pickups")->AddComponent<ResourceFactory>();
        // One template for each type that these tests drop. Shell has none, because a kind from
        // the shell table drops in its place.
        factory->SetTemplates({testing::MakePickupTemplate(ResourceType::Money),
                               testing::MakePickupTemplate(ResourceType::Wood),
                               testing::MakePickupTemplate(ResourceType::ShellConch)});
    }
    void TearDown() override {
        scene::FeedbacksLibrary::ResetForTests();
        services::AudioLibrary::ResetForTests();
        app::NimboGameSettings<>::ResetForTests();
        Resources::Reset();
        AudioClips::Clear();
        // The base fixture goes last, in the reverse order of SetUp, so the resets above still run
        // with the engine up.
        EngineTest::TearDown();
    }

    wf::testing::TempDir _resources;
};

// Money and wood weigh the same, so one pick is either with even odds; a drop boost of 3 makes wood
// three times as likely as money, whose chance is never boosted.
TEST_F(EnemyDropTest, TheDropBoostRaisesEveryChanceButMoneys) {
    struct Case {
        float boost;  // 0: no gameplay data
        double woodShare;
    };
    // With a boost of 3 the weights are 1 for money and 1 x 3 for wood, so wood gets 3/4; without
    // one it gets 1/2.
    for (const Case& c : {Case{0, 0.5}, Case{3, 0.75}}) {
        SCOPED_TRACE(c.boost);
        GameObject* gameplay = nullptr;
        // The 0 case creates no GameplayData at all, so it checks a drop without the component,
        // not a boost of zero.
        if (c.boost > 0) {
            gameplay = GameObject::Create("Gameplay");
            gameplay->AddComponent<session::GameplayData>()->Drop().SetValue(c.boost);
        }
        auto* drops = GameObject::Create("Drops")->AddComponent<ResourceEnemyDropController>();
        std::map<ResourceType, int> picks;
        drops->ContentsDropped.Subscribe([&](ResourceType type, int, const std::string&) { ++picks[type]; });
        const int draws = 600;
        // The picks are counted through the event; the pick-ups are destroyed at once so that 600
        // of them do not pile up.
        for (int i = 0; i < draws; ++i)
            for (Resource* pickup : drops->DropContents({}, "enemy_kill_drop")) pickup->Destroy();
        EXPECT_EQ(picks[ResourceType::Money] + picks[ResourceType::Wood], draws);
        // Over 600 draws the share has a standard deviation of about 0.02, so 0.06 leaves room for
        // chance and is still far below the 0.25 between the two cases.
        EXPECT_NEAR(double(picks[ResourceType::Wood]) / draws, c.woodShare, 0.06);
        GameObject::DestroyImmediate(drops->gameObject());
        // A GameplayData left alive would lend its boost to any case that came after it.
        if (gameplay) GameObject::DestroyImmediate(gameplay);
    }
}

// Entries of equal weight form one group: weights 2, 2 and 4 give the weight-4 type 4/6 of the picks and
// each of the others 1/6.
TEST_F(EnemyDropTest, EqualWeightsShareOneGroupInTheMainTable) {
    // Settings that were already loaded would hide the file written next, so they are dropped
    // first.
    app::NimboGameSettings<>::ResetForTests();
    std::ofstream(_resources.Path() / "GameSettings.json")
        << R"({"_zoneSetting": {"_enemyResourceSpawnChances": [{"_type": "Wood", "_chance": 2},
              {"_type": "ShellConch", "_chance": 2}, {"_type": "Money", "_chance": 4}]}})";
    auto* drops = GameObject::Create("Drops")->AddComponent<ResourceEnemyDropController>();
    std::map<ResourceType, int> picks;
    drops->ContentsDropped.Subscribe([&](ResourceType type, int, const std::string&) { ++picks[type]; });
    const int draws = 1200;
    for (int i = 0; i < draws; ++i)
        for (Resource* pickup : drops->DropContents({}, "enemy_kill_drop")) pickup->Destroy();
    // The draw is between the groups 2 and 4, so money gets 4/6 and the other group 2/6, split
    // evenly into 1/6 each. Weighing every entry by itself would give 4/8 and 2/8, which these
    // tolerances reject.
    EXPECT_NEAR(double(picks[ResourceType::Money]) / draws, 4.0 / 6, 0.05);
    EXPECT_NEAR(double(picks[ResourceType::Wood]) / draws, 1.0 / 6, 0.04);
    EXPECT_NEAR(double(picks[ResourceType::ShellConch]) / draws, 1.0 / 6, 0.04);
}

// A shell picked from the main table drops a kind drawn from the shell table; without one nothing drops.
TEST_F(EnemyDropTest, AShellDropsAKindOfTheShellTable) {
    struct Case {
        const char* shells;
        std::vector<ResourceType> dropped;
    };
    // A single entry makes the shell draw certain; the empty table must give neither an event nor
    // a pick-up.
    const Case cases[] = {{R"([{"_type": "ShellConch", "_chance": 1}])", {ResourceType::ShellConch}},
                          {"[]", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shells);
        app::NimboGameSettings<>::ResetForTests();
        std::ofstream(_resources.Path() / "GameSettings.json")
            << R"({"_zoneSetting": {"_enemyResourceSpawnChances": [{"_type": "Shell", "_chance": 1}],
                  "_shellSpawnChances": )"
            << c.shells << "}}";
        auto* drops = GameObject::Create("Drops")->AddComponent<ResourceEnemyDropController>();
        std::vector<ResourceType> dropped;
        drops->ContentsDropped.Subscribe(
            [&](ResourceType type, int, const std::string&) { dropped.push_back(type); });
        const std::vector<Resource*> pickups = drops->DropContents({}, "enemy_kill_drop");
        // The event has to name the kind that dropped, not Shell, the type picked from the main
        // table.
        EXPECT_EQ(dropped, c.dropped);
        // Fewer pick-ups than events would go unseen in the loop below, which checks only those
        // that exist.
        ASSERT_EQ(pickups.size(), c.dropped.size());
        for (Resource* pickup : pickups) EXPECT_EQ(pickup->Placement(), "enemy_kill_drop");
        GameObject::DestroyImmediate(drops->gameObject());
    }
}

// The health chance is drawn after the loot, so a kill's loot is the same whether a health pick-up came
// with it or not; a chance of 1 always brings one, a chance of 0 never.
TEST_F(EnemyDropTest, TheHealthChanceDropsAHealthPickupBesideTheSameLoot) {
    GameObject* healthTemplate = GameObject::Create("HealthPickup");
    // The template stays inactive so that it does not lie in the scene as a pick-up of its own.
    healthTemplate->SetActive(false);
    auto* health = healthTemplate->AddComponent<scene::FakeResource>();
    health->SetType(scene::FakeResourceType::Health);
    health->SetResourceBehaviour(healthTemplate->AddComponent<DropDownResourceBehaviour>());
    auto* fakes = GameObject::Create("Fakes")->AddComponent<scene::FakeResourceFactory>();
    fakes->SetTemplates({health});
    std::vector<std::vector<ResourceType>> loot;
    for (const int chance : {1, 0}) {
        SCOPED_TRACE(chance);
        app::NimboGameSettings<>::ResetForTests();
        std::ofstream(_resources.Path() / "GameSettings.json")
            << R"({"_zoneSetting": {"_enemyResourceSpawnChances": [{"_type": "Money", "_chance": 1},
                  {"_type": "Wood", "_chance": 1}]}, "_healingSettings": {"_heahthResourceSpawnChance": )"
            << chance << "}}";
        // The same seed in both rounds makes the loot comparable kill by kill. The health roll
        // takes its number at chance 0 as well as at 1, so the two sequences stay in step.
        Random::InitState(5);
        auto* drops = GameObject::Create("Drops")->AddComponent<ResourceEnemyDropController>();
        loot.emplace_back();
        int healthPickups = 0;
        for (int i = 0; i < 8; ++i) {
            for (Resource* pickup : drops->DropContents({1, 0, 2}, "enemy_kill_drop")) {
                loot.back().push_back(pickup->Type());
                pickup->Destroy();
            }
            // The list is copied before the walk, because destroying products may change the
            // factory's own.
            const auto products = fakes->ActiveProducts();
            for (const auto& product : products) {
                ++healthPickups;
                EXPECT_EQ(product->Type(), scene::FakeResourceType::Health);
                // Destroyed once counted, so that the next kill counts only its own; left lying, 8
                // kills would add up to 1 + 2 + ... + 8 = 36.
                product->Destroy();
            }
        }
        // The chance doubles as the factor: 8 pick-ups at 1 and none at 0.
        EXPECT_EQ(healthPickups, chance * 8);
        GameObject::DestroyImmediate(drops->gameObject());
    }
    // Compares the order too, so a shifted draw shows even when the totals per type agree.
    EXPECT_EQ(loot[0], loot[1]);
}

// Two sets of one type show that they drop apart in time, sound once each, and still end in a
// single total.
TEST_F(EnemyDropTest, ABossDropsItsSetsATenthOfASecondApartEachWithTheChestSound) {
    auto* sound = GameObject::Create("SoundManager")->AddComponent<services::SoundManager>();
    auto* boss = GameObject::Create("BossDrops")->AddComponent<BossEnemyDropController>();
    std::map<ResourceType, int> totals;
    boss->OnResourcesDropped.Subscribe([&](const std::map<ResourceType, int>& dropped) { totals = dropped; });
    // Naming the vector's type selects the overload for sets; the other one takes spawn amounts.
    boss->DropContents({},
                       std::vector<settings::ResourceSet>{{ResourceType::Wood, 3}, {ResourceType::Wood, 2}},
                       "boss_kill_drop");
    // Looks through all three sources, so the test does not depend on which of them the feedback
    // plays; each match adds 1.
    auto heard = [sound] {
        int count = 0;
        for (AudioSource* source : {sound->SfxSource(), sound->DuckBgmSource(), sound->DuckAllSource()})
            for (const auto& shot : source->OneShots()) count += shot.clip->Name() == "chestOpened";
        return count;
    };
    // The first set drops within the DropContents call, before any frame has passed.
    EXPECT_EQ(heard(), 1);
    EXPECT_TRUE(totals.empty());
    // Seven frames carry the routine over one 0.1 s wait, which brings the second set. The next
    // seven cover the wait after that set, and only then are the totals told.
    Frames(7);
    EXPECT_EQ(heard(), 2);
    Frames(7);
    EXPECT_EQ(totals, (std::map<ResourceType, int>{{ResourceType::Wood, 5}}));
}

// Equipment pick-ups as a test records them.
class RecordingEquipmentPickups : public Component, public session::IEquipmentPickups {
public:
    // One entry per pick-up, the id and the placement joined by a space, which is the form the
    // test counts by.
    std::vector<std::string> made;
    scene::IBaseResource* CreatePickup(const std::string& id, Vector3, const std::string& placement,
                                       scene::ResourceBehaviourType) override {
        // The null returned below is enough here, since the test reads only this record.
        made.push_back(id + " " + placement);
        return nullptr;
    }
    scene::IBaseResource* CreateItemPickup(const std::shared_ptr<storage::EquipmentItem>&, Vector3,
                                           const std::string&, scene::ResourceBehaviourType) override {
        // Leaves no record, so a drop made through this method would be missing from the counts.
        return nullptr;
    }
};

// An equipment drop picks one of the items whose tier drops, by its tier's rate, tells it and makes its
// pick-up through the level's equipment pick-ups; without them it is logged.
TEST_F(EnemyDropTest, AnEquipmentDropPicksAnItemByItsTiersRateAndMakesItsPickup) {
    auto* drops = GameObject::Create("Loot")->AddComponent<ResourceEnemyDropController>();
    std::vector<std::string> told;
    auto connection = drops->OnEquipmentDropped.Connect([&](const std::string& id) { told.push_back(id); });
    LogCapture log;
    // This drop comes before SetEquipmentPickups, so the pick is told and logged but no pick-up is
    // made.
    drops->DropEquipment({}, "enemy_kill_drop");
    // Stops the test on failure, because the next check reads told[0]; the item is random, so the
    // expected message takes its id from there.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(
        log.Contains("ResourceEnemyDropController: no equipment pick-ups to drop " + told[0] + " with"));

    auto* pickups = GameObject::Create("EquipmentPickups")->AddComponent<RecordingEquipmentPickups>();
    drops->SetEquipmentPickups(pickups);
    std::map<std::string, int> counts;
    for (int i = 0; i < 400; ++i) drops->DropEquipment({}, "enemy_kill_drop");
    for (const std::string& made : pickups->made) ++counts[made];
    EXPECT_EQ(counts.count("crown enemy_kill_drop"), 0u) << "a tier that never drops";
    // Rates of 0.9 and 0.1 over 400 drops lead to about 360 caps and 40 spears, with a standard
    // deviation of 6, so both bounds lie well outside chance.
    EXPECT_GT(counts["cap enemy_kill_drop"], 300);
    EXPECT_GT(counts["spear enemy_kill_drop"], 10);
    // The 400 drops here and the one made without pick-ups: telling does not depend on a pick-up
    // being made.
    EXPECT_EQ(told.size(), 401u);
}

// The designers' check of the equipment table: 10,000 picks, one "id, tier, drop chance" line each in
// drop.csv, and one "chance count" log line per drop chance; a folder that cannot be written still counts.
TEST_F(EnemyDropTest, TheEquipmentDropCheckWritesEveryPickAndLogsTheCountPerDropChance) {
    auto* drops = GameObject::Create("Loot")->AddComponent<ResourceEnemyDropController>();
    wf::testing::TempDir folder;
    LogCapture log;
    const std::map<float, int> counts = drops->DropEquipmentSet(folder.Path());
    ASSERT_EQ(counts.size(), 2u) << "the tier that never drops is not drawn";
    // The keys are the drop chances themselves, matched as exact floats, and at() throws if a
    // chance is missing.
    const int cap = counts.at(0.9f), spear = counts.at(0.1f);
    EXPECT_EQ(cap + spear, WeightedResourceDrops::DropSimulationCount);
    // About 9000 and 1000 are expected with a standard deviation of 30, so the bounds leave 500
    // and 300 to chance.
    EXPECT_GT(cap, 8500);
    EXPECT_GT(spear, 700);
    std::ifstream csv(folder.Path() / "drop.csv");
    std::map<std::string, int> lines;
    // Counting equal lines checks all 10,000 rows without depending on their order.
    for (std::string line; std::getline(csv, line);) ++lines[line];
    EXPECT_EQ(lines, (std::map<std::string, int>{{"cap, 1, 0.9", cap}, {"spear, 2, 0.1", spear}}));
    EXPECT_TRUE(log.Contains("0.9 " + std::to_string(cap)));
    EXPECT_TRUE(log.Contains("0.1 " + std::to_string(spear)));

    // Cleared so that the message looked for next can only come from the second call.
    log.Clear();
    // The parent folder does not exist either, so the file cannot be opened there.
    const std::map<float, int> unwritten = drops->DropEquipmentSet(folder.Path() / "missing" / "deeper");
    EXPECT_TRUE(log.Contains("cannot write"));
    int total = 0;
    for (const auto& [chance, count] : unwritten) total += count;
    // The second call draws anew, so only the sum can be foretold, not the count per chance.
    EXPECT_EQ(total, WeightedResourceDrops::DropSimulationCount);
}

}  // namespace
}  // namespace wf::economy
