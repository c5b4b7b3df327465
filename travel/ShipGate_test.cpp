/*
 * Drives the ship gate, and at the end a plain cave gate, through a LevelReloadTrigger and checks
 * what reaches the save and the gate services. FakeGateServices keeps most callbacks it is handed,
 * and the tests call them later to play the player's choice or the end of a download. SetUp
 * installs a new save, settings and services, MakeLevel then builds the scene, and Board puts the
 * hero into the trigger. The services, the not-enough flow and the mission source are set through
 * static calls, so TearDown has to clear them before the next test or table row.
 */
#include "travel/ShipGate.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/system/Log.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "session/manager/SessionTestSupport.h"
#include "settings/GameSettings.h"
#include "settings/NotEnough.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SavePatrolMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/SaveWorldMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"
#include "travel/IslandsMapScreen.h"
#include "travel/LevelReloadTrigger.h"

namespace wf::session::travel {
namespace {

using settings::ResourceType;
using ViewStyle = ui::SplashTransition::ViewStyle;

// The outside of the gates: a content catalogue of known and downloaded keys, downloads the test
// answers, and every restart, interstitial and screen the gates asked for.
class FakeGateServices : public IGateServices {
public:
    std::set<std::string> known{"Level", "Hub", "Princess_Island", "DistantIsland_46_Fishing",
                                "DistantIsland_2"};
    // Starts equal to the known set. A test erases a key here to get content that is known but not
    // yet there; DistantIsland_46_Fishing is the key the islands map itself waits for.
    std::set<std::string> downloaded{"Level", "Hub", "Princess_Island", "DistantIsland_46_Fishing",
                                     "DistantIsland_2"};
    // One callback for each content key, so asking again for the same key replaces the earlier
    // callback. Calling an entry neither removes it nor adds the key to the downloaded set; a test
    // does both by hand.
    std::map<std::string, std::function<void(bool)>> downloads;
    std::vector<GameSession::Parameters> restarts;
    std::vector<std::string> interstitials;
    int mapOpened = 0;
    std::function<void(const IslandsMapResult&)> mapResult;
    std::vector<TeleportScreenParameters> teleportScreens;
    std::function<void(const TeleportScreenResult&)> teleportResult;
    int teleportScreenClosed = 0;

    // Known and downloaded are separate answers: a key in neither set is no level at all, while a
    // key only in the known set can be asked for with DownloadContent.
    bool IsContentKnown(const std::string& key) override { return known.count(key) != 0; }
    bool IsContentDownloaded(const std::string& key) override { return downloaded.count(key) != 0; }
    void DownloadContent(const std::string& key, std::function<void(bool)> done) override {
        downloads[key] = std::move(done);
    }
    void RestartLevel(const GameSession::Parameters& parameters) override { restarts.push_back(parameters); }
    // Calls done before returning, so a trip that waits for the interstitial goes on within the
    // same Board call and needs no frames.
    void ShowInterstitial(const std::string& placement, std::function<void()> done) override {
        interstitials.push_back(placement);
        done();
    }
    // Reports the map as shown at once and keeps only the result callback. The closing callback is
    // dropped, so nothing that hangs on it runs in these tests.
    void OpenIslandsMap(std::function<void()> shown, std::function<void()> /*closing*/,
                        std::function<void(const IslandsMapResult&)> result) override {
        ++mapOpened;
        mapResult = std::move(result);
        shown();
    }
    void OpenTeleportScreen(const TeleportScreenParameters& parameters,
                            std::function<void(const TeleportScreenResult&)> result) override {
        teleportScreens.push_back(parameters);
        teleportResult = std::move(result);
    }
    void CloseTeleportScreen() override { ++teleportScreenClosed; }

