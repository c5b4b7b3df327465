/*
 * Exercises the canvas group, text, transform and popup animations by stepping the engine in fixed
 * frames and reading alpha and scale between steps. The fixture gives a test a new panel object
 * and a reset tween engine. Checks are placed just before and after the moment a delay or duration
 * ends. Time scale is global state: tests set it to 0 to tell animations on real time from those
 * on game time.
 */
#include "ui/animation/UIAnimationExtensions.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"

namespace wf::ui {
namespace {

using namespace UIAnimationExtensions;

// Delays and durations are multiples of this, so 0.1 s is two frames; end checks allow extra
// frames because a fade starts later than the call.
constexpr float kFrame = 0.05f;
constexpr float kTolerance = 1e-3f;

class CanvasGroupAnimationTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Tweening::Reset();
        object = GameObject::Create("Panel");
        group = object->AddComponent<CanvasGroup>();
        t = &object->GetTransform();
    }
    void TearDown() override {
        // Several tests end with time stopped, which would otherwise carry over into the next
        // test.
        Time::SetTimeScale(1);
        Tweening::Reset();
        EngineTest::TearDown();
    }
    // The show functions animate from the current values, so a test that wants a full entrance has
    // to set this start itself.
    void Hidden() {
        group->SetAlpha(0);
        t->SetLocalScale(Vector3::zero);
    }
    float Scale() const { return t->LocalScale().x; }

    GameObject* object = nullptr;
    CanvasGroup* group = nullptr;
    Transform* t = nullptr;
};

TEST_F(CanvasGroupAnimationTest, ShowFadesInAndPopsAfterItsDelay) {
    Hidden();
    Sequence show = ShowCanvasGroup(*group, 0.1f);
    EXPECT_EQ(show.Id(), TweenId(group));
    // 0.1 s is exactly the delay, so nothing may have moved; at 0.2 s both tweens run, and 0.4 s
    // leaves slack after the nominal end at 0.1 + 0.2 = 0.3 s.
    Frames(2, kFrame);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    EXPECT_FLOAT_EQ(Scale(), 0);
    Frames(2, kFrame);
    EXPECT_GT(group->Alpha(), 0);
    EXPECT_GT(Scale(), 0);
    Frames(4, kFrame);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    EXPECT_NEAR(Scale(), 1, kTolerance);
}

TEST_F(CanvasGroupAnimationTest, HideThenShowAtOnceOnlyFadesIn) {
    group->SetAlpha(0.5f);
    Sequence hide = HideCanvasGroup(*group);
    ShowCanvasGroup(*group);
    EXPECT_FALSE(hide.IsActive());  // killed before its callback ran
    // The lowest value over eight frames is kept, since a dip on the way would not show in the end
    // values.
    float lowest = 1;
    for (int i = 0; i < 8; ++i) {
        Engine::Tick(kFrame);
        lowest = std::min({lowest, group->Alpha(), Scale()});
    }
    EXPECT_GE(lowest, 0.5f - kTolerance);  // nothing shrank or faded out
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    EXPECT_NEAR(Scale(), 1, kTolerance);
}

TEST_F(CanvasGroupAnimationTest, ScalePopKeepsItsLengthWhenTheFadeIsSlow) {
    Hidden();
    ShowCanvasGroup(*group, 0, 1.0f);
    // The 0.2 s pop is over while the fade is at most 0.3 through. OutBack runs ahead of its time:
    // with the usual overshoot of 1.70158 it stands near 0.91 there and passes 1 at about 0.37, so
    // a later check could see full alpha.
    Frames(6, kFrame);  // 0.3 s
    EXPECT_NEAR(Scale(), 1, kTolerance);
    EXPECT_LT(group->Alpha(), 1);
    Frames(16, kFrame);  // 1.1 s
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
}

TEST_F(CanvasGroupAnimationTest, NotAnimatedJumpsAfterTheDelay) {
    struct Case {
        bool show;
        bool onlyAlpha;
        float alpha;
        float scale;
    };
    // The start value 0.5 differs from both ends, so an onlyAlpha row shows that the scale was
    // left alone by still reading 0.5.
    for (const Case& c : {Case{true, false, 1, 1}, Case{true, true, 1, 0.5f}, Case{false, false, 0, 0},
                          Case{false, true, 0, 0.5f}}) {
        SCOPED_TRACE(::testing::Message() << "show " << c.show << " onlyAlpha " << c.onlyAlpha);
        group->SetAlpha(0.5f);
        t->SetLocalScale({0.5f, 0.5f, 0.5f});
        if (c.show)
            ShowCanvasGroup(*group, 0.5f, 0.2f, false, c.onlyAlpha);
        else
            HideCanvasGroup(*group, 0.5f, 0.2f, false, c.onlyAlpha);
        Time::SetTimeScale(0);  // waits on real time
        Frames(9, kFrame);
        EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
        EXPECT_FLOAT_EQ(Scale(), 0.5f);
        Frames(2, kFrame);
        EXPECT_FLOAT_EQ(group->Alpha(), c.alpha);
        EXPECT_FLOAT_EQ(Scale(), c.scale);
        Time::SetTimeScale(1);
    }
}

