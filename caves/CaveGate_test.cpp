// The cave gates: which cave an island entrance leads to, the shared cooldown over the entrances, the
// exit locked until the chest opens, and what leaving through the exit does to the save (completed caves,
// the arena level index, the collected objects) before the interstitial and the level change.
#include "caves/CaveGate.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "caves/BossChestResource.h"
#include "caves/CaveGenerator.h"
#include "caves/FixedTargetGates.h"
#include "caves/LootLogger.h"
#include "creatures/enemies/AIEnemyTestSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/testing/TestSupport.h"
#include "session/camera/GameplayCamera.h"
#include "session/location/Location.h"
#include "session/manager/GameSession.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveWorldMembers.h"

namespace wf::caves {
namespace {

using creatures::testing::AIEnemyTest;
using session::travel::BaseGate;
using session::travel::CaveTimer;

class RecordingGateServices : public session::travel::IGateServices {
public:
    bool IsContentKnown(const std::string& key) override { return !unknown.contains(key); }
    bool IsContentDownloaded(const std::string&) override { return true; }
    void DownloadContent(const std::string&, std::function<void(bool)> done) override { done(true); }
    void RestartLevel(const session::GameSession::Parameters& parameters) override {
        restarts.push_back(parameters);
        order.push_back("restart");
    }
    void ShowInterstitial(const std::string& placement, std::function<void()> done) override {
        interstitials.push_back(placement);
        order.push_back("ad");
        done();
    }
    void OpenIslandsMap(std::function<void()>, std::function<void()>,
                        std::function<void(const session::travel::IslandsMapResult&)>) override {}
    void OpenTeleportScreen(const session::travel::TeleportScreenParameters&,
                            std::function<void(const session::travel::TeleportScreenResult&)>) override {}
    void CloseTeleportScreen() override {}

    std::set<std::string> unknown;  // keys the content catalogue lacks
    std::vector<session::GameSession::Parameters> restarts;
    std::vector<std::string> interstitials;
    std::vector<std::string> order;
};

class RecordingLootScreen : public ILootScreen {
public:
    explicit RecordingLootScreen(std::vector<std::string>& order) : _order(order) {}
    void Show(const LootScreenParameters&, std::function<void()> closed) override {
        _order.push_back("loot");
        closed();
    }

private:
    std::vector<std::string>& _order;
};

class CaveGateTest : public AIEnemyTest {
protected:
    void SetUp() override {
        AIEnemyTest::SetUp();
        services = std::make_shared<RecordingGateServices>();
        BaseGate::SetServices(services);
    }
    void TearDown() override {
        BaseGate::SetServices(nullptr);
        AIEnemyTest::TearDown();
    }

    // The level: a cave (boss dead, no enemy set) or an arena whose generator knows the boss fell.
    void MakeLevel(bool arena, settings::EnemyLevelMode mode = settings::EnemyLevelMode::Default) {
        level = GameObject::Create("Location");
        level->SetActive(false);
        location = level->AddComponent<session::Location>();
        location->SetIsArena(arena);
        auto* gameSession = level->AddComponent<session::GameSession>();
        session::GameSession::Parameters parameters;
        parameters.EnemyLevelMode = mode;
        gameSession->SetSessionParameters(parameters);
        if (arena) level->AddComponent<CaveGenerator>()->SetIsBossKilled(true);
        level->SetActive(true);
    }

    // A gate with its trigger object; an exit has its chest, an arena exit is a raid gate.
    CaveGate* MakeGate(bool exit, bool raid = false, CaveTimer** timerOut = nullptr) {
        GameObject* object = GameObject::Create("CaveGate");
        object->SetActive(false);
        trigger = GameObject::Create("Trigger", &object->GetTransform());
        lock = GameObject::Create("Lock", &object->GetTransform());
        unlock = GameObject::Create("Unlock", &object->GetTransform());
        auto* gate = object->AddComponent<CaveGate>();
        gate->SetTriggerObject(trigger);
        gate->SetLockViews(lock, unlock);
        if (exit) {
            chest = GameObject::Create("Chest")->AddComponent<BossChestResourceAction>();
            gate->SetChestAction(chest);
        } else {
            GameObject* timerObject = GameObject::Create("Timer", &object->GetTransform());
            auto* timer = timerObject->AddComponent<CaveTimer>();
            gate->SetGateTimer(timer);
            gate->SetEnterToCave(true);
            gate->SetIsGateAtLevel(true);
            gate->SetId("gate-1");
            if (timerOut) *timerOut = timer;
        }
        gate->SetIsRaidGate(raid);
        object->SetActive(true);
        return gate;
    }

