/*
 * Drives the player's boat through a small level built from a text document, with recording
 * doubles for the advertisement and haptic services and a fake for the boarding buttons. The
 * fixture binds the doubles, Load builds the level and fetches the rider, the boat and its shore
 * sensor, and Board puts the rider aboard. Advertisement requests stay pending until FinishAds
 * answers them, so a test can check the state in between. Stick reports go straight to the boat,
 * and Frames or Seconds then lets time pass. The two fishing rod tests skip Load and enable a bare
 * boat beside gameplay data.
 */
#include "economy/boat/PlayerBoat.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/host/AppHost.h"
#include "app/host/ServiceContainer.h"
#include "app/host/testing/ContainerOnlyHost.h"
#include "engine/core/Format.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/Selectable.h"
#include "services/ads/AdsService.h"
#include "services/ads/testing/PendingInterstitialAds.h"
#include "services/haptics/testing/RecordingHapticService.h"
#include "session/camera/GameplayCamera.h"
#include "session/gameplay/GameplayData.h"
#include "session/location/Location.h"

namespace wf::economy {
namespace {

// A 40 x 40 level: the boat's spawn point at the origin, two shore zones east of it (the near one's west
// edge 2 units from the boat, the far one's 4 units) and a rider standing away; the boarding buttons are the
// fixture's own.
std::string LevelDocument(bool intro) {
    // Doubled braces come out as single ones; {0} alone is a slot and receives the bare word true
    // or false. The tests' numbers rest on this layout: the near zone spans x 2 to 4 and z 0 to 2,
    // the far one x 4 to 6 and z -2 to 0, and the sensor of radius 4.5 at the origin reaches both,
    // at distances 2 and 4.
    return Format(CultureInfo::Invariant(), R"({{"objects": [
  {{"name": "Ground", "position": [0, -0.5, 0],
    "components": [{{"type": "BoxCollider", "fields": {{"m_Size": {{"x": 40, "y": 1, "z": 40}}}}}}]}},
  {{"name": "NavMesh", "components": [{{"type": "NavMeshSurface", "id": "surface"}}]}},
  {{"name": "GameplayCamera", "components": [{{"type": "GameplayCamera"}}]}},
  {{"name": "Location", "components": [{{"type": "Location", "fields": {{"_introScene": {0},
      "_playerCharacterSpawnPoint": {{"$ref": "spawn"}}}}}}],
    "children": [{{"name": "Spawn", "components": [{{"type": "PlayerCharacterSpawnPoint", "id": "spawn"}}]}}]}},
  {{"name": "NearSand", "position": [3, 0, 1],
    "components": [{{"type": "BoxCollider", "id": "near-box",
                    "fields": {{"m_IsTrigger": true, "m_Size": {{"x": 2, "y": 2, "z": 2}}}}}},
                  {{"type": "Sand", "fields": {{"_collider": {{"$ref": "near-box"}}}}}}]}},
  {{"name": "FarSand", "position": [5, 0, -1],
    "components": [{{"type": "BoxCollider", "id": "far-box",
                    "fields": {{"m_IsTrigger": true, "m_Size": {{"x": 2, "y": 2, "z": 2}}}}}},
                  {{"type": "Sand", "fields": {{"_collider": {{"$ref": "far-box"}}}}}}]}},
  {{"name": "PlayerBoatFactory",
    "components": [{{"type": "PlayerBoatFactory", "fields": {{"template": {{"$ref": "boat"}}}}}}],
    "children": [{{"name": "Boat", "active": false, "components": [
        {{"type": "Rigidbody", "fields": {{"m_IsKinematic": true, "m_UseGravity": false}}}},
        {{"type": "NavMeshAgent", "id": "boat-agent",
          "fields": {{"m_Speed": 4, "m_Acceleration": 4, "m_AngularSpeed": 360}}}},
        {{"type": "PlayerBoat", "id": "boat", "fields": {{"_agent": {{"$ref": "boat-agent"}}, "_fisher": {{"$ref": "fisher"}}}}}}],
      "children": [
        {{"name": "Fisher", "id": "fisher", "active": false}},
        {{"name": "BoardingZone", "components": [
          {{"type": "SphereCollider", "fields": {{"m_IsTrigger": true, "m_Radius": 1.5}}}},
          {{"type": "BoatEnterTrigger", "fields": {{"_boat": {{"$ref": "boat"}}, "_exitTrigger": {{"$ref": "exit"}}}}}}]}},
        {{"name": "ShoreSensor", "components": [
          {{"type": "SphereCollider", "fields": {{"m_IsTrigger": true, "m_Radius": 4.5}}}},
          {{"type": "BoatExitTrigger", "id": "exit", "fields": {{"_boat": {{"$ref": "boat"}}}}}}]}}]}}]}},
  {{"name": "BoatSpawnPoint", "components": [{{"type": "PlayerBoatSpawnPoint"}}]}},
  {{"name": "Rider", "position": [-10, 0, -10], "components": [
    {{"type": "Rigidbody", "fields": {{"m_IsKinematic": true, "m_UseGravity": false}}}},
    {{"type": "CapsuleCollider"}},
    {{"type": "ResourceCollector", "fields": {{"_id": "Player"}}}}]}}
]}})",
                  intro ? "true" : "false");
}

