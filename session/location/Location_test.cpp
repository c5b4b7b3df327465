// The level controller's dungeon bookkeeping and its repair of lost portal stones.
#include "session/location/Location.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/RemoteConfigUtils.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"
#include "services/analytics/AnalyticsHelper.h"
#include "services/analytics/AnalyticsHelperTestSupport.h"
#include "settings/EnemySettings.h"
#include "settings/GameSettings.h"
#include "storage/save/AnalyticsContexts.h"
#include "storage/save/LocationKind.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/SaveWorldMembers.h"

namespace wf::session {
namespace {

// Game events as the level sees them, raised by hand.
class HandRaisedGameEvents : public ui::IGameEventsState {
public:
    bool IsEventsEnabled() const override { return true; }
    bool IsEventActive() const override { return !active.empty(); }
    const std::string& ActiveEventId() const override { return active; }
    // Tied to a running event: while active is empty this returns nothing, even if a music has
    // been set.
    std::string ActiveEventMusic() const override { return active.empty() ? std::string() : music; }
    EventConnection OnEventStarted(std::function<void(const std::string&)> handler) override {
        return started.Connect(std::move(handler));
    }
    EventConnection OnEventCompleted(std::function<void(const std::string&)> handler) override {
        return completed.Connect(std::move(handler));
    }
    // Set apart from raising started, so a test can announce an event while none is active yet.
    std::string active, music;
    Event<const std::string&> started, completed;
};

using nlohmann::json;
using settings::ResourceType;

// A cave's enemy set as the controller reads it.
class FakeCaveEnemySet : public Component, public ICaveEnemySet {
public:
    int EnemySpawnPointCount() const override { return count; }
    bool IsBossAlive() const override { return bossAlive; }
    int count = 0;
    bool bossAlive = true;

protected:
    // The fake holds plain values that the level reads when it needs them, so it has no work to do
    // per frame.
    bool WantsFrameCallbacks() const override { return false; }
};

class FakeCaveGenerator : public Component, public ICaveGenerator {
public:
    bool IsBossKilled() const override { return bossKilled; }
    bool bossKilled = false;

protected:
    bool WantsFrameCallbacks() const override { return false; }
};

// The defaults describe an ordinary dungeon: a battle zone that is neither intro, arena nor
// island. A test names just the flags in which its level differs.
struct LevelOptions {
    bool battleZone = true;
    bool introScene = false;
    bool isArena = false;
    bool isIsland = false;
};

// The level controller with its spawn point and the hero factory.
std::string LevelDocument(const LevelOptions& o) {
    // The keys have to match the serialized field names of Location, and "$ref" points at the
    // component with the id "spawn" further down in the document.
    const json location = {{"_playerCharacterSpawnPoint", {{"$ref", "spawn"}}},
                           {"_battleZone", o.battleZone},
                           {"_introScene", o.introScene},
                           {"_isArena", o.isArena},
                           {"_isIsland", o.isIsland}};
    // Kept inactive because it serves as the factory's template. Its parts are joined by id: the
    // hero refers to the agent and the character animator, and the latter refers to the animator.
    const json hero = {
        {"name", "Hero"},
        {"active", false},
        {"components",
         {{{"type", "NavMeshAgent"}, {"id", "agent"}},
          {{"type", "Animator"}, {"id", "animator"}},
          {{"type", "CharacterAnimator"},
           {"id", "character-animator"},
           {"fields", {{"_animator", {{"$ref", "animator"}}}, {"_disableDirectionUpdate", true}}}},
          {{"type", "PlayerCharacter"},
           {"id", "hero"},
           {"fields", {{"_agent", {{"$ref", "agent"}}}, {"_animator", {{"$ref", "character-animator"}}}}}}}}};
    // The spawn point and the factory are children of the location, and the hero template hangs
    // below the factory that refers to it.
    const json document = {
        {"objects",
         {{{"name", "Location"},
           {"components", {{{"type", "Location"}, {"fields", location}}}},
           {"children",
            {{{"name", "PlayerSpawnPoint"},
              {"components", {{{"type", "PlayerCharacterSpawnPoint"}, {"id", "spawn"}}}}},
             {{"name", "PlayerCharacterFactory"},
              {"components",
               {{{"type", "PlayerCharacterFactory"}, {"fields", {{"template", {{"$ref", "hero"}}}}}}}},
              {"children", {hero}}}}}}}}};
    return document.dump();
}

// Builds a level from LevelDocument for each test, acts on it through the save and the hero's
// events, and reads back the analytics it reports. Load leaves the level awake but its start
// routine still to run, which gives a test room to add objects first; Start also runs the frames
// that spawn the hero.
class LocationTest : public services::testing::AnalyticsHelperTest {
protected:
    void TearDown() override {
        // The level goes first, since a location that ends a visit can still report to the
        // analytics and write to the save that the base fixture provides.
        Unload();
        AnalyticsHelperTest::TearDown();
    }
    void Unload() {
        if (_level) SceneManager::UnloadSceneAsync(_level);
        // Cleared so that a second call, such as TearDown after a test's own Unload, does not
        // unload the scene twice. The frame that follows lets the asynchronous unload take effect.
        _level = nullptr;
        Frames(1);
    }

