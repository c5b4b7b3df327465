/*
 * Checks doors, plates and views by driving them through their public calls and the triggers'
 * events, then reading door state, obstacle and view. The fixture builds each object inactive,
 * sets it up and only then activates it, so that Awake finds its references in place. The view
 * tests run frames to let routines advance, while the plate and door tests expect their results
 * straight after the call.
 */
#include "caves/DungeonDoor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "session/camera/GameplayCamera.h"

namespace wf::caves {
namespace {

// A view that records what it is told.
class RecordingDoorView : public DungeonDoorView {
public:
    std::vector<bool> calls;
    void Open(bool opened) override { calls.push_back(opened); }
};

class DungeonDoorTest : public wf::testing::EngineTest {
protected:
    // Each call replaces the obstacle and view members, so they belong to the door built last; a
    // test that needs an earlier door's view has to keep its own pointer.
    DungeonDoor* Door(bool focus = false, bool opened = false) {
        GameObject* go = GameObject::Create("Door");
        go->SetActive(false);
        obstacle = go->AddComponent<NavMeshObstacle>();
        view = go->AddComponent<RecordingDoorView>();
        auto* door = go->AddComponent<DungeonDoor>();
        door->Setup(obstacle, view, focus, opened);
        go->SetActive(true);
        return door;
    }
    DungeonButton* Plate(bool hold) {
        GameObject* go = GameObject::Create("Plate");
        go->SetActive(false);
        auto* plate = go->AddComponent<DungeonButton>();
        // The plate has no view, which Press allows. The trigger sits on the same object, where
        // the test finds it again.
        plate->Setup(nullptr, go->AddComponent<PlayerTrigger>(), hold);
        go->SetActive(true);
        return plate;
    }
    DungeonDoorButtonController* Tie(DungeonButtonBase* button, DungeonDoor* door) {
        GameObject* go = GameObject::Create("Controller");
        go->SetActive(false);
        auto* controller = go->AddComponent<DungeonDoorButtonController>();
        controller->Setup(button, door);
        go->SetActive(true);
        return controller;
    }