// The level's boarding buttons as the zone sees them: one shown button at most, whose tap calls the zone.
class FakeBoardingButtons : public Component, public IBoardingButtons {
public:
    // Returns itself as the shown button, being a Component too; the zone has to hand the same one
    // back to hide it.
    Component* ShowBoardingButton(GetOnBoatHandler& shownFor, Transform& over) override {
        handler = &shownFor;
        anchor = &over;
        ++shows;
        return this;
    }
    void HideBoardingButton(Component& button) override {
        EXPECT_EQ(&button, this);
        // Only the handler is cleared, so the show count can still be checked after the button has
        // gone.
        handler = nullptr;
    }
    bool Shown() const { return handler != nullptr; }
    void Tap() {
        ASSERT_NE(handler, nullptr);
        handler->GetOnBoat();
    }

    GetOnBoatHandler* handler = nullptr;
    Transform* anchor = nullptr;
    int shows = 0;
};

// Google Test builds a new fixture for each test, so the doubles start with empty records. Tests
// call Load themselves, since they choose between an intro and an ordinary level or need no level.
class PlayerBoatTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The container and the fixture share each double, so a test can read what the boat asked
        // of the service. Both are bound before the host is attached.
        app::CreateService(host->container, haptics)
            .ExclusivelyBindTo<services::IHapticService>()
            .AsSingleton();
        app::CreateService(host->container, ads).ExclusivelyBindTo<services::IAdsService>().AsSingleton();
        app::AppHost::AttachAppHost(host);
    }
    void TearDown() override {
        // Host and services are reset through static calls, as they are not tied to the fixture's
        // lifetime; the engine's own teardown comes last.
        app::AppHost::ResetForTests();
        services::HapticService::ResetForTests();
        services::AdsService::ResetForTests();
        EngineTest::TearDown();
    }

    // Leaves an empty boat at the origin touching both shore zones, the rider outside the boarding
    // zone and no advertisement pending.
    void Load(bool intro = false) {
        Scene* level = SceneManager::CreateScene("Level");
        SceneManager::SetActiveScene(level);
        SceneDocument::BuildScene(SceneDocument::Parse(LevelDocument(intro), "boat level"), *level,
                                  "boat level");
        // The mesh needs the ground, so the scene's objects have to be built first.
        FindObjectOfType<NavMeshSurface>()->BuildNavMesh();
        rider = FindObjectOfType<ResourceCollector>();
        button = GameObject::Create("BoardingButtons")->AddComponent<FakeBoardingButtons>();
        // A frame lasts 1/60 s and a physics step 0.02 s, so two frames (0.033 s) are sure to
        // contain a step, while a single one may not.
        Frames(2);
        auto* spawn = FindObjectOfType<PlayerBoatSpawnPoint>();
        ASSERT_NE(spawn, nullptr);
        boat = spawn->GetPlayerBoat();
        ASSERT_NE(boat, nullptr);
        exit = boat->gameObject()->GetComponentInChildren<BoatExitTrigger>();
        Frames(2);
        // Moored at the shore, the empty boat has asked to land already.
        FinishAds();
    }
    // The rider walks into the boarding zone; the interstitial ends and the button is pressed.
    void Board() {
        rider->GetTransform().SetPosition({0, 0, 0});
        Frames(2);
        FinishAds();
        // An intro boards as soon as the advertisement ends and shows no button, so the tap is
        // conditional.
        if (button->Shown()) button->Tap();
        Frames(1);
        // Boarding beside the shore asks to land at once. Answering that here leaves a landing
        // waiting for the stick, so a test that then moves and releases it near a zone puts the
        // rider ashore.
        FinishAds();
    }
    // Answers requests in order until none is left, including those raised by an answer, and notes
    // each placement before Finish takes the request away.
    void FinishAds() {
        while (!ads->requests.empty()) {
            placements.push_back(ads->requests.front().first);
            ads->Finish();
        }
    }
    // The roll after the first physics step of steering from the boat's northward heading.
    float FirstRollWhenSteering(Vector2 stick) {
        // Replaces the level's 360 degrees per second: one 0.02 s step then turns 10 degrees
        // instead of 7.2.
        boat->Agent()->SetAngularSpeed(500);
        boat->OnDirectionUpdated(stick);
        // Stops at the first roll, before later steps add to it. If none comes within 10 frames
        // the result is 0, which fails the callers' checks.
        for (int frame = 0; frame < 10 && boat->Roll() == 0; ++frame) Frames(1);
        return boat->Roll();
    }
    // The added half rounds to the nearest frame, so a product just below 66 for 1.1 s still gives
    // 66 frames.
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }

    std::shared_ptr<app::testing::ContainerOnlyHost> host =
        std::make_shared<app::testing::ContainerOnlyHost>();
    std::shared_ptr<services::testing::RecordingHapticService> haptics =
        std::make_shared<services::testing::RecordingHapticService>();
    std::shared_ptr<services::testing::PendingInterstitialAds> ads =
        std::make_shared<services::testing::PendingInterstitialAds>();
    std::vector<std::string> placements;
    // These point at scene components, which the fixture does not own; they stay null in tests
    // that do not call Load.
    ResourceCollector* rider = nullptr;
    FakeBoardingButtons* button = nullptr;
    PlayerBoat* boat = nullptr;
    BoatExitTrigger* exit = nullptr;
};

