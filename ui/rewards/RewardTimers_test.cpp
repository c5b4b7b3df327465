/*
 * Runs the free-money button and the time-reduce button on a test canvas, with a fake ticket
 * button and an alert service that only records. The timer tests share one pattern: the fixture
 * applies a cooldown of 300 seconds and a reward of 250, a test moves the last reward's time in
 * the save, and Initialize then has to derive the state from it. Rewards are triggered by invoking
 * the fake's completion event, and frames are run so that the countdown can write its text. The
 * last test builds its own small hierarchy and checks the captions' formatters and the fitted
 * width.
 */
#include "ui/rewards/RewardTimers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "engine/system/DeviceClock.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveProductMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/alerts/AlertOptions.h"
#include "ui/alerts/AlertsService.h"
#include "ui/alerts/IAlertsService.h"
#include "ui/prices/PricesTestSupport.h"

namespace wf::ui {
namespace {

using State = TimerRewardedButtonState;
using testing::FakeTicketButton;

// Stands in for the real alert service, so a test can read the options a widget passed. ShowAlert
// returns null because no alert is created.
class RecordingAlerts : public IAlertsService {
public:
    IAlert* ShowAlert(const AlertOptions& options) override {
        shown.push_back(options);
        return nullptr;
    }
    void CloseAlert(IAlert*) override {}
    void CloseAlert(const std::optional<std::string>&) override {}
    std::vector<AlertOptions> shown;
};

// Builds the button from code with its views as children, the way a designer's template would
// supply them.
class TimerRewardedButtonTest : public testing::PricesTest {
protected:
    void SetUp() override {
        // The base fixture goes first: the container and the canvas used below belong to it.
        PricesTest::SetUp();
        AlertsService::ResetForTests();
        app::CreateService(host->container, alerts).ExclusivelyBindTo<IAlertsService>().AsSingleton();
        // Progression is off here, so the fixed amount of 250 applies until a test switches it on.
        app::RemoteConfigUtils::ApplyRemoteConfig(
            *settings::GameSettings::Instance(),
            R"({"_upgradeSettings": {"_upgradeScreenMoneyTime": 300, "_upgradeScreenMoneyAmount": 250,
                "_upgradeScreenMoneyUseProgression": false}})");
        GameObject* go = GameObject::Create("MoneyReward", &canvas->GetTransform());
        // The object stays inactive while it is assembled, because SetViews has to run before the
        // button wakes; activating it at the end wakes it with its views in place.
        go->SetActive(false);
        ticket = GameObject::Create("Ticket", &go->GetTransform())->AddComponent<FakeTicketButton>();
        timerButton = MakeButton<NimboButton>("TimerFace");
        timerButton->GetTransform().SetParent(&go->GetTransform(), false);
        rewardText = GameObject::Create("Reward", &go->GetTransform())->AddComponent<wf::Text>();
        timerText = GameObject::Create("Timer", &timerButton->GetTransform())->AddComponent<wf::Text>();
        // The texts do not take the presses meant for the timer face.
        rewardText->SetRaycastTarget(false);
        timerText->SetRaycastTarget(false);
        button = go->AddComponent<TimerRewardedButton>();
        button->SetViews(ticket, rewardText, timerButton, timerText);
        go->SetActive(true);
    }
    void TearDown() override {
        AlertsService::ResetForTests();
        PricesTest::TearDown();
    }
    // Counts back from the device clock; a negative value puts the last reward in the future, so
    // -3600 means one hour ahead.
    static void LastRewardSecondsAgo(double seconds) {
        storage::SaveGroup<storage::SaveProductMembers>()->SetLastUpgradeScreenMoneyTime(
            DeviceClock::UtcNow() - TimeSpan::FromSeconds(seconds));
    }

    std::shared_ptr<RecordingAlerts> alerts = std::make_shared<RecordingAlerts>();
    FakeTicketButton* ticket = nullptr;
    NimboButton* timerButton = nullptr;
    wf::Text* rewardText = nullptr;
    wf::Text* timerText = nullptr;
    TimerRewardedButton* button = nullptr;
};

