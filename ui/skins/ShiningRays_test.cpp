/*
 * Checks the shine's start conditions, pulse range, turning speed and layering, and the counter's
 * two skins, on objects built in code. The fixture assembles the shine inactive, and each test
 * activates the root itself, which is the moment the routines are started. SizeChanger is not
 * exercised here.
 */
#include "ui/skins/ShiningRays.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/UITestSupport.h"
#include "engine/ui/text/Text.h"
#include "ui/images/RaysImage.h"
#include "ui/images/RoundedRectImage.h"

namespace wf::ui {
namespace {

class ShiningRaysTest : public testing::UiTest {
protected:
    // The root stays inactive while it is wired, because OnEnable reads the references, bounds and
    // speed once. Activating it earlier would make that decision on the defaults. The caller
    // activates _root, which points at the latest object made.
    ShiningRaysController& Make(float minScale, float maxScale, float speed) {
        GameObject* root = GameObject::Create("Shine");
        root->SetActive(false);
        auto* rays = MakeRect("Rays", root, {0, 0}, {1, 1}, {}).GetGameObject().AddComponent<RaysImage>();
        Image* back = MakeImage("Back", root, {100, 100});
        Image* front = MakeImage("Front", root, {100, 100});
        auto* shine = root->AddComponent<ShiningRaysController>();
        shine->Setup(rays, back, front);
        shine->SetSpotMinScale(minScale);
        shine->SetSpotMaxScale(maxScale);
        shine->SetRaysRotationSpeed(speed);
        _root = root;
        return *shine;
    }
    // Brings an angle from 0 to 360 into the signed range, so a turn of -15 degrees that reads
    // back as 345 compares as -15.
    float RaysAngle(ShiningRaysController& shine) const {
        float z = shine.GetRaysImage()->GetTransform().LocalEulerAngles().z;
        return z > 180 ? z - 360 : z;
    }

    GameObject* _root = nullptr;
};

TEST_F(ShiningRaysTest, ThePulseRunsOnlyWhenBothBoundsDifferFromOne) {
    struct Case {
        float min, max;
        bool pulses;
    };
    for (const Case& c : {Case{1, 1.05f, false}, Case{0.95f, 1, false}, Case{0.95f, 1.05f, true}}) {
        ShiningRaysController& shine = Make(c.min, c.max, 30);
        _root->SetActive(true);
        EXPECT_EQ(shine.IsPulsing(), c.pulses) << c.min << " " << c.max;
    }
}

TEST_F(ShiningRaysTest, PulsingSpotsStayWithinTheirRangeAndStopWhenDisabled) {
    ShiningRaysController& shine = Make(0.9f, 1.1f, 0);
    _root->SetActive(true);
    EXPECT_FALSE(shine.IsRotating()) << "a speed of 0 starts no rotation";
    Image* back = _root->FindChild("Back")->GetComponent<Image>();
    // A pulse lasts at most kMaxPulseTime, so 60 frames take in several random targets. The small
    // tolerance absorbs float rounding.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        const float scale = back->GetTransform().LocalScale().x;
        EXPECT_GE(scale, 0.9f - 1e-4f);
        EXPECT_LE(scale, 1.1f + 1e-4f);
    }
    _root->SetActive(false);
    EXPECT_FALSE(shine.IsPulsing());
}

TEST_F(ShiningRaysTest, TheRaysTurnBySpeedTimesTheFrameTimeEitherWay) {
    for (float speed : {30.0f, -30.0f}) {
        // Bounds of 1 keep the pulse off, leaving the turn alone.
        ShiningRaysController& shine = Make(1, 1, speed);
        _root->SetActive(true);
        Frames(30);
        // The 30 frames are taken as about half a second, so 30 degrees per second should give
        // about 15, within 1 degree.
        EXPECT_NEAR(RaysAngle(shine), speed * 0.5f, 1.0f) << speed;
    }
}

TEST_F(ShiningRaysTest, TheRaysGoAboveOrBelowTheSpots) {
    ShiningRaysController& shine = Make(1, 1, 0);
    _root->SetActive(true);
    // Make adds the rays, back and front, so indices run from 0 to 2. Enabling has already put the
    // rays at the back, the default.
    EXPECT_EQ(shine.GetRaysImage()->GetTransform().GetSiblingIndex(), 0);
    shine.MoveRaysOnTop();
    EXPECT_EQ(shine.GetRaysImage()->GetTransform().GetSiblingIndex(), 2);
    shine.MoveRaysOnBack();
    EXPECT_EQ(shine.GetRaysImage()->GetTransform().GetSiblingIndex(), 0);
}

TEST_F(ShiningRaysTest, SkinnedCounterPaintsItsSkinsAndStoredColoursWaitForTheNextSwitch) {
    GameObject* root = GameObject::Create("Counter");
    auto* text = MakeRect("Text", root, {0, 0}, {1, 1}, {}).GetGameObject().AddComponent<wf::Text>();
    auto* back = MakeRect("Back", root, {0, 0}, {1, 1}, {}).GetGameObject().AddComponent<RoundedRectImage>();
    auto* counter = root->AddComponent<SkinnedCounter>();
    // The null stroke shows that painting copes with a missing image.
    counter->Setup(text, back, nullptr);
    counter->SetCounter(1234);
    EXPECT_EQ(text->GetText(), "1234");
    counter->SetActive();
    EXPECT_EQ(text->GetColor(), (Color{0, 0, 0, 1}));
    counter->SetInactive();
    EXPECT_EQ(text->GetColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
    const Color red{1, 0, 0, 1};
    counter->SetActiveColors(red, red);
    // White is the default inactive back painted by SetInactive two steps earlier.
    EXPECT_EQ(back->GetColor(), (Color{1, 1, 1, 1})) << "stored only";
    counter->SetActive();
    EXPECT_EQ(back->GetColor(), red);
}

}  // namespace
}  // namespace wf::ui