// Enabling the boat begins fishing when the rod gives it power, and not without a rod.
TEST_F(PlayerBoatTest, EnablingTheBoatStartsFishingWithARod) {
    auto* gameplay = GameObject::Create("Gameplay")->AddComponent<session::GameplayData>();
    for (const float rod : {0.0f, 1.0f}) {
        SCOPED_TRACE(rod);
        gameplay->FishingRod().SetValue(rod);
        GameObject* object = GameObject::Create("Boat");
        // The object is inactive while the boat is added, so the boat is enabled only by the later
        // SetActive(true), when the rod's value is already set.
        object->SetActive(false);
        auto* fishingBoat = object->AddComponent<PlayerBoat>();
        object->SetActive(true);
        EXPECT_EQ(fishingBoat->FishingStarted, rod > 0);
    }
}

// The boat is a fishing target whose power is the fishing rod's value, followed while it is enabled.
TEST_F(PlayerBoatTest, TheBoatFishesWithTheRodsValueWhileEnabled) {
    auto* gameplay = GameObject::Create("Gameplay")->AddComponent<session::GameplayData>();
    gameplay->FishingRod().SetValue(2);
    GameObject* object = GameObject::Create("Boat");
    object->SetActive(false);
    auto* fishingBoat = object->AddComponent<PlayerBoat>();
    object->SetActive(true);
    EXPECT_EQ(fishingBoat->FishingPower(), 2);
    gameplay->FishingRod().SetValue(3);
    EXPECT_EQ(fishingBoat->FishingPower(), 3);
    // Enabling with a rod of 2 has already begun the fishing, so the flag must survive a second
    // start.
    fishingBoat->BeginFishing();
    EXPECT_TRUE(fishingBoat->FishingStarted);
    fishingBoat->EndFishing();
    EXPECT_FALSE(fishingBoat->FishingStarted);
    object->SetActive(false);
    gameplay->FishingRod().SetValue(5);
    EXPECT_EQ(fishingBoat->FishingPower(), 3) << "no longer followed once disabled";
}

