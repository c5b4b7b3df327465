/*
 * Drives buttons through injected presses and releases on simulated frames and compares what
 * subscribers, the sound and haptic recorders, the transforms and the log show. Most tests build a
 * button, run a frame so that its start-up code has happened, then press it by object name. The
 * recorders and the canvas come from the fixture and keep accumulating, so tests that press
 * repeatedly clear the recorders before each measured press. Frame steps are chosen around the
 * default 0.1 s scale duration and the 0.2 s limit for the second haptic.
 */
#include "ui/buttons/NimboButton.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "engine/testing/TestSupport.h"
#include "ui/buttons/ButtonTestSupport.h"
#include "ui/buttons/ClickableNimboButton.h"
#include "ui/buttons/ScalableNimboButton.h"
#include "ui/buttons/SmartNimboButton.h"

namespace wf::ui {
namespace {

using services::HapticFeedbackType;
using testing::ButtonTest;

// What one button reported to its subscribers.
struct Counts {
    int clicks = 0;
    int downs = 0;
    int ups = 0;
};

// The subscriptions keep a reference to the given counts and are not removed here, so the counts
// must outlive every event the button can still raise.
Counts& Watch(NimboButton& button, Counts& counts) {
    button.AddOnClick([&counts] { ++counts.clicks; });
    button.PressedDown.Subscribe([&counts](PointerEventData&) { ++counts.downs; });
    button.GoesUp.Subscribe([&counts](PointerEventData&) { ++counts.ups; });
    return counts;
}

class NimboButtonTest : public ButtonTest {};

// Holds of 0.15 s and 0.25 s lie on either side of the 0.2 s limit: the first gives the press
// haptic alone, the second adds the release haptic. The sound plays once per press in both.
TEST_F(NimboButtonTest, AReleaseLaterThanTwoTenthsOfASecondPlaysTheSecondHaptic) {
    struct Case {
        float held;
        std::vector<HapticFeedbackType> expected;
    };
    const Case cases[] = {
        {0.15f, {HapticFeedbackType::LightImpact}},
        {0.25f, {HapticFeedbackType::LightImpact, HapticFeedbackType::SoftLightImpact}},
    };
    NimboButton* button = MakeButton<NimboButton>("Play");
    Counts counts;
    Watch(*button, counts);
    Frames(1);
    for (const Case& c : cases) {
        // The recorders start empty for each case, while the event counts run on and reach 2 after
        // both.
        haptics->feedbacks.clear();
        audio->effects.clear();
        PressFor("Play", c.held);
        EXPECT_EQ(haptics->feedbacks, c.expected) << "held " << c.held;
        EXPECT_EQ(audio->effects.size(), 1u) << "held " << c.held;
    }
    EXPECT_EQ(counts.clicks, 2);
    EXPECT_EQ(counts.downs, 2);
    EXPECT_EQ(counts.ups, 2);
}

TEST_F(NimboButtonTest, TheReleaseIsJudgedAgainstTheLastPressThatPlayedAHaptic) {
    NimboButton* button = MakeButton<NimboButton>("Play");
    // A release haptic different from the press haptic makes it clear which of the two was played.
    button->SetGoesUpFeedback(HapticFeedbackType::Success);
    Frames(1);
    PressFor("Play", 0.05f);
    const float firstPress = button->PressTime();
    EXPECT_GT(firstPress, 0.0f);
    EXPECT_EQ(haptics->feedbacks, (std::vector<HapticFeedbackType>{HapticFeedbackType::LightImpact}));

    // Twenty frames of 0.05 s put one second between the first press and the next.
    Frames(20, 0.05f);
    haptics->feedbacks.clear();
    // With haptics off this press plays none, so the stored press time must stay that of the first
    // press.
    haptics->enabled = false;
    ASSERT_TRUE(PointerInjection::PressDown("Play"));
    EXPECT_FLOAT_EQ(button->PressTime(), firstPress);
    // Haptics are back on before the release, which is then judged at more than 1 s since the
    // stored time, well over 0.2 s, although this hold lasted only 0.05 s.
    haptics->enabled = true;
    Frames(1, 0.05f);
    ASSERT_TRUE(PointerInjection::Release("Play"));
    // Held 0.05 s, but a second after the press that played the haptic.
    EXPECT_EQ(haptics->feedbacks, (std::vector<HapticFeedbackType>{HapticFeedbackType::Success}));
}

// A plain button that is not interactable loses only its click. The 0.3 s hold is over the 0.2 s
// limit, so both haptics are expected.
TEST_F(NimboButtonTest, ANonInteractablePlainButtonStillSoundsVibratesAndRaisesItsPointerEventsButNoClick) {
    NimboButton* button = MakeButton<NimboButton>("Play");
    button->SetInteractable(false);
    Counts counts;
    Watch(*button, counts);
    Frames(1);
    PressFor("Play", 0.3f);
    EXPECT_EQ(counts.clicks, 0);
    EXPECT_EQ(counts.downs, 1);
    EXPECT_EQ(counts.ups, 1);
    EXPECT_EQ(audio->effects.size(), 1u);
    EXPECT_EQ(haptics->feedbacks.size(), 2u);
}

// Unlike the plain button, these variants return before the base handling, so nothing is counted,
// played, scaled or resized.
TEST_F(NimboButtonTest, NonInteractableVariantsIgnorePressAndReleaseEntirely) {
    ScalableNimboButton* scalable = MakeButton<ScalableNimboButton>("Scalable");
    ClickableNimboButton* clickable = MakeButton<ClickableNimboButton>("Clickable");
    clickable->SetPressedHeight(60);
    // Moved 300 up, clear of the other button, so that the two 100-high buttons don't overlap.
    GetRectTransform(clickable->GetGameObject()).SetAnchoredPosition(Vector2(0, 300));
    std::vector<NimboButton*> buttons{scalable, clickable};
    Counts counts[2];
    for (int i = 0; i < 2; ++i) {
        buttons[i]->SetInteractable(false);
        Watch(*buttons[i], counts[i]);
    }
    Frames(1);
    for (const char* name : {"Scalable", "Clickable"}) PressFor(name, 0.3f);
    Frames(5);

    for (const Counts& c : counts) {
        EXPECT_EQ(c.clicks, 0);
        EXPECT_EQ(c.downs, 0);
        EXPECT_EQ(c.ups, 0);
    }
    EXPECT_TRUE(audio->effects.empty());
    EXPECT_TRUE(haptics->feedbacks.empty());
    EXPECT_EQ(scalable->GetTransform().LocalScale(), Vector3(1, 1, 1));
    EXPECT_FALSE(scalable->ScaleTween().IsActive());
    EXPECT_FLOAT_EQ(GetRectTransform(clickable->GetGameObject()).rect().height, 100.0f);
}

TEST_F(NimboButtonTest, TheClickSoundIsTheCustomClipOrTheLibraryDefaultAndNoneWhenMuted) {
    // The default click is loaded from the built-in data, so the resource root has to point there
    // before the library is asked for it.
    Resources::SetRoot(wf::testing::DataRoot() / "builtin");
    const AudioClipPtr defaultClick = services::AudioLibrary::Instance().DefaultButtonClick();
    ASSERT_NE(defaultClick, nullptr);
    AudioClipPtr custom = AudioClips::Register("Audio/Sfx/Coin", 0.2f);
    struct Case {
        bool mute;
        AudioClipPtr clip;
        std::vector<AudioClipPtr> expected;
    };
    // A custom clip wins, a null clip falls back to the library default, and muting silences even
    // a custom clip. Muting leaves the haptic alone, hence one feedback in each case.
    const Case cases[] = {
        {false, custom, {custom}},
        {false, nullptr, {defaultClick}},
        {true, custom, {}},
    };
    NimboButton* button = MakeButton<NimboButton>("Play");
    Frames(1);
    for (const Case& c : cases) {
        audio->effects.clear();
        haptics->feedbacks.clear();
        button->SetMuteSfx(c.mute);
        button->SetCustomSfx(c.clip);
        PressFor("Play", 0.05f);
        EXPECT_EQ(audio->effects, c.expected) << "muted " << c.mute;
        EXPECT_EQ(haptics->feedbacks.size(), 1u) << "muted " << c.mute;
    }
    // Clips and the resource root are shared beyond this test, so both are put back for the tests
    // that follow.
    AudioClips::Clear();
    Resources::Reset();
}

TEST_F(NimboButtonTest, AlphaGoesThroughTheCanvasGroupAndIsZeroWithoutOne) {
    NimboButton* button = MakeButton<NimboButton>("Play");
    EXPECT_EQ(button->alpha(), 0.0f);
    // With no canvas group there is nowhere to keep the value: it is dropped, and no group is
    // created on demand.
    button->SetAlpha(0.5f);
    EXPECT_EQ(button->alpha(), 0.0f);
    EXPECT_EQ(button->GetComponent<CanvasGroup>(), nullptr);

    // Reset is what supplies the group, and it also turns the selectable's own transition off.
    button->Reset();
    ASSERT_NE(button->Group(), nullptr);
    EXPECT_EQ(button->Group(), button->GetComponent<CanvasGroup>());
    EXPECT_EQ(button->GetTransition(), Selectable::Transition::None);
    button->SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(button->alpha(), 0.25f);
    EXPECT_FLOAT_EQ(button->Group()->Alpha(), 0.25f);
}

TEST_F(NimboButtonTest, ScalableButtonShrinksOnRealTimeAndEachPressStartsFromTheCurrentScale) {
    ScalableNimboButton* button = MakeButton<ScalableNimboButton>("Play");
    Frames(1);
    ASSERT_EQ(button->ContentTransform(), &button->GetTransform());
    // With game time stopped, the scale can only move if the tween runs on real time.
    Time::SetTimeScale(0);

    ASSERT_TRUE(PointerInjection::PressDown("Play"));
    // Half of the 0.1 s duration, so the scale must lie strictly between 1 and the press scale
    // 0.9.
    Frames(1, 0.05f);
    const float halfway = button->GetTransform().LocalScale().x;
    EXPECT_LT(halfway, 1.0f);
    EXPECT_GT(halfway, 0.9f);
    ASSERT_TRUE(PointerInjection::Release("Play"));
    // Only 0.02 s of the way back, so the button is still growing when it is pressed again.
    Frames(1, 0.02f);
    const float released = button->GetTransform().LocalScale().x;
    EXPECT_GT(released, halfway);
    EXPECT_LT(released, 1.0f);

    // A copy, since ScaleTween returns a reference to the member that the next press overwrites.
    // The copy still refers to the release tween and can show that it was killed.
    const Tween releaseTween = button->ScaleTween();
    ASSERT_TRUE(PointerInjection::PressDown("Play"));
    EXPECT_FALSE(releaseTween.IsActive());
    Frames(1, 0.01f);
    const float pressedAgain = button->GetTransform().LocalScale().x;
    // Just below the released scale and still above 0.9: the new tween went on from where the old
    // one stopped, with no jump to 1 first.
    EXPECT_LT(pressedAgain, released);
    EXPECT_GT(pressedAgain, 0.9f);
    // 0.15 s in all, more than the 0.1 s duration, so the tween has ended on its target. The z
    // scale stays 1 because only x and y are pressed.
    Frames(3, 0.05f);
    EXPECT_FLOAT_EQ(button->GetTransform().LocalScale().x, 0.9f);
    EXPECT_FLOAT_EQ(button->GetTransform().LocalScale().y, 0.9f);
    EXPECT_FLOAT_EQ(button->GetTransform().LocalScale().z, 1.0f);

    ASSERT_TRUE(PointerInjection::Release("Play"));
    Frames(3, 0.05f);
    EXPECT_EQ(button->GetTransform().LocalScale(), Vector3(1, 1, 1));
}

TEST_F(NimboButtonTest, ScalableButtonScalesTheDesignersContentAndStopsWhenDestroyed) {
    ScalableNimboButton* button = MakeButton<ScalableNimboButton>("Play");
    // The content hangs under the canvas and not under the button, so it survives the button's
    // destruction and can be inspected afterwards.
    GameObject* content = GameObject::Create("Content", &canvas->GetTransform());
    button->SetContentTransform(&content->GetTransform());
    button->SetPressScale(Vector2(0.5f, 0.8f));
    Frames(1);

    ASSERT_TRUE(PointerInjection::PressDown("Play"));
    Frames(3, 0.05f);
    EXPECT_EQ(content->GetTransform().LocalScale(), Vector3(0.5f, 0.8f, 1));
    EXPECT_EQ(button->GetTransform().LocalScale(), Vector3(1, 1, 1));
    ASSERT_TRUE(PointerInjection::Release("Play"));
    Frames(1, 0.02f);
    // Taken 0.02 s into the release, while the content is still on its way from 0.5 back to 1 in
    // x.
    const Tween running = button->ScaleTween();
    ASSERT_TRUE(running.IsActive());

    Object::Destroy(button->gameObject());
    Frames(1, 0.02f);
    EXPECT_FALSE(running.IsActive());
    const Vector3 whereItStopped = content->GetTransform().LocalScale();
    EXPECT_LT(whereItStopped.x, 1.0f);
    // These 0.15 s would have completed the 0.1 s tween, so an unchanged scale proves that it
    // really stopped.
    Frames(3, 0.05f);
    EXPECT_EQ(content->GetTransform().LocalScale(), whereItStopped);
}

TEST_F(NimboButtonTest, ClickableButtonDropsItsHeightWhileHeld) {
    ClickableNimboButton* button = MakeButton<ClickableNimboButton>("Play");
    RectTransform& rect = GetRectTransform(button->GetGameObject());
    // Reset takes the heights from the current rectangle: 100 at rest gives 85 while pressed.
    button->Reset();
    EXPECT_FLOAT_EQ(button->PressedHeight(), 85.0f);
    EXPECT_FLOAT_EQ(button->InitHeight(), 100.0f);
    Frames(1);

    ASSERT_TRUE(PointerInjection::PressDown("Play"));
    // Read without running a frame: the height changes within the press itself, and the width is
    // left alone.
    EXPECT_FLOAT_EQ(rect.rect().height, 85.0f);
    EXPECT_FLOAT_EQ(rect.rect().width, 200.0f);
    Frames(2);
    ASSERT_TRUE(PointerInjection::Release("Play"));
    EXPECT_FLOAT_EQ(rect.rect().height, 100.0f);
    EXPECT_FLOAT_EQ(rect.rect().width, 200.0f);
}

TEST_F(NimboButtonTest, SmartButtonSinksItsTopFaceOntoTheSideWhileHeld) {
    SmartNimboButton* button = MakeButton<SmartNimboButton>("Play");
    // Anchors stretched over the whole parent make the offsets plain margins from the button's
    // edges, so the numbers below can be compared directly.
    auto part = [&](const char* name, Vector2 offsetMin, Vector2 offsetMax) {
        RectTransform& rect = GetRectTransform(*GameObject::Create(name, &button->GetTransform()));
        rect.SetAnchors(Vector2(0, 0), Vector2(1, 1));
        rect.SetOffsetMin(offsetMin);
        rect.SetOffsetMax(offsetMax);
        return &rect;
    };
    RectTransform* background = part("Background", {0, 0}, {0, 0});
    RectTransform* side = part("Side", {4, 0}, {-4, -2});
    RectTransform* top = part("Top", {4, 10}, {-4, -2});
    RectTransform* overlay = part("Overlay", {0, 0}, {0, 0});
    // The parts must be set before the first frame, because Start reads their offsets to work out
    // the delta.
    button->SetParts(background, side, top, overlay);
    Frames(1);
    // Lower edge of the top, 10, minus lower edge of the side, 0.
    EXPECT_FLOAT_EQ(button->Delta(), 10.0f);

    struct Expected {
        Vector2 backgroundMax, sideMax, topMin, topMax;
    };
    auto check = [&](const Expected& e, const char* when) {
        EXPECT_EQ(background->OffsetMax(), e.backgroundMax) << when;
        EXPECT_EQ(overlay->OffsetMax(), e.backgroundMax) << when;
        EXPECT_EQ(side->OffsetMax(), e.sideMax) << when;
        EXPECT_EQ(side->OffsetMin(), Vector2(4, 0)) << when;
        EXPECT_EQ(top->OffsetMin(), e.topMin) << when;
        EXPECT_EQ(top->OffsetMax(), e.topMax) << when;
    };
    ASSERT_TRUE(PointerInjection::PressDown("Play"));
    // Upper edges drop by 10: background and overlay from 0 to -10, side and top from -2 to -12.
    // The lower edge of the top goes from 10 to 0, that of the side.
    check({{0, -10}, {-4, -12}, {4, 0}, {-4, -12}}, "held");
    ASSERT_TRUE(PointerInjection::Release("Play"));
    // The release must restore the designer's offsets exactly.
    check({{0, 0}, {-4, -2}, {4, 10}, {-4, -2}}, "released");
}

TEST_F(NimboButtonTest, SmartButtonWithoutItsFacesSaysSoAndStillWorks) {
    // Capturing starts before the button exists so that the error logged on its first frame is
    // caught.
    LogCapture log;
    SmartNimboButton* button = MakeButton<SmartNimboButton>("Play");
    Counts counts;
    Watch(*button, counts);
    Frames(1);
    EXPECT_TRUE(log.Contains("SmartNimboButton 'Play' needs its background, side and top rectangles."));
    // The missing rectangles are skipped one by one, and the press still reaches the base button
    // and ends in a click.
    PressFor("Play", 0.05f);
    EXPECT_EQ(counts.clicks, 1);
}

TEST_F(NimboButtonTest, DocumentsBuildButtonsWithTheirDesignerFields) {
    // The document names its sound by this path, so the clip has to be registered before the
    // template is instantiated.
    AudioClipPtr clip = AudioClips::Register("Audio/Sfx/Coin", 0.2f);
    Template doc = Template::Parse(R"({
      "name": "Buttons",
      "root": { "name": "Root", "components": [ { "type": "RectTransform" } ],
        "children": [
          { "name": "Buy", "components": [
              { "type": "RectTransform" }, { "type": "CanvasGroup", "id": "group" },
              { "type": "ScalableNimboButton", "fields": {
                  "_group": {"$ref": "group"}, "_muteSfx": true, "_customSfx": "Audio/Sfx/Coin",
                  "_pressDownFeedback": 4, "_goesUpFeedback": 6, "_pressScale": {"x": 0.8, "y": 0.7},
                  "_pressDuration": 0.3 } } ] },
          { "name": "Old", "components": [ { "type": "ClickableNimboButton2" } ] }
        ] }
    })",
                                   "Templates/Buttons");
    GameObject* root = Instantiate(doc, &canvas->GetTransform());
    auto* buy = root->FindChild("Buy")->GetComponent<ScalableNimboButton>();
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->Group(), buy->GetComponent<CanvasGroup>());
    EXPECT_TRUE(buy->MuteSfx());
    EXPECT_EQ(buy->CustomSfx(), clip);
    // The document stores haptics as numbers: 4 reads back as HeavyImpact and 6 as Success.
    EXPECT_EQ(buy->PressDownFeedback(), HapticFeedbackType::HeavyImpact);
    EXPECT_EQ(buy->GoesUpFeedback(), HapticFeedbackType::Success);
    EXPECT_EQ(buy->PressScale(), Vector2(0.8f, 0.7f));
    EXPECT_FLOAT_EQ(buy->PressDuration(), 0.3f);
    // The old type name still has to yield a component that is found as a NimboButton.
    EXPECT_NE(root->FindChild("Old")->GetComponent<NimboButton>(), nullptr);
    AudioClips::Clear();
}

}  // namespace
}  // namespace wf::ui
