/*
 * Drives toggles with injected pointer presses and stepped frames, then looks at the flag, the
 * reported changes and the rendered alpha of the check mark. The group test relies on toggles
 * being on by default. The last test exercises CrossFadeAlpha directly on an image, because the
 * toggle's effect is built on it.
 */
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/UITestSupport.h"

namespace wf {
namespace {

class ToggleTest : public testing::UiTest {
protected:
    // A toggle on a clickable image, with a check mark below it.
    Toggle* MakeToggle(const std::string& name, Vector2 at = {}) {
        Image* body = MakeImage(name, &_canvas->GetGameObject(), {100, 100}, at);
        Image* check = MakeImage(name + "Check", &body->GetGameObject(), {50, 50});
        // The check mark covers the middle of the body, so it is kept out of raycasts to let a
        // press reach the toggle beneath.
        check->SetRaycastTarget(false);
        auto* toggle = body->GetGameObject().AddComponent<Toggle>();
        toggle->SetGraphic(check);
        return toggle;
    }
    void SetUp() override {
        UiTest::SetUp();
        _canvas = MakeCanvas("Canvas");
    }
    Canvas* _canvas = nullptr;
};

TEST_F(ToggleTest, ClickFlipsTheFlagAndFadesTheCheckMarkOnRealTime) {
    Toggle* toggle = MakeToggle("Sound");
    std::vector<bool> changes;
    toggle->onValueChanged.Subscribe([&](bool on) { changes.push_back(on); });
    Graphic* check = toggle->GetGraphic();
    Frames(1);  // start shows the state at once
    EXPECT_FLOAT_EQ(check->RenderedAlpha(), 1.0f) << "on by default, shown at once";

    Time::SetTimeScale(0);  // a paused game still fades its UI
    ASSERT_TRUE(PointerInjection::Press("Sound"));
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(changes, (std::vector<bool>{false}));
    EXPECT_FLOAT_EQ(check->RenderedAlpha(), 1.0f) << "the fade starts on the next frame";
    // Three frames make 0.05 s, so a frame is 1/60 s and the alpha is halfway from 1 to 0.
    Frames(3);  // 0.05 s of the 0.1 s fade
    EXPECT_NEAR(check->RenderedAlpha(), 0.5f, 1e-4f);
    // Seven frames in all, about 0.117 s, which is past the end of the fade.
    Frames(4);
    EXPECT_FLOAT_EQ(check->RenderedAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(check->GetColor().a, 1.0f) << "the graphic's own colour is left alone";

    toggle->SetToggleTransition(Toggle::ToggleTransition::None);
    toggle->SetIsOn(true);
    EXPECT_FLOAT_EQ(check->RenderedAlpha(), 1.0f) << "no transition: at once";
    // Silent, so the list below ends with the true from the line before.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));

    toggle->SetInteractable(false);
    // The toggle is off at this point, so an accepted click would show as on.
    PointerInjection::Press("Sound");
    EXPECT_FALSE(toggle->IsOn()) << "a non-interactable toggle ignores clicks";
}

TEST_F(ToggleTest, GroupKeepsOneToggleOn) {
    auto* group = _canvas->GetGameObject().AddComponent<ToggleGroup>();
    // Centres 400 apart with boxes 100 wide: the two do not overlap, and a press reaches only the
    // one named.
    Toggle* first = MakeToggle("First", {-200, 0});
    Toggle* second = MakeToggle("Second", {200, 0});
    first->SetGroup(group);
    // Both are on by default. The first joined an empty group and stayed on; this join notifies
    // the group, which turns the first off.
    second->SetGroup(group);
    EXPECT_TRUE(second->IsOn());
    EXPECT_FALSE(first->IsOn()) << "joining on turns the others off";

    ASSERT_TRUE(PointerInjection::Press("First"));
    EXPECT_TRUE(first->IsOn());
    EXPECT_FALSE(second->IsOn());
    // Set clears the flag, finds no other member on and sets it again.
    PointerInjection::Press("First");
    EXPECT_TRUE(first->IsOn()) << "the last one on cannot be switched off";

    group->SetAllowSwitchOff(true);
    PointerInjection::Press("First");
    EXPECT_FALSE(first->IsOn());
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ToggleTest, CrossFadeAlphaFollowsGameTimeUnlessItIgnoresTheScale) {
    Image* image = MakeImage("Fade", &_canvas->GetGameObject(), {10, 10});
    Time::SetTimeScale(0);
    image->CrossFadeAlpha(0, 0.1f, false);
    Frames(10);
    EXPECT_FLOAT_EQ(image->RenderedAlpha(), 1.0f) << "game time stands still";
    image->CrossFadeAlpha(0, 0.1f, true);  // replaces the stalled fade
    // Seven frames are enough for 0.1 s, counted from this second call.
    Frames(7);
    EXPECT_FLOAT_EQ(image->RenderedAlpha(), 0.0f);

    image->GetGameObject().SetActive(false);
    // With a fade of 5 s and no frame stepped, only an immediate change can give 1 here.
    image->CrossFadeAlpha(1, 5, true);
    EXPECT_FLOAT_EQ(image->RenderedAlpha(), 1.0f) << "an inactive graphic takes the value at once";
}

}  // namespace
}  // namespace wf
