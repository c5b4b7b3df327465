// The idle raider's screen on the sample content's scene: the pool as views, the timers, the claim, the
// waiting buttons' toasts and the offline view.
#include "caves/afk/AfkRaidScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/serialization/Serialization.h"
#include "engine/system/Application.h"
#include "engine/system/DeviceClock.h"
#include "engine/testing/TestSupport.h"
#include "platform/corvkit/CorvKit.h"
#include "session/manager/SessionTestSupport.h"
#include "settings/GameSettings.h"
#include "storage/save/PatrolRecords.h"
#include "storage/save/ResourcePairs.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SavePatrolMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/alerts/IAlertsService.h"
#include "ui/screens/ScreenTestFixture.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::caves {
namespace {

using settings::ResourceType;

// Keeps what each Show was given, in call order, and never runs the function handed along with it,
// so nothing that waits for the loot screen to act happens in these tests.
class RecordingLootScreen : public ILootScreen {
public:
    void Show(const LootScreenParameters& parameters, std::function<void()>) override {
        shown.push_back(parameters);
    }
    std::vector<LootScreenParameters> shown;
};

// Records the key and the duration of each toast in two parallel vectors: entry i of both belongs
// to the same call. No real alert exists, so ShowAlert returns null and the closing calls do
// nothing.
class RecordingAlerts : public ui::IAlertsService {
public:
    ui::IAlert* ShowAlert(const ui::AlertOptions& options) override {
        keys.push_back(options.LocalizationKey);
        durations.push_back(options.Duration);
        return nullptr;
    }
    void CloseAlert(ui::IAlert*) override {}
    void CloseAlert(const std::optional<std::string>&) override {}
    std::vector<std::string> keys;
    std::vector<float> durations;
};

// Gives each test its own save in a temporary directory, freshly loaded settings, a network and a
// game clock that only the test moves. What SetUp installs is static state shared by the whole
// process, so TearDown has to take it out again.
class AfkRaidScreenTest : public ui::screentesting::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        _save.Install(_data.Path());
        // The settings are a singleton: dropping the instance here and in TearDown keeps one
        // test's copy from reaching the next. If the assertion below fails, gtest skips the test
        // body but still runs TearDown.
        settings::GameSettings::DestroyInstance();
        ASSERT_NE(settings::GameSettings::Instance(), nullptr);
        // The lambda reads `now` at each call, so changing that member is enough to move game
        // time. It holds `this`, which is why TearDown must clear the clock before the fixture is
        // destroyed.
        storage::ResourceMineContainer::SetGameClock([this] { return now; });
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        ServeBundledScreens();
    }
    void TearDown() override {
        // The offline test ends with the network still unreachable, and this setting is static, so
        // it is put back for whichever test comes next.
        Application::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
        storage::ResourceMineContainer::SetGameClock(nullptr);
        settings::GameSettings::DestroyInstance();
        // Uninstalled explicitly, while the temporary directory still exists: `_data` is declared
        // after `_save` and is therefore destroyed before it.
        _save.Uninstall();
        ScreenFixture::TearDown();
    }

    storage::AfkPatrolData& Patrol() {
        return session::testing::TestSave::SaveOf<storage::SavePatrolMembers>().AfkPatrol();
    }
    storage::SaveStorageMembers& Storages() {
        return session::testing::TestSave::SaveOf<storage::SaveStorageMembers>();
    }

    // A patrol that started `minutesAgo` minutes ago (its last step then too) with this pool.
    void StartPatrol(double minutesAgo, const std::string& pool) {
        // The steps due by now (up to the eight-hour maximum), the last of them at its own time.
        const int steps = std::min(static_cast<int>(minutesAgo), 480) / 10;
        // With 95 minutes there are 9 steps, the last one 90 minutes after the start and so 5
        // minutes ago. With 540 the cap gives 48 steps, the last an hour ago. With 3 there are
        // none, and the last step time equals the start.
        const DateTime start = now.AddMinutes(-minutesAgo);
        const DateTime lastStep = start.AddMinutes(steps * 10);
        // The reads below set only the fields they name, so without this reset the pool of an
        // earlier patrol in the same test would stay in the record.
        Patrol().AfkPatrolResetRewards();
        ser::FromJsonText(
            R"({"_isAfkPatrolStarted": true, "_afkPatrolRaidsCounter": 1, "_startPatrolTime": ")" +
                ser::ToJson(start).get<std::string>() + R"(", "_patrolLastStepTime": ")" +
                ser::ToJson(lastStep).get<std::string>() + R"(", "_afkPatrolStepsCount": )" +
                std::to_string(steps) + "}",
            Patrol());
        // A second partial read into the same record: it counts on the times and step count
        // written just above being kept. The text may also name other patrol fields, as the
        // cooldown tests do with their allowance counters.
        ser::FromJsonText(pool, Patrol());
    }

    AfkRaidScreen* Open() {
        AfkRaidScreen::Show();
        AfkRaidScreen* screen = nullptr;
        // The screen appears some frames after Show, so frames are run until it is found; the
        // predicate stores the pointer as it tests it. If it never appears the result is null,
        // which each test asserts against before going on.
        RunUntil([&] { return (screen = ui::UIScreenLayout::FindScreen<AfkRaidScreen>()) != nullptr; });
        if (screen) {
            screen->SetLootScreen(loot);
            screen->SetAlerts(alerts);
        }
        return screen;
    }
    // Frames of game time.
    void Run(float seconds) {
        // Rounded down to whole frames at 60 a second: 4.5 seconds is 270 frames, 0.1 is 6.
        const int frames = static_cast<int>(seconds * 60.0f);
        for (int i = 0; i < frames; ++i) {
            // The clock moves before the tick, so code run in that frame already sees the new
            // time. Both must advance: ticks drive the routines, while patrols and cooldowns are
            // measured on the game clock.
            now = now.AddSeconds(1.0 / 60.0);
            Engine::Tick();
        }
    }
    // Looks at the object's own active flag only, not at its parents', and takes a null component
    // as not shown.
    static bool Shown(const Component* component) {
        return component && component->GetGameObject().ActiveSelf();
    }

    // Stands still except in Run, so opening or claiming costs no game time and a time stored by
    // the screen can be compared with `now` for equality.
    DateTime now = DateTime(2026, 3, 1, 12, 0, 0, 0, DateTimeKind::Utc);
    std::shared_ptr<RecordingLootScreen> loot = std::make_shared<RecordingLootScreen>();
    std::shared_ptr<RecordingAlerts> alerts = std::make_shared<RecordingAlerts>();