    // Builds the level scene; a cave enemy set is added before the level wakes when enemies are given.
    Location* Load(const std::string& name, const LevelOptions& options = {}) {
        _level = SceneManager::CreateScene(name);
        // Made active so that objects a test creates afterwards belong to this level and go away
        // with it.
        SceneManager::SetActiveScene(_level);
        SceneDocument::BuildScene(SceneDocument::Parse(LevelDocument(options), "test level"), *_level,
                                  "test level");
        return Location::Instance();
    }
    // Runs the start routine: the hero is spawned and the bookkeeping started.
    Location* Start(const std::string& name, const LevelOptions& options = {}) {
        Location* location = Load(name, options);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns a pointer. The null case is therefore guarded again below.
        EXPECT_NE(location, nullptr);
        Frames(3);
        EXPECT_NE(location ? location->GetPlayerCharacter() : nullptr, nullptr);
        return location;
    }
    // Steps of a tenth of a second, rounded to the nearest frame count: Seconds(4) runs 40 frames.
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds * 10 + 0.5f), 0.1f); }
    // The dungeon event's context ("kills", "time", "monsters_available"), parsed.
    static std::vector<json> Contexts(const std::string& event) {
        std::vector<json> contexts;
        for (const json& params : Events(event)) {
            // Also checks that the event names the level, so tests that read contexts have to load
            // it as "Cave_1".
            EXPECT_EQ(params["eventParam3"], "Cave_1");
            contexts.push_back(json::parse(params["eventParam4"].get<std::string>()));
        }
        return contexts;
    }
    void UseHealthPotions(int count) {
        // Goes through the save, because the location counts removals from the player's storage.
        // One call is one use, whatever the count.
        SaveOf<storage::SaveStorageMembers>().RemoveResource(Location::kPlayerStorage,
                                                             ResourceType::HealthPotion, count, "use");
    }
    void KillEnemy() {
        SaveOf<storage::SaveMissionMembers>().AddEnemyKilled(settings::AIEnemyType::Orc,
                                                             settings::AIEnemyClass::Soldier);
    }

    Scene* _level = nullptr;
};