TEST_F(CanvasGroupAnimationTest, OnlyAlphaNeverTouchesTheScale) {
    t->SetLocalScale({0.7f, 0.7f, 0.7f});
    HideCanvasGroup(*group, 0, 0.2f, true, true);
    Frames(6, kFrame);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    EXPECT_FLOAT_EQ(Scale(), 0.7f);
    ShowCanvasGroup(*group, 0, 0.2f, true, true);
    Frames(6, kFrame);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    EXPECT_FLOAT_EQ(Scale(), 0.7f);
}

TEST_F(CanvasGroupAnimationTest, ShowAndHideRunWhileTheGameIsPausedButLightBounceDoesNot) {
    Time::SetTimeScale(0);
    HideCanvasGroup(*group);
    Frames(6, kFrame);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    EXPECT_NEAR(Scale(), 0, kTolerance);
    ShowCanvasGroup(*group);
    Frames(6, kFrame);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    EXPECT_NEAR(Scale(), 1, kTolerance);

    int calls = 0;
    // A pass would take 0.1 + 0.1 + 0.05 = 0.25 s, so the 0.5 s stepped below would cover two
    // passes if game time ran.
    LightBounce(*t, 1, 1.1f, 0.95f, 0, 0.1f, [&] { ++calls; });
    Frames(10, kFrame);
    EXPECT_FLOAT_EQ(Scale(), 1);
    EXPECT_EQ(calls, 0);
}

TEST_F(CanvasGroupAnimationTest, LightBounceRepeatsItsDelayAndCallbackEveryPass) {
    int calls = 0;
    // A pass: 0.1 delay, 0.1 up, 0.1 down, 0.05 back = 0.35 s.
    LightBounce(*t, 2, 1.1f, 0.9f, 0.1f, 0.1f, [&] { ++calls; });
    EXPECT_TRUE(Tweening::IsTweening(t));
    Frames(4, kFrame);  // 0.2 s: the top of the first pass
    EXPECT_NEAR(Scale(), 1.1f, kTolerance);
    Frames(4, kFrame);  // 0.4 s: waiting the delay of the second pass
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(Scale(), 1, kTolerance);
    Frames(2, kFrame);  // 0.5 s: rising again
    EXPECT_GT(Scale(), 1);
    Frames(6, kFrame);
    EXPECT_EQ(calls, 2);
    EXPECT_NEAR(Scale(), 1, kTolerance);
    EXPECT_FALSE(Tweening::IsTweening(t));
}

TEST_F(CanvasGroupAnimationTest, BounceFormFadesAfterOneDelayAndPopsAfterTwo) {
    group->SetAlpha(0);
    // Floats in the third and fourth places after the group select the bounce overload, as the
    // plain form takes bools there. The fade runs from 0.3 s to 0.5 s; the pop waits 0.3 s twice,
    // starts at 0.6 s and peaks at 0.7 s.
    ShowCanvasGroup(*group, 1.15f, 0.95f, 0.3f, 0.1f);
    Frames(5, kFrame);  // 0.25 s
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    Frames(3, kFrame);  // 0.4 s
    EXPECT_GT(group->Alpha(), 0);
    EXPECT_FLOAT_EQ(Scale(), 1);
    Frames(3, kFrame);  // 0.55 s: the pop still waits
    EXPECT_FLOAT_EQ(Scale(), 1);
    Frames(3, kFrame);  // 0.7 s
    EXPECT_GT(Scale(), 1);
    Frames(10, kFrame);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    EXPECT_NEAR(Scale(), 1, kTolerance);
}

