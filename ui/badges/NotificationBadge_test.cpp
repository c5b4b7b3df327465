/*
 * Checks a badge that fades and scales in and out, a button that drives such a badge, and a label
 * that picks its text colour by its background. The badge tests step fixed frames of 0.02 s and
 * read the group's alpha and scale, the count of state changes and whether a tween still runs on
 * the group. Tweens are global state, so they are reset before and after each badge test. The
 * colour test steps no frames, because SetColor shows its result at once.
 */
#include "ui/badges/NotificationBadge.h"

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "ui/badges/AdaptiveColorBadge.h"
#include "ui/badges/ButtonWithBadge.h"

namespace wf::ui {
namespace {

// A badge on its own object, counted by a listener; the game paused, as the badge runs on real time.
class NotificationBadgeTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Tweening::Reset();
        object = GameObject::Create("Badge");
        // The object stays inactive while the badge is put together, so the badge already has its
        // group when its enable step runs.
        object->SetActive(false);
        group = object->AddComponent<CanvasGroup>();
        badge = object->AddComponent<NotificationBadge>();
        badge->SetCanvasGroup(group);
        object->SetActive(true);
        // Subscribed after the activation, so nothing reported by the first enable is in the
        // count.
        badge->OnBadgeStateChanged.Subscribe([this] { ++changes; });
        Time::SetTimeScale(0);
    }
    void TearDown() override {
        Tweening::Reset();
        EngineTest::TearDown();
    }
    // Rounds to whole frames: 0.1 s is 5 frames and 0.44 s is 22. The added 0.5 keeps a quotient
    // that lands just under a whole number from losing a frame in the cast.
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds / 0.02f + 0.5f), 0.02f); }
    float Scale() const { return group->GetTransform().LocalScale().x; }

    GameObject* object = nullptr;
    CanvasGroup* group = nullptr;
    NotificationBadge* badge = nullptr;
    int changes = 0;
};

TEST_F(NotificationBadgeTest, SetActiveToTheSameStateDoesNothing) {
    badge->SetActive(true, true);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(Tweening::IsTweening(group));
    EXPECT_TRUE(badge->IsVisible());
}

TEST_F(NotificationBadgeTest, AnimatedDeactivationHidesFirstAndSwitchesTheObjectOffAfterTheFade) {
    badge->SetActive(false, true);
    EXPECT_FALSE(badge->IsVisible()) << "not visible at once";
    EXPECT_EQ(changes, 2) << "one from the hide, one from SetActive";
    Seconds(0.1f);
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_GT(group->Alpha(), 0);
    // With the 5 frames above this makes 12, or 0.24 s, just past the end of the fade.
    Seconds(0.14f);
    EXPECT_FALSE(object->ActiveSelf()) << "off once the 0.2 s fade is over";
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
}

TEST_F(NotificationBadgeTest, ImmediateSwitchesAndAnimatedShowWithBouncing) {
    badge->SetActive(false, false);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    EXPECT_FLOAT_EQ(Scale(), 0);
    badge->SetBouncing(true);
    // Zeroed so that only the animated show is counted, not the immediate hide before it.
    changes = 0;
    badge->SetActive(true, true);
    EXPECT_TRUE(object->ActiveSelf());
    EXPECT_TRUE(badge->IsVisible());
    EXPECT_EQ(changes, 2);
    EXPECT_FLOAT_EQ(group->Alpha(), 0) << "the show waits its 0.2 s delay";
    // At 0.44 s the delay and the fade in are over, but the pulse has not begun.
    Seconds(0.44f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    // The pulse runs from 0.6 s: the scale leaves one.
    Seconds(0.3f);
    EXPECT_GT(std::abs(Scale() - 1.0f), 0.01f);
    EXPECT_TRUE(Tweening::IsTweening(group));
}

TEST_F(NotificationBadgeTest, ABouncingBadgeStopsWhenDisabledAndBouncesAgainWhenEnabled) {
    badge->SetBouncing(true);
    badge->StartBouncing();
    EXPECT_TRUE(Tweening::IsTweening(group));
    object->SetActive(false);
    EXPECT_FALSE(Tweening::IsTweening(group));
    // Enabling the object is enough to bring the pulse back; StartBouncing is not called again.
    object->SetActive(true);
    EXPECT_TRUE(Tweening::IsTweening(group));
}

TEST_F(NotificationBadgeTest, ButtonWithBadgeStartsHiddenAndFadesOnlyOnChange) {
    GameObject* button = GameObject::Create("Button");
    button->SetActive(false);
    auto* owner = button->AddComponent<ButtonWithBadge>();
    owner->SetCanvasBadge(group);
    button->SetActive(true);
    // Enabling the button alone has hidden the badge, before any call of SetShowBadge.
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    EXPECT_FLOAT_EQ(Scale(), 0);
    owner->SetShowBadge(true);
    // Lets the show run out, so a tween seen after the repeated call could come only from that
    // call.
    Seconds(0.44f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    owner->SetShowBadge(true);
    EXPECT_FALSE(Tweening::IsTweening(group)) << "no change, no animation";
    owner->SetShowBadge(false);
    Seconds(0.24f);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
}

class AdaptiveColorBadgeTest : public testing::EngineTest {};

TEST_F(AdaptiveColorBadgeTest, ChoosesTheTextColourByTheBackgroundsLightness) {
    const Color light{1, 1, 1, 1};
    const Color dark{0.1f, 0.1f, 0.1f, 1};
    struct Case {
        Color back;
        Color expected;
    } cases[] = {
        {{1, 1, 1, 1}, dark},            // white
        {{0.1f, 0.1f, 0.6f, 1}, light},  // dark blue
        {{0.7f, 0.7f, 0.7f, 1}, light},  // exactly 0.7 is not above it
        {{0, 1, 0, 1}, light},           // green alone gives 0.7
    };
    GameObject* object = GameObject::Create("Label");
    auto* image = object->AddComponent<Image>();
    GameObject* label = GameObject::Create("Text");
    auto* text = label->AddComponent<Text>();
    auto* colorBadge = object->AddComponent<AdaptiveColorBadge>();
    colorBadge->SetViews(image, text);
    for (const Case& c : cases) {
        colorBadge->SetColor(c.back, light, dark);
        EXPECT_EQ(image->GetColor(), c.back);
        EXPECT_EQ(text->GetColor(), c.expected) << c.back.r << " " << c.back.g << " " << c.back.b;
    }
}

}  // namespace
}  // namespace wf::ui
