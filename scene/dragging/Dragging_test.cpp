/*
 * Checks drag vetoes, the end of a drag on pause and the pull joint by calling the components
 * directly, with no pointer input behind them. The drag tests pass in a default PointerEventData
 * and read the veto flags or a counter raised by a handler. The joint test lets frames run, since
 * the pull happens in Update, and its steps share one joint, so their order matters.
 */
#include "scene/dragging/Dragging.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/system/Application.h"
#include "engine/testing/EngineFixture.h"

namespace wf::scene {
namespace {

using DraggingTest = wf::testing::EngineTest;

TEST_F(DraggingTest, VetoesAreOredAndEveryHandlerRuns) {
    Draggable* draggable = GameObject::Create("Card")->AddComponent<Draggable>();
    PointerEventData data;
    std::vector<int> ran;
    draggable->DragBegan.Add([&](PointerEventData&) {
        ran.push_back(1);
        return true;
    });
    draggable->DragBegan.Add([&](PointerEventData&) {
        ran.push_back(2);
        return false;
    });
    // The first handler answers true and the second false. Stopping at the first veto would leave
    // only 1 in the list, and letting the last answer win would leave the flag false.
    draggable->OnBeginDrag(data);
    EXPECT_TRUE(draggable->IsDragBeganCancelled);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));

    // With none, and after the only one is removed, nothing vetoes.
    draggable->OnDrag(data);
    EXPECT_FALSE(draggable->IsDraggedCancelled);
    auto token = draggable->Dragged.Add([](PointerEventData&) { return true; });
    draggable->OnDrag(data);
    EXPECT_TRUE(draggable->IsDraggedCancelled);
    draggable->Dragged.Remove(token);
    EXPECT_EQ(draggable->Dragged.Count(), 0u);
    // Removing a handler does not touch the flag, so it takes another drag notification to clear
    // it.
    draggable->OnDrag(data);
    EXPECT_FALSE(draggable->IsDraggedCancelled);
}

TEST_F(DraggingTest, GoingToTheBackgroundEndsADragInProgressOnly) {
    GameObject* card = GameObject::Create("Card");
    Draggable* draggable = card->AddComponent<Draggable>();
    DraggableMobile* mobile = card->AddComponent<DraggableMobile>();
    int ended = 0;
    draggable->DragEnded.Add([&](PointerEventData&) {
        ++ended;
        return false;
    });
    // No drag has begun yet, so this pause must not reach the end handlers.
    Application::SimulatePause(true);
    Application::SimulatePause(false);
    EXPECT_EQ(ended, 0);
    PointerEventData data;
    // The begin goes to the mobile component alone, yet the pause must also reach the Draggable
    // beside it, whose handler raises the count.
    mobile->OnBeginDrag(data);
    Application::SimulatePause(true);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(mobile->DragInProgress());
}

TEST_F(DraggingTest, PullJointClampsItsSpeedAndPullsAShareOfTheDistance) {
    PullJoint* joint = GameObject::Create("Joint")->AddComponent<PullJoint>();
    struct Case {
        float set, stored;
    };
    // The last case leaves the speed at 0.5, which the pull below relies on.
    for (Case c : {Case{5, 1}, Case{0, 0.01f}, Case{0.5f, 0.5f}}) {
        joint->SetSpeed(c.set);
        EXPECT_FLOAT_EQ(joint->Speed(), c.stored) << c.set;
    }
    GameObject* pulled = GameObject::Create("Pulled");
    joint->SetPulledObject(&pulled->GetTransform());
    pulled->GetTransform().SetPosition({0.005f, 0, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(pulled->GetTransform().Position().x, 0.005f);  // close enough: left alone
    // The joint sits at the origin, so one frame at speed 0.5 covers half of the 10 units and
    // leaves 5.
    pulled->GetTransform().SetPosition({10, 0, 0});
    Frames(1);
    EXPECT_NEAR(pulled->GetTransform().Position().x, 5.0f, 1e-4f);
    joint->Sync();
    EXPECT_EQ(pulled->GetTransform().Position(), Vector3::zero);
}

}  // namespace
}  // namespace wf::scene