TEST_F(CanvasGroupAnimationTest, KillingTheReturnedSequenceAfterItsDelayLeavesTheFade) {
    Hidden();
    Sequence show = ShowCanvasGroup(*group, 0.1f);
    Frames(3, kFrame);
    // At 0.15 s the waiting sequence has already fired and the fade is a tween of its own, so
    // killing the sequence no longer stops it.
    show.Kill();
    Frames(6, kFrame);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);

    Hidden();
    ShowCanvasGroup(*group, 0.1f, 1.0f);
    Frames(4, kFrame);
    const float alpha = group->Alpha();
    EXPECT_GT(alpha, 0);
    EXPECT_LT(alpha, 1);
    EXPECT_GT(Tweening::Kill(group), 0);
    Frames(6, kFrame);
    EXPECT_FLOAT_EQ(group->Alpha(), alpha);  // killed, not completed
}

TEST_F(CanvasGroupAnimationTest, AGroupDestroyedWhileWaitingTakesItsAnimationWithIt) {
    ShowCanvasGroup(*group, 0.1f);
    HideCanvasGroup(*group, 0.1f);
    Object::Destroy(object);
    // Six frames go past the 0.1 s delay, when a surviving callback would have touched the
    // destroyed group.
    Frames(6, kFrame);
    EXPECT_EQ(Tweening::TotalActiveTweens(), 0);
}

TEST_F(CanvasGroupAnimationTest, TextsAndTransformsShowAndHide) {
    GameObject* label = GameObject::Create("Label");
    Text* text = label->AddComponent<Text>();
    Time::SetTimeScale(0);
    HideText(*text);
    Frames(6, kFrame);
    EXPECT_FLOAT_EQ(text->GetColor().a, 0);
    EXPECT_NEAR(label->GetTransform().LocalScale().x, 0, kTolerance);
    ShowText(*text, 0.2f, false);
    EXPECT_FLOAT_EQ(label->GetTransform().LocalScale().x, 1);  // at once
    // The scale was set inside the call, but the zero-length alpha tween needs a frame to apply.
    Frames(1, kFrame);
    EXPECT_FLOAT_EQ(text->GetColor().a, 1);
    EXPECT_FLOAT_EQ(text->GetColor().r, 1);

    HideTransform(*t);
    Frames(6, kFrame);
    EXPECT_NEAR(Scale(), 0, kTolerance);
    ShowTransform(*t);
    Frames(6, kFrame);
    EXPECT_NEAR(Scale(), 1, kTolerance);
}

// A popup comes in to its shade's own alpha and goes out to nothing, on real time, each end told once; an
// exit during the entrance takes over from where the entrance stood and the entrance's end never comes.
TEST_F(CanvasGroupAnimationTest, APopupComesInToItsShadesAlphaAndAnExitTakesOverFromTheEntrance) {
    GameObject* shadeObject = GameObject::Create("Shade");
    Image* shade = shadeObject->AddComponent<Image>();
    shade->SetAlpha(0.6f);
    Time::SetTimeScale(0);
    int shown = 0, hidden = 0;
    // The popup takes its id from the caller and not from the views, so one kill by it reaches the
    // shade, root and panel tweens together.
    const TweenId id(this);
    ShowPopup(id, shade, group, t, 0.2f, [&] { ++shown; });
    // The entrance puts its start values in place during the call, after reading 0.6 from the
    // shade as the alpha to return to.
    EXPECT_FLOAT_EQ(shade->GetAlpha(), 0);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    EXPECT_FLOAT_EQ(Scale(), 0);
    Frames(6, kFrame);
    EXPECT_NEAR(shade->GetAlpha(), 0.6f, kTolerance);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    EXPECT_NEAR(Scale(), 1, kTolerance);
    EXPECT_EQ(shown, 1);

    ShowPopup(id, shade, group, t, 0.2f, [&] { ++shown; });
    Frames(2, kFrame);
    const float midScale = Scale();
    EXPECT_GT(midScale, 0);
    HidePopup(id, shade, group, t, 0.2f, [&] { ++hidden; });
    Frames(6, kFrame);
    EXPECT_EQ(shown, 1) << "the interrupted entrance never ends";
    EXPECT_EQ(hidden, 1);
    EXPECT_FLOAT_EQ(shade->GetAlpha(), 0);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    EXPECT_NEAR(Scale(), 0, kTolerance);

    // Without a panel each end is told at once.
    ShowPopup(id, nullptr, nullptr, nullptr, 0.2f, [&] { ++shown; });
    HidePopup(id, nullptr, nullptr, nullptr, 0.2f, [&] { ++hidden; });
    // No frame has been stepped since the two calls, so both callbacks ran inside them.
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(hidden, 2);
    Object::Destroy(shadeObject);
}

}  // namespace
}  // namespace wf::ui