TEST_F(LocationTest, ADungeonVisitCountsItsKillsAndPotionsAndReportsItsCompletionOnce) {
    Location* location = Load("Cave_1");
    // Added after the level wakes but before the frames that start the bookkeeping, so the start
    // report already holds the six enemies. This is why the test calls Load and runs its own
    // frames instead of using Start.
    GameObject::Create("CaveEnemies")->AddComponent<FakeCaveEnemySet>()->count = 6;
    SaveOf<storage::SaveStorageMembers>().AddResource(Location::kPlayerStorage, ResourceType::HealthPotion, 5,
                                                      "test", true);
    Frames(3);
    ASSERT_NE(location->GetPlayerCharacter(), nullptr);
    EXPECT_EQ(Contexts("dungeon_started"), (std::vector<json>{json{{"monsters_available", 6}}}));

    Seconds(4);
    KillEnemy();
    KillEnemy();
    UseHealthPotions(2);  // two at once are one use
    UseHealthPotions(1);
    // Potions coming in are not a use, so the count stays at the two removals made above.
    SaveOf<storage::SaveStorageMembers>().AddResource(Location::kPlayerStorage, ResourceType::HealthPotion, 1,
                                                      "shop");
    // The boss kill is what turns the end of this visit into a completion; without one the same
    // switch-off is reported as a leave.
    SaveOf<storage::SaveMissionMembers>().SetKilledBossCount(1);
    EXPECT_EQ(location->EnemiesKilled(), 2);
    EXPECT_EQ(location->HealthPotionUsed(), 2);
    EXPECT_EQ(location->SecondsInTheCave(), 4);

    // Switching the object off ends the visit, and it is here that the completion is reported and
    // saved.
    location->gameObject()->SetActive(false);
    EXPECT_EQ(Contexts("dungeon_completed"),
              (std::vector<json>{json{{"kills", 2}, {"time", 4}, {"monsters_available", 6}}}));
    EXPECT_TRUE(Events("dungeon_leave").empty());
    EXPECT_EQ(SaveOf<storage::SaveWorldMembers>().CompletedDungeons().at("Cave_1"), 1);

    // Enabled and switched off again, or unloaded: the visit's end was already told.
    location->gameObject()->SetActive(true);
    // The location was enabled for a moment, yet the report is not repeated: the end of a visit is
    // told once, even if the object is switched off again.
    location->gameObject()->SetActive(false);
    KillEnemy();
    EXPECT_EQ(location->EnemiesKilled(), 2) << "a switched-off location counts nothing";
    EXPECT_EQ(Events("dungeon_completed").size(), 1u);
    EXPECT_TRUE(Events("dungeon_leave").empty());
}

TEST_F(LocationTest, AHeroKilledInADungeonIsReportedAsAFailureAndTheUnloadAddsNothing) {
    Location* location = Start("Cave_1");
    Seconds(2);
    KillEnemy();
    // Raises the hero's signal directly, so no damage or fight has to be simulated.
    location->GetPlayerCharacter()->Killed.Invoke();
    // There is no enemy set in this level, hence zero monsters available; the kill is counted all
    // the same.
    EXPECT_EQ(Contexts("dungeon_failed"),
              (std::vector<json>{json{{"kills", 1}, {"time", 2}, {"Wave", 1}, {"monsters_available", 0}}}));
    // An unload would normally end the visit as left or completed, but the failure has already
    // closed it.
    Unload();
    EXPECT_EQ(Events("dungeon_failed").size(), 1u);
    EXPECT_TRUE(Events("dungeon_completed").empty());
    EXPECT_TRUE(Events("dungeon_leave").empty());
}

TEST_F(LocationTest, ADungeonLeftBeforeItsBossFellIsReportedAsLeft) {
    Location* location = Start("Cave_1");
    Seconds(1);
    // No boss kill was recorded, so the visit ends as a leave and the dungeon is not entered among
    // the completed ones.
    location->gameObject()->SetActive(false);
    EXPECT_EQ(Contexts("dungeon_leave"),
              (std::vector<json>{json{{"kills", 0}, {"time", 1}, {"monsters_available", 0}}}));
    EXPECT_TRUE(Events("dungeon_completed").empty());
    EXPECT_TRUE(SaveOf<storage::SaveWorldMembers>().CompletedDungeons().empty());
}