private:
    session::testing::TestSave _save;
    wf::testing::TempDir _data;
};

// The analytics calls of the name the kit recorded.
std::vector<nlohmann::json> RecordedEvents(const std::string& name) {
    std::vector<nlohmann::json> events;
    const auto path = platform::CorvKit::AnalyticsFilePath();
    // No file means nothing has been recorded yet, which counts as no events and is no error.
    if (!std::filesystem::exists(path)) return events;
    std::istringstream in(wf::testing::ReadFile(path));
    for (std::string line; std::getline(in, line);) {
        // Each line of the file is one JSON object. A line that does not parse throws, which fails
        // the calling test.
        nlohmann::json call = nlohmann::json::parse(line);
        if (call["call"] == "trackEvent" && call["name"] == name) events.push_back(std::move(call));
    }
    return events;
}

// Checks both sides of kCentredViews: 4 resources and 4 items make 8 views and a pivot of 0.5, a
// fifth resource makes 9 and moves it to 1. Views count kinds of resource, not amounts, while four
// items with the same id still give four cards.
TEST_F(AfkRaidScreenTest, TheRewardListIsCentredUpToEightViewsAndStartsAtTheTopFromNine) {
    struct Case {
        std::string pool;
        int views;
        float pivotY;
    };
    const std::string fourItems =
        R"("_afkPatrolEquipmentRewards": [{"_id": "bronze_sword"}, {"_id": "bronze_sword"}, {"_id": "bronze_sword"},
           {"_id": "bronze_sword"}])";
    for (
        const Case& c : {
            Case{R"({"_afkPatrolResourceRewards": {"Wood": 3, "Stone": 2, "Money": 40, "Sapphire": 1},)" +
                     fourItems + "}",
                 8, 0.5f},
            Case{
                R"({"_afkPatrolResourceRewards": {"Wood": 3, "Stone": 2, "Money": 40, "Sapphire": 1, "Ruby": 1},)" +
                    fourItems + "}",
                9, 1.0f},
            Case{R"({"_afkPatrolResourceRewards": {"Wood": 3}})", 1, 0.5f},
        }) {
        SCOPED_TRACE(c.views);
        StartPatrol(25, c.pool);
        AfkRaidScreen* screen = Open();
        ASSERT_NE(screen, nullptr);
        const int views = static_cast<int>(screen->ResourceRewards().size() + screen->ItemRewards().size());
        EXPECT_EQ(views, c.views);
        ASSERT_NE(screen->RewardsParent(), nullptr);
        EXPECT_FLOAT_EQ(screen->RewardsParent()->Pivot().x, 0.5f);
        EXPECT_FLOAT_EQ(screen->RewardsParent()->Pivot().y, c.pivotY);
        EXPECT_FALSE(screen->IsWaiting());
        EXPECT_TRUE(Shown(screen->ClaimButton()));
        EXPECT_FALSE(Shown(screen->ClaimWaitingButton()));
        // Each resource view shows its amount; the first of the map's order is Money or Wood.
        ASSERT_FALSE(screen->ResourceRewards().empty());
        EXPECT_TRUE(Shown(screen->ResourceRewards().front().Get()));
        screen->Close();
        // The old screen must be gone before the next case, or Open would find it at once and
        // check the wrong pool.
        RunUntil([] { return ui::UIScreenLayout::FindScreen<AfkRaidScreen>() == nullptr; });
    }
}

