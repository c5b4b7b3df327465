// The crystal portal's stones and opening, and the Cthulhu barrier's lock and trident tip.
#include "caves/portals/CrystalPortal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "session/gameplay/GameplayData.h"
#include "session/gameplay/testing/PlainGameplaySources.h"
#include "settings/GameSettings.h"
#include "storage/save/ResourceStorageTestSupport.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/testing/SaveGroupsTestSupport.h"

namespace wf::caves {
namespace {

using settings::ResourceType;

// A registered save over the sample designer data.
class DesignerDataTest : public storage::testing::RegisteredSaveTest {
protected:
    void SetUp() override {
        RegisteredSaveTest::SetUp();
        Resources::SetRoot(wf::testing::DataRoot() / "builtin");
        settings::GameSettings::DestroyInstance();
        ASSERT_NE(settings::GameSettings::Instance(), nullptr);
    }
    void TearDown() override {
        settings::GameSettings::DestroyInstance();
        RegisteredSaveTest::TearDown();
    }
};

// The stone receiver sells the sample's house (priced in the designer data) from its own storage; the
// bridge sells the fence; the portal is left inactive until the test has set the save up.
constexpr const char* kIsland =
    R"({"name": "Island", "root": {"name": "Island", "components": [], "children": [
  {"name": "Stones", "components": [
     {"type": "EntityId", "id": "entity", "fields": {"_id": "PortalStones"}},
     {"type": "ResourceStorage", "id": "storage", "fields": {"_enityId": {"$ref": "entity"}, "_placementId": "portal"}},
     {"type": "LimitedResourceReceiver", "id": "receiver",
      "fields": {"_productId": "Level_1_house", "_resourceStorage": {"$ref": "storage"}}}]},
  {"name": "Bridge", "components": [
     {"type": "LimitedResourceReceiver", "id": "bridge", "fields": {"_productId": "Level_1_fence"}}]},
  {"name": "Portal", "active": false, "components": [
     {"type": "Animator", "id": "animator"},
     {"type": "CrystalPortal", "fields": {"_receiver": {"$ref": "receiver"}, "_bridgeReceiver": {"$ref": "bridge"},
        "_animator": {"$ref": "animator"},
        "_portalStones": [{"_resourceType": "Wood", "_object": {"$ref": "wood"}},
                          {"_resourceType": "Stone", "_object": {"$ref": "stone"}}]}}],
   "children": [{"id": "wood", "name": "WoodStone", "active": false, "components": []},
                {"id": "stone", "name": "StoneStone", "active": false, "components": []}]}]}})";

class CrystalPortalTest : public DesignerDataTest {
protected:
    void SetUp() override {
        DesignerDataTest::SetUp();
        island = Instantiate(Template::Parse(kIsland, "Templates/Island"));
        portalObject = &island->GetTransform().Find("Portal")->GetGameObject();
        portal = portalObject->GetComponent<CrystalPortal>();
        receiver = island->GetTransform()
                       .Find("Stones")
                       ->GetGameObject()
                       .GetComponent<economy::LimitedResourceReceiver>();
        animator = portalObject->GetComponent<Animator>();
        ASSERT_NE(portal, nullptr);
        ASSERT_NE(receiver, nullptr);
    }
    bool StoneShown(const char* name) const {
        return portalObject->GetTransform().Find(name)->GetGameObject().ActiveSelf();
    }
    bool Triggered(const char* name) const { return animator->IsTriggerSet(Animator::StringToHash(name)); }

    GameObject* island = nullptr;
    GameObject* portalObject = nullptr;
    CrystalPortal* portal = nullptr;
    economy::LimitedResourceReceiver* receiver = nullptr;
    Animator* animator = nullptr;
};

TEST_F(CrystalPortalTest, APortalWhoseReceiverIsAlreadyFullOpensAtOnceWithEveryStone) {
    storage::SaveGroup<storage::SaveProductMembers>()->PurchaseProduct("PortalStones", false);
    ASSERT_TRUE(receiver->IsFull());
    portalObject->SetActive(true);
    EXPECT_TRUE(Triggered(CrystalPortal::kFastOpenTrigger));
    EXPECT_FALSE(Triggered(CrystalPortal::kOpenTrigger));
    EXPECT_FALSE(portal->IsCinematicPlaying());
    EXPECT_TRUE(StoneShown("WoodStone"));
    EXPECT_TRUE(StoneShown("StoneStone"));
    // Already open: a late Full changes nothing.
    receiver->Full.Invoke();
    EXPECT_FALSE(Triggered(CrystalPortal::kOpenTrigger));
}

TEST_F(CrystalPortalTest, StonesShowAsTheyArriveAndTheLastOneOpensThePortal) {
    // A wood stone brought before the island was loaded shows when the portal is enabled.
    storage::SaveGroup<storage::SaveStorageMembers>()->AddResource("PortalStones", ResourceType::Wood, 1,
                                                                   "test", true);
    ASSERT_FALSE(receiver->IsFull());
    portalObject->SetActive(true);
    EXPECT_FALSE(Triggered(CrystalPortal::kFastOpenTrigger));
    EXPECT_TRUE(StoneShown("WoodStone"));
    EXPECT_FALSE(StoneShown("StoneStone"));

    receiver->ResourceViewReceived.Invoke(ResourceType::Stone);
    EXPECT_TRUE(StoneShown("StoneStone"));

    // Disabled and enabled again before it is full, it still opens once the last stone is in.
    portalObject->SetActive(false);
    receiver->Full.Invoke();
    EXPECT_FALSE(Triggered(CrystalPortal::kOpenTrigger)) << "not listening while disabled";
    portalObject->SetActive(true);
    receiver->Full.Invoke();
    // Without a gameplay camera there is no flight: the portal opens in place and control comes back.
    EXPECT_TRUE(Triggered(CrystalPortal::kOpenTrigger));
    EXPECT_FALSE(Triggered(CrystalPortal::kFastOpenTrigger));
    EXPECT_FALSE(portal->IsCinematicPlaying());
    EXPECT_FALSE(portal->IsPulsing());
}

