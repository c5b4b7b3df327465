#include "missions/MissionActions.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/pickups/IWorldOfferItems.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "missions/Mission.h"
#include "missions/MissionsTestSupport.h"
#include "session/location/Location.h"
#include "session/manager/GameManager.h"
#include "session/scheduler/GameSessionActionScheduler.h"
#include "storage/save/OfferResource.h"
#include "travel/RaidHubShipMarker.h"
#include "travel/ShipGate.h"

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
// the move, the task card's tip replays that move, and the queue empties once the move has run.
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
    ASSERT_TRUE(_session->TaskCard().has_value());
    EXPECT_EQ(_session->TaskCard()->TipAction.Get(), mission->CameraShowAction());
    Scheduler().SetLevelLoaded();
    Scheduler().SetGameStarted();
    Frames(5);
    EXPECT_TRUE(Queued().empty());
}

}  // namespace
}  // namespace wf::missions

namespace wf::missions {
namespace {

// The raid ship, found by its marker, is the camera's target and sails in 1.5 s after the move is queued
// (it starts 10 units out and sails for 1.5 s). A gate without the marker, or a marker without a gate,
// leaves a plain mission move to the link's focus.
TEST_F(MissionActionsTest, TheShipMoveTargetsTheMarkedShipAndPlaysItsArrival) {
    struct Case {
        const char* name;
        bool marker;
        bool gate;
        bool found;
    };
    for (const Case& c :
         {Case{"marked ship", true, true, true}, Case{"ship without marker", false, true, false},
          Case{"marker without ship", true, false, false}}) {
        SCOPED_TRACE(c.name);
        GameObject* ship = GameObject::Create("RaidShip");
        ship->GetTransform().SetPosition({5, 0, 5});
        if (c.marker) ship->AddComponent<session::travel::RaidHubShipMarker>();
        GameObject* hull = GameObject::Create("Hull", &ship->GetTransform());
        session::travel::ShipGate* gate = nullptr;
        if (c.gate) {
            gate = ship->AddComponent<session::travel::ShipGate>();
            gate->SetMesh(&hull->GetTransform());
            gate->SetMoveDirection({0, 0, 1});
        }
        GameObject* focus = GameObject::Create("Focus");
        auto* action = GameObject::Create("Show")->AddComponent<ShipIncomingAction>();
        action->SetTarget(&focus->GetTransform(), {}, nullptr);
        const std::size_t queuedBefore = Queued().size();

        action->Execute({}, {}, true);
        EXPECT_EQ(Queued().size(), queuedBefore + 1);
        EXPECT_EQ(action->ShipGate(), c.found ? gate : nullptr);
        EXPECT_EQ(action->GetCameraTarget(), c.found ? &ship->GetTransform() : &focus->GetTransform());
        if (gate) {
            EXPECT_EQ(gate->IsArriving(), c.found);
        }
        if (c.found) {
            EXPECT_NEAR(hull->GetTransform().Position().z, 5 - 10.0f, 1e-4f);
            Frames(84);  // 1.4 s: still waiting off shore
            EXPECT_NEAR(hull->GetTransform().Position().z, 5 - 10.0f, 1e-4f);
            Frames(100);
            EXPECT_FALSE(gate->IsArriving());
            EXPECT_NEAR(hull->GetTransform().Position().z, 5.0f, 0.2f);
        }
        for (GameObject* object : {ship, focus, &action->GetGameObject()}) Object::Destroy(object);
        Frames(1);
    }
}

// The world-space UI's bubbles as the missions see them: each shown and taken down is logged, and a bubble
// taken down is gone (its maker drops it).
class RecordingMessages final : public IWorldMessages {
public:
    class Bubble final : public IWorldMessage {
    public:
        Bubble(RecordingMessages& owner, int number) : _owner(owner), _number(number) {}
        void HideAndDestroy() override {
            _owner.log.push_back("hide " + std::to_string(_number));
            _owner._shown.erase(_number);
        }

    private:
        RecordingMessages& _owner;
        int _number;
    };

    std::shared_ptr<IWorldMessage> Create(Transform& anchor, const std::string& text) override {
        const int number = ++_made;
        log.push_back("show " + std::to_string(number) + " '" + text + "' over " +
                      anchor.GetGameObject().Name());
        auto bubble = std::make_shared<Bubble>(*this, number);
        _shown[number] = bubble;
        return bubble;
    }

    std::vector<std::string> log;

private:
    int _made = 0;
    std::map<int, std::shared_ptr<IWorldMessage>> _shown;
};

// A mission template with the small effects: their fields are read from the document, and the mission's
// reveal runs its show effects (the next tool offer is forced).
TEST_F(MissionActionsTest, TheSmallEffectsOfAMissionTemplateAreReadAndRunAtTheReveal) {
    storage::OfferResource::ForceCreateTool = false;
    WriteTemplate("Level", "M1", R"({
      "name": "M1",
      "root": {
        "name": "M1",
        "components": [
          {"type": "Mission", "fields": {
            "_additionalShowActions": [{"$ref": "say"}, {"$ref": "tool"}],
            "_additionalHideActions": [{"$ref": "unsay"}]}},
          {"type": "ActionMissionCondition", "fields": {"_actionId": "M1"}},
          {"type": "ShowMessageMissionAction", "id": "say",
           "fields": {"_message": "Over here!", "_anchor": {"$ref": "anchor"}}},
          {"type": "HideMessageMissionAction", "id": "unsay", "fields": {"_showAction": {"$ref": "say"}}},
          {"type": "ForceCreateToolOfferMissionAction", "id": "tool", "fields": {}}
        ],
        "children": [{"id": "anchor", "name": "BubbleAnchor"}]
      }
    })");
    Mission* mission = Mission::Create("Level", "M1", nullptr);
    ASSERT_NE(mission, nullptr);
    auto* say = mission->GetGameObject().GetComponent<ShowMessageMissionAction>();
    auto* unsay = mission->GetGameObject().GetComponent<HideMessageMissionAction>();
    ASSERT_NE(say, nullptr);
    ASSERT_NE(unsay, nullptr);
    EXPECT_EQ(say->MessageText(), "Over here!");
    ASSERT_NE(say->Anchor(), nullptr);
    EXPECT_EQ(say->Anchor()->GetGameObject().Name(), "BubbleAnchor");
    EXPECT_EQ(unsay->ShowAction(), say);