    NavMeshObstacle* obstacle = nullptr;
    RecordingDoorView* view = nullptr;
};

TEST_F(DungeonDoorTest, PlatesAndSetsHoldTheirDoorOpenExactlyWhileTheyCountAsPressed) {
    // Sends one enter or leave to the plate with this index; open is the door state expected right
    // after it.
    struct Step {
        int plate;
        bool pressed;
        bool open;
    };
    struct Case {
        std::string name;
        std::vector<bool> holds;
        std::vector<Step> steps;
    };
    // In the set, plate 0 alone leaves the door shut, plate 1 completes the set and opens it, and
    // either plate released shuts it again. The hold plate ignores its release, so the door stays
    // open through all three steps.
    const Case cases[] = {
        {"a plate", {false}, {{0, true, true}, {0, false, false}, {0, true, true}}},
        {"a hold plate", {true}, {{0, true, true}, {0, false, true}, {0, true, true}}},
        {"a set of two",
         {false, false},
         {{0, true, false}, {1, true, true}, {0, false, false}, {0, true, true}, {1, false, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DungeonDoor* door = Door();
        std::vector<DungeonButton*> plates;
        for (bool hold : c.holds) plates.push_back(Plate(hold));
        DungeonButtonBase* button = plates.front();
        if (plates.size() > 1) {
            GameObject* go = GameObject::Create("Set");
            go->SetActive(false);
            auto* set = go->AddComponent<DungeonButtonSet>();
            // Has to come before activation, because the set subscribes to its plates in Awake.
            set->SetButtons(plates);
            go->SetActive(true);
            button = set;
        }
        Tie(button, door);
        EXPECT_FALSE(door->IsOpened());
        for (const Step& step : c.steps) {
            // Raising the event directly stands in for the hero walking in or out, so no physics
            // is involved.
            plates[std::size_t(step.plate)]->gameObject()->GetComponent<PlayerTrigger>()->Triggered.Invoke(
                step.pressed);
            EXPECT_EQ(door->IsOpened(), step.open);
            // The set's first step causes no switch, so there this also shows that the obstacle
            // starts out enabled.
            EXPECT_EQ(obstacle->IsEnabled(), !step.open) << "the obstacle blocks exactly while shut";
        }
    }
}

TEST_F(DungeonDoorTest, ADoorSwitchesOnlyOnChangesAndAnOpeningWaitsForTheCamera) {
    DungeonDoor* door = Door();
    door->Open(false);
    door->Open(true);
    door->Open(true);
    EXPECT_EQ(view->calls, (std::vector<bool>{true})) << "one switch for two openings, none for a shut door";
    EXPECT_TRUE(Door(false, true)->IsOpened()) << "a door set open in the template opens when it wakes";

    // The camera's focus waits for a running session, so the flight stays under way here.
    GameObject* cameraObject = GameObject::Create("GameplayCamera");
    cameraObject->AddComponent<session::GameplayCamera>();
    DungeonDoor* focused = Door(true);
    // Kept because the second door below replaces the view member.
    RecordingDoorView* focusedView = view;
    focused->Open(true);
    EXPECT_TRUE(focused->IsFocusing());
    EXPECT_FALSE(focused->IsOpened()) << "still shut during the flight";
    // The door still reads shut, so this call returns early and does not cancel the flight.
    focused->Open(false);
    EXPECT_TRUE(focusedView->calls.empty()) << "closing a door that still reads shut is ignored";
    EXPECT_TRUE(focused->IsFocusing());

    // A focus asked for while one runs calls back at once: that door opens without a flight.
    DungeonDoor* second = Door(true);
    // The callback runs inside Open, so the focusing flag is raised and cleared again before Open
    // returns.
    second->Open(true);
    EXPECT_TRUE(second->IsOpened());
    EXPECT_FALSE(second->IsFocusing());
}

TEST_F(DungeonDoorTest, ACurtainClosedWithinATenthOfASecondKeepsItsEffect) {
    struct Case {
        float closeAfter;
        bool visible;
    };
    // The -1 means the curtain is not closed again. At 60 frames a second, 0.05 s is 3 frames,
    // well inside the 0.1 s before hiding.
    for (const Case& c : {Case{-1, false}, Case{0.05f, true}}) {
        SCOPED_TRACE(c.closeAfter);
        GameObject* go = GameObject::Create("Curtain");
        auto* curtain = go->AddComponent<VfxDungeonDoorView>();
        // The effect has an object of its own, so hiding it leaves the curtain active.
        auto* vfx = GameObject::Create("Effect", &go->GetTransform())->AddComponent<scene::Vfx>();
        curtain->SetVfx(vfx);
        curtain->Open(true);
        if (c.closeAfter >= 0) {
            Frames(int(c.closeAfter * 60));
            curtain->Open(false);
        }
        // Half a second, long enough for a hide left running to take effect and fail the second
        // case.
        Frames(30);
        EXPECT_EQ(vfx->gameObject()->ActiveSelf(), c.visible);
    }
}

TEST_F(DungeonDoorTest, ASlidingLeafReversedMidWayGoesOnFromWhereItIs) {
    GameObject* go = GameObject::Create("Slider");
    auto* slider = go->AddComponent<ShiftDungeonDoorView>();
    // Leaf and points share one parent because the slider compares local positions; leaf and shut
    // point both start at zero.
    Transform* leaf = &GameObject::Create("Leaf", &go->GetTransform())->GetTransform();
    Transform* shut = &GameObject::Create("Shut", &go->GetTransform())->GetTransform();
    Transform* open = &GameObject::Create("Open", &go->GetTransform())->GetTransform();
    open->SetLocalPosition({0, 4, 0});
    slider->Setup(leaf, shut, open, 1);
    slider->Open(true);
    Frames(20);
    // About 3.9 of 4 after a third of the time, since each frame covers a share of the distance
    // left.
    const float midway = leaf->LocalPosition().y;
    EXPECT_GT(midway, 0.5f);
    EXPECT_LT(midway, 4);
    slider->Open(false);
    Frames(1);
    EXPECT_LT(leaf->LocalPosition().y, midway);
    // The reversed move starts with a share of 1/60, so the leaf loses a few percent at first and
    // stays well above 80%.
    EXPECT_GT(leaf->LocalPosition().y, midway * 0.8f) << "no jump back to the end point";
    // 70 frames outlast the 1 s move, so the leaf has to be at the shut point by then.
    Frames(70);
    EXPECT_NEAR(leaf->LocalPosition().y, 0, 1e-4f) << "arrives within the time";
}

}  // namespace
}  // namespace wf::caves
