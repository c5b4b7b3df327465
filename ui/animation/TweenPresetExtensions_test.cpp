/*
 * Steps the engine by fixed frame times and reads scale, position and alpha back, to pin down what
 * the UI tween presets change at once, part way and at their end. A CanvasGroup, its Transform and
 * components added later sit on one object, so a preset's tweens can be checked together. Many
 * checks run a frame past the nominal end, so rounding in the summed steps cannot leave a tween
 * unfinished. A time scale of 0 separates presets on real time, which go on, from those on game
 * time, which stand still. Ids are checked because Tweening::Kill finds tweens by them.
 */
#include "ui/animation/TweenPresetExtensions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "ui/animation/Shadow.h"
#include "ui/core/INimboUi.h"

namespace wf::ui {
namespace {

using namespace TweenPresetExtensions;

// Absorbs the rounding of summed frame steps; several checks taken in the middle of an ease use a
// wider 0.01 instead.
constexpr float kTolerance = 1e-3f;

// A framework element with an alpha of its own, for the INimboUi forms.
class FakeElement : public Component, public INimboUi {
public:
    float alpha() const override { return _alpha; }
    void SetAlpha(float value) override { _alpha = value; }
    // Returns the owning object's transform, so presets on this element and presets on the
    // CanvasGroup move the same Transform.
    Transform* transform() const override { return &GetTransform(); }

private:
    float _alpha = 1;
};

class TweenPresetsTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Tweening::Reset();
        object = GameObject::Create("Element");
        group = object->AddComponent<CanvasGroup>();
        t = &object->GetTransform();
    }
    void TearDown() override {
        // Several tests end with the time scale at 0, so it is put back to 1 here instead of at
        // the end of each of them.
        Time::SetTimeScale(1);
        Tweening::Reset();
        EngineTest::TearDown();
    }

    GameObject* object = nullptr;
    CanvasGroup* group = nullptr;
    Transform* t = nullptr;
};

TEST_F(TweenPresetsTest, DOBounceJumpsToMinScaleAndRunsOnRealTime) {
    t->SetLocalScale({2, 2, 2});
    Time::SetTimeScale(0);
    // The 0.2 s are split at 0.5: 0.1 s of growing, then 0.1 s of settling. The maximum is a
    // factor of the scale found at the call, 2 × 1.1 = 2.2, and the bounce settles back on that
    // scale of 2.
    Sequence bounce = DOBounce(*t, 0, 1.1f, 0.2f, 0.5f, 0);

    EXPECT_FLOAT_EQ(t->LocalScale().x, 0);  // an absolute scale, not a factor of 2
    Frames(1, 0.05f);
    // Half of the 0.1 s growth has passed and InQuad gives 0.5² = 0.25, so the scale has covered a
    // quarter of the way from 0 to 2.2, which is 0.55.
    EXPECT_NEAR(t->LocalScale().x, 2.2f * 0.25f, kTolerance);  // InQuad half way
    Frames(1, 0.05f);
    EXPECT_NEAR(t->LocalScale().x, 2.2f, kTolerance);
    EXPECT_NEAR(t->LocalScale().z, 2.2f, kTolerance);
    Frames(2, 0.05f);
    EXPECT_NEAR(t->LocalScale().x, 2.0f, kTolerance);
    EXPECT_FALSE(bounce.IsActive());
}

TEST_F(TweenPresetsTest, DOBounceWaitsItsDelayAndCarriesTheTransformAsId) {
    Sequence bounce = DOBounce(*t, 0.5f, 1.2f, 0.2f, 0.5f, 0.3f);
    EXPECT_EQ(bounce.Id(), TweenId(t));
    Frames(5, 0.05f);  // 0.25 s: still waiting
    // The minimum scale is written at the call and held through the delay; it does not wait for
    // the growth to start.
    EXPECT_NEAR(t->LocalScale().x, 0.5f, kTolerance);
    Frames(4, 0.05f);  // 0.45 s: half way through the settle (OutBack overshoots below 1)
    // Growth ran from 0.3 to 0.4 s and the settle runs from 0.4 to 0.5 s. OutBack at 0.5 is
    // 1.0877, so the step from 1.2 to 1 has already gone 0.2175 down, to about 0.9825.
    EXPECT_NEAR(t->LocalScale().x, 1.2f - 0.2f * 1.0877f, 0.01f);
}