TEST_F(LocationTest, LevelsOutsideDungeonsKeepNoBookkeeping) {
    // Three separate ways out of the bookkeeping: no battle zone, an intro scene and an island.
    // The last two are still battle zones, so that flag alone does not make a dungeon.
    const struct {
        const char* name;
        LevelOptions options;
    } cases[] = {{"island", {.battleZone = false}},
                 {"intro", {.battleZone = true, .introScene = true}},
                 {"battle island", {.battleZone = true, .isIsland = true}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The level has the same name as the dungeon in the other tests, which shows that the
        // options decide and not the name.
        Location* location = Start("Cave_1", c.options);
        // In a dungeon this kill and the hero's death would lead to a failure report, and the
        // unload to a report of its own if no failure came first.
        KillEnemy();
        location->GetPlayerCharacter()->Killed.Invoke();
        Unload();
        for (const char* event : {"dungeon_started", "dungeon_failed", "dungeon_leave", "dungeon_completed"})
            EXPECT_TRUE(Events(event).empty()) << event;
    }
}

// The save's offer and store records ask what kind of level is loaded (the VIP screen opens on islands
// only): the loaded level answers, and no level means no location.
TEST_F(LocationTest, TheLoadedLevelTellsTheSaveWhatKindOfLevelItIs) {
    // The three answers are independent of each other: the intro row is both a battle zone and an
    // intro scene.
    const struct {
        const char* name;
        LevelOptions options;
        bool island, battleZone, intro;
    } cases[] = {{"island", {.battleZone = false, .isIsland = true}, true, false, false},
                 {"cave", {.battleZone = true}, false, true, false},
                 {"intro", {.battleZone = true, .introScene = true}, false, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start("Cave_1", c.options);
        const std::optional<storage::LocationKind> kind = storage::CurrentLocationKind();
        ASSERT_TRUE(kind.has_value());
        EXPECT_EQ(kind->island, c.island);
        EXPECT_EQ(kind->battleZone, c.battleZone);
        EXPECT_EQ(kind->introScene, c.intro);
        Unload();
        // Checked in every round, so a kind left over from the previous level cannot pass for the
        // next one.
        EXPECT_FALSE(storage::CurrentLocationKind().has_value()) << "between levels";
    }
}

// One potion and one revive fall before the raid fight and one of each during it, with a single
// kill after it. The overall counts must take in both halves, while the context of a named boss
// must hold the fight's share alone.
TEST_F(LocationTest, RevivesAndPotionsOfARaidBossFightAreCountedApartInTheRaidContext) {
    Location* location = Start("Cave_1", {.isArena = true});
    SaveOf<storage::SaveStorageMembers>().AddResource(Location::kPlayerStorage, ResourceType::HealthPotion, 4,
                                                      "test", true);
    int revivedRaised = 0;
    auto revived = location->PlayerCharacterRevived.Connect([&] { ++revivedRaised; });
    PlayerCharacter* hero = location->GetPlayerCharacter();
    UseHealthPotions(1);
    hero->Revived.Invoke();
    location->SetIsOngoingRaidBossFight(true);
    UseHealthPotions(1);
    hero->Revived.Invoke();
    location->SetIsOngoingRaidBossFight(false);
    KillEnemy();

    // The location passes the hero's revival on as an event of its own, both outside and during
    // the raid fight.
    EXPECT_EQ(revivedRaised, 2);
    EXPECT_EQ(location->RevivesUsed(), 2);
    EXPECT_EQ(Events("dungeon_revive").size(), 2u);
    std::shared_ptr<storage::GameSaveData> save = storage::RegisteredSave();
    // With an empty boss name the context holds the totals of the visit: two revives, two potions
    // and one kill.
    EXPECT_EQ(location->GetRaidDangeonContext(""),
              storage::GetRaidDungeonContext(*save, "Cave_1", settings::EnemyLevelMode::Default, {}, 2, 2, 1,
                                             0, ""));
    // With a boss named, the revive and the potion from before the fight drop out, leaving one of
    // each. The kill is still counted, although it came after the fight.
    EXPECT_EQ(location->GetRaidDangeonContext("Dragon"),
              storage::GetRaidDungeonContext(*save, "Cave_1", settings::EnemyLevelMode::Default, {}, 1, 1, 1,
                                             0, "Dragon"));
}

TEST_F(LocationTest, LostItemsPickedUpAgainAreReportedTheFirstTimeOnly) {
    Start("Cave_1");
    // Gives the visit a kill that must not appear in the pickup context, which holds just the
    // number of monsters.
    KillEnemy();
    // Raised twice in one visit; the second time must add no event.
    services::AnalyticsHelper::LostItemsRestored.Invoke();
    services::AnalyticsHelper::LostItemsRestored.Invoke();
    EXPECT_EQ(Contexts("dungeon_pickup"), (std::vector<json>{json{{"monsters_available", 0}}}));
}

TEST_F(LocationTest, TheEnemyCountAndTheBossComeFromTheCaveEnemySetOrTheArenaGenerator) {
    {
        Location* location = Load("Cave_1");
        // With no enemy set in the scene there is nothing to count and no boss to be alive.
        EXPECT_EQ(location->TotalEnemies(), 0);
        EXPECT_FALSE(location->IsBossAlive());
        Unload();
    }
    {
        Location* location = Load("Cave_1");
        // Created after the level is awake and still found, so the set is looked up when the
        // question is asked.
        auto* set = GameObject::Create("CaveEnemies")->AddComponent<FakeCaveEnemySet>();
        set->count = 4;
        EXPECT_EQ(location->TotalEnemies(), 4);
        // The first answer is kept for the visit, so raising the count to 9 changes nothing,
        // whereas the state of the boss is read anew at each call.
        set->count = 9;
        EXPECT_EQ(location->TotalEnemies(), 4) << "counted once for the visit";
        EXPECT_TRUE(location->IsBossAlive());
        set->bossAlive = false;
        EXPECT_FALSE(location->IsBossAlive());
        Unload();
    }
    {
        Location* location = Load("Cave_1", {.isArena = true});
        // The set says that the boss is dead, so the later answer that it lives can come from the
        // generator alone.
        GameObject::Create("CaveEnemies")->AddComponent<FakeCaveEnemySet>()->bossAlive = false;
        EXPECT_FALSE(location->IsBossAlive()) << "an arena without its generator";
        auto* generator = GameObject::Create("Generator")->AddComponent<FakeCaveGenerator>();
        EXPECT_TRUE(location->IsBossAlive());
        generator->bossKilled = true;
        EXPECT_FALSE(location->IsBossAlive());
    }
}

// Without the enemy package (no content service here) every level fights with the default enemy set and
// counts as lacking the full set, an arena with a set of its own too.
TEST_F(LocationTest, WithoutTheEnemyPackageEveryLevelKeepsTheDefaultEnemySet) {
    // The second set carries the level's own name, so a choice by name would find it. The test
    // expects the default set all the same.
    app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(), R"({"_arenaSettings": {
        "_ememySets": [{"_name": "Cave G_Simple", "_enemyClasses": [{"Class": "Soldier", "Type": "Orc"}]},
                       {"_name": "Cave_1", "_enemyClasses": [{"Class": "Soldier", "Type": "Goblin"}]}]}})");
    // Fetched after the configuration is applied, because the comparison below is by address and
    // needs the set that is now in the settings.
    const settings::ArenaEmemySet* fallback = settings::GameSettings::Instance()->GetDefaultArenaEnemySet();
    ASSERT_NE(fallback, nullptr);
    for (const bool arena : {false, true}) {
        SCOPED_TRACE(arena ? "arena" : "cave");
        Location* location = Load("Cave_1", {.isArena = arena});
        // Lets the start routine run before the enemy set is read.
        Frames(3);
        EXPECT_EQ(location->GetArenaEnemySet(), fallback);
        EXPECT_FALSE(location->HasFullEnemySet());
        Unload();
    }
}