TEST_F(AfkRaidScreenTest, APoolOfItemsAloneIsListedAndClaimedWithTheClaimButtonShown) {
    StartPatrol(25, R"({"_afkPatrolEquipmentRewards": [{"_id": "bronze_sword"}]})");
    AfkRaidScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->IsWaiting());
    EXPECT_TRUE(Shown(screen->ClaimButton()));
    EXPECT_TRUE(screen->ResourceRewards().empty());
    ASSERT_EQ(screen->ItemRewards().size(), 1u) << "the accrued item is shown without any resource";
    EXPECT_TRUE(Shown(screen->ItemRewards().front().Get()));
    EXPECT_EQ(screen->ItemRewards().front()->ItemID(), "bronze_sword");

    // A reference to the live inventory, so its size can be read again after the claim. The save
    // may already own items, hence the comparison with the count taken before.
    auto& inventory = session::testing::TestSave::SaveOf<storage::SaveInventoryMembers>().GetInventory();
    const std::size_t owned = inventory.size();
    screen->ClaimReward();
    ASSERT_EQ(inventory.size(), owned + 1);
    EXPECT_EQ(inventory.back()->ID(), "bronze_sword");
    ASSERT_EQ(loot->shown.size(), 1u);
    EXPECT_EQ(loot->shown.front().EquipmentItems.size(), 1u);
    EXPECT_TRUE(screen->IsWaiting()) << "the new patrol has nothing yet";
}

TEST_F(AfkRaidScreenTest, ClaimingPaysThePoolPastTheBagLimitShowsTheLootAndStartsANewPatrol) {
    // A bag of 20 places, so the pool's wood alone is more than fits.
    Storages().SetResourcesLimit(AfkRaidScreen::kPlayerStorage, 20);
    const int wood = 70;
    StartPatrol(95, R"({"_afkPatrolResourceRewards": {"Wood": )" + std::to_string(wood) +
                        R"(, "Money": 120}, "_afkPatrolEquipmentRewards": [{"_id": "bronze_sword"}]})");
    const int woodBefore = Storages().GetResource(AfkRaidScreen::kPlayerStorage, ResourceType::Wood);
    AfkRaidScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    // The analytics file can already hold claims made earlier, so the test counts from here and
    // looks at the last entry only.
    const std::size_t eventsBefore = RecordedEvents("afk_patrol_claim_reward").size();

    std::vector<std::string> placements;
    // Subscribed after the screen has opened, so only changes made by the claim are heard. The
    // handler writes to a local vector and must be removed before that goes out of scope.
    const SubscriptionId heard = Storages().SubscribeResourceUpdatedEvent(
        AfkRaidScreen::kPlayerStorage,
        [&](ResourceType, int, int, const std::string& placement) { placements.push_back(placement); });
    ASSERT_TRUE(RunUntil([&] { return screen->Interactable(); }));
    BaseEventData data;
    screen->ClaimButton()->OnSubmit(data);
    Storages().UnsubscribeResourceUpdatedEvent(AfkRaidScreen::kPlayerStorage, heard);
    // One update for each of the two resources, both carrying kPlacement.
    EXPECT_EQ(placements, (std::vector<std::string>{"afk_patrol", "afk_patrol"}));

    EXPECT_EQ(Storages().GetResource(AfkRaidScreen::kPlayerStorage, ResourceType::Wood), woodBefore + wood);
    ASSERT_EQ(loot->shown.size(), 1u);
    const LootScreenParameters& shown = loot->shown.front();
    EXPECT_EQ(shown.Title, "arena_loot_title");
    EXPECT_FALSE(shown.ShowBonusLootButton);
    // Money comes first although the pool's text names Wood first: the loot follows the order of
    // the map's keys, not that of the JSON.
    const std::vector<std::pair<ResourceType, int>> expected{{ResourceType::Money, 120},
                                                             {ResourceType::Wood, wood}};
    EXPECT_EQ(shown.Resources, expected);
    ASSERT_EQ(shown.EquipmentItems.size(), 1u);
    EXPECT_EQ(shown.EquipmentItems.front()->ID(), "bronze_sword");

    const std::vector<nlohmann::json> events = RecordedEvents("afk_patrol_claim_reward");
    ASSERT_EQ(events.size(), eventsBefore + 1);
    // The whole call is searched as text, so the check does not depend on where the values are
    // nested. 95 is the number of minutes given to StartPatrol.
    const std::string sent = events.back().dump();
    EXPECT_NE(sent.find("95"), std::string::npos) << sent;
    EXPECT_NE(sent.find("Wood"), std::string::npos) << sent;
    EXPECT_NE(sent.find("bronze_sword"), std::string::npos) << sent;

    // A new patrol starts now with an empty pool, and the screen waits for it.
    EXPECT_TRUE(Patrol().AfkPatrolResourceRewards().empty());
    EXPECT_TRUE(Patrol().AfkPatrolEquipmentRewards().empty());
    EXPECT_EQ(Patrol().StartPatrolTime(), now);
    EXPECT_EQ(Patrol().AfkPatrolStepsCount(), 0);
    EXPECT_TRUE(screen->IsWaiting());
    EXPECT_TRUE(screen->ResourceRewards().empty());
}