TEST_F(TimerRewardedButtonTest, TheStateFollowsTheTimeSinceTheLastReward) {
    // With a cooldown of 300 seconds, a reward 100 seconds ago leaves 200 seconds, shown as 03:20.
    // At exactly 300 seconds the cooldown is already over, and a time in the future also makes the
    // reward available instead of locking the button for longer.
    struct Case {
        double ago;
        State state;
        const char* text;
    } cases[] = {
        {100, State::Timer, "03:20"}, {300, State::RewardButton, ""}, {-3600, State::RewardButton, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ago);
        // Wipes the state and text of the previous case, so that what is checked below can only
        // come from this Initialize.
        button->SetState(State::None);
        timerText->SetText("");
        LastRewardSecondsAgo(c.ago);
        button->Initialize(nullptr, "ad_rewarded_timer_upgrade_screen", "UpgradeScreen",
                           "upgrade_screen_reward_button");
        Frames(1);
        EXPECT_EQ(button->State(), c.state);
        EXPECT_EQ(timerText->GetText(), c.text);
        // Exactly one of the two faces is active: the countdown or the reward button.
        EXPECT_EQ(timerButton->GetGameObject().ActiveSelf(), c.state == State::Timer);
        EXPECT_EQ(ticket->GetGameObject().ActiveSelf(), c.state == State::RewardButton);
    }
    EXPECT_EQ(ticket->placements,
              std::make_pair(std::string("ad_rewarded_timer_upgrade_screen"), std::string("UpgradeScreen")));
    // No handler was given and progression is off, so the caption shows the configured amount.
    EXPECT_EQ(rewardText->GetText(), "+250");
}

TEST_F(TimerRewardedButtonTest, ATicketUseAddsTheMoneyAndTheCountdownEndsInTheRewardAgain) {
    // 1000 seconds is well past the 300 second cooldown, so the test starts with the reward
    // available.
    LastRewardSecondsAgo(1000);
    button->Initialize(nullptr, "ad", "UpgradeScreen", "upgrade_screen_reward_button");
    ASSERT_EQ(button->State(), State::RewardButton);
    std::vector<std::string> placements;
    storage::SaveGroup<storage::SaveStorageMembers>()->SubscribeResourceUpdatedEvent(
        "PlayerStorage", [&](settings::ResourceType type, int, int, const std::string& placement) {
            // Other resource types may report through the same event; only the placements of money
            // changes are kept.
            if (type == settings::ResourceType::Money) placements.push_back(placement);
        });
    // The checks compare against the starting values, so they do not depend on what the save holds
    // at first.
    const int money = Held(settings::ResourceType::Money);
    const int uses = storage::SaveGroup<storage::SaveProductMembers>()->UpgradeScreenMoneyRewardUseCount();

    // A video left before its end changes nothing.
    ticket->TicketAdUseCompleted.Invoke(false, false);
    EXPECT_EQ(Held(settings::ResourceType::Money), money);
    EXPECT_EQ(button->State(), State::RewardButton);

    ticket->TicketAdUseCompleted.Invoke(true, true);
    EXPECT_EQ(Held(settings::ResourceType::Money), money + 250);
    // The money is booked once, under the source placement, not under the ad or ticket placement.
    EXPECT_EQ(placements, std::vector<std::string>{"upgrade_screen_reward_button"});
    EXPECT_EQ(storage::SaveGroup<storage::SaveProductMembers>()->UpgradeScreenMoneyRewardUseCount(),
              uses + 1);
    EXPECT_EQ(button->State(), State::Timer);
    EXPECT_TRUE(button->IsTimerRunning());
    Frames(1);
    EXPECT_EQ(timerText->GetText(), "05:00");

    // Five minutes later the reward is back and the countdown stopped.
    Frames(300 * 60 + 30);
    // 18030 frames have now run: 300 * 60 for the five minutes at 60 frames a second, and 30 more
    // as slack for the end of the countdown.
    EXPECT_EQ(button->State(), State::RewardButton);
    EXPECT_FALSE(button->IsTimerRunning());
}

