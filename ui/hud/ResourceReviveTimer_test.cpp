// The radial countdown: its fill follows the progress its caller drives, reversed or not, within 0..1,
// and showing and hiding fade its group while the object stays.
#include "ui/hud/ResourceReviveTimer.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/testing/EngineFixture.h"
#include "engine/tween/Tweening.h"

namespace wf::ui {
namespace {

// Clears the tween state around each test, so that a fade left running by one cannot act in the
// next.
class ResourceReviveTimerTest : public wf::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Tweening::Reset();
    }
    void TearDown() override {
        // The tweens go before the base fixture is taken down, the reverse of the order in SetUp.
        Tweening::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(ResourceReviveTimerTest, TheFillFollowsTheProgressReversedOrNotWithinZeroToOne) {
    struct Case {
        bool reversed;
        float progress, fill;
    };
    // Reversing comes before clamping: -0.2 reversed is 1.2, which clamps to 1, and 1.5 reversed
    // is -0.5, which clamps to 0.
    const Case cases[] = {{false, 0.25f, 0.25f}, {true, 0.25f, 0.75f}, {false, -0.2f, 0},
                          {true, -0.2f, 1},      {false, 1.5f, 1},     {true, 1.5f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.reversed << " " << c.progress);
        GameObject* go = GameObject::Create("Timer");
        auto* image = go->AddComponent<Image>();
        auto* timer = go->AddComponent<ResourceReviveTimer>();
        // No group is given, as the fill does not depend on one.
        timer->SetParts(nullptr, image, c.reversed);
        timer->SetProgress(c.progress);
        // The progress must come back as it was set, even outside 0..1; just the fill is limited.
        EXPECT_FLOAT_EQ(timer->Progress(), c.progress);
        EXPECT_FLOAT_EQ(image->FillAmount(), c.fill);
    }
}

TEST_F(ResourceReviveTimerTest, ShowingFadesTheGroupInAndHidingFadesItOutLeavingTheObjectActive) {
    GameObject* go = GameObject::Create("Timer");
    auto* group = go->AddComponent<CanvasGroup>();
    group->SetAlpha(0);
    auto* timer = go->AddComponent<ResourceReviveTimer>();
    timer->SetParts(group, nullptr, false);
    // Deactivated first, so that the check after ShowTimer proves the call itself activates the
    // object.
    go->SetActive(false);
    timer->ShowTimer();
    EXPECT_TRUE(go->ActiveSelf());
    // Enough frames for the 0.2 s fade to reach its end value.
    Frames(30);
    EXPECT_FLOAT_EQ(group->Alpha(), 1);
    timer->HideTimer();
    Frames(30);
    EXPECT_FLOAT_EQ(group->Alpha(), 0);
    EXPECT_TRUE(go->ActiveSelf());
}

}  // namespace
}  // namespace wf::ui