// The barrier in front of the boss and a hero that can walk into it.
constexpr const char* kBarrier = R"({"objects": [
  {"name": "Barrier", "active": false, "position": [10, 0, 0], "components": [
     {"type": "BoxCollider", "fields": {"m_IsTrigger": true, "m_Size": [4, 4, 4]}},
     {"type": "NavMeshObstacle", "id": "obstacle"},
     {"type": "CthulhuBound", "fields": {"_obstacle": {"$ref": "obstacle"}}}]},
  {"name": "Hero", "components": [
     {"type": "Rigidbody", "fields": {"m_IsKinematic": true, "m_UseGravity": false}},
     {"type": "CapsuleCollider"}, {"type": "PlayerCharacter"}]}]})";

class CthulhuBoundTest : public DesignerDataTest {
protected:
    void SetUp() override {
        DesignerDataTest::SetUp();
        GameObject* data = GameObject::Create("GameplayData");
        data->SetActive(false);
        gameplay = data->AddComponent<session::GameplayData>();
        gameplay->SetSources(std::make_shared<session::PlainGameplaySources>());
        data->SetActive(true);
        SceneDocument::BuildScene(SceneDocument::Parse(kBarrier, "barrier"), *SceneManager::GetActiveScene(),
                                  "barrier");
        for (const auto& root : SceneManager::GetActiveScene()->Roots()) {
            if (root->Name() == "Barrier") barrierObject = root.get();
            if (root->Name() == "Hero") hero = root.get();
        }
        ASSERT_NE(barrierObject, nullptr);
        ASSERT_NE(hero, nullptr);
        barrier = barrierObject->GetComponent<CthulhuBound>();
        WithoutTridentOrMission();
    }
    // A player who has not bought the trident (the sample's trident starts at level 1) and has not been
    // sent to the boss.
    static void WithoutTridentOrMission() {
        storage::testing::ReadSaveJsonText(
            R"({"_upgradeLevels": {"TridentTool": 0}, "_missions": {}, "_currentMission": ""})",
            *storage::RegisteredSave());
    }
    void MoveHeroTo(Vector3 position) {
        hero->GetTransform().SetPosition(position);
        Frames(3);
    }
    static void OwnTrident() {
        storage::SaveGroup<storage::SaveProductMembers>()->AddLevel(CthulhuBound::kTrident);
    }
    // As the mission flow starts it: the mission's record, then the current mission.
    static void StartBossMission() {
        auto missions = storage::SaveGroup<storage::SaveMissionMembers>();
        missions->GetMissionData(CthulhuBound::kBossMission, true);
        missions->SetCurrentMission(CthulhuBound::kBossMission);
    }

    session::GameplayData* gameplay = nullptr;
    GameObject* barrierObject = nullptr;
    GameObject* hero = nullptr;
    CthulhuBound* barrier = nullptr;
};

TEST_F(CthulhuBoundTest, TheTridentBoughtWithTheMissionUnderWayOpensItAtOnce) {
    StartBossMission();
    barrierObject->SetActive(true);
    ASSERT_TRUE(barrier->Locked()) << "the mission alone does not open it";
    OwnTrident();
    gameplay->Trident().SetValue(1);
    EXPECT_FALSE(barrier->Locked());
}

TEST_F(CthulhuBoundTest, TheBarrierOpensOnlyWithTheTridentAndTheBossMissionStarted) {
    struct Case {
        bool trident, mission, locked;
    };
    for (const Case& c : {Case{false, false, true}, Case{true, false, true}, Case{false, true, true},
                          Case{true, true, false}}) {
        SCOPED_TRACE(std::to_string(c.trident) + std::to_string(c.mission));
        barrierObject->SetActive(false);
        WithoutTridentOrMission();
        if (c.trident) OwnTrident();
        if (c.mission) StartBossMission();
        barrierObject->SetActive(true);
        EXPECT_EQ(barrier->Locked(), c.locked);
    }
}

TEST_F(CthulhuBoundTest, WhileItBlocksTouchingShowsTheTridentTipAndItOpensWhenTheMissionStarts) {
    OwnTrident();
    barrierObject->SetActive(true);
    ASSERT_TRUE(barrier->Locked()) << "the trident alone does not open it";
    MoveHeroTo({10, 0, 0});
    EXPECT_TRUE(barrier->TipShown());
    MoveHeroTo({0, 0, 0});
    EXPECT_FALSE(barrier->TipShown());

    // The mission starting opens it at once; walking in then shows nothing.
    StartBossMission();
    EXPECT_FALSE(barrier->Locked());
    MoveHeroTo({10, 0, 0});
    EXPECT_FALSE(barrier->TipShown());
    MoveHeroTo({0, 0, 0});

    // Disabled, it follows nothing.
    barrierObject->SetActive(false);
    barrierObject->SetActive(true);
    EXPECT_FALSE(barrier->Locked());
}

}  // namespace
}  // namespace wf::caves
