#include "worldui/buttons/SkipButtons.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/testing/TestSupport.h"
#include "ui/prices/PricesTestSupport.h"

namespace wf::worldui {
namespace {

// The hero's enter and exit, as the trigger reports them.
class TestSkipZone : public SkipButtonHandler {
public:
    void Enter(economy::ResourceCollector& hero) { OnBeginInteraction(hero); }
    void Exit(economy::ResourceCollector& hero) { OnEndInteraction(hero); }
};

// A skip-button factory with one code-built template, a hero and two zones (two gates' skip zones).
class SkipButtonsTest : public ui::testing::PricesTest {
protected:
    void SetUp() override {
        PricesTest::SetUp();
        auto* factory = GameObject::Create("SkipButtons")->AddComponent<SkipButtonFactory>();
        GameObject* button = GameObject::Create("SkipButton", &factory->GetTransform());
        button->SetActive(false);
        auto* skip = button->AddComponent<SkipButton>();
        skip->SetParts(button->AddComponent<CanvasGroup>(),
                       button->AddComponent<session::travel::TicketRewardedVideoButtonModule>());
        factory->SetTemplate(skip);
        hero = GameObject::Create("Hero")->AddComponent<economy::ResourceCollector>();
        for (TestSkipZone*& zone : zones) zone = GameObject::Create("Zone")->AddComponent<TestSkipZone>();
    }
    void Arm(TestSkipZone& zone, int& skips, const std::string& ads = "ad_rewarded_skip_timer_cave") {
        zone.Initialize([&skips] { ++skips; }, ads, "SkipTimerCave");
    }
    static void Complete(SkipButton& button, bool isTicket, bool isWatched) {
        button.Module()->TicketAdUseCompleted.Invoke(isTicket, isWatched);
    }

    economy::ResourceCollector* hero = nullptr;
    TestSkipZone* zones[2] = {};
};

// What an enter shows, by how the zone is armed and when.
TEST_F(SkipButtonsTest, AnArmedZoneShowsItsButtonOnTheNextEnterOnly) {
    int skips = 0;
    TestSkipZone& zone = *zones[0];
    zone.Enter(*hero);
    EXPECT_EQ(zone.ShownButton(), nullptr) << "disarmed: nothing";
    Arm(zone, skips);
    EXPECT_EQ(zone.ShownButton(), nullptr) << "armed while inside: no button until the hero comes again";
    zone.Exit(*hero);
    zone.Enter(*hero);
    ASSERT_NE(zone.ShownButton(), nullptr);
    EXPECT_EQ(zone.ShownButton()->Module()->AdsPlacement(), "ad_rewarded_skip_timer_cave");
    EXPECT_EQ(zone.ShownButton()->Anchor(), &zone.GetTransform());
    SkipButton* shown = zone.ShownButton();
    zone.Enter(*hero);
    EXPECT_EQ(zone.ShownButton(), shown) << "a second collider entering makes no second button";
    zone.Deinitialize();
    EXPECT_FALSE(zone.IsArmed());
    EXPECT_EQ(zone.ShownButton(), nullptr);

    TestSkipZone& blank = *zones[1];
    Arm(blank, skips, "  ");
    blank.Enter(*hero);
    EXPECT_EQ(blank.ShownButton(), nullptr) << "no video placement: never a button";
    EXPECT_EQ(skips, 0);
}

// Only a spent ticket or a video watched to the end skips, once; the pooled button reused at a second gate
// skips that gate only.
TEST_F(SkipButtonsTest, AWatchedVideoSkipsOnceAlsoWhenTheButtonIsReusedAtAnotherGate) {
    int first = 0, second = 0;
    Arm(*zones[0], first);
    zones[0]->Enter(*hero);
    SkipButton* button = zones[0]->ShownButton();
    ASSERT_NE(button, nullptr);
    Complete(*button, false, false);
    EXPECT_EQ(first, 0) << "a video closed early skips nothing";
    EXPECT_EQ(zones[0]->ShownButton(), button) << "and the button stays";
    Complete(*button, false, true);
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(zones[0]->IsArmed());
    EXPECT_EQ(zones[0]->ShownButton(), nullptr);
    Frames(30);  // the pop-out ends and the button goes back to the pool

    Arm(*zones[1], second);
    zones[1]->Enter(*hero);
    ASSERT_EQ(zones[1]->ShownButton(), button) << "the pooled button is reused";
    Complete(*button, true, true);
    EXPECT_EQ(first, 1) << "the first gate is not skipped again";
    EXPECT_EQ(second, 1) << "a spent ticket skips";
    Complete(*button, false, true);
    EXPECT_EQ(second, 1) << "one skip per arming";
}

}  // namespace
}  // namespace wf::worldui