TEST_F(TweenPresetsTest, DOShowBounceIsInvisibleAndSmallDuringItsDelay) {
    t->SetLocalScale({2, 2, 2});
    // Here the id is the group for both tweens, even though the bounce writes to the transform;
    // one kill by group therefore reaches the pair.
    auto [fade, bounce] = DOShowBounce(*group, 0.4f, 1.1f, 0.5f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    EXPECT_NEAR(t->LocalScale().x, 0.1f, kTolerance);
    EXPECT_EQ(fade.Id(), TweenId(group));
    EXPECT_EQ(bounce.Id(), TweenId(group));

    Frames(1, 0.1f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    EXPECT_NEAR(t->LocalScale().x, 0.1f, kTolerance);

    // Seven frames make 0.7 s; less the 0.5 s delay that is 0.2 s of the 0.4 s show. OutQuad at
    // 0.5 is 1 - 0.5² = 0.75.
    Frames(6, 0.1f);                                  // 0.7 s: half of the show
    EXPECT_NEAR(group->Alpha(), 0.75f, 0.01f);        // OutQuad at 0.5
    EXPECT_NEAR(t->LocalScale().x, 2 * 1.1f, 0.01f);  // the grow of the first half is done
    Frames(3, 0.1f);
    EXPECT_NEAR(group->Alpha(), 1, kTolerance);
    EXPECT_NEAR(t->LocalScale().x, 2, kTolerance);
}

TEST_F(TweenPresetsTest, DOShowBounceRunsWhileTheGameIsPaused) {
    Time::SetTimeScale(0);
    DOShowBounce(*group, 0.2f);
    // Six frames are 0.3 s of real time, enough for the 0.2 s show although no game time passes.
    Frames(6, 0.05f);
    EXPECT_NEAR(group->Alpha(), 1, kTolerance);
    EXPECT_NEAR(t->LocalScale().x, 1, kTolerance);
}

TEST_F(TweenPresetsTest, DOShowSetsItsStartNowAndMovesBack) {
    t->SetLocalPosition({1, 2, 0});
    auto [move, fade] = DOShow(*group, {0, -10, 0}, 0.2f, Ease::Linear, 0.1f);
    // The offset is added to the current position at once, 2 - 10 = -8, even though the tween
    // still has a delay ahead of it.
    EXPECT_EQ(t->LocalPosition(), Vector3(1, -8, 0));
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    EXPECT_EQ(move.Id(), TweenId(t));
    EXPECT_EQ(fade.Id(), TweenId(t));

    // The time scale changes after the tweens were made, which shows that they are advanced by
    // unscaled time from then on as well.
    Time::SetTimeScale(0);  // unscaled
    Frames(4, 0.05f);       // 0.1 s delay, then half way
    // Of 0.2 s elapsed, 0.1 s was delay, so the linear move is at half: -8 + 10 / 2 = -3.
    EXPECT_NEAR(t->LocalPosition().y, -3, 0.01f);
    EXPECT_NEAR(group->Alpha(), 0.5f, 0.01f);
    Frames(3, 0.05f);
    EXPECT_EQ(t->LocalPosition(), Vector3(1, 2, 0));
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
}

TEST_F(TweenPresetsTest, DOHideRestoresThePositionOnlyWhenItCompletes) {
    t->SetLocalPosition({0, 0, 0});
    auto [move, fade] = DOHide(*group, {10, 0, 0}, 0.2f, Ease::Linear, 0.1f);
    // Nothing changes before the delay.
    EXPECT_EQ(t->LocalPosition(), Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    // The move carries no id, so the test stops it through the returned handles.
    EXPECT_TRUE(move.Id().IsNone());

    Frames(4, 0.05f);  // half way through the move
    EXPECT_NEAR(t->LocalPosition().x, 5, 0.01f);
    move.Kill();
    fade.Kill();
    Frames(6, 0.05f);
    EXPECT_NEAR(t->LocalPosition().x, 5, 0.01f);  // a killed hide keeps the shifted position

    // This hide starts from the x of 5 that the killed one left behind, so it heads for 15 and
    // restores 5, not the original 0.
    DOHide(*group, {10, 0, 0}, 0.2f);
    Frames(3, 0.05f);
    EXPECT_GT(t->LocalPosition().x, 5.5f);
    Frames(2, 0.05f);
    EXPECT_NEAR(t->LocalPosition().x, 5, kTolerance);  // put back to where the hide started
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
}

TEST_F(TweenPresetsTest, DOShadeCompletesInvisibleAtTheOldScale) {
    t->SetLocalScale({0.8f, 0.8f, 0.8f});
    auto [grow, fade] = DOShade(*group, 0.2f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);  // nothing now
    Frames(2, 0.05f);
    EXPECT_GT(t->LocalScale().x, 1.0f);  // growing towards 1.5
    EXPECT_LT(group->Alpha(), 1);
    // Completion puts the scale back to 0.8 in the same end state in which alpha is 0, so the jump
    // from the grown size cannot be seen and the element is ready to be shown again.
    Frames(3, 0.05f);
    EXPECT_FALSE(grow.IsActive());
    EXPECT_NEAR(t->LocalScale().x, 0.8f, kTolerance);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
}

TEST_F(TweenPresetsTest, ShowPresetsOfEachTargetKindWriteThatTargetsAlpha) {
    auto* element = object->AddComponent<FakeElement>();
    DOShowDrop(*element, 0.2f);
    EXPECT_FLOAT_EQ(element->alpha(), 0);
    // The transform's scale is 1 here, so this value does not tell whether 1.2 is absolute or a
    // factor.
    EXPECT_NEAR(t->LocalScale().x, 1.2f, kTolerance);
    Frames(5, 0.05f);
    EXPECT_NEAR(element->alpha(), 1, kTolerance);
    EXPECT_NEAR(t->LocalScale().x, 1, kTolerance);

    // DOShowFrom: start position, alpha 0 and scale 0.1 now; back to the earlier scale.
    t->SetLocalScale({3, 3, 3});
    t->SetLocalPosition({0, 0, 0});
    auto [move, fade, scale] = DOShowFrom(*group, {0, 50, 0}, 0.2f);
    EXPECT_EQ(t->LocalPosition(), Vector3(0, 50, 0));
    EXPECT_NEAR(t->LocalScale().x, 0.1f, kTolerance);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    Frames(5, 0.05f);
    EXPECT_EQ(t->LocalPosition(), Vector3(0, 0, 0));
    EXPECT_NEAR(t->LocalScale().x, 3, kTolerance);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);

    // DOShowSmooth and DOFade follow game time.
    Time::SetTimeScale(0);
    // The start values are written at the call even with the clock stopped: y becomes 20 and alpha
    // 0. Either tween running would raise alpha, one towards 1 and the other towards 0.25, so an
    // alpha of 0 afterwards covers both.
    DOShowSmooth(*element, {0, 20, 0}, 0.2f);
    DOFade(*element, 0.25f, 0.2f);
    Frames(5, 0.05f);
    EXPECT_EQ(t->LocalPosition(), Vector3(0, 20, 0));
    EXPECT_FLOAT_EQ(element->alpha(), 0);
}

TEST_F(TweenPresetsTest, GraphicFormsFadeTheColourAlphaOnly) {
    auto* image = object->AddComponent<Image>();
    image->SetColor({0.2f, 0.4f, 0.6f, 1});
    auto [move, fade] = DOShow(*image, {5, 0, 0}, 0.2f);
    EXPECT_FLOAT_EQ(image->GetColor().a, 0);
    Frames(5, 0.05f);
    const Color c = image->GetColor();
    EXPECT_FLOAT_EQ(c.a, 1);
    EXPECT_FLOAT_EQ(c.r, 0.2f);
    EXPECT_FLOAT_EQ(c.b, 0.6f);

    // Destroying the graphic mid-fade kills its alpha tween instead of writing to it.
    const TweenId imageId(image);
    // An endless fade is used because it cannot finish by itself; if it is gone after the last
    // frames, the destruction ended it.
    DOFadeInfinite(*image, 0.1f);
    Frames(1, 0.05f);
    Object::Destroy(image);
    Frames(4, 0.05f);
    EXPECT_FALSE(Tweening::IsTweening(imageId));
}

TEST_F(TweenPresetsTest, DOHideBounceFadesAndShrinksOnGameTimeWithTheTargetAsId) {
    // The exaggerated maxScale of 5 would be plain to see if it took part; the scale instead ends
    // at 0.1.
    auto [fade, shrink] = DOHideBounce(*group, 0.2f, 5.0f);
    EXPECT_EQ(fade.Id(), TweenId(group));
    EXPECT_EQ(shrink.Id(), TweenId(group));
    Time::SetTimeScale(0);
    Frames(5, 0.05f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    Time::SetTimeScale(1);
    Frames(5, 0.05f);
    EXPECT_NEAR(t->LocalScale().x, 0.1f, kTolerance);  // maxScale has no effect
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
}

TEST_F(TweenPresetsTest, DOFadeOfAShadowTweensItsEffectAlpha) {
    auto* shadow = object->AddComponent<Shadow>();
    shadow->SetEffectColor({0.2f, 0.4f, 0.6f, 1});
    // The id is the shadow component, not its transform, and the fade leaves the colour channels
    // as they were.
    Tween fade = DOFade(*shadow, 0, 0.2f);
    EXPECT_EQ(fade.Id(), TweenId(shadow));
    Frames(5, 0.05f);
    const Color c = shadow->EffectColor();
    EXPECT_FLOAT_EQ(c.a, 0);
    EXPECT_FLOAT_EQ(c.g, 0.4f);
}

TEST_F(TweenPresetsTest, DOFadeOfACanvasGroupTweensItsAlphaOnGameTime) {
    group->SetAlpha(1);
    Tween fade = DOFade(*group, 0.25f, 0.2f);
    EXPECT_EQ(fade.Id(), TweenId(group));
    Frames(2, 0.05f);
    EXPECT_GT(group->Alpha(), 0.25f);
    EXPECT_LT(group->Alpha(), 1.0f);
    Frames(3, 0.05f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.25f);

    Time::SetTimeScale(0);
    // The new fade aims at 1 but gets no game time, so alpha keeps the 0.25 reached by the
    // previous one.
    DOFade(*group, 1.0f, 0.2f);
    Frames(5, 0.05f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.25f) << "game time stands still";
}

// The y of a flight's point farthest from the x axis, sampled every 0.01 s.
float WidestY(Transform& t, int frames) {
    float widest = 0;
    for (int i = 0; i < frames; ++i) {
        Engine::Tick(0.01f);
        // Sizes are compared without sign but the signed y is stored, so a flight that bends below
        // the axis returns a negative value such as -0.2.
        if (std::fabs(t.Position().y) > std::fabs(widest)) widest = t.Position().y;
    }
    return widest;
}

TEST_F(TweenPresetsTest, DOFlyToBendsToTheSideOfItsDirection) {
    for (float direction : {1.0f, -1.0f}) {
        SCOPED_TRACE(direction);
        t->SetPosition({0, 0, 5});
        // The flight lasts 1 s and is sampled for 110 steps of 0.01 s, so the same loop that finds
        // the apex also carries the transform to its destination.
        DOFlyTo(*t, {10, 0, 5}, 1.0f, direction, 0.2f);
        // The path passes through (5, ±0.2, 5), its apex.
        EXPECT_NEAR(WidestY(*t, 110), 0.2f * direction, 0.005f);
        EXPECT_EQ(t->Position(), Vector3(10, 0, 5));
    }
    // The bend is an absolute distance, not a share of the flight's length. It is laid along the
    // xy direction turned a quarter turn to the left: (1, 0) turns into (0, 1), times 0.2.
    EXPECT_EQ(FlyToMidPoint({0, 0, 5}, {10, 0, 5}, 1, 0.2f), Vector3(5, 0.2f, 5));
    EXPECT_EQ(FlyToMidPoint({0, 0, 5}, {10, 0, 5}, -3, 0.2f), Vector3(5, -0.2f, 5));  // only the sign counts
    EXPECT_EQ(FlyToMidPoint({3, 4, 5}, {3, 4, 5}, 1, 0.2f), Vector3(3, 4, 5));        // no bend in place
    // The direction (0, 1) turns into (-1, 0), times 0.5. The z is the start's 5, not the average
    // 7.
    EXPECT_EQ(FlyToMidPoint({0, 0, 5}, {0, 10, 9}, 1, 0.5f), Vector3(-0.5f, 5, 5));   // keeps the start's z
}

TEST_F(TweenPresetsTest, DOFlyToDrawsItsBendFromTheRandomSource) {
    float bends[2];
    for (int run = 0; run < 2; ++run) {
        // Seeding inside the loop matters: the second run would otherwise go on from the state the
        // first one left and could draw another bend.
        Random::InitState(1234);
        t->SetPosition({0, 0, 0});
        DOFlyTo(*t, {10, 0, 0}, 1.0f);
        bends[run] = WidestY(*t, 110);
    }
    EXPECT_GE(std::fabs(bends[0]), 0.03f - kTolerance);
    EXPECT_LE(std::fabs(bends[0]), 0.3f + kTolerance);
    EXPECT_FLOAT_EQ(bends[0], bends[1]);  // the same seed gives the same flight
}

TEST_F(TweenPresetsTest, DOBounceLoopsGrowsItsSwingAndItsSwingTime) {
    // Full swing from the start: every tween lasts maxSpeed and swings the whole value.
    Sequence full = DOBounceLoops(*t, 0.2f, 0.1f, 0.3f, 2, 1);
    // A pass has four tweens, up, back, down and back, so two passes make eight. With 0.3 s apiece
    // the low point comes after three tweens, at 0.9 s, and the second high point after five, at
    // 1.5 s.
    EXPECT_NEAR(full.Duration(), 8 * 0.3f, kTolerance);
    EXPECT_EQ(full.Id(), TweenId(t));
    Frames(6, 0.05f);
    EXPECT_NEAR(t->LocalScale().x, 1.2f, kTolerance);
    Frames(12, 0.05f);  // 0.9 s: the low point of the first pass
    EXPECT_NEAR(t->LocalScale().x, 0.8f, kTolerance);
    Frames(12, 0.05f);  // 1.5 s: the high point of the second pass
    EXPECT_NEAR(t->LocalScale().x, 1.2f, kTolerance);
    full.Kill();

    // From rest: pass i swings i / loops of the value, tween k lasts 0.1 + 0.2 * k / 8.
    t->SetLocalScale(Vector3::one);
    Sequence growing = DOBounceLoops(*t, 0.2f, 0.1f, 0.3f, 2);
    // The eight lengths add up to 8 × 0.1 + 0.2 × (0 + 1 + … + 7) / 8 = 1.5 s.
    EXPECT_NEAR(growing.Duration(), 0.8f + 0.2f * 28 / 8, kTolerance);
    // Tweens 0 to 4 last 0.5 + 0.2 × 10 / 8 = 0.75 s. Pass 0 does not swing at all and pass 1
    // swings 1 / 2 of 0.2, hence the 1.1.
    Frames(15, 0.05f);  // 0.75 s: the end of tween 4, the second pass's high point
    EXPECT_NEAR(t->LocalScale().x, 1.1f, kTolerance);
    growing.Kill();

    // No loops give an empty sequence with a duration of 0.
    EXPECT_FLOAT_EQ(DOShakeLoops(*t, 10, 0.1f, 0.2f, 0).Duration(), 0);
}

TEST_F(TweenPresetsTest, EndlessPresetsLoopUntilKilledById) {
    Time::SetTimeScale(0);
    DOBounceInfinite(*t, 0.1f, 0.1f);
    Frames(2, 0.05f);
    EXPECT_NEAR(t->LocalScale().x, 1.1f, kTolerance);
    // A pass is four tweens of 0.1 s, so 2 s bring the bounce back to the same high point.
    Frames(40, 0.05f);  // five whole passes later
    EXPECT_NEAR(t->LocalScale().x, 1.1f, 0.01f);
    // One is counted for the whole looping sequence, not for the tweens inside it. The shake below
    // has the same id, so its own count of 1 also relies on the bounce being gone.
    EXPECT_EQ(Tweening::Kill(t), 1);

    DOShakeInfinite(*t, 15, 0.1f);
    Frames(2, 0.05f);
    EXPECT_NEAR(t->LocalEulerAngles().z, 15, 0.05f);
    Frames(4, 0.05f);
    // After 0.3 s the shake is at its opposite swing, -15 degrees, which reads back as 345.
    EXPECT_NEAR(t->LocalEulerAngles().z, 345, 0.05f);
    EXPECT_EQ(Tweening::Kill(t), 1);
}

TEST_F(TweenPresetsTest, SetIdGivesBothTweensOneId) {
    const int screenId = 42;
    auto pair = SetId(DOShowBounce(*group, 0.2f), TweenId(screenId));
    EXPECT_EQ(pair.first.Id(), TweenId(screenId));
    EXPECT_EQ(pair.second.Id(), TweenId(screenId));
    // SetId replaces the group id that DOShowBounce gave, and the count of 2 shows that one kill
    // reaches both tweens.
    EXPECT_EQ(Tweening::Kill(TweenId(screenId)), 2);
}

TEST_F(TweenPresetsTest, TryKillKillsAHeldTweenOnceWithoutCompletingIt) {
    Tween held;
    EXPECT_FALSE(TryKill(held));

    held = DOScale(*t, 3.0f, 0.2f).SetEase(Ease::Linear);
    Frames(2, 0.05f);
    // TryKill also empties the handle passed to it, which is why the same call further down
    // returns false just as it does for a handle that never held a tween.
    EXPECT_TRUE(TryKill(held));
    EXPECT_FALSE(held);
    EXPECT_FALSE(Tweening::IsTweening(t));
    Frames(4, 0.05f);
    EXPECT_NEAR(t->LocalScale().x, 2, kTolerance);  // left half way
    EXPECT_FALSE(TryKill(held));

    Sequence sequence = DOBounceSimple(*t, 1.5f, 0.2f);
    EXPECT_TRUE(TryKill(sequence));
    EXPECT_FALSE(TryKill(sequence));
}

}  // namespace
}  // namespace wf::ui
