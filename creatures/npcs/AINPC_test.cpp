// The island's NPCs (scared, wandering with pauses, the princess's spot in a home room) and the farmers.
#include "creatures/npcs/AINPC.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "creatures/enemies/AIEnemyTestSupport.h"
#include "creatures/npcs/AIFarmer.h"
#include "creatures/npcs/IHomeRooms.h"
#include "creatures/npcs/WaterForNPC.h"
#include "engine/Engine.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/serialization/Serialization.h"
#include "missions/rescue/RescuePrincessMissionSet.h"
#include "session/location/Location.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveMissionMembers.h"

namespace wf::creatures {
namespace {

class NPCTest : public testing::AIEnemyTest {
protected:
    // A factory whose one template is an NPC of the type with a scared sign.
    void MakeFactory(AINPCType type) {
        GameObject* object = GameObject::Create("NPC");
        object->SetActive(false);
        auto* agent = object->AddComponent<NavMeshAgent>();
        agent->SetSpeed(2);
        auto* npc = object->AddComponent<AINPC>();
        npc->SetType(type);
        npc->SetComponents(agent, nullptr, nullptr);
        npc->SetAreaRadius(4);
        GameObject* sign = GameObject::Create("ScaredSign", &object->GetTransform());
        sign->SetActive(false);
        npc->SetScaredSign(sign);
        GameObject::Create("NPCs")->AddComponent<AINPCFactory>()->SetTemplates({Ref<AINPC>(npc)});
    }
    // The horizontal length (the agent stands a little above the ground).
    static float Flat(Vector3 v) { return Vector2(v.x, v.z).Magnitude(); }
    static bool SignShown(const AINPC& npc) {
        const Transform* sign = npc.GetTransform().Find("ScaredSign");
        return sign && sign->gameObject()->ActiveSelf();
    }
    // The pauses between the walks of a wandering NPC over the seconds, and whether every spot lay in its
    // area.
    static std::vector<float> Pauses(const AINPC& npc, float seconds, bool& inArea) {
        std::vector<float> pauses;
        bool moving = npc.IsMoving();
        double stoppedAt = -1;
        inArea = true;
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            Engine::Tick();
            if (Vector3::Distance(npc.GetTransform().Position(), npc.WanderingCentre()) >
                npc.AreaRadius() + 0.6f)
                inArea = false;
            if (moving && !npc.IsMoving()) stoppedAt = Time::TimeSinceStart();
            if (!moving && npc.IsMoving() && stoppedAt >= 0)
                pauses.push_back(static_cast<float>(Time::TimeSinceStart() - stoppedAt));
            moving = npc.IsMoving();
        }
        return pauses;
    }
};

TEST_F(NPCTest, ARescuedNPCStaysOnItsSpotScaredUntilItGoesBackToItsFactory) {
    MakeFactory(AINPCType::Settler_01);
    AINPC* npc = AINPC::Create(AINPCType::Settler_01, {3, 0, 3}, true);
    ASSERT_NE(npc, nullptr);
    Frames(60 * 30);
    EXPECT_LT(Flat(npc->GetTransform().Position() - Vector3(3, 0, 3)), 0.05f);
    EXPECT_TRUE(npc->IsScared());
    EXPECT_TRUE(SignShown(*npc));
    EXPECT_FALSE(npc->IsMoving());
}

TEST_F(NPCTest, ThePrincessIsScaredWhileHerRescueIsActiveThenWalksAgainWithoutBeingMadeAgain) {
    auto& missions = SaveOf<storage::SaveMissionMembers>();
    SaveOf<storage::SaveLocationMembers>().SetCurrentLocation("Level");
    SaveOf<storage::SaveFarmMembers>().SetPrincessWasEscaped(true);
    missions.SetCurrentMission(missions::RescuePrincessMissionSet::kRescueId);
    missions.SetMissionStateValue(missions::RescuePrincessMissionSet::kRescueId, 0);
    MakeFactory(AINPCType::Princess);
    AINPC* princess = AINPC::Create(AINPCType::Princess, {0, 0, 0}, false);
    ASSERT_NE(princess, nullptr);
    Frames(60 * 12);
    EXPECT_TRUE(princess->IsScared());
    EXPECT_TRUE(SignShown(*princess));
    EXPECT_LT(Flat(princess->GetTransform().Position()), 0.05f);

    missions.CompleteMissionAction(missions::RescuePrincessMissionSet::kRescueId);
    Frames(2);
    EXPECT_FALSE(princess->IsScared());
    EXPECT_FALSE(SignShown(*princess));
    bool inArea = false;
    const std::vector<float> pauses = Pauses(*princess, 40, inArea);
    EXPECT_FALSE(pauses.empty()) << "she walks again";
    EXPECT_TRUE(inArea);
}

TEST_F(NPCTest, AWanderingNPCPausesThreeToNineSecondsBetweenWalksInsideItsArea) {
    MakeFactory(AINPCType::Settler_02);
    AINPC* npc = AINPC::Create(AINPCType::Settler_02, {-2, 0, 4}, false);
    ASSERT_NE(npc, nullptr);
    EXPECT_FALSE(npc->IsScared());
    bool inArea = false;
    const std::vector<float> pauses = Pauses(*npc, 120, inArea);
    ASSERT_GE(pauses.size(), 5u);
    for (float pause : pauses) {
        EXPECT_GE(pause, AINPC::kPauseMinSeconds - 0.02f);
        EXPECT_LE(pause, AINPC::kPauseMinSeconds + AINPC::kPauseRangeSeconds + 0.05f);
    }
    EXPECT_TRUE(inArea);
}

TEST_F(NPCTest, ThePrincessSpotInAHomeRoomIsClampedIntoTheRoom) {
    struct Case {
        Bounds room;
        Vector3 d;
        Vector3 expected;
    };
    const Case cases[] = {
        // A wide room: the spot keeps 2.5 units from each wall.
        {Bounds({0, 1, 0}, {20, 2, 10}), {1, 0.7f, 1}, {7.5f, 1, 2.5f}},
        {Bounds({0, 1, 0}, {20, 2, 10}), {-1, 0, -0.5f}, {-7.5f, 1, -1.25f}},
        // A room 4 units deep: the factor turns negative and the clamp keeps the spot inside.
        {Bounds({10, 0, 10}, {20, 2, 4}), {0, 0, -1}, {10, 0, 10.5f}},
        // A room 2 units wide and deep: even the full draw stays within it.
        {Bounds({0, 0, 0}, {2, 2, 2}), {1, 0, 1}, {-1, 0, -1}},
    };
    for (const Case& c : cases) {
        const Vector3 spot = AINPC::HomeRoomSpot(c.room, c.d);
        EXPECT_NEAR(spot.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(spot.y, c.expected.y, 1e-4f);
        EXPECT_NEAR(spot.z, c.expected.z, 1e-4f);
        const Vector3 min = c.room.center - c.room.extents;
        const Vector3 max = c.room.center + c.room.extents;
        EXPECT_TRUE(spot.x >= min.x && spot.x <= max.x && spot.z >= min.z && spot.z <= max.z);
    }
}

// The home's rooms as the princess reads them: the hero's room, or none yet.
struct Rooms final : Component, IHomeRooms {
    std::optional<Bounds> CurrentRoomBounds() const override { return room; }
    std::optional<Bounds> room;
};

// In the home level the princess waits until the hero is in a room and then walks only to spots in it;
// another NPC there wanders around its place as anywhere.
TEST_F(NPCTest, ThePrincessAtHomeWaitsForTheHerosRoomAndWalksOnlyInIt) {
    GameObject* level = GameObject::Create("Home");
    level->SetActive(false);
    ser::FromJsonText(R"({"_home": true})", *level->AddComponent<session::Location>());
    level->SetActive(true);
    Rooms* rooms = GameObject::Create("HomeRoomSet")->AddComponent<Rooms>();
    MakeFactory(AINPCType::Princess);
    AINPC* princess = AINPC::Create(AINPCType::Princess, {-6, 0, -6}, false);
    ASSERT_NE(princess, nullptr);
    Frames(60 * 10);
    EXPECT_FALSE(princess->IsMoving()) << "no room yet";
    EXPECT_LT(Vector3::Distance(princess->GetTransform().Position(), {-6, 0, -6}), 0.1f);

    rooms->room = Bounds({3, 0, 3}, {8, 2, 8});
    int walks = 0;
    Vector3 last = princess->GetTransform().Position();
    for (int frame = 0; frame < 60 * 40; ++frame) {
        Engine::Tick();
        const NavMeshAgent* agent = princess->Agent();
        if (!agent->hasPath()) continue;
        const Vector3 to = agent->destination();
        if (Vector3::Distance(to, last) > 0.01f) ++walks;
        last = to;
        EXPECT_TRUE(to.x >= -1.01f && to.x <= 7.01f && to.z >= -1.01f && to.z <= 7.01f)
            << "frame " << frame << ": " << to.x << ", " << to.z;
    }
    EXPECT_GE(walks, 2);
}

TEST_F(NPCTest, AnNPCSwimsWithItsEffectWhileInTheWaterAndWalksOnceOut) {
    MakeFactory(AINPCType::Settler_03);
    AINPC* npc = AINPC::Create(AINPCType::Settler_03, {6, 0, 6}, true);
    ASSERT_NE(npc, nullptr);
    npc->gameObject()->AddComponent<CapsuleCollider>();
    npc->gameObject()->AddComponent<Rigidbody>()->SetIsKinematic(true);
    GameObject* vfx = GameObject::Create("Splash", &npc->GetTransform());
    vfx->SetActive(false);
    npc->SetSwimVfx(vfx);
    GameObject* water = GameObject::Create("Water");
    water->GetTransform().SetPosition({6, 0, 6});
    auto* box = water->AddComponent<BoxCollider>();
    box->SetSize({4, 2, 4});
    box->SetIsTrigger(true);
    water->AddComponent<WaterForNPC>();
    Frames(5);
    EXPECT_TRUE(npc->FisherState());
    EXPECT_TRUE(vfx->ActiveSelf());
    water->GetTransform().SetPosition({40, 0, 40});
    Frames(5);
    EXPECT_FALSE(npc->FisherState());
    EXPECT_FALSE(vfx->ActiveSelf());
}

TEST_F(NPCTest, AFarmerWithOnePoseTurnsIntoItInAQuarterSecondAndWaitsFourToFiveSeconds) {
    GameObject* pose = GameObject::Create("Pose");
    pose->GetTransform().SetPositionAndRotation({1, 0, 1}, Quaternion::Euler(0, 90, 0));
    GameObject* object = GameObject::Create("Farmer");
    object->SetActive(false);
    object->GetTransform().SetPosition({1, 0, 1});
    auto* agent = object->AddComponent<NavMeshAgent>();
    auto* farmer = object->AddComponent<AIFarmer>();
    farmer->SetComponents(agent, nullptr, nullptr);
    farmer->SetPoints({Ref<Transform>(&pose->GetTransform())});
    object->SetActive(true);

    // A turn starts with the first frame that turns the farmer after a still while. Halfway through it the
    // farmer is still well off the pose; a quarter second in it stands exactly in it; half a second in it is
    // turned away again, so that the next turn shows too.
    const Quaternion target = pose->GetTransform().Rotation();
    std::vector<double> starts;
    double lastChange = -10;
    for (int frame = 0; frame < 60 * 30; ++frame) {
        const Quaternion before = object->GetTransform().Rotation();
        Engine::Tick();
        const double now = Time::TimeSinceStart();
        const Quaternion rotation = object->GetTransform().Rotation();
        if (Quaternion::Angle(before, rotation) > 1e-4f) {
            if (now - lastChange > 1.0) starts.push_back(now - Engine::kDefaultFrameTime);
            lastChange = now;
        }
        if (starts.empty()) continue;
        const double since = now - starts.back();
        if (std::abs(since - 0.1) < 0.008) {
            EXPECT_GT(Quaternion::Angle(rotation, target), 1.0f) << "too soon";
        }
        if (std::abs(since - 0.27) < 0.008) {
            EXPECT_LT(Quaternion::Angle(rotation, target), 1e-2f) << "in the pose";
        }
        if (std::abs(since - 0.5) < 0.008) object->GetTransform().SetRotation(Quaternion::identity);
    }
    ASSERT_GE(starts.size(), 5u);
    for (std::size_t i = 1; i < starts.size(); ++i) {
        const double between = starts[i] - starts[i - 1];
        EXPECT_GE(between, AIFarmer::kWaitMinSeconds + 0.25);
        EXPECT_LE(between, AIFarmer::kWaitMaxSeconds + 0.35);
    }
}

}  // namespace
}  // namespace wf::creatures