TEST_F(LocationTest, AFoundPortalStoneThatWasLostIsPutBackPastTheBagsCapacity) {
    struct Case {
        const char* name;
        bool found;
        int inBag;
        int inPortal;
        bool portalBought;
        int expected;
    };
    // A stone comes back only if it was found, is neither in the bag nor in the portal, and the
    // portal is not bought. A stone still in the bag must stay at one and not become two.
    const Case cases[] = {
        {"found and lost", true, 0, 0, false, 1},   {"never found", false, 0, 0, false, 0},
        {"still in the bag", true, 1, 0, false, 1}, {"set in the portal", true, 0, 1, false, 0},
        {"portal bought", true, 0, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& storages = SaveOf<storage::SaveStorageMembers>();
        // The save outlives the level, so both storages are emptied for each row; otherwise a
        // stone from the row before would count.
        for (const char* storageName : {Location::kPlayerStorage, Location::kCrystalPortalPurchase})
            storages.ClearStorage(storageName);
        storages.SetResourcesLimit(Location::kPlayerStorage, 1);
        // One piece of wood fills the bag to its limit of one, so the stone can return only if the
        // repair ignores the capacity.
        storages.AddResource(Location::kPlayerStorage, ResourceType::Wood, 1, "test", true);
        auto& farm = SaveOf<storage::SaveFarmMembers>();
        // All three flags are written for every row and green alone varies, so the zero counts for
        // red and blue show that a stone never found is not handed out.
        farm.SetRedPortalStoneWasFound(false);
        farm.SetGreenPortalStoneWasFound(c.found);
        farm.SetBluePortalStoneWasFound(false);
        if (c.inBag)
            storages.AddResource(Location::kPlayerStorage, ResourceType::PortalStoneGreen, c.inBag, "test",
                                 true);
        if (c.inPortal)
            storages.AddResource(Location::kCrystalPortalPurchase, ResourceType::PortalStoneGreen, c.inPortal,
                                 "test", true);
        if (c.portalBought)
            SaveOf<storage::SaveProductMembers>().PurchaseProduct(Location::kCrystalPortalPurchase, false);

        // The save must be complete by now: the repair happens while the level wakes, so the
        // counts can be read without running a frame.
        Load("Level", {.battleZone = false});
        EXPECT_EQ(storages.GetResource(Location::kPlayerStorage, ResourceType::PortalStoneGreen), c.expected);
        EXPECT_EQ(storages.GetResource(Location::kPlayerStorage, ResourceType::PortalStoneRed), 0);
        EXPECT_EQ(storages.GetResource(Location::kPlayerStorage, ResourceType::PortalStoneBlue), 0);
        Unload();
        // Clearing the storages does not undo a purchase, so it is taken back here to keep the
        // rows independent of each other.
        if (c.portalBought)
            SaveOf<storage::SaveProductMembers>().RevertProductPurchase(Location::kCrystalPortalPurchase);
    }
}

// A running game event adds its music to the level's list; one that starts plays its music at once,
// outside battle zones only.
TEST_F(LocationTest, AGameEventBringsItsOwnMusicOutsideBattleZones) {
    for (const bool battleZone : {false, true}) {
        SCOPED_TRACE(battleZone ? "battle zone" : "island");
        HandRaisedGameEvents events;
        events.music = "winter_festival";
        Location* location = Load("Level", {.battleZone = battleZone, .isIsland = !battleZone});
        ASSERT_NE(location, nullptr);
        auto* music = location->GetGameObject().AddComponent<LocationMusic>();
        // The event's music needs an entry here, since the player finds clips by name. Index 0 is
        // the one the checks below look at.
        music->MusicReferences() = {{"winter_festival", "WinterFestivalSong"}, {"Harbour", "HarbourSong"}};
        location->SetLocationMusic(music);
        location->SetMusic({"Harbour"});
        location->SetGameEventsSource([&events] { return static_cast<ui::IGameEventsState*>(&events); });

        // The event is announced while the source still has none active, so there is no music to
        // play and the routine must not start.
        events.started.Invoke("winter_festival");
        EXPECT_FALSE(music->MusicReferences()[0].IsRoutineRunning()) << "no event runs yet";
        events.active = "winter_festival";
        events.started.Invoke("winter_festival");
        // Battle zones differ only in playback: the event's music joins the level's list in both
        // kinds of level, as the next check shows.
        EXPECT_EQ(music->MusicReferences()[0].IsRoutineRunning(), !battleZone);
        EXPECT_EQ(location->GetMusic(), (std::vector<std::string>{"Harbour", "winter_festival"}));
        // The source refers to events, which goes out of scope at the end of this round, so it is
        // taken away while the level still exists.
        location->SetGameEventsSource(nullptr);
        Unload();
    }
}

// A level with one music plays it without a draw: what else the level draws from the shared generator
// (a visitor's way, a drop) stays the same with or without its music.
TEST_F(LocationTest, OneLevelMusicIsPlayedWithoutADrawFromTheSharedGenerator) {
    Location* location = Load("Level", {.battleZone = false, .isIsland = true});
    ASSERT_NE(location, nullptr);
    auto* music = location->GetGameObject().AddComponent<LocationMusic>();
    music->MusicReferences() = {{"Harbour", "HarbourSong"}, {"Cave", "CaveSong"}};
    location->SetLocationMusic(music);
    // Two clips are known to the player but the level lists one, so there is nothing to choose
    // between.
    location->SetMusic({"Harbour"});
    Random::InitState(7);
    // The first value after seeding with 7 serves as the yardstick. The generator is then seeded
    // again, so a draw inside StartLevelMusic would make the later call return the second value of
    // the stream instead.
    const float expected = Random::Value();
    Random::InitState(7);
    location->StartLevelMusic();
    // Shows that the music was really started, so the equal values below do not come from a call
    // that did nothing.
    EXPECT_TRUE(music->MusicReferences()[0].IsRoutineRunning());
    EXPECT_EQ(Random::Value(), expected);
    Unload();
}

}  // namespace
}  // namespace wf::session