// The level gives the agent speed 4 and acceleration 4. Full tilt needs 1 s to reach 4 and half
// tilt 0.5 s to fall from 4 to 2, so 1.5 s settles either case.
TEST_F(PlayerBoatTest, TheStickTiltSetsTheTopSpeedAndReleasingBrakesByTheAcceleration) {
    Load();
    Board();
    ASSERT_EQ(boat->Rider(), rider);
    struct Case {
        float tilt;
        float speed;
    };
    for (const Case& c : {Case{1.0f, 4.0f}, Case{0.5f, 2.0f}}) {
        boat->OnDirectionUpdated({0, c.tilt});  // north, away from the shore
        Seconds(1.5f);
        EXPECT_NEAR(boat->CurrentSpeed(), c.speed, 1e-4f) << c.tilt;
    }
    // The two legs cover roughly 7.5 units, which takes the sensor out of reach of the shore
    // zones; released beside them, the stick would land the rider instead of just braking.
    const float z = boat->Position().z;
    EXPECT_GT(z, 2.0f) << "the boat sailed north";
    boat->OnDirectionUpdated({0, 0});
    // From 2, a quarter second at 4 per second leaves 1. One physics step changes the speed by
    // 0.08, so the tolerance allows for a step more or less.
    Seconds(0.25f);
    EXPECT_NEAR(boat->CurrentSpeed(), 1.0f, 0.1f) << "4 per second slower";
    Seconds(0.5f);
    EXPECT_EQ(boat->CurrentSpeed(), 0.0f);
}

// A 10 degree step of turn (angular speed 500, 0.02 s steps) moves the roll towards 50 degrees by
// 0.02 s x 2 per second of the way: 2 degrees, on the side of the turn.
TEST_F(PlayerBoatTest, ATurnToTheRightRollsTheBoatTowardsFiveTimesItsAngle) {
    Load();
    Board();
    EXPECT_NEAR(FirstRollWhenSteering({1, 0}), -2.0f, 1e-3f);
}

TEST_F(PlayerBoatTest, ATurnToTheLeftRollsTheOtherWay) {
    Load();
    Board();
    EXPECT_NEAR(FirstRollWhenSteering({-1, 0}), 2.0f, 1e-3f);
}

TEST_F(PlayerBoatTest, SailingVibratesLightlyForAMinuteAtMostAndStoppingEndsIt) {
    Load();
    Board();
    boat->OnDirectionUpdated({0, 1});
    Seconds(0.5f);
    // Some 25 physics steps have run, yet only one start is recorded: moving on does not restart
    // the vibration.
    ASSERT_EQ(haptics->continuousStarts.size(), 1u) << "started once";
    EXPECT_FLOAT_EQ(haptics->continuousStarts[0].Amplitude, 0.03f);
    EXPECT_FLOAT_EQ(haptics->continuousStarts[0].Frequency, 0.0f);
    EXPECT_FLOAT_EQ(haptics->continuousStarts[0].Duration, 60.0f);
    EXPECT_EQ(haptics->continuousStops, 0);
    boat->OnDirectionUpdated({0, 0});
    // After half a second the speed is about 2, which takes another half second to brake, so 1 s
    // is enough.
    Seconds(1.0f);
    EXPECT_FALSE(boat->IsHapticActive());
    EXPECT_EQ(haptics->continuousStops, 1);
}

TEST_F(PlayerBoatTest, BoardingAsksForTheInterstitialThenShowsTheButton) {
    Load();
    rider->GetTransform().SetPosition({0, 0, 0});
    Frames(2);
    // Exactly one request is pending because Load has already answered those of the empty boat.
    ASSERT_EQ(ads->requests.size(), 1u);
    EXPECT_EQ(ads->requests[0].first, "ad_interstitial_boat_in");
    EXPECT_FALSE(button->Shown()) << "the button waits for the advertisement";
    FinishAds();
    ASSERT_TRUE(button->Shown());
    EXPECT_EQ(button->anchor, &FindObjectOfType<BoatEnterTrigger>()->GetTransform())
        << "over the zone itself";
    button->Tap();
    EXPECT_EQ(boat->Rider(), rider);
    EXPECT_FALSE(rider->gameObject()->ActiveSelf()) << "the collector is hidden aboard";
    EXPECT_TRUE(boat->Active()) << "the seated fisher shows";
    EXPECT_FALSE(button->Shown());
    EXPECT_EQ(button->shows, 1);
    EXPECT_EQ(session::GameplayCamera::Instance()->Target(), static_cast<session::ICameraTarget*>(boat));
    // The level document sets no boat distance, so 30 is the default.
    EXPECT_FLOAT_EQ(boat->Distance(), 30.0f);
    ASSERT_EQ(ads->requests.size(), 1u) << "moored at the shore, boarding asks to land";
    EXPECT_EQ(ads->requests[0].first, "ad_interstitial_boat_out");
    // Holds answered requests only, so the landing request still pending from this boarding is not
    // in it.
    EXPECT_EQ(placements, (std::vector<std::string>{"ad_interstitial_boat_out", "ad_interstitial_boat_out",
                                                    "ad_interstitial_boat_in"}))
        << "the empty boat asked to land once for each shore zone it touches";
}