    // The map answers, as the player's tap would.
    void ChooseOnMap(const std::string& island) {
        // A fatal assertion in a helper returns from the helper only: the calling test goes on and
        // fails again at its own checks.
        ASSERT_TRUE(mapResult);
        // Taken out and cleared before the call, so a result that opens the map again can store a
        // new callback without losing it. It also means one opened map can be answered only once.
        auto result = std::move(mapResult);
        mapResult = nullptr;
        result(IslandsMapResult{island});
    }
};

// Takes the place of the game's not-enough flow and notes what the player was short of. The hint
// callback is ignored, so no answer ever comes back to the gate.
class RecordingNotEnough : public settings::INotEnoughFlow {
public:
    struct Ask {
        ResourceType type;
        int count;
        std::string source;
    };
    std::vector<Ask> asks;
    void Something(ResourceType type, int count, const std::string& source, HintCallback) override {
        asks.push_back({type, count, source});
    }
};

// A level scene of the given name with a ship gate, its trigger and its return point, and a hero.
class ShipGateTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        _save.Install(_data.Path() / "data");
        // Drops an instance left from earlier, so the config below is applied to newly made
        // settings and not on top of another test's changes.
        settings::GameSettings::DestroyInstance();
        ASSERT_NE(settings::GameSettings::Instance(), nullptr);
        // The sample world has no princess island; these gates play in a world that has one.
        app::RemoteConfigUtils::ApplyRemoteConfig(*settings::GameSettings::Instance(),
                                                  R"({"_levelSettings": {"_usePrincessIsland": true}})");
        // Fatal, because the table rows that sail to Princess_Island mean nothing when the config
        // key did not take effect.
        ASSERT_TRUE(settings::GameSettings::Instance()->UsePrincessIsland());
        services = std::make_shared<FakeGateServices>();
        notEnough.asks.clear();
        BaseGate::SetServices(services);
        // The flow is handed over as a plain pointer to a member of this fixture, so TearDown must
        // reset it before the fixture goes away.
        settings::NotEnough::SetFlow(&notEnough);
    }
    // Undoes SetUp, with the users of the save and settings cleared before the save itself. Some
    // tests call it in mid-body and then SetUp again, so it has to leave a state from which SetUp
    // can start afresh.
    void TearDown() override {
        ShipGate::SetLeaveIslandMissionSource(nullptr);
        settings::NotEnough::SetFlow(nullptr);
        BaseGate::SetServices(nullptr);
        settings::GameSettings::DestroyInstance();
        _save.Uninstall();
        EngineTest::TearDown();
    }

    std::shared_ptr<storage::GameSaveData> Save() const { return _save.Save(); }

    // The princess escaped already, so the ship from home offers the map.
    void MakeLevel(const std::string& level, bool raidShip = false) {
        // The save and the scene get the same level name, so the current location agrees with the
        // scene the gate stands in.
        storage::testing::Locations(*Save()).SetCurrentLocation(level);
        storage::testing::Farms(*Save()).SetPrincessWasEscaped(true);
        Scene* scene = SceneManager::CreateScene(level);
        SceneManager::SetActiveScene(scene);
        GameObject* gateObject = GameObject::Create("Ship");
        gate = gateObject->AddComponent<ShipGate>();
        gate->SetRaidShip(raidShip);
        trigger = gateObject->AddComponent<LevelReloadTrigger>();
        trigger->SetGate(gate);
        GameObject* pose = GameObject::Create("ReturnPose");
        // A trip is expected to store this position for the level being left. It differs from the
        // origin so that a position never written would show up.
        pose->GetTransform().SetPosition(Vector3(3, 0, -2));
        trigger->SetReturnPose(&pose->GetTransform());
        hero = GameObject::Create("Hero")->AddComponent<PlayerCharacter>();
    }

    // The hero walks into the gate's volume.
    void Board() { trigger->OnBeginInteraction(*hero); }
    // The save names the starting level even when no trip was made, so its location counts only
    // once a restart was asked for. Without one the answer is empty, which matches the empty
    // destination in the table.
    std::string RestartedTo() const {
        return services->restarts.empty() ? std::string()
                                          : storage::testing::Locations(*Save()).CurrentLocation();
    }

