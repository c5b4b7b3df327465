#include "missions/MissionActions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "missions/Mission.h"
#include "missions/MissionsTestSupport.h"
#include "session/scheduler/GameSessionActionScheduler.h"

namespace wf::missions {
namespace {

using session::GameSessionActionType;

class MissionActionsTest : public testing::MissionsTest {
protected:
    session::GameSessionActionScheduler& Scheduler() { return *_session->ActionScheduler(); }

    // Queued actions of both phases.
    std::vector<GameSessionActionType> Queued() {
        std::vector<GameSessionActionType> types;
        for (const auto& a : Scheduler().BeforeGameplayStartsActions()) types.push_back(a->Type());
        for (const auto& a : Scheduler().AfterGameplayStartsActions()) types.push_back(a->Type());
        if (const session::GameSessionAction* current = Scheduler().CurrentAction())
            types.push_back(current->Type());
        return types;
    }

    FocusCameraMissionAction* NoTargetAction() {
        auto* action = GameObject::Create("Show")->AddComponent<FocusCameraMissionAction>();
        action->SetDisableCameraFallback(true);
        return action;
    }
};

// Mission moves may pile up; a second simple move waiting behind the first is dropped; info moves pile up.
TEST_F(MissionActionsTest, QueueRulesPerKindOfCameraMove) {
    FocusCameraMissionAction* action = NoTargetAction();
    auto* info = GameObject::Create("Info")->AddComponent<FocusCameraInfoAction>();

    action->Execute({}, {}, true);
    action->Execute({}, {}, true);
    action->Execute(true);
    action->Execute(false);
    info->Execute();
    info->Execute();

    std::vector<GameSessionActionType> queued = Queued();
    auto count = [&](GameSessionActionType type) { return std::count(queued.begin(), queued.end(), type); };
    EXPECT_EQ(count(GameSessionActionType::FocusCameraMission), 2);
    EXPECT_EQ(count(GameSessionActionType::FocusCameraSimple), 1);
    EXPECT_EQ(count(GameSessionActionType::FocusCameraInfo), 2);
}

// Nothing runs before the level is loaded and play started; then the moves run one after the other, each
// completing once its finish step ran (no target: focus, finish, completed at once).
TEST_F(MissionActionsTest, QueuedMovesRunInTurnAndCompleteAfterTheirFinishStep) {
    FocusCameraMissionAction* action = NoTargetAction();
    std::vector<std::string> log;
    action->Execute([&] { log.push_back("focus 1"); }, [&] { log.push_back("finish 1"); }, true);
    action->Execute([&] { log.push_back("focus 2"); }, [&] { log.push_back("finish 2"); }, true);
    Frames(3);
    EXPECT_TRUE(log.empty());

    Scheduler().SetLevelLoaded();
    Scheduler().SetGameStarted();
    Frames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"focus 1", "finish 1", "focus 2", "finish 2"}));
    EXPECT_TRUE(Queued().empty());
    EXPECT_FALSE(action->IsActive());
}

// A queued move whose action was destroyed still runs its callbacks and lets the queue go on.
TEST_F(MissionActionsTest, MoveOfADestroyedActionStillCompletes) {
    FocusCameraMissionAction* action = NoTargetAction();
    std::vector<std::string> log;
    action->Execute([&] { log.push_back("focus"); }, [&] { log.push_back("finish"); }, true);
    action->Execute(true);
    Object::Destroy(action->gameObject());
    Frames(1);
    Scheduler().SetLevelLoaded();
    Scheduler().SetGameStarted();
    Frames(5);
    EXPECT_EQ(log, (std::vector<std::string>{"focus", "finish"}));
    EXPECT_TRUE(Queued().empty());
}

// The offer item lands 4.2 units from the hero on the walkable mesh, or at the hero without mesh nearby.
TEST_F(MissionActionsTest, OfferItemLandsOnTheMeshNearTheHeroElseAtTheHero) {
    const Vector3 hero(1, 0, 2);
    EXPECT_EQ(SpawnOfferResourceMissionAction::OfferPosition(hero, 0, -1), hero);

    GameObject* ground = GameObject::Create("Ground");
    ground->GetTransform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->SetSize({40, 1, 40});
    GameObject::Create("Surface")->AddComponent<NavMeshSurface>()->BuildNavMesh();

    const Vector3 straight = SpawnOfferResourceMissionAction::OfferPosition(hero, 0, -0.5f);
    EXPECT_NEAR(straight.x, 1, 0.3f);
    EXPECT_NEAR(straight.z, 2 - 4.2f, 0.3f);
    const Vector3 slanted = SpawnOfferResourceMissionAction::OfferPosition(hero, 0.5f, -0.5f);
    EXPECT_NEAR(slanted.x, 1 + 4.2f / std::sqrt(2.0f), 0.3f);
    EXPECT_NEAR(slanted.z, 2 - 4.2f / std::sqrt(2.0f), 0.3f);

    // Far off the 40 x 40 ground: no walkable point within 10 units.
    const Vector3 far(100, 0, 100);
    EXPECT_EQ(SpawnOfferResourceMissionAction::OfferPosition(far, 0, -1), far);
}

}  // namespace
}  // namespace wf::missions

namespace wf::missions {
namespace {

// A mission whose template carries a camera move takes it as its show action: showing the mission queues
// the move, and the queue empties once the move has run.
TEST_F(MissionActionsTest, AShownMissionQueuesItsCameraMove) {
    nlohmann::json root = {
        {"name", "M1"},
        {"root",
         {{"name", "M1"},
          {"components",
           {{{"type", "Mission"}, {"fields", nlohmann::json::object()}},
            {{"type", "ActionMissionCondition"}, {"fields", {{"_actionId", "M1"}}}},
            {{"type", "FocusCameraMissionAction"}, {"fields", {{"_disableCameraFallback", true}}}}}}}}};
    WriteTemplate("Level", "M1", root.dump());
    Mission* mission = Mission::Create("Level", "M1", nullptr);
    ASSERT_NE(mission, nullptr);
    ASSERT_NE(mission->CameraShowAction(), nullptr);

    mission->StartMission(true);
    EXPECT_EQ(Queued(), std::vector<GameSessionActionType>{GameSessionActionType::FocusCameraMission});
    Scheduler().SetLevelLoaded();
    Scheduler().SetGameStarted();
    Frames(5);
    EXPECT_TRUE(Queued().empty());
}

}  // namespace
}  // namespace wf::missions
