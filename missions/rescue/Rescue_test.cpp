// The rescue sets' fights, the keeper locker and the pier's hint.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "creatures/enemies/AIEnemy.h"
#include "creatures/enemies/AIEnemyTestSupport.h"
#include "creatures/enemies/AddressableEnemyFactory.h"
#include "creatures/npcs/AINPC.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "missions/HintArrow.h"
#include "missions/Mission.h"
#include "missions/MissionActions.h"
#include "missions/MissionsTestSupport.h"
#include "missions/rescue/HubKeeperLocker.h"
#include "missions/rescue/PierDistantIslandInfo.h"
#include "missions/rescue/RescueNPCMissionSet.h"
#include "missions/rescue/RescuePrincessMissionSet.h"
#include "scene/effects/CustomVfx.h"
#include "session/camera/CameraTarget.h"
#include "session/camera/GameplayCamera.h"
#include "session/manager/GameSession.h"
#include "settings/QuestSettings.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveQuestMembers.h"

namespace wf::missions {
namespace {

using creatures::AIEnemy;
using settings::AIEnemyType;

// Adds an enemy factory to the enemy tests' setup. PoolAndPoints stocks it, a set's fight draws on
// that stock, and LiveEnemies finds the fighters so that a test can kill them one by one.
class RescueFightTest : public creatures::testing::AIEnemyTest {
protected:
    void SetUp() override {
        AIEnemyTest::SetUp();
        _factory = GameObject::Create("Enemies")->AddComponent<creatures::AddressableEnemyFactory>();
    }
    // Three pooled enemies of the record's type (Orc) and three spawn points.
    std::vector<Ref<Transform>> PoolAndPoints() {
        // Made at x 20, 23 and 26, run for two frames and handed back, so that the fights find
        // enemies waiting in the factory. The spawn points lie apart from there, at x -5, 0 and 5.
        std::vector<AIEnemy*> made;
        for (int i = 0; i < 3; ++i) made.push_back(MakeEnemy({20.0f + 3 * i, 0, 20}));
        Frames(2);
        for (AIEnemy* enemy : made) _factory->Return(*enemy);
        std::vector<Ref<Transform>> points;
        for (int i = 0; i < 3; ++i) {
            GameObject* point = GameObject::Create("Point" + std::to_string(i));
            point->GetTransform().SetPosition({-5.0f + 5 * i, 0, 8});
            points.emplace_back(&point->GetTransform());
        }
        return points;
    }
    static std::vector<AIEnemy*> LiveEnemies() {
        std::vector<AIEnemy*> live;
        // Picked by health above zero, so an enemy already killed but still in the scene is left
        // out.
        for (AIEnemy* enemy : FindObjectsOfType<AIEnemy>())
            if (enemy->Health() && enemy->Health()->Value() > 0) live.push_back(enemy);
        return live;
    }
    creatures::AddressableEnemyFactory* _factory = nullptr;
};

TEST_F(RescueFightTest, ThePrincessFightCompletesItsMissionActionOnceAfterTheLastKill) {
    auto& location = SaveOf<storage::SaveLocationMembers>();
    auto& missions = SaveOf<storage::SaveMissionMembers>();
    location.SetCurrentLocation("Level");
    SaveOf<storage::SaveFarmMembers>().SetPrincessWasEscaped(true);
    missions.SetCurrentMission(RescuePrincessMissionSet::kRescueId);
    // The save's record of the mission makes it started.
    missions.SetMissionStateValue(RescuePrincessMissionSet::kRescueId, 0);
    // Three of the facts behind the check are written above; the fourth, an action not yet
    // completed, already holds in this save.
    ASSERT_TRUE(RescuePrincessMissionSet::HasActiveMission());

    int completions = 0;
    EventConnection heard = missions.MissionActionCompleted.Connect([&](const std::string& id) {
        // Filtered by id, so that another action's completion can't be mistaken for the rescue's.
        if (id == RescuePrincessMissionSet::kRescueId) ++completions;
    });
    auto* set = GameObject::Create("RescueSet")->AddComponent<RescuePrincessMissionSet>();
    set->SetFight(PoolAndPoints(), {AIEnemyType::Orc});
    set->StartMission();
    EXPECT_EQ(set->EnemyCount(), 3);
    std::vector<AIEnemy*> enemies = LiveEnemies();
    ASSERT_EQ(enemies.size(), 3u);
    // Checked ahead of each hit: after 0, 1 and 2 kills the action must still be open, and the
    // third hit takes the set's count from 1 to 0.
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        EXPECT_EQ(completions, 0) << "after " << i << " kills";
        enemies[i]->Health()->TakeDamage(nullptr, 10000);
    }
    // No frame runs between the last hit and this check, so the kill has to be reported within the
    // damage call itself.
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(RescuePrincessMissionSet::HasActiveMission())
        << "the mission itself may still wait for its reward claim";
    EXPECT_FALSE(missions.IsMissionCompleted(RescuePrincessMissionSet::kRescueId));
}

// The smallest target the gameplay camera can follow: a fixed distance and the position of its own
// object. It gives the camera somewhere to be before the move to the NPC.
class Focus : public Component, public session::ICameraTarget {
public:
    float Distance() const override { return 10; }
    Vector3 Position() const override { return GetTransform().Position(); }
};

TEST_F(RescueFightTest, ANPCRescueEndsAfterTheLastKillAndTheCameraMoveWithAPuffWhereTheNPCVanishes) {
    // The captive's factory and the effect factory.
    GameObject* npcTemplate = GameObject::Create("Settler");
    // Switched off before its components are added, so the template doesn't act as a character of
    // its own.
    npcTemplate->SetActive(false);
    npcTemplate->AddComponent<NavMeshAgent>();
    auto* npcCharacter = npcTemplate->AddComponent<creatures::AINPC>();
    npcCharacter->SetType(settings::AINPCType::Settler_01);
    npcCharacter->SetComponents(npcTemplate->GetComponent<NavMeshAgent>(), nullptr, nullptr);
    GameObject* sign = GameObject::Create("Sign", &npcTemplate->GetTransform());
    sign->SetActive(false);
    npcCharacter->SetScaredSign(sign);
    GameObject::Create("NPCs")->AddComponent<creatures::AINPCFactory>()->SetTemplates(
        {Ref<creatures::AINPC>(npcCharacter)});
    GameObject* poofTemplate = GameObject::Create("FxFirePoof");
    poofTemplate->SetActive(false);
    poofTemplate->AddComponent<scene::CustomVfx>()->SetType(scene::CustomVfxType::FxFirePoof);
    GameObject::Create("Vfx")->AddComponent<scene::CustomVfxFactory>()->SetTemplates(
        {Ref<scene::CustomVfx>(poofTemplate->GetComponent<scene::CustomVfx>())});
    session::GameSession* gameSession = session::GameSession::Create();
    ASSERT_NE(gameSession, nullptr);
    gameSession->RunLevel();
    session::GameplayCamera::SetFirstStart(false);
    auto* camera = GameObject::Create("GameplayCamera")->AddComponent<session::GameplayCamera>();
    camera->SetTarget(GameObject::Create("Hero")->AddComponent<Focus>());

    GameObject* setObject = GameObject::Create("RescueSet");
    // Inactive while the component is added, so OnEnable doesn't run; with no matching quest in
    // the save it would only hide the set.
    setObject->SetActive(false);
    setObject->GetTransform().SetPosition({2, 0, 2});
    auto* set = setObject->AddComponent<RescueNPCMissionSet>();
    set->SetFight("rescue_1", PoolAndPoints(), {AIEnemyType::Orc}, nullptr);
    settings::QuestMissionDescriptor quest;
    // The id and type match a real rescue quest, but StartMission reads only the NPC type from it.
    ser::FromJsonText(R"({"_id": "rescue_1", "_type": "RescueNPC", "_npcType": "Settler_01"})", quest);
    // Called directly, which bypasses the quest, location and price checks of OnEnable.
    set->StartMission(quest);
    creatures::AINPC* npc = set->NPC();
    ASSERT_NE(npc, nullptr);
    Frames(3);
    EXPECT_TRUE(npc->IsScared());
    EXPECT_TRUE(npc->ForceScared());

    std::vector<std::string> completed;
    EventConnection heard =
        RescueNPCMissionSet::Completed.Connect([&](const std::string& id) { completed.push_back(id); });
    std::vector<AIEnemy*> enemies = LiveEnemies();
    ASSERT_EQ(enemies.size(), 3u);
    enemies[0]->Health()->TakeDamage(nullptr, 10000);
    enemies[1]->Health()->TakeDamage(nullptr, 10000);
    // Two seconds at 60 frames a second, longer than the focus time and the vanish delay together
    // (1 + 0.75 s), so an ending set off by the second kill would have time to show.
    Frames(120);
    EXPECT_TRUE(completed.empty()) << "two of three";
    enemies[2]->Health()->TakeDamage(nullptr, 10000);
    const double killedAt = Time::TimeSinceStart();
    double returnedAt = -1;
    Vector3 returnedWhere;
    // Notes when and where the NPC goes back, for the two checks below. The position has to be
    // taken here, because the set drops its NPC on the same event.
    EventConnection returned = npc->ReturnedToFactory.Connect([&](auto& product) {
        returnedAt = Time::TimeSinceStart();
        returnedWhere = product.GetTransform().Position();
    });
    // Runs until the set reports its rescue, but for 20 s at most, so a camera move that never
    // ends fails the test instead of hanging it.
    while (completed.empty() && Time::TimeSinceStart() - killedAt < 20) {
        EXPECT_TRUE(completed.empty() || !camera->FocusActionActive());
        Frames(1);
    }
    ASSERT_EQ(completed, std::vector<std::string>{"rescue_1"});
    EXPECT_FALSE(camera->FocusActionActive()) << "the camera move has ended";
    EXPECT_FALSE(setObject->ActiveSelf()) << "the set hides";
    // The bound is 0.73 s after the kill: the 0.75 s delay less 0.02 s, a little over one frame.
    // An NPC that never returned fails here too, since returnedAt is then still -1.
    ASSERT_GT(returnedAt, killedAt + RescueNPCMissionSet::kVanishDelay - 0.02f)
        << "the NPC goes 0.75 s after the camera arrives, not at once";
    std::vector<scene::CustomVfx*> puffs;
    for (scene::CustomVfx* vfx : FindObjectsOfType<scene::CustomVfx>())
        if (vfx->gameObject()->ActiveInHierarchy() && vfx->Type() == scene::CustomVfxType::FxFirePoof)
            puffs.push_back(vfx);
    ASSERT_EQ(puffs.size(), 1u);
    EXPECT_LT(Vector3::Distance(puffs[0]->GetTransform().Position(), returnedWhere), 1e-3f);
}

TEST_F(RescueFightTest, ARescueSetWithoutItsQuestHidesAndSpawnsNothing) {
    // The factory is stocked before the set wakes, so finding no live enemies afterwards is owed
    // to the quest check and not to an empty pool.
    const std::vector<Ref<Transform>> points = PoolAndPoints();
    GameObject* setObject = GameObject::Create("RescueSet");
    setObject->SetActive(false);
    auto* set = setObject->AddComponent<RescueNPCMissionSet>();
    set->SetFight("rescue_1", points, {AIEnemyType::Orc}, nullptr);
    // OnEnable runs inside this call, finds no current quest of its own and switches the object
    // off again before the call returns.
    setObject->SetActive(true);
    EXPECT_FALSE(setObject->ActiveSelf()) << "no rescue quest is current";
    EXPECT_EQ(set->EnemyCount(), 0);
    EXPECT_TRUE(LiveEnemies().empty());
    EXPECT_EQ(set->NPC(), nullptr);
}

// Names the mission and the quest sequence that together open the keeper's quest. The keeper test
// completes them one after the other; the pier test doesn't depend on them.
class RescuePlacesTest : public testing::MissionsTest {
protected:
    nlohmann::json Settings() const override {
        return {{"_questSettings",
                 {{"_keeperQuestStartAfterMission", "Level_1_mission_2"},
                  {"_keeperQuestStartAfterQuestSequence", "keeper_sequence"}}}};
    }
};

TEST_F(RescuePlacesTest, TheKeepersObjectIsActiveExactlyWhileItsStartConditionsHold) {
    GameObject* keeper = GameObject::Create("Keeper");
    auto* locker = GameObject::Create("Locker")->AddComponent<HubKeeperLocker>();
    // The locker was enabled as soon as it was added, when it had no object to lock and so did
    // nothing. Switching it off and on again makes it check with the keeper set.
    locker->gameObject()->SetActive(false);
    locker->SetObjectToLock(keeper);
    locker->gameObject()->SetActive(true);
    EXPECT_FALSE(keeper->ActiveSelf());
    auto& missions = SaveOf<storage::SaveMissionMembers>();
    auto& quests = SaveOf<storage::SaveQuestMembers>();
    missions.SetMissionCompleted("Level_1_mission_2");
    EXPECT_FALSE(keeper->ActiveSelf()) << "the sequence is still open";
    // The sequence comes second because its event makes the locker look again; the mission
    // completed before is then read from the save.
    quests.SetSequenceCompleted("keeper_sequence");
    EXPECT_TRUE(keeper->ActiveSelf());
    // Hidden by hand while both conditions hold, so an update that still reached the disabled
    // locker would show up by switching the keeper back on.
    keeper->SetActive(false);
    locker->gameObject()->SetActive(false);
    quests.SetSequenceCompleted("another_sequence");
    EXPECT_FALSE(keeper->ActiveSelf()) << "a disabled locker hears nothing";
    locker->gameObject()->SetActive(true);
    EXPECT_TRUE(keeper->ActiveSelf()) << "enabling refreshes";
}

TEST_F(RescuePlacesTest, ThePierShowsItsHintOnceHalfASecondAfterTheLastMissionWithTheArrowAboveTheShip) {
    GameObject* arrowTemplate = GameObject::Create("Arrow");
    // An inactive template, which countArrows below leaves out, so the count covers only arrows
    // the factory has put in the scene.
    arrowTemplate->SetActive(false);
    auto* arrowProduct = arrowTemplate->AddComponent<HintArrow>();
    arrowProduct->SetType(HintArrowType::Default);
    GameObject::Create("Arrows")->AddComponent<HintArrowFactory>()->SetTemplates(
        {Ref<HintArrow>(arrowProduct)});
    GameObject* ship = GameObject::Create("Ship");
    ship->GetTransform().SetPosition({4, 0, -10});
    GameObject* pierObject = GameObject::Create("Pier");
    // Inactive until Setup has run, so the pier wakes with its action and ship in place.
    pierObject->SetActive(false);
    auto* pier = pierObject->AddComponent<PierDistantIslandInfo>();
    auto* action = pierObject->AddComponent<FocusCameraInfoAction>();
    pier->Setup(action, &ship->GetTransform());
    pierObject->SetActive(true);
    Frames(1);
    // With nothing incomplete from the start, any completion reported by the manager satisfies the
    // pier's condition.
    ASSERT_EQ(_manager->IncompleteMissionsCount(), 0);

    auto countArrows = [] {
        int count = 0;
        for (HintArrow* arrow : FindObjectsOfType<HintArrow>())
            if (arrow->gameObject()->ActiveInHierarchy()) ++count;
        return count;
    };
    WriteActionMission("Level", "Done");
    Mission* mission = Mission::Create("Level", "Done", nullptr);
    ASSERT_NE(mission, nullptr);
    // Raised by hand on the manager. The pier ignores which mission is passed and asks only for
    // the number still incomplete.
    _manager->MissionCompleted.Invoke(*mission);
    // The flag turns true with the event itself, half a second before there is an arrow to see.
    EXPECT_TRUE(pier->HintWasShown());
    Frames(27);  // 0.45 s
    EXPECT_EQ(countArrows(), 0) << "not before half a second";
    // Makes 33 frames in all, or 0.55 s, just past the delay of 0.5 s.
    Frames(6);
    ASSERT_EQ(countArrows(), 1);
    ASSERT_NE(pier->Arrow(), nullptr);
    // The ship stands at (4, 0, -10), and the arrow height of 2 along the up axis gives (4, 2,
    // -10).
    EXPECT_LT(Vector3::Distance(pier->Arrow()->GetTransform().Position(), Vector3(4, 2, -10)), 1e-3f);

    _manager->MissionCompleted.Invoke(*mission);
    // One second, twice the delay, so a second hint would have appeared by now.
    Frames(60);
    EXPECT_EQ(countArrows(), 1) << "the same pier shows its hint once";
}

}  // namespace
}  // namespace wf::missions