    wf::testing::TempDir _data;
    testing::TestSave _save;
    std::shared_ptr<FakeGateServices> services;
    RecordingNotEnough notEnough;
    // Null until MakeLevel fills them, so Board needs MakeLevel first. After a repeated TearDown
    // and SetUp, MakeLevel has to run again to point them at the new scene's objects.
    ShipGate* gate = nullptr;
    LevelReloadTrigger* trigger = nullptr;
    PlayerCharacter* hero = nullptr;
};

// Who boards where, and where the ship goes.
TEST_F(ShipGateTest, TheGateDecidesTheDestination) {
    // Rows fill the fields by position, so a new field has to go into every row at the same place.
    // Traced example: with one map, the princess not escaped and her island not visited, boarding
    // spends the map, 1 to 0, and sails to Princess_Island; with no map the ship stays and the
    // not-enough flow is asked for one map.
    struct Case {
        const char* name;
        std::string level;
        bool raid = false;
        bool princessEscaped = true;
        bool princessVisited = true;
        int maps = 0;
        bool missionLeavesIsland = false;
        // Expected: the map opens (and is answered with another island), or the level the ship sails to
        // ("" for none), the maps left, the interstitial shown.
        bool map = false;
        // Stays empty in rows where the map opens, because the loop then takes the answered island
        // as the expected destination.
        std::string destination;
        int mapsLeft = 0;
        std::string interstitial;
        bool notEnough = false;
    };
    // name, running level, raid ship, princess escaped, princess island visited, maps, mission leaves the
    // island | map opens, destination, maps left, interstitial, not-enough asked.
    const std::vector<Case> cases = {
        {"raid ship from home", "Level", true, true, true, 0, false, false, "Hub", 0,
         "ad_interstitial_hub_in", false},
        {"raid ship from the hub", "Hub", true, true, true, 0, false, false, "Level", 0,
         "ad_interstitial_hub_out", false},
        {"princess island", "Princess_Island", false, false, true, 0, false, false, "Level", 0, "", false},
        {"mission leaves the island", "DistantIsland_2", false, true, true, 0, true, false, "Level", 0, "",
         false},
        {"distant island, free mission", "DistantIsland_2", false, true, true, 0, false, true, "", 0, "",
         false},
        {"first princess trip, one map", "Level", false, false, false, 1, false, false, "Princess_Island", 0,
         "", false},
        {"first princess trip, no map", "Level", false, false, false, 0, false, false, "", 0, "", true},
        {"later princess trip is free", "Level", false, false, true, 0, false, false, "Princess_Island", 0,
         "", false},
        {"princess escaped: the map", "Level", false, true, true, 2, false, true, "", 2, "", false},
        {"home mission does not force", "Level", false, true, true, 0, true, true, "", 0, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once, so each row first undoes the previous set-up.
        // The framework's own TearDown then pairs with the SetUp of the last row.
        TearDown();
        SetUp();
        MakeLevel(c.level, c.raid);
        // Has to come after MakeLevel, which marks the princess as escaped; otherwise the row's
        // value would be overwritten.
        storage::testing::Farms(*Save()).SetPrincessWasEscaped(c.princessEscaped);
        storage::testing::Locations(*Save()).SetIslandWasVisitedValue("Princess_Island", c.princessVisited);
        // Rows without maps add nothing, so the new save's own count is what the gate sees and
        // what the mapsLeft check reads.
        if (c.maps > 0)
            storage::testing::Storage(*Save()).AddResource(GameSession::kPlayerStorage, ResourceType::Map,
                                                           c.maps, "test", true);
        const bool leaves = c.missionLeavesIsland;
        // Captured by value, because the source is kept beyond this pass of the loop, until
        // TearDown clears it.
        ShipGate::SetLeaveIslandMissionSource([leaves] { return leaves; });

        Board();
        EXPECT_EQ(services->mapOpened, c.map ? 1 : 0);
        // The answer must differ from the running level, since choosing that one makes no trip:
        // from DistantIsland_2 the hero picks Level, from elsewhere DistantIsland_2.
        const std::string chosen = c.level == "DistantIsland_2" ? "Level" : "DistantIsland_2";
        if (c.map) services->ChooseOnMap(chosen);
        const std::string expected = c.map ? chosen : c.destination;
        EXPECT_EQ(RestartedTo(), expected);
        // Checks the number of restarts as well as the place, so a trip that restarts the level
        // twice fails here.
        EXPECT_EQ(services->restarts.size(), expected.empty() ? 0u : 1u);
        EXPECT_EQ(
            storage::testing::Storage(*Save()).GetResource(GameSession::kPlayerStorage, ResourceType::Map),
            c.mapsLeft);
        EXPECT_EQ(services->interstitials, c.interstitial.empty() ? std::vector<std::string>{}
                                                                  : std::vector<std::string>{c.interstitial});
        // Only the raid ship leaving home completes this mission action; the same ship sailing
        // back from the hub must not.
        EXPECT_EQ(storage::testing::Missions(*Save()).IsMissionActionCompleted("EnterToHub"),
                  c.raid && c.level == "Level");
        // Fatal, because the lines below read the first entry, which does not exist when nothing
        // was asked.
        ASSERT_EQ(notEnough.asks.size(), c.notEnough ? 1u : 0u);
        if (c.notEnough) {
            EXPECT_EQ(notEnough.asks[0].type, ResourceType::Map);
            EXPECT_EQ(notEnough.asks[0].count, 1);
            EXPECT_EQ(notEnough.asks[0].source, "Ship_gate");
        }
        // A trip keeps the trigger shut until the level unloads; no trip lets the hero board again.
        EXPECT_EQ(trigger->WasEntered(), !expected.empty());
    }
}

TEST_F(ShipGateTest, BoardingTwiceWhileTheMapIsOpenOpensItOnce) {
    MakeLevel("Level");
    Board();
    // The trigger still counts as entered while the map waits for an answer, so this second
    // boarding must have no effect.
    Board();
    EXPECT_EQ(services->mapOpened, 1);
    // An empty answer is a map closed without a choice. It releases the trigger, which is why the
    // third boarding brings the count to two.
    services->ChooseOnMap("");
    EXPECT_FALSE(trigger->WasEntered());
    Board();
    EXPECT_EQ(services->mapOpened, 2);
}

TEST_F(ShipGateTest, TheMapOpensOnlyOnceItsContentIsDownloaded) {
    MakeLevel("Level");
    // Known but not downloaded, so boarding has to ask for this content before the map may open.
    services->downloaded.erase("DistantIsland_46_Fishing");
    Board();
    ASSERT_EQ(services->downloads.count("DistantIsland_46_Fishing"), 1u);
    EXPECT_EQ(services->mapOpened, 0);
    // A failed download leaves the map shut and the trigger free, so the hero can try again.
    services->downloads["DistantIsland_46_Fishing"](false);
    EXPECT_EQ(services->mapOpened, 0);
    EXPECT_FALSE(trigger->WasEntered());

    // Cleared so that the next entry can only come from the second boarding. Were no new request
    // made, the lookup would give an empty function, and calling it throws.
    services->downloads.clear();
    Board();
    services->downloads["DistantIsland_46_Fishing"](true);
    EXPECT_EQ(services->mapOpened, 1);
}

TEST_F(ShipGateTest, AChosenIslandMakesTheTripAndRestartsTheLevel) {
    MakeLevel("Level");
    // Read before the trip, so the check below measures the growth by one and does not depend on
    // the counter's starting value.
    const int trips = storage::testing::Experience(*Save()).TutorialCompleteTripCounter();
    int tripEvents = 0;
    auto tripConnection = storage::testing::Experience(*Save()).TripWasMade.Connect([&] { ++tripEvents; });
    int travelled = 0;
    auto travelConnection =
        storage::testing::Patrols(*Save()).TraveledToTheIsland.Connect([&] { ++travelled; });
    LogCapture log;

    Board();
    services->ChooseOnMap("DistantIsland_2");

    EXPECT_EQ(storage::testing::Experience(*Save()).TutorialCompleteTripCounter(), trips + 1);
    EXPECT_EQ(tripEvents, 1);
    EXPECT_EQ(travelled, 1);
    EXPECT_EQ(storage::testing::Locations(*Save()).CurrentLocation(), "DistantIsland_2");
    // Stored under the level being left, and taken from the return pose at (3, 0, -2), not from
    // where the hero stands.
    EXPECT_EQ(storage::testing::Locations(*Save()).LocationPositions().at("Level"), Vector3(3, 0, -2));
    EXPECT_TRUE(log.Contains("<color=green>Start DistantIsland_2</color>"));
    ASSERT_EQ(services->restarts.size(), 1u);
    // The whole structure is compared, so the fields not set here must also keep their default
    // values in the gate's restart.
    GameSession::Parameters expected;
    expected.EnemyLevelMode = settings::EnemyLevelMode::Default;
    expected.TransitionStyle = ViewStyle::Normal;
    expected.GoToLevelIfNotDownloaded = false;
    EXPECT_EQ(services->restarts[0], expected);
    EXPECT_EQ(gate->TargetLevel(), "DistantIsland_2");
    // Going away from home leaves the distant-island cool-down as it was.
    EXPECT_FLOAT_EQ(storage::testing::World(*Save()).DistantIslandTimeToUpdate(), 0.0f);
}

TEST_F(ShipGateTest, ATripHomeStampsTheDistantIslandCoolDown) {
    MakeLevel("DistantIsland_2");
    storage::testing::Farms(*Save()).SetPrincessWasEscaped(true);
    // A mission that leaves the island sends the ship straight home, so this trip needs no answer
    // from the map.
    ShipGate::SetLeaveIslandMissionSource([] { return true; });
    EXPECT_FLOAT_EQ(gate->GetTimeToUpdate(), 0.0f);
    Board();
    EXPECT_EQ(storage::testing::Locations(*Save()).CurrentLocation(), "Level");
    // Only more than zero is asked for, as the time left may already have run down a little since
    // the stamp.
    EXPECT_GT(storage::testing::World(*Save()).DistantIslandTimeToUpdate(), 0.0f);
    // The gate reports the time held in the save, so resetting it through the gate must bring the
    // saved value to zero as well.
    EXPECT_FLOAT_EQ(gate->GetTimeToUpdate(), storage::testing::World(*Save()).DistantIslandTimeToUpdate());
    gate->ResetUpdateTime();
    EXPECT_FLOAT_EQ(storage::testing::World(*Save()).DistantIslandTimeToUpdate(), 0.0f);
}

TEST_F(ShipGateTest, ACaveEnteringShipGateStaysShutForTheCoolDownLeft) {
    MakeLevel("Level");
    storage::testing::World(*Save()).DistantIslandUpdateTime();  // the last trip home was just now
    GameObject* object = GameObject::Create("TimedShip");
    // Kept inactive until the timer, cave flag and trigger object are set, so the gate already has
    // them when it is switched on.
    object->SetActive(false);
    ShipGate* timed = object->AddComponent<ShipGate>();
    GameObject* triggerObject = GameObject::Create("TimedShipTrigger", &object->GetTransform());
    CaveTimer* timer = GameObject::Create("Timer", &object->GetTransform())->AddComponent<CaveTimer>();
    timed->SetGateTimer(timer);
    timed->SetEnterToCave(true);
    timed->SetTriggerObject(triggerObject);
    object->SetActive(true);

    EXPECT_FALSE(triggerObject->ActiveSelf());
    // The tolerance allows for the small time between the stamp in the save and the gate's
    // activation.
    EXPECT_NEAR(timer->SecondsLeft(), settings::GameSettings::Instance()->DistantIslandCooldown(), 0.1f);
    // After these 1800 frames the ship is still shut, and after 1860 more it is open. The
    // cool-down from the settings has to end between the two, so changing that setting means
    // changing these counts.
    Frames(30 * 60);
    EXPECT_FALSE(triggerObject->ActiveSelf());
    Frames(31 * 60);
    EXPECT_TRUE(triggerObject->ActiveSelf());
    EXPECT_FALSE(timer->GetGameObject().ActiveSelf());
    // Running out also clears the saved time, so the next activation does not find an old
    // cool-down.
    EXPECT_FLOAT_EQ(storage::testing::World(*Save()).DistantIslandTimeToUpdate(), 0.0f);

    // Before the princess escaped the ship has no cool-down: it opens at once.
    storage::testing::Farms(*Save()).SetPrincessWasEscaped(false);
    // Stamped anew so that the save does hold a cool-down: the ship then opens because the
    // princess has not escaped, not because no time is left.
    storage::testing::World(*Save()).DistantIslandUpdateTime();
    // Switching off and on makes the gate decide again from the changed save.
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_TRUE(triggerObject->ActiveSelf());
}

TEST_F(ShipGateTest, TheMapWithoutANewIslandMakesNoTrip) {
    // Three answers that name no new island: nothing, blanks only, and the level the ship already
    // lies at. Each must leave the save alone and free the trigger.
    for (const std::string& answer : {std::string(), std::string("  "), std::string("Level")}) {
        SCOPED_TRACE("answer '" + answer + "'");
        TearDown();
        SetUp();
        MakeLevel("Level");
        Board();
        services->ChooseOnMap(answer);
        EXPECT_TRUE(services->restarts.empty());
        EXPECT_EQ(storage::testing::Locations(*Save()).CurrentLocation(), "Level");
        EXPECT_FALSE(trigger->WasEntered());
    }
}

// A level id comes from the save, which may come from a cloud save: only the catalogue makes it a level.
TEST_F(ShipGateTest, AnIslandTheCatalogueDoesNotHoldIsRefusedWithALoggedError) {
    MakeLevel("Level");
    LogCapture log;
    Board();
    services->ChooseOnMap("../../etc/passwd");
    EXPECT_TRUE(services->restarts.empty());
    // The refusal comes before any download, so the unknown key is not even requested.
    EXPECT_TRUE(services->downloads.empty());
    EXPECT_EQ(storage::testing::Locations(*Save()).CurrentLocation(), "Level");
    EXPECT_FALSE(trigger->WasEntered());
    EXPECT_TRUE(log.Contains("no content is known as \"../../etc/passwd\""));
}

TEST_F(ShipGateTest, AnIslandStillDownloadingWaitsAndAFailedDownloadReleasesTheTrigger) {
    MakeLevel("Level");
    // The map's own content is still there, so the map opens as usual and the wait begins only
    // after the island is chosen.
    services->downloaded.erase("DistantIsland_2");
    Board();
    services->ChooseOnMap("DistantIsland_2");
    ASSERT_EQ(services->downloads.count("DistantIsland_2"), 1u);
    EXPECT_TRUE(services->restarts.empty());
    services->downloads["DistantIsland_2"](false);
    EXPECT_TRUE(services->restarts.empty());
    EXPECT_FALSE(trigger->WasEntered());
    // The save must still name the old level after the failure, or the next start would lead to an
    // island that is not there.
    EXPECT_EQ(storage::testing::Locations(*Save()).CurrentLocation(), "Level");
}

TEST_F(ShipGateTest, TheShipSailsItsTenUnitsAndArrivesBack) {
    MakeLevel("Level");
    GameObject* mesh = GameObject::Create("Mesh");
    gate->SetMesh(&mesh->GetTransform());
    gate->SetMoveDirection(Vector3(0, 0, 1));
    gate->PlayArrive(0.5f);
    // Arrival begins ten units behind the berth against the move direction: 0 - 10 * 1 = -10 on z.
    // The mesh is put there at once, before the delay passed to PlayArrive is over.
    EXPECT_EQ(mesh->GetTransform().Position(), Vector3(0, 0, -10));
    EXPECT_TRUE(gate->IsArriving());
    // Thirty frames for the half-second delay and a hundred for the sailing, which leaves a few to
    // spare.
    Frames(30 + 100);
    EXPECT_FALSE(gate->IsArriving());
    EXPECT_NEAR(mesh->GetTransform().Position().z, 0.0f, 10.0f / 90.0f);

    // Departing: the level restarts after the first sailing, while the ship sails on.
    Board();
    services->ChooseOnMap("DistantIsland_2");
    // With a mesh set, the ship sails before the restart. The tests above set no mesh and
    // therefore see the restart without running a frame.
    EXPECT_TRUE(services->restarts.empty());
    Frames(95);
    EXPECT_EQ(services->restarts.size(), 1u);
    Frames(100);
    // Two sailings of ten units each from z = 0 give 20: the first ends before the restart, the
    // second goes on after it.
    EXPECT_NEAR(mesh->GetTransform().Position().z, 20.0f, 0.5f);
}

}  // namespace
}  // namespace wf::session::travel

