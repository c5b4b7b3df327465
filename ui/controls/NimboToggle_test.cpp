/*
 * Checks the toggle's look, its sound and haptic, and its animations, using a knob that travels
 * between x = 40 (on) and x = -40 (off). The audio and haptic services of the base fixture record
 * what they are asked to play, so silence can be checked as an empty list. Checks made right after
 * InitWith run no frames and see the directly written look, while those after SetIsOn run frames
 * to let the animations move.
 */
#include "ui/controls/NimboToggle.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "ui/buttons/ButtonTestSupport.h"

namespace wf::ui {
namespace {

using services::HapticFeedbackType;

class NimboToggleTest : public testing::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        Tweening::Reset();
        GameObject* go = GameObject::Create("Music", &canvas->GetTransform());
        GetRectTransform(*go);
        knob = GameObject::Create("Knob", &go->GetTransform())->AddComponent<Image>();
        back = GameObject::Create("Back", &go->GetTransform())->AddComponent<Image>();
        toggle = go->AddComponent<NimboToggle>();
        // Setting the parts after Awake is fine, because the change handler looks them up at each
        // change.
        toggle->SetParts(knob, back);
        toggle->SetPositions(Vector3(40, 0, 0), Vector3(-40, 0, 0));
    }
    void TearDown() override {
        Tweening::Reset();
        ButtonTest::TearDown();
    }

    Vector3 KnobAt() const { return knob->GetTransform().LocalPosition(); }

    Image* knob = nullptr;
    Image* back = nullptr;
    NimboToggle* toggle = nullptr;
};

// The toggle starts on, so the three InitWith calls give no change, a first silent change and a
// second change with one sound and one haptic.
TEST_F(NimboToggleTest, TheFirstChangeIsSilentAndEveryLaterOneSoundsWithASelectionHaptic) {
    ASSERT_TRUE(toggle->IsOn()) << "the engine's toggle starts on";
    int raised = 0;
    toggle->AddOnValueChanged([&raised](bool) { ++raised; });

    toggle->InitWith(true);  // the flag it holds already
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(toggle->IsInited());
    EXPECT_EQ(KnobAt(), Vector3(40, 0, 0)) << "the look is still set at once";
    EXPECT_EQ(back->GetColor(), Color(0, 1, 0, 1));

    toggle->InitWith(false);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(audio->effects.empty()) << "the first change is silent";
    EXPECT_TRUE(haptics->feedbacks.empty());
    EXPECT_EQ(KnobAt(), Vector3(-40, 0, 0));
    EXPECT_EQ(back->GetColor(), Color(1, 0, 0, 1));

    toggle->InitWith(true);
    EXPECT_EQ(raised, 2);
    ASSERT_EQ(audio->effects.size(), 1u);
    EXPECT_EQ(audio->effects[0], services::AudioLibrary::Instance().DefaultToggleClick());
    EXPECT_EQ(haptics->feedbacks, std::vector<HapticFeedbackType>{HapticFeedbackType::Selection});
}

TEST_F(NimboToggleTest, AChangeSlidesTheKnobAndFadesTheBackOnRealTimeFromWhereTheyStand) {
    toggle->InitWith(false);
    Time::SetTimeScale(0);
    toggle->SetIsOn(true);
    // 0.12 s of the 0.4 s animation, so the knob must be strictly between its ends. The time scale
    // is 0, so only real time can have moved it.
    Frames(6, 0.02f);  // 0.12 s of real time
    const Vector3 halfway = KnobAt();
    EXPECT_GT(halfway.x, -40.0f) << "moving although the game's time is stopped";
    EXPECT_LT(halfway.x, 40.0f);

    toggle->SetIsOn(false);  // a second tap: the first animation is dropped where it stands
    // A very short frame, so the knob has hardly left the place where the first animation was
    // dropped. A restart from the on end would put it near 40, to the right of the recorded point.
    Frames(1, 0.001f);
    EXPECT_LE(KnobAt().x, halfway.x);
    EXPECT_GT(KnobAt().x, -40.0f) << "from the current position, not from the far end";
    // 0.6 s is longer than the 0.4 s animation, so the end values are compared exactly.
    Frames(30, 0.02f);
    EXPECT_EQ(KnobAt(), Vector3(-40, 0, 0));
    EXPECT_EQ(back->GetColor(), Color(1, 0, 0, 1));
}

// Without a label or canvas group the getters give an empty text and alpha 0, and the setters
// change nothing.
TEST_F(NimboToggleTest, TheLabelAndTheAlphaNeedTheirParts) {
    EXPECT_EQ(toggle->Text(), "");
    toggle->SetText("ignored");
    EXPECT_EQ(toggle->alpha(), 0.0f);
    toggle->SetAlpha(0.5f);
    EXPECT_EQ(toggle->alpha(), 0.0f);

    auto* label = GameObject::Create("Label", &toggle->GetTransform())->AddComponent<Text>();
    // The knob and background are passed again because SetParts replaces every part.
    toggle->SetParts(knob, back, label);
    toggle->SetText("Music");
    EXPECT_EQ(toggle->Text(), "Music");
    // Reset finds no canvas group on the object and adds one, after which the alpha can be set and
    // read back.
    toggle->Reset();
    toggle->SetAlpha(0.5f);
    EXPECT_FLOAT_EQ(toggle->alpha(), 0.5f);
}

TEST_F(NimboToggleTest, DestroyingTheToggleStopsItsAnimations) {
    toggle->InitWith(false);
    toggle->SetIsOn(true);
    // Makes sure that animations are running, so the zero at the end comes from the destruction.
    ASSERT_GT(Tweening::TotalActiveTweens(), 0);
    Object::Destroy(&toggle->GetGameObject());
    Frames(1);
    EXPECT_EQ(Tweening::TotalActiveTweens(), 0);
}

}  // namespace
}  // namespace wf::ui