TEST_F(PlayerBoatTest, ACollectorThatLeftDuringTheAdvertisementGetsNoButton) {
    Load();
    rider->GetTransform().SetPosition({0, 0, 0});
    Frames(2);
    // The rider leaves while the request is still pending, and two frames let the zone notice
    // before the answer arrives.
    rider->GetTransform().SetPosition({-10, 0, -10});
    Frames(2);
    FinishAds();
    EXPECT_EQ(button->shows, 0);
    EXPECT_EQ(boat->Rider(), nullptr);
}

TEST_F(PlayerBoatTest, LandingWaitsForAStickMovementAndItsReleaseAndUsesTheNearestShorePoint) {
    Load();
    ASSERT_EQ(exit->AvailableSand().size(), 2u) << "both shore zones are touched";
    Board();
    ASSERT_EQ(boat->Rider(), rider);
    Seconds(1.0f);
    EXPECT_EQ(boat->Rider(), rider) << "no landing before the stick has moved";
    // This tilt counts as a stick movement but asks for a speed of only 4 x 0.0001 = 0.0004, so
    // the boat stays at the origin and the expected landing point stays at x 2, z 0.
    boat->OnDirectionUpdated({0.0001f, 0});
    Seconds(0.2f);
    EXPECT_EQ(boat->Rider(), rider) << "nor while it is held";
    boat->OnDirectionUpdated({0, 0});
    Frames(2);
    EXPECT_EQ(boat->Rider(), nullptr);
    EXPECT_TRUE(rider->gameObject()->ActiveSelf());
    const Vector3 landed = rider->GetTransform().Position();
    EXPECT_NEAR(landed.x, 2.0f, 0.05f) << "the near zone's west edge, not the far one's";
    EXPECT_NEAR(landed.z, 0.0f, 0.05f);
    EXPECT_FALSE(boat->Active());

    EXPECT_FALSE(boat->Ready()) << "boarding is refused for a second";
    // Calling the boat directly bypasses the zone and its button, so the refusal comes from the
    // boat itself.
    boat->Enter(*rider);
    EXPECT_EQ(boat->Rider(), nullptr);
    Seconds(1.1f);
    EXPECT_TRUE(boat->Ready());
    // With the flag cleared, the next boarding again waits for a stick movement before it can
    // land.
    EXPECT_FALSE(boat->Moved());
}

TEST_F(PlayerBoatTest, SailingAwayFromTheShoreBeforeReleasingCancelsTheLanding) {
    Load();
    Board();
    boat->OnDirectionUpdated({-1, 0});  // west, away from both zones
    // The nearest zone starts at x 2 and the sensor reaches 4.5, so west of x -2.5 neither is
    // touched; 2 s at up to 4 per second goes well past that.
    Seconds(2.0f);
    EXPECT_FALSE(exit->HasSandToExit());
    EXPECT_FALSE(boat->IsExiting());
    boat->OnDirectionUpdated({0, 0});
    // Braking from 4 takes 1 s, so the boat has come to rest with the stick released before the
    // rider is checked.
    Seconds(1.5f);
    EXPECT_EQ(boat->Rider(), rider) << "released away from the shore: still aboard";
}

TEST_F(PlayerBoatTest, AnIntroBoardsWithoutTheButtonAndNeverLandsByItself) {
    Load(true);
    rider->GetTransform().SetPosition({0, 0, 0});
    Frames(2);
    FinishAds();
    EXPECT_EQ(boat->Rider(), rider);
    EXPECT_EQ(button->shows, 0);
    // The same movement and release that lands the rider in an ordinary level, made here beside
    // the same shore.
    boat->OnDirectionUpdated({0.0001f, 0});
    Frames(2);
    boat->OnDirectionUpdated({0, 0});
    Seconds(0.5f);
    EXPECT_TRUE(ads->requests.empty()) << "no landing is asked for";
    EXPECT_EQ(boat->Rider(), rider);
}

}  // namespace
}  // namespace wf::economy