namespace wf::session::travel {
namespace {

// A gate that downloads through its trigger (the kind of every gate but the ship).
class CaveGate : public BaseGate {
public:
    // Cave_1 is in neither starting set of the fake services, so the test has to add it to the
    // known keys first and to the downloaded ones later.
    std::string TargetLevel() const override { return "Cave_1"; }
    bool IsExit() const override { return false; }
    float GetTimeToUpdate() const override { return 0; }
};

TEST_F(ShipGateTest, AnAutoDownloadGateWaitsForItsLevelWithTheTriggerShut) {
    MakeLevel("Level");
    // Left out of the downloaded set on purpose, which makes the first entry ask for a download.
    services->known.insert("Cave_1");
    GameObject* caveObject = GameObject::Create("CaveGate");
    CaveGate* cave = caveObject->AddComponent<CaveGate>();
    LevelReloadTrigger* caveTrigger = caveObject->AddComponent<LevelReloadTrigger>();
    caveTrigger->SetGate(cave);
    // The princess's cave link reads its trigger when it wakes, as a scene's does.
    GameObject* linkObject = GameObject::Create("PrincessLink");
    linkObject->SetActive(false);
    linkObject->AddComponent<PrincessCaveCompleteGate>()->SetTrigger(caveTrigger);
    linkObject->SetActive(true);
    int entered = 0;
    auto connection = caveTrigger->Entered.Connect([&] { ++entered; });

    caveTrigger->OnBeginInteraction(*hero);
    // The trigger is shut as soon as the wait begins, although the Entered event has not been
    // raised yet.
    EXPECT_TRUE(caveTrigger->WasEntered());
    ASSERT_EQ(services->downloads.count("Cave_1"), 1u);
    caveTrigger->OnBeginInteraction(*hero);  // ignored while waiting
    services->downloads["Cave_1"](false);
    EXPECT_FALSE(caveTrigger->WasEntered());
    // Entered stands for a real passage: neither the wait nor the failed download may raise it.
    EXPECT_EQ(entered, 0);
    EXPECT_TRUE(services->restarts.empty());

    // Added by hand, so this entry finds the level present and passes within the same call,
    // without a second download.
    services->downloaded.insert("Cave_1");
    caveTrigger->OnBeginInteraction(*hero);
    EXPECT_EQ(entered, 1);
    EXPECT_TRUE(caveTrigger->WasEntered());
    EXPECT_EQ(storage::testing::Locations(*Save()).CurrentLocation(), "Cave_1");
    EXPECT_EQ(services->restarts.size(), 1u);
    EXPECT_TRUE(storage::testing::Farms(*Save()).PrincessCaveCompleted());
}

}  // namespace
}  // namespace wf::session::travel
