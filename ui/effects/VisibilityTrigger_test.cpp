/*
 * Moves an object in and out of a camera's view and checks what the trigger reports and when it
 * switches its target. A listener records the target's enabled state at the moment of each event,
 * which exposes the order of the two steps. The second test leaves out the camera and expects
 * silence.
 */
#include "ui/effects/VisibilityTrigger.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UITestSupport.h"
#include "ui/effects/UIEffects.h"

namespace wf::ui {
namespace {

class VisibilityTriggerTest : public testing::UiTest {};

TEST_F(VisibilityTriggerTest, FollowsTheCameraViewAndSwitchesItsTargetsAfterTheEvent) {
    GameObject::Create("Camera")->AddComponent<Camera>();
    GameObject* seen = GameObject::Create("Fish");
    seen->GetTransform().SetPosition({0, 0, 10});
    seen->AddComponent<MeshRenderer>();
    auto* target = seen->AddComponent<VerticalBounceAnimator>();
    auto* trigger = seen->AddComponent<VisibilityTrigger>();
    trigger->SetTargets({Ref<Component>(target)});
    std::vector<std::pair<bool, bool>> raised;  // (value, target enabled when raised)
    EventConnection connection = trigger->VisibilityChanged.Connect(
        [&](bool value) { raised.emplace_back(value, target->IsEnabled()); });

    // The trigger looks only in its late update, so it still counts as unseen until a frame has
    // run.
    EXPECT_FALSE(trigger->Visible());
    Frames(1);
    EXPECT_TRUE(trigger->Visible());
    Frames(2);  // no change, no second report
    seen->GetTransform().SetPosition({0, 0, -10});
    Frames(1);
    EXPECT_FALSE(trigger->Visible());
    EXPECT_FALSE(target->IsEnabled());
    // The event comes before the targets are switched.
    EXPECT_EQ(raised, (std::vector<std::pair<bool, bool>>{{true, true}, {false, true}}));

    seen->GetTransform().SetPosition({0, 0, 10});
    Frames(1);
    EXPECT_TRUE(target->IsEnabled());
    // Seen, unseen and seen again give three reports. The two idle frames added none.
    EXPECT_EQ(raised.size(), 3u);
}

TEST_F(VisibilityTriggerTest, AnObjectNoCameraSeesNeverReports) {
    // Same position and renderer as in the first test, so the missing camera is what keeps the
    // object unseen.
    GameObject* unseen = GameObject::Create("Fish");
    unseen->GetTransform().SetPosition({0, 0, 10});
    unseen->AddComponent<MeshRenderer>();
    auto* trigger = unseen->AddComponent<VisibilityTrigger>();
    int raised = 0;
    EventConnection connection = trigger->VisibilityChanged.Connect([&](bool) { ++raised; });
    Frames(3);
    EXPECT_FALSE(trigger->Visible());
    EXPECT_EQ(raised, 0);
}

}  // namespace
}  // namespace wf::ui
