/*
 * Exercises the toggle through injected clicks, direct setters and animation updates, comparing
 * its state with the base flag, the alphas of its two graphics and the events raised. The fixture
 * builds a "Choice" image with the off and undefined graphics as children and lets one frame pass
 * so that the toggle has started. Tests that look at faded alphas must run enough frames first,
 * unless the transition is None.
 */
#include "app/lark/ThreeStateToggle.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/core/Exceptions.h"
#include "engine/animation/Animator.h"
#include "engine/ui/UITestSupport.h"

namespace wf::lark {
namespace {

class ThreeStateToggleTest : public testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Canvas* canvas = MakeCanvas("Canvas");
        Image* body = MakeImage("Choice", &canvas->GetGameObject(), {100, 100});
        _off = MakeImage("Off", &body->GetGameObject(), {40, 40});
        _undefined = MakeImage("Undefined", &body->GetGameObject(), {40, 40});
        // The two graphics lie over the body, so they are taken out of raycasts to leave the press
        // to "Choice".
        _off->SetRaycastTarget(false);
        _undefined->SetRaycastTarget(false);
        _toggle = body->GetGameObject().AddComponent<ThreeStateToggle>();
        _toggle->SetOffGraphic(_off);
        _toggle->SetUndefinedGraphic(_undefined);
        // Subscribed before the first frame, so an event raised during start would show up in the
        // list and break the exact comparisons below.
        _toggle->onStateValueChanged.Subscribe([this](std::optional<bool> v) { _events.push_back(v); });
        Frames(1);  // start: the base flag and the graphics follow the state at once
    }
    ThreeStateToggle* _toggle = nullptr;
    Image* _off = nullptr;
    Image* _undefined = nullptr;
    std::vector<std::optional<bool>> _events;
};

TEST_F(ThreeStateToggleTest, PrimaryClicksCycleUndefinedOnOffUndefined) {
    EXPECT_EQ(_toggle->State(), std::nullopt);
    EXPECT_FALSE(_toggle->IsOn());
    EXPECT_FLOAT_EQ(_undefined->RenderedAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(_off->RenderedAlpha(), 0.0f);

    struct Step {
        std::optional<bool> state;
        bool baseFlag;
        float offAlpha, undefinedAlpha;
    };
    // One row for each click, starting from Undefined: On shows neither graphic, Off shows only
    // the off graphic, and the third click is back at the start.
    const Step steps[] = {{true, true, 0, 0}, {false, false, 1, 0}, {std::nullopt, false, 0, 1}};
    for (const Step& step : steps) {
        ASSERT_TRUE(PointerInjection::Press("Choice"));
        EXPECT_EQ(_toggle->State(), step.state);
        EXPECT_EQ(_toggle->IsOn(), step.baseFlag);
        Frames(7);  // the 0.1 s fade
        EXPECT_FLOAT_EQ(_off->RenderedAlpha(), step.offAlpha);
        EXPECT_FLOAT_EQ(_undefined->RenderedAlpha(), step.undefinedAlpha);
    }
    EXPECT_EQ(_events, (std::vector<std::optional<bool>>{true, false, std::nullopt}));

    PointerEventData secondary;
    secondary.button = PointerEventData::InputButton::Right;
    // Calls the handler directly, so the button test inside it is what gets checked. The state is
    // Undefined here, and a primary click would have made it On.
    _toggle->OnPointerClick(secondary);
    EXPECT_EQ(_toggle->State(), std::nullopt) << "a secondary click changes nothing";
    EXPECT_EQ(_events.size(), 3u);
}

TEST_F(ThreeStateToggleTest, SettingTheFlagOrTheSameStateRaisesOnceAtMost) {
    std::vector<bool> baseEvents;
    _toggle->onValueChanged.Subscribe([&](bool on) { baseEvents.push_back(on); });
    // The base setter runs twice on this path, once directly and once from SetState, yet the base
    // event must come only once because the second call changes nothing.
    _toggle->SetIsOn(true);
    EXPECT_EQ(_toggle->State(), std::optional<bool>(true));
    EXPECT_EQ(_events, (std::vector<std::optional<bool>>{true}));
    EXPECT_EQ(baseEvents, (std::vector<bool>{true}));
    _toggle->SetState(true);
    EXPECT_EQ(_events.size(), 1u) << "the same state does nothing";

    _toggle->SetTransition(Selectable::Transition::None);
    // No frames are run before the alpha is read, so a timed fade would fail here.
    _toggle->SetState(std::nullopt);
    EXPECT_FLOAT_EQ(_undefined->RenderedAlpha(), 1.0f) << "no transition: the fade is instant";
    EXPECT_FALSE(_toggle->IsOn());
}

TEST_F(ThreeStateToggleTest, ToggleGroupIsNotSupported) {
    // Covers the getter and the setter; even passing null to SetGroup must throw.
    for (bool set : {false, true}) {
        try {
            if (set)
                _toggle->SetGroup(nullptr);
            else
                (void)_toggle->Group();
            ADD_FAILURE() << "no error";
        } catch (const app::NotSupportedException& e) {
            EXPECT_STREQ(e.what(), "Toggle group is not supported with ThreeStateToggle");
        }
    }
}

TEST_F(ThreeStateToggleTest, AnAnimationLeavingTheUndefinedGraphicShownMakesTheStateUndefinedSilently) {
    auto* animator = _toggle->GetGameObject().AddComponent<Animator>();
    _toggle->SetState(true);
    // The fade has to end first: any undefined alpha still left over would make the next animation
    // update switch the state to Undefined.
    Frames(7);
    // Drops the event raised by SetState(true), so the final check sees only what the animation
    // updates caused.
    _events.clear();
    animator->ApplyAnimatedProperties();
    EXPECT_EQ(_toggle->State(), std::optional<bool>(true)) << "the undefined graphic is hidden";
    // Half visible is enough, as the toggle only asks whether the alpha is close to zero.
    _undefined->SetRenderedAlpha(0.5f);
    animator->ApplyAnimatedProperties();
    EXPECT_EQ(_toggle->State(), std::nullopt);
    EXPECT_TRUE(_events.empty());
    EXPECT_TRUE(_toggle->IsOn()) << "the base flag is left alone";
}

}  // namespace
}  // namespace wf::lark