TEST_F(TimerRewardedButtonTest, TappingTheTimerFaceAsksToWait) {
    // Ten seconds into the cooldown the timer face is the active one, so it can be pressed.
    LastRewardSecondsAgo(10);
    button->Initialize(nullptr, "ad", "UpgradeScreen", "upgrade_screen_reward_button");
    Frames(1);
    ASSERT_TRUE(PointerInjection::Press("TimerFace"));
    // Stops the test here if no alert came, since the next lines read the first entry.
    ASSERT_EQ(alerts->shown.size(), 1u);
    EXPECT_EQ(alerts->shown[0].LocalizationKey, "wait_please_key");
    EXPECT_FLOAT_EQ(alerts->shown[0].Duration, 0.8f);
}

class RecordingHandler : public IUpgradeRewardButtonHandler {
public:
    // Differs from the configured 250, so the caption tells which source was used.
    int GetRewardButtonValue() override { return 777; }
};

TEST_F(TimerRewardedButtonTest, AProgressiveRewardComesFromTheHandlerWhenTheSettingsSaySo) {
    RecordingHandler handler;
    LastRewardSecondsAgo(1000);
    button->Initialize(&handler, "ad", "t", "s");
    // A handler alone is not enough: with progression off the fixed amount still wins.
    EXPECT_EQ(rewardText->GetText(), "+250");
    // Names only the progression flag; the amount of 250 from the fixture stays in force, as the
    // last check shows.
    app::RemoteConfigUtils::ApplyRemoteConfig(
        *settings::GameSettings::Instance(),
        R"({"_upgradeSettings": {"_upgradeScreenMoneyUseProgression": true}})");
    button->Initialize(&handler, "ad", "t", "s");
    EXPECT_EQ(rewardText->GetText(), "+777");
    // Progression is still on, but without a handler the button falls back to the fixed amount.
    button->Initialize(nullptr, "ad", "t", "s");
    EXPECT_EQ(rewardText->GetText(), "+250");
}

class RewardWidgetsTest : public testing::PricesTest {};

TEST_F(RewardWidgetsTest, TheReduceCaptionsShowWholeMinutes) {
    GameObject* go = GameObject::Create("Reduce", &canvas->GetTransform());
    // Kept inactive until SetViews has run, because enabling the component already fits its width
    // to the information box.
    go->SetActive(false);
    auto* rect = go->AddComponent<RectTransform>();
    auto* info = GameObject::Create("Info", &go->GetTransform())->AddComponent<RectTransform>();
    info->SetSizeDelta(Vector2(240, 50));
    auto* ad =
        GameObject::Create("AdCaption", &go->GetTransform())->AddComponent<services::LocalizedTextModule>();
    auto* tk = GameObject::Create("TicketCaption", &go->GetTransform())
                   ->AddComponent<services::LocalizedTextModule>();
    auto* reduce = go->AddComponent<TimeReduceRewardedButton>();
    reduce->SetViews(ad, tk, info);
    go->SetActive(true);
    // Minutes are cut, not rounded: 90 / 60 gives 1 and 59 / 60 gives 0.
    for (const auto& [seconds, text] :
         std::vector<std::pair<int, std::string>>{{90, "-1 min"}, {59, "-0 min"}}) {
        reduce->SetReduceTime(seconds);
        ASSERT_TRUE(ad->Formatter());
        // The formatter is called directly with a pattern of the test's own, so the result does
        // not depend on any localized text.
        EXPECT_EQ(ad->Formatter()(nullptr, "-{0} min"), text);
        EXPECT_EQ(tk->Formatter()(nullptr, "-{0} min"), text);
    }
    // The box's width of 240 plus the padding of 100.
    EXPECT_FLOAT_EQ(rect->Size().x, 340);
}


}  // namespace
}  // namespace wf::ui