    storage::SaveWorldMembers& World() { return SaveOf<storage::SaveWorldMembers>(); }

    std::shared_ptr<RecordingGateServices> services;
    GameObject* level = nullptr;
    session::Location* location = nullptr;
    GameObject* trigger = nullptr;
    GameObject* lock = nullptr;
    GameObject* unlock = nullptr;
    BossChestResourceAction* chest = nullptr;
};

// On the base island an entrance leads to the first of the first caves not yet completed; once that is
// completed, to a cave of the list, and that assignment stays until the cave is completed.
TEST_F(CaveGateTest, AnIslandGateLeadsToTheFirstUncompletedFirstCaveAndKeepsItsAssignment) {
    MakeLevel(false);
    CaveGate* gate = MakeGate(false);
    EXPECT_EQ(gate->TargetLevel(), "Cave_First_1");
    World().CompleteOneOfFirstCaves("Cave_First_1");
    World().ClearCaveGate("Cave_First_1");
    const std::string cave = gate->TargetLevel();
    EXPECT_EQ(cave, "Cave_1") << "the first cave was offered in this cycle already";
    for (int i = 0; i < 5; ++i) EXPECT_EQ(gate->TargetLevel(), cave) << "the assignment stays";
    EXPECT_EQ(World().GetCaveGates().at("gate-1"), cave);
    World().ClearCaveGate(cave);
    EXPECT_EQ(World().GetCaveGates().count("gate-1"), 0u);
}

// A cave the content lacks can never load: the entrance never draws it (it logs it) and leads to a cave
// the content has; an entrance an older save kept on such a cave draws anew and keeps the new cave.
TEST_F(CaveGateTest, AnEntranceLeadsOnlyToCavesTheContentHas) {
    MakeLevel(false);
    CaveGate* gate = MakeGate(false);
    World().CompleteOneOfFirstCaves("Cave_First_1");
    services->unknown = {"Cave_1"};
    LogCapture log;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(gate->TargetLevel(), "Cave_First_1");
    EXPECT_EQ(World().GetCaveGates().at("gate-1"), "Cave_First_1");
    EXPECT_TRUE(log.Contains("the content has no cave \"Cave_1\"")) << "the settings name it";

    World().SetCaveGate("gate-1", "Cave_1");
    EXPECT_EQ(gate->TargetLevel(), "Cave_First_1");
    EXPECT_EQ(World().GetCaveGates().at("gate-1"), "Cave_First_1");
}

// After a cave was left through its opened exit the entrances are shut for the cooldown (60 s), the timer
// counting; at its end the trigger shows and the stamp is cleared.
TEST_F(CaveGateTest, TheSharedCooldownShutsTheEntranceUntilItEnds) {
    MakeLevel(false);
    World().IslandCaveUpdateTime();
    CaveTimer* timer = nullptr;
    CaveGate* gate = MakeGate(false, false, &timer);
    EXPECT_NEAR(gate->GetTimeToUpdate(), 60.0f, 0.1f);
    EXPECT_FALSE(gate->Opened());
    EXPECT_FALSE(trigger->ActiveSelf());
    EXPECT_TRUE(timer->IsCounting());
    EXPECT_EQ(gate->SkipPlacement(), "ad_rewarded_skip_timer_cave");
    EXPECT_EQ(gate->SkipTicketPlacement(), "SkipTimerCave");
    int unlocked = 0;
    gate->OnCaveUnlocked.Subscribe([&] { ++unlocked; });
    auto* text = timer->GetGameObject().AddComponent<Text>();
    timer->SetTimerText(text);
    Frames(30 * 60);
    EXPECT_FALSE(trigger->ActiveSelf());
    EXPECT_TRUE(text->GetText() == "00:29" || text->GetText() == "00:30")
        << text->GetText() << ": the time left shows each frame";
    Frames(30 * 60 + 2);
    EXPECT_TRUE(trigger->ActiveSelf());
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(gate->GetTimeToUpdate(), 0.0f);
    EXPECT_FALSE(timer->GetGameObject().ActiveSelf());
}

// The timer's text: minutes and seconds below an hour, hours, minutes and seconds from one on.
TEST_F(CaveGateTest, TheTimerWritesHoursOnlyFromAnHourOn) {
    GameObject* object = GameObject::Create("Timer");
    auto* timer = object->AddComponent<CaveTimer>();
    auto* text = object->AddComponent<Text>();
    timer->SetTimerText(text);
    for (const auto& [seconds, shown] : {std::pair{75.0f, "01:15"}, std::pair{3725.0f, "01:02:05"}}) {
        timer->UpdateTimer(seconds);
        EXPECT_EQ(text->GetText(), shown) << seconds;
    }
}

// The gate to the kraken leads to the princess's cave until the save has it completed, then to the kraken;
// a common gate to its level, a locker gate likewise; they open at once and are exits unless they lead into
// a cave. A gate without a target is refused, logged, and restarts nothing.
TEST_F(CaveGateTest, FixedTargetGatesEnterTheirTargetAndRefuseNone) {
    MakeLevel(false);
    auto make = [](auto* gate, bool entering) {
        gate->SetEnterToCave(entering);
        gate->GetGameObject().SetActive(true);
        return gate;
    };
    GameObject* krakenObject = GameObject::Create("KrakenGate");
    krakenObject->SetActive(false);
    auto* kraken = make(krakenObject->AddComponent<GateToKrakenCave>(), true);
    kraken->SetLevels("Cave_Princess", "Kraken_Lair");
    GameObject* commonObject = GameObject::Create("CommonGate");
    commonObject->SetActive(false);
    auto* common = make(commonObject->AddComponent<CommonGate>(), false);
    common->SetLevelName("Level");
    GameObject* lockerObject = GameObject::Create("LockerGate");
    lockerObject->SetActive(false);
    auto* locker = make(lockerObject->AddComponent<LockerCaveGate>(), false);

    EXPECT_EQ(kraken->TargetLevel(), "Cave_Princess");
    SaveOf<storage::SaveFarmMembers>().SetPrincessCaveCompleted(true);
    EXPECT_EQ(kraken->TargetLevel(), "Kraken_Lair");
    EXPECT_FALSE(kraken->IsExit());
    EXPECT_TRUE(common->IsExit());
    EXPECT_EQ(common->GetTimeToUpdate(), 0.0f);
    EXPECT_EQ(common->SkipPlacement(), "");

    kraken->EnterToGate(nullptr, {}, {});
    EXPECT_EQ(SaveOf<storage::SaveLocationMembers>().CurrentLocation(), "Kraken_Lair");
    common->EnterToGate(nullptr, {}, {});
    EXPECT_EQ(SaveOf<storage::SaveLocationMembers>().CurrentLocation(), "Level");
    EXPECT_EQ(services->restarts.size(), 2u);

    LogCapture log;
    locker->EnterToGate(nullptr, {}, {});
    EXPECT_TRUE(log.Contains("has no target level"));
    EXPECT_EQ(services->restarts.size(), 2u) << "nothing restarts";
}

// A skip calls the timer's end at once: the trigger shows and no cooldown remains.
TEST_F(CaveGateTest, ASkipOpensTheEntranceAtOnce) {
    MakeLevel(false);
    World().IslandCaveUpdateTime();
    CaveGate* gate = MakeGate(false);
    gate->OnGateTimerEnd();
    EXPECT_TRUE(trigger->ActiveSelf());
    EXPECT_TRUE(gate->Opened());
}

// The skip zone a gate names, recording what the gate asks of it.
class RecordingSkipZone : public session::travel::ISkipTimerZone {
public:
    void Initialize(std::function<void()> action, const std::string& ads,
                    const std::string& ticket) override {
        skip = std::move(action);
        placements = ads + " / " + ticket;
        armed = true;
    }
    void Deinitialize() override {
        armed = false;
        ++disarms;
    }
    std::function<void()> skip;
    std::string placements;
    bool armed = false;
    int disarms = 0;
};

// A shut entrance arms its skip zone with its placements, and the zone's skip opens it and disarms the
// zone; an open entrance only disarms it.
TEST_F(CaveGateTest, AShutEntranceArmsItsSkipZoneWhoseSkipOpensIt) {
    MakeLevel(false);
    for (bool shut : {true, false}) {
        SCOPED_TRACE(shut ? "shut" : "open");
        if (shut) World().IslandCaveUpdateTime();
        CaveGate* gate = MakeGate(false);
        RecordingSkipZone zone;
        gate->GetGameObject().SetActive(false);
        gate->SetSkipZone(&zone);
        gate->GetGameObject().SetActive(true);
        EXPECT_EQ(zone.armed, shut);
        if (!shut) {
            EXPECT_GE(zone.disarms, 1);
            EXPECT_FALSE(zone.skip);
            continue;
        }
        EXPECT_EQ(zone.placements, "ad_rewarded_skip_timer_cave / SkipTimerCave");
        ASSERT_TRUE(zone.skip);
        EXPECT_FALSE(trigger->ActiveSelf());
        zone.skip();
        EXPECT_TRUE(trigger->ActiveSelf());
        EXPECT_TRUE(gate->Opened());
        EXPECT_FALSE(zone.armed) << "the timer's end disarms the zone";
        gate->SetSkipZone(nullptr);
        Object::DestroyImmediate(gate->gameObject());
    }
}

// Entering a cave logs the start line, shows "ad_interstitial_cave_in" and restarts on the cave.
TEST_F(CaveGateTest, EnteringAGateLogsTheStartAndShowsTheCaveInAd) {
    MakeLevel(false);
    CaveGate* gate = MakeGate(false);
    LogCapture log;
    gate->EnterToGate(nullptr, {}, {});
    EXPECT_TRUE(log.Contains("<color=green>Start Cave_First_1</color>"));
    EXPECT_EQ(services->interstitials, (std::vector<std::string>{"ad_interstitial_cave_in"}));
    ASSERT_EQ(services->restarts.size(), 1u);
    EXPECT_EQ(SaveOf<storage::SaveLocationMembers>().CurrentLocation(), "Cave_First_1");
}

// The exit stays locked and shut until the chest opens; then leaving counts the cave completed, stamps the
// shared cooldown, forgets the collected objects and the assignment, and goes back to the island.
TEST_F(CaveGateTest, AnOpenedCaveExitCompletesTheCaveAndStartsTheCooldown) {
    MakeLevel(false);
    const std::string scene = location->LevelName();
    World().SetCaveGate("gate-1", scene);
    World().CollectCaveObject(scene, "chest-id");
    CaveGate* gate = MakeGate(true);
    EXPECT_TRUE(trigger->ActiveSelf()) << "the boss is dead: the exit's trigger is not hidden";
    EXPECT_FALSE(gate->WasOpened());
    chest->InvokeOpenEvent();
    EXPECT_TRUE(gate->WasOpened());
    const int completed = SaveOf<storage::SaveExperienceMembers>().CompletedCaveCount();

    gate->EnterToGate(nullptr, {}, {});
    EXPECT_EQ(SaveOf<storage::SaveExperienceMembers>().CompletedCaveCount(), completed + 1);
    EXPECT_NEAR(World().IslandCaveTimeToUpdate(), 60.0f, 0.1f);
    EXPECT_FALSE(World().WasCaveObjectCollected(scene, "chest-id"));
    EXPECT_EQ(World().GetCaveGates().count("gate-1"), 0u);
    EXPECT_EQ(services->interstitials, (std::vector<std::string>{"ad_interstitial_cave_out"}));
    EXPECT_EQ(SaveOf<storage::SaveLocationMembers>().CurrentLocation(), "Level");
}

// An arena's exit counts a completed arena (and cave), raises the index of its mode by exactly 1, clears the
// scene's collected objects, shows the loot log before its interstitial and restarts on the last island; it
// starts no cave cooldown.
TEST_F(CaveGateTest, AnArenaExitRaisesTheIndexOfItsModeAndShowsTheLootLogFirst) {
    struct Case {
        settings::EnemyLevelMode mode;
        int arena;
        int special;
        const char* ad;
    };
    for (const Case& c :
         {Case{settings::EnemyLevelMode::Default, 1, 0, "ad_interstitial_arena_out"},
          Case{settings::EnemyLevelMode::SpecialRaid, 0, 1, "ad_interstitial_special_arena_out"}}) {
        SCOPED_TRACE(c.ad);
        World().SetArenaLevelIndex(0);
        World().SetSpecialArenaLevelIndex(0);
        World().ClearIslandCaveUpdateTime();
        services->interstitials.clear();
        services->order.clear();
        MakeLevel(true, c.mode);
        auto* logger = level->AddComponent<LootLogger>();
        logger->SetLootScreen(std::make_shared<RecordingLootScreen>(services->order));
        logger->OnResourcesDropped({{settings::ResourceType::Money, 10}});
        const std::string scene = location->LevelName();
        World().CollectCaveObject(scene, "crate");
        CaveGate* gate = MakeGate(true, true);
        chest->InvokeOpenEvent();
        const int arenas = SaveOf<storage::SaveExperienceMembers>().CompletedArenaCount();
        const int caves = SaveOf<storage::SaveExperienceMembers>().CompletedCaveCount();
        gate->EnterToGate(nullptr, {}, {});
        EXPECT_EQ(SaveOf<storage::SaveExperienceMembers>().CompletedArenaCount(), arenas + 1);
        EXPECT_EQ(SaveOf<storage::SaveExperienceMembers>().CompletedCaveCount(), caves + 1);
        EXPECT_EQ(World().ArenaLevelIndex(), c.arena);
        EXPECT_EQ(World().SpecialArenaLevelIndex(), c.special);
        EXPECT_FALSE(World().WasCaveObjectCollected(scene, "crate"));
        EXPECT_EQ(World().IslandCaveTimeToUpdate(), 0.0f);
        EXPECT_EQ(services->interstitials, (std::vector<std::string>{c.ad}));
        EXPECT_EQ(services->order, (std::vector<std::string>{"loot", "ad", "restart"}));
        EXPECT_EQ(SaveOf<storage::SaveLocationMembers>().CurrentLocation(),
                  SaveOf<storage::SaveLocationMembers>().LastIslandLocation());
        GameObject::DestroyImmediate(gate->gameObject());
        GameObject::DestroyImmediate(level);
    }
}

// The first arena's exit (index 0) leads the camera to the chest and then to the gate when it unlocks;
// later arenas do not.
TEST_F(CaveGateTest, TheFirstArenasExitLeadsTheCameraToTheChestWhenItUnlocks) {
    for (const int index : {0, 1}) {
        SCOPED_TRACE(index);
        World().SetArenaLevelIndex(index);
        auto* camera = GameObject::Create("GameplayCamera")->AddComponent<session::GameplayCamera>();
        MakeLevel(true);
        CaveGate* gate = MakeGate(true, true);
        gate->ShowLock(true);
        EXPECT_TRUE(lock->ActiveSelf());
        EXPECT_FALSE(unlock->ActiveSelf());
        gate->OnBossKilled();
        EXPECT_FALSE(lock->ActiveSelf());
        EXPECT_TRUE(unlock->ActiveSelf());
        EXPECT_EQ(camera->FocusActionActive(), index == 0);
        GameObject::DestroyImmediate(gate->gameObject());
        GameObject::DestroyImmediate(level);
        GameObject::DestroyImmediate(camera->gameObject());
    }
}

}  // namespace
}  // namespace wf::caves