    auto messages = std::make_shared<RecordingMessages>();
    ShowMessageMissionAction::SetMessages(messages);
    struct NoMessagesAgain {
        ~NoMessagesAgain() { ShowMessageMissionAction::SetMessages(nullptr); }
    } restore;
    unsay->Execute();  // nothing shown yet: nothing to take down
    EXPECT_TRUE(messages->log.empty());

    EXPECT_FALSE(storage::OfferResource::ForceCreateTool);
    mission->StartMission(true);  // no camera move: the reveal runs at once
    EXPECT_TRUE(storage::OfferResource::ForceCreateTool);
    storage::OfferResource::ForceCreateTool = false;
    EXPECT_EQ(messages->log, (std::vector<std::string>{"show 1 'Over here!' over BubbleAnchor"}));
    ASSERT_NE(say->Message(), nullptr);

    // Shown again, the first bubble goes before the next; the hide takes down the one shown, once.
    say->Execute();
    unsay->Execute();
    unsay->Execute();
    EXPECT_EQ(messages->log, (std::vector<std::string>{"show 1 'Over here!' over BubbleAnchor", "hide 1",
                                                       "show 2 'Over here!' over BubbleAnchor", "hide 2"}));
    EXPECT_EQ(say->Message(), nullptr);

    // Without its anchor the designer's mistake is logged and no bubble is asked for.
    Object::DestroyImmediate(&say->Anchor()->GetGameObject());
    LogCapture log;
    say->Execute();
    EXPECT_TRUE(log.Contains("has no anchor: its message \"Over here!\" is not shown"));
    EXPECT_EQ(messages->log.size(), 4u);
}

// The level's offer items as the mission meets them: keeps what it was asked to make.
class RecordingOfferItems final : public Component, public economy::IWorldOfferItems {
public:
    bool CanCreateOffer(const economy::ResourceCollector&, settings::OfferResourceType, bool) override {
        return false;
    }
    bool CreateOffer(settings::OfferResourceType kind, settings::UpgradeType upgradeType, Vector3 position,
                     const std::string& placement) override {
        made.push_back({kind, upgradeType, position, placement});
        return true;
    }
    struct Made {
        settings::OfferResourceType kind;
        settings::UpgradeType upgradeType;
        Vector3 position;
        std::string placement;
    };
    std::vector<Made> made;
};

// The item comes after the camera's delay and focus time plus 2 s (4 s with the default times) and once a
// level exists, from the game manager: the mission object may be gone by then.
TEST_F(MissionActionsTest, TheOfferItemDropsAtThePoseAfterTheCameraMoveFromTheGameManager) {
    GameObject::Create("GameManager")->AddComponent<session::GameManager>();
    auto* offers = GameObject::Create("OfferItems")->AddComponent<RecordingOfferItems>();
    GameObject* pose = GameObject::Create("Pose");
    pose->GetTransform().SetPosition({3, 0, -2});
    GameObject* holder = GameObject::Create("Spawn");
    auto* action = holder->AddComponent<SpawnOfferResourceMissionAction>();
    action->SetOffer(settings::OfferResourceType::Tool, settings::UpgradeType::Pickaxe,
                     &pose->GetTransform());
    action->Execute();
    Object::Destroy(holder);
    Frames(60 * 4 + 30);
    EXPECT_TRUE(offers->made.empty()) << "no level yet";
    GameObject::Create("Level")->AddComponent<session::Location>();
    Frames(2);
    ASSERT_EQ(offers->made.size(), 1u);
    EXPECT_EQ(offers->made[0].kind, settings::OfferResourceType::Tool);
    EXPECT_EQ(offers->made[0].upgradeType, settings::UpgradeType::Pickaxe);
    EXPECT_EQ(offers->made[0].position, Vector3(3, 0, -2));
    EXPECT_EQ(offers->made[0].placement, SpawnOfferResourceMissionAction::kPlacement);
}

TEST_F(MissionActionsTest, TheOfferItemWaitsTheCameraMoveAndTwoSeconds) {
    GameObject::Create("GameManager")->AddComponent<session::GameManager>();
    GameObject::Create("Level")->AddComponent<session::Location>();
    auto* offers = GameObject::Create("OfferItems")->AddComponent<RecordingOfferItems>();
    auto* action = GameObject::Create("Spawn")->AddComponent<SpawnOfferResourceMissionAction>();
    action->Execute();
    Frames(60 * 4 - 6);
    EXPECT_TRUE(offers->made.empty());
    Frames(12);
    ASSERT_EQ(offers->made.size(), 1u);
    EXPECT_EQ(offers->made[0].kind, settings::OfferResourceType::Chest) << "the designer's default kind";
}

}  // namespace
}  // namespace wf::missions