TEST_F(AfkRaidScreenTest, TheMaximumTimeTextTakesWholeHoursAndThePatrolTimerStopsAtTheMaximum) {
    StartPatrol(30, R"({"_afkPatrolResourceRewards": {"Wood": 3}})");
    AfkRaidScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->MaxPatrolTimeText(), nullptr);
    ASSERT_TRUE(screen->MaxPatrolTimeText()->Formatter());
    // The formatter is called directly with a pattern of its own, which keeps the check
    // independent of the translated text. It must yield "8", without decimals.
    EXPECT_EQ(screen->MaxPatrolTimeText()->Formatter()(nullptr, "{0} h"), "8 h");
    EXPECT_TRUE(screen->IsPatrolTimerRunning());
    EXPECT_TRUE(screen->IsStepTimerRunning());
    screen->Close();
    RunUntil([] { return ui::UIScreenLayout::FindScreen<AfkRaidScreen>() == nullptr; });

    // Nine hours out: the timer shows the eight-hour maximum, its routine does not run, and the claim
    // timer reads zero whatever the last step.
    StartPatrol(540, R"({"_afkPatrolResourceRewards": {"Wood": 3}})");
    screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->IsPatrolTimerRunning());
    const std::string atMax = screen->PatrolTimerText()->GetText();
    // Searching backwards from position 0 can match only at the very start, so this means "begins
    // with".
    EXPECT_EQ(atMax.rfind(": ", 0), 0u) << atMax;
    EXPECT_NE(atMax.find('8'), std::string::npos) << atMax;
    const std::string claim = screen->ClaimTimerText()->GetText();
    EXPECT_NE(claim.find("00"), std::string::npos) << claim;
    // 480 minutes at 10 a step. StartPatrol already stored 48, so opening the screen must not add
    // the six steps of the ninth hour.
    EXPECT_EQ(Patrol().AfkPatrolStepsCount(), 48) << "steps stop at the maximum time";
}

TEST_F(AfkRaidScreenTest, WaitingButtonsToastAndAnEmptyPoolWaits) {
    // Three minutes is less than one step, so nothing has been earned. The same text also empties
    // both quick-earning allowances, which puts both offers in their waiting state.
    StartPatrol(3,
                R"({"_afkPatrolSkippetsCount": 0, "_afkPatrolAdCount": 0, "_patrolQuickEarningCounter": 2})");
    AfkRaidScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->IsWaiting());
    EXPECT_FALSE(Shown(screen->ClaimButton()));
    EXPECT_TRUE(Shown(screen->ClaimWaitingButton()));
    // No allowance left: the quick earning waits for its cooldown, which starts now.
    EXPECT_FALSE(screen->IsQuickEarningShown());
    EXPECT_TRUE(Shown(screen->QuickEarningWaitingButton()));
    EXPECT_TRUE(screen->IsQuickEarningTimerRunning());

    BaseEventData data;
    RunUntil([&] { return screen->Interactable(); });
    screen->ClaimWaitingButton()->OnSubmit(data);
    screen->QuickEarningWaitingButton()->OnSubmit(data);
    // In the order of the presses: the claim's message first, then the quick earning's.
    const std::vector<std::string> keys{"no_rewards_available_key", "active_day_not_reached_key"};
    EXPECT_EQ(alerts->keys, keys);
    EXPECT_EQ(alerts->durations, (std::vector<float>{0.8f, 0.8f}));
    EXPECT_TRUE(loot->shown.empty());
}

TEST_F(AfkRaidScreenTest, ACooldownRunningOutWhileOpenShowsTheQuickEarningWithinASecond) {
    // The cooldown started three hours less five seconds ago.
    StartPatrol(3, R"({"_afkPatrolSkippetsCount": 0, "_afkPatrolAdCount": 0, "_patrolQuickEarningCounter": 2,
                       "_isQuickEarningCooldownStarted": true, "_afkPatrolSkippetsSpentTime": ")" +
                       ser::ToJson(now.AddHours(-3).AddSeconds(5)).get<std::string>() + "\"}");
    AfkRaidScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->IsQuickEarningShown());
    // Leaves half a second of the cooldown, so the offer must still be hidden. The next run brings
    // the total to 6.1 seconds, 1.1 past the end, which leaves room for a timer that looks once a
    // second.
    Run(4.5f);
    EXPECT_FALSE(screen->IsQuickEarningShown());
    Run(1.6f);
    EXPECT_TRUE(screen->IsQuickEarningShown());
    EXPECT_FALSE(Shown(screen->QuickEarningWaitingButton()));
    EXPECT_GT(Patrol().AfkPatrolSkippetsCount(), 0) << "the cooldown refilled the allowances";
}

TEST_F(AfkRaidScreenTest, OfflineOnlyTheOkButtonAndTheMessageShowUntilTheNetworkReturns) {
    StartPatrol(25, R"({"_afkPatrolResourceRewards": {"Wood": 3}})");
    // Set before Open, so the screen is loaded without a network and does not merely lose it
    // later.
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    AfkRaidScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    struct Group {
        const char* name;
        CanvasGroup* group;
        bool offline;
    };
    // One table serves both states: `offline` says whether the group shows without a network, and
    // with one each expectation is reversed.
    const std::vector<Group> groups{{"buttons", screen->ButtonsGroup(), false},
                                    {"rewards", screen->RewardsGroup(), false},
                                    {"patrol timer", screen->PatrolTimerGroup(), false},
                                    {"ok", screen->OkButtonGroup(), true},
                                    {"no internet", screen->NoInternetGroup(), true}};
    for (const Group& g : groups) EXPECT_EQ(Shown(g.group), g.offline) << g.name;
    EXPECT_TRUE(screen->IsInternetWaitRunning());

    Application::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    Run(0.1f);
    for (const Group& g : groups) EXPECT_EQ(Shown(g.group), !g.offline) << g.name;
    EXPECT_FALSE(screen->IsInternetWaitRunning());

    // The back button does nothing here.
    backButton->PropagateBackButtonPressed();
    // Longer than kCloseTime, so a close started by the back button would have finished by now.
    Run(0.5f);
    EXPECT_FALSE(screen->IsClosing());
    EXPECT_EQ(ui::UIScreenLayout::FindScreen<AfkRaidScreen>(), screen);

    // The OK button closes the screen (after its animation).
    Application::SetInternetReachability(NetworkReachability::NotReachable);
    // Refreshed by hand, so that the offline view with its OK button is up before the press.
    screen->UpdateScreen();
    RunUntil([&] { return screen->Interactable(); });
    BaseEventData data;
    screen->OkButton()->OnSubmit(data);
    // Closing is marked at once, while the screen itself goes only after its animation, hence the
    // wait that follows.
    EXPECT_TRUE(screen->IsClosing());
    EXPECT_TRUE(RunUntil([] { return ui::UIScreenLayout::FindScreen<AfkRaidScreen>() == nullptr; }, 60));
}

}  // namespace
}  // namespace wf::caves
