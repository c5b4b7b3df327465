// The pass track's reward button (its state rule, presses and grants), the season countdown, the unlock
// popup and the battle-pass screen, the last two from the sample content's scenes.

#include "events/pass/PassScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "app/core/RemoteConfigUtils.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/DeviceClock.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestSupport.h"
#include "events/pass/PassUnlockScreen.h"
#include "services/localization/InMemoryLocalizationProvider.h"
#include "services/localization/LocalizationService.h"
#include "session/manager/SessionTestSupport.h"
#include "settings/GameSettings.h"
#include "settings/RuneTypes.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/alerts/IAlertsService.h"
#include "ui/screens/ScreenTestFixture.h"
#include "ui/screens/UIScreenLayout.h"
#include "ui/timers/OfferTimeFormatter.h"

namespace wf::events {
namespace {

using settings::ResourceType;

// Keeps the messages asked for.
struct RecordingAlerts final : ui::IAlertsService {
    // Asks are appended in order and not cleared, so a test reads size() for the number of
    // messages and back() for the latest one.
    std::vector<ui::AlertOptions> shown;
    ui::IAlert* ShowAlert(const ui::AlertOptions& options) override {
        shown.push_back(options);
        // No alert object exists here, so the caller gets null and the two CloseAlert overloads
        // have nothing to close.
        return nullptr;
    }
    void CloseAlert(ui::IAlert*) override {}
    void CloseAlert(const std::optional<std::string>&) override {}
};

// Builds a cell holding just a resource amount. Tests pass one as the reward and a different one
// as the default, so a wrong fallback shows up as the wrong resource.
settings::PremiumPassEntryCell Resource(ResourceType type, int count) {
    return settings::PremiumPassEntryCell::Create(settings::ResourceSet(type, count), "");
}

// The sample content's screens over a save and the sample designer data.
class PassFixture : public ui::screentesting::ScreenFixture {
protected:
    // The order matters: the settings instance is dropped after the save is installed on the
    // temporary directory, and the Instance() call in the assertion then has to yield a new one. A
    // test therefore doesn't inherit settings changed by the test before it.
    void SetUp() override {
        ScreenFixture::SetUp();
        _save.Install(_data.Path());
        settings::GameSettings::DestroyInstance();
        ASSERT_NE(settings::GameSettings::Instance(), nullptr);
        ServeBundledScreens();
    }
    // Undoes SetUp in reverse. Dropping the settings instance here also discards what a test
    // applied to it, such as the banner configuration.
    void TearDown() override {
        settings::GameSettings::DestroyInstance();
        _save.Uninstall();
        ScreenFixture::TearDown();
    }
    static storage::SaveStorageMembers& Storages() {
        return session::testing::TestSave::SaveOf<storage::SaveStorageMembers>();
    }
    static int Held(ResourceType type) { return Storages().GetResource("PlayerStorage", type); }
    // Runs frames until the given real time has passed, measured from a start taken before the
    // first of them. It follows elapsed time and not a frame count, which suits animations on
    // unscaled time.
    void RunFor(double seconds) {
        const double from = Time::RealtimeSinceStartup();
        RunUntil([&] { return Time::RealtimeSinceStartup() - from >= seconds; }, 5000);
    }

    // A battle-pass button built in code: the lock, shade, claimed text and badge it shows and hides.
    BattlePassScreenSlotButton& MakeButton() {
        GameObject* root = GameObject::Create("Button");
        _objects.emplace_back(root);
        auto* nimbo = root->AddComponent<ui::NimboButton>();
        auto child = [root](const char* name) {
            GameObject* object = GameObject::Create(name, &root->GetTransform());
            // The four children start hidden, so an expectation that one is shown can be met only
            // if Initialize switched it on.
            object->SetActive(false);
            return object;
        };
        GameObject* lock = child("Lock");
        GameObject* shade = child("Shade");
        GameObject* claimed = child("Claimed");
        GameObject* badge = child("Badge");
        Text* claimedText = claimed->AddComponent<Text>();
        CanvasGroup* badgeGroup = badge->AddComponent<CanvasGroup>();
        auto* button = root->AddComponent<BattlePassScreenSlotButton>();
        // Messages of the button go to the recorder, where the tests read their key and duration.
        button->SetAlerts(&alerts);
        SetRefs(*button, nimbo, lock, shade, claimedText, badgeGroup);
        return *button;
    }
    static void SetRefs(BattlePassScreenSlotButton& button, ui::NimboButton* nimbo, GameObject* lock,
                        GameObject* shade, Text* claimed, CanvasGroup* badge) {
        button.SetViews(nimbo, lock, shade, claimed, badge);
    }

    RecordingAlerts alerts;
    std::vector<Ref<GameObject>> _objects;

private:
    session::testing::TestSave _save;
    wf::testing::TempDir _data;
};

// ---- the reward button ----

using PassButtonTest = PassFixture;

// Active needs a tier that is both available and reached, and Claimed needs the taken flag on top
// of that. The last case shows the precedence: a reward marked as taken on a tier neither
// available nor reached is still Locked, without shade or badge.
TEST_F(PassButtonTest, TheStateFollowsWhetherTheTierIsAvailableReachedAndTaken) {
    // (available, reached, taken) → state, lock shown, shade shown, badge shown
    const std::vector<std::tuple<bool, bool, bool, SlotButtonState, bool, bool, bool>> cases = {
        {true, true, false, SlotButtonState::Active, false, false, true},
        {true, true, true, SlotButtonState::Claimed, false, true, false},
        {false, true, false, SlotButtonState::Locked, true, false, false},
        {true, false, false, SlotButtonState::Locked, true, false, false},
        {false, false, true, SlotButtonState::Locked, true, false, false},
    };
    for (const auto& [available, reached, taken, state, lock, shade, badge] : cases) {
        BattlePassScreenSlotButton& button = MakeButton();
        button.Initialize(Resource(ResourceType::Money, 100), 0, 0, available, reached, false, taken, {},
                          std::nullopt, Resource(ResourceType::Money, 1));
        SCOPED_TRACE(std::to_string(available) + std::to_string(reached) + std::to_string(taken));
        EXPECT_EQ(button.State(), state);
        EXPECT_EQ(button.LockObject()->ActiveSelf(), lock);
        EXPECT_EQ(button.ShadeObject()->ActiveSelf(), shade);
        EXPECT_EQ(button.BadgeObject()->ActiveSelf(), badge);
        // The button stays enabled in all five cases, Locked and Claimed included, because a press
        // there has to get through to show its message.
        EXPECT_TRUE(button.Button()->IsEnabled());
    }
}

TEST_F(PassButtonTest, APressClaimsOnceAndLockedOrClaimedButtonsOnlySayWhy) {
    BattlePassScreenSlotButton& button = MakeButton();
    int taken = 0;
    int claimed = 0;
    button.RewardClaimed.Subscribe([&](PassScreenSlotButton& which) {
        EXPECT_EQ(&which, &button);
        // The state is Claimed before the row takes the reward and before the claim is reported.
        EXPECT_EQ(which.State(), SlotButtonState::Claimed);
        ++claimed;
    });
    button.Initialize(
        Resource(ResourceType::Money, 100), 2, 0, true, true, false, false,
        [&](PassScreenSlotButton& which) {
            EXPECT_EQ(which.State(), SlotButtonState::Claimed);
            ++taken;
        },
        std::nullopt, Resource(ResourceType::Money, 1));
    // The first press claims and shows nothing. The second finds the state Claimed, so it adds one
    // message and runs neither the take-reward action nor the event, which leaves both counters at
    // 1.
    button.OnPressed();
    button.OnPressed();
    EXPECT_EQ(taken, 1);
    EXPECT_EQ(claimed, 1);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].LocalizationKey, "reward_already_claimed_key");
    EXPECT_FLOAT_EQ(alerts.shown[0].Duration, 0.8f);

    // A locked premium reward: the pass to buy on a reached day, the day to wait for ahead of it.
    for (const auto& [reached, key] : std::vector<std::pair<bool, std::string>>{
             {true, "farm_pass_unlock_key"}, {false, "active_day_not_reached_key"}}) {
        BattlePassScreenSlotButton& premium = MakeButton();
        int grants = 0;
        premium.Initialize(
            Resource(ResourceType::Gold, 2), 0, 1, false, reached, true, false,
            [&](PassScreenSlotButton&) { ++grants; }, std::nullopt, Resource(ResourceType::Money, 1));
        premium.OnPressed();
        EXPECT_EQ(grants, 0);
        EXPECT_EQ(premium.State(), SlotButtonState::Locked);
        // The recorder still holds the message of the claimed button and of the earlier round, so
        // the last entry is the one this press added.
        EXPECT_EQ(alerts.shown.back().LocalizationKey, key);
    }
}

// GrantReward is called directly, without a press, so these checks cover the credit and the loot
// description apart from the state rule and the row's action.
TEST_F(PassButtonTest, GrantsCreditThePlayersStorageAndTitleTheLootInYellow) {
    BattlePassScreenSlotButton& coins = MakeButton();
    coins.Initialize(Resource(ResourceType::Money, 100), 0, 0, true, true, false, false, {}, std::nullopt,
                     Resource(ResourceType::Wood, 1));
    // The balance is read before the grant because the save may already hold money; the check is
    // on the difference of 100.
    const int money = Held(ResourceType::Money);
    caves::LootScreenParameters loot = PassScreenSlotButton::GrantReward(coins);
    EXPECT_EQ(Held(ResourceType::Money), money + 100);
    EXPECT_EQ(loot.Resources, (std::vector<std::pair<ResourceType, int>>{{ResourceType::Money, 100}}));
    // A search limited to position 0 that returns 0 means the title begins with the colour tag.
    // The colour value itself is left open.
    EXPECT_EQ(loot.Title.rfind("<color=#", 0), 0u) << loot.Title;
    // Both endings are accepted: the translated title, or the bare key when no translation is
    // found.
    EXPECT_TRUE(loot.Title.ends_with(">Season rewards</color>") ||
                loot.Title.ends_with(">season_rewards_key</color>"))
        << loot.Title;
    EXPECT_TRUE(loot.WardrobeItems.empty());
    EXPECT_TRUE(loot.Backpacks.empty());

    // Five unspecified runes become five rune units spread over the rune types.
    BattlePassScreenSlotButton& runes = MakeButton();
    runes.Initialize(Resource(ResourceType::RuneUnspecified, 5), 0, 0, true, true, false, false, {},
                     std::nullopt, Resource(ResourceType::Wood, 1));
    loot = PassScreenSlotButton::GrantReward(runes);
    int total = 0;
    for (const auto& [type, count] : loot.Resources) {
        EXPECT_NE(type, ResourceType::RuneUnspecified);
        EXPECT_GE(count, 1);
        // Comparing the balance with this entry's count demands that the save held no runes before
        // and that a type is listed once. Were a type listed as 2 and then 1, the balance of 3
        // would match neither entry.
        EXPECT_EQ(Held(type), count);
        total += count;
    }
    EXPECT_EQ(total, 5);
    // The unspecified type is a placeholder that is resolved during the grant, so nothing may be
    // credited under it.
    EXPECT_EQ(Held(ResourceType::RuneUnspecified), 0);

    // A backpack the settings do not know: the default reward is granted instead.
    BattlePassScreenSlotButton& unknown = MakeButton();
    unknown.Initialize(settings::PremiumPassEntryCell::Create({}, "", "", "no_such_backpack", "", ""), 0, 0,
                       true, true, false, false, {}, std::nullopt, Resource(ResourceType::Wood, 7));
    // The fallback is already settled by Initialize: the button reports a resource before any
    // grant, so what it shows and what it later credits agree.
    EXPECT_EQ(unknown.LootType(), LootType::Resource);
    const int wood = Held(ResourceType::Wood);
    loot = PassScreenSlotButton::GrantReward(unknown);
    EXPECT_EQ(Held(ResourceType::Wood), wood + 7);
    EXPECT_TRUE(loot.Backpacks.empty());
}

// ---- the season countdown ----

TEST_F(PassButtonTest, TheCountdownShowsTheDaysAndHoursLeftAndStartsOnce) {
    GameObject* object = GameObject::Create("Timer");
    _objects.emplace_back(object);
    Text* text = object->AddComponent<Text>();
    auto* timer = object->AddComponent<PassSeasonTimer>();
    timer->SetText(text);
    const DateTime now = DeviceClock::UtcNow();
    // The season began 2 * 24 + 5 = 53 hours ago and lasts 30 * 24 = 720, which leaves 667 hours,
    // or 27 days and 19 hours. StartTimerUpdate writes this text itself, without waiting for a
    // frame.
    timer->InitializeTimer(now.AddHours(-(2 * 24 + 5)), 30);
    timer->StartTimerUpdate();
    EXPECT_EQ(text->GetText(), ui::OfferTimeFormatter::GetDaysHoursString(TimeSpan::FromHours(27 * 24 + 19)));
    // A second start while counting is ignored: it keeps the first season's end.
    timer->InitializeTimer(now, 5);
    timer->StartTimerUpdate();
    RunFor(0.1);
    EXPECT_TRUE(timer->IsCounting());
    // A moment later slightly less than 667 hours remain, and the hours are rounded down, so 19
    // becomes 18. Had the second start taken effect, the text would be near five days.
    EXPECT_EQ(text->GetText(), ui::OfferTimeFormatter::GetDaysHoursString(TimeSpan::FromHours(27 * 24 + 18)));
    // A text written over while the hour stays the same is put back on the next frame.
    text->SetText("overwritten");
    RunFor(0.05);
    EXPECT_EQ(text->GetText(), ui::OfferTimeFormatter::GetDaysHoursString(TimeSpan::FromHours(27 * 24 + 18)));
    // At the end the countdown shows zero and stops.
    GameObject* ended = GameObject::Create("Ended");
    _objects.emplace_back(ended);
    Text* endedText = ended->AddComponent<Text>();
    auto* over = ended->AddComponent<PassSeasonTimer>();
    over->SetText(endedText);
    // A 30-day season that began 31 days ago ended a day ago. The text must be zero and not a
    // negative time, and it is there at once, while the end of the routine is checked after some
    // frames.
    over->InitializeTimer(now.AddDays(-31), 30);
    over->StartTimerUpdate();
    EXPECT_EQ(endedText->GetText(), ui::OfferTimeFormatter::GetDaysHoursString(TimeSpan()));
    RunFor(0.05);
    EXPECT_FALSE(over->IsCounting());
}

// The countdown formats its text again when the language changes, though the days and hours stay.
class PassCountdownLanguageTest : public wf::testing::EngineTest {
protected:
    // The localization service is a process-wide instance, so it is reset before use. The provider
    // and the starting culture are put in the configuration before SetConfig and Run, so the
    // service comes up ready in English.
    void SetUp() override {
        EngineTest::SetUp();
        services::LocalizationService::ResetForTests();
        CultureInfo::SetCurrentCulture(CultureInfo::Invariant());
        auto provider = std::make_shared<services::InMemoryLocalizationProvider>();
        // Just the two "More" strings are supplied per language, so a test here needs day and hour
        // counts that use those forms, such as 27 and 18.
        provider->SetLocalizedStrings("en-US", {{ui::OfferTimeFormatter::DaysStringMore, "{0} days"},
                                                {ui::OfferTimeFormatter::HoursStringMore, "{0} hours"}});
        provider->SetLocalizedStrings("de-DE", {{ui::OfferTimeFormatter::DaysStringMore, "{0} Tage"},
                                                {ui::OfferTimeFormatter::HoursStringMore, "{0} Stunden"}});
        auto config = std::make_shared<services::LocalizationServiceConfig>();
        config->SetLocalizationProvider(provider);
        config->SetCurrentCulture(&CultureInfo::GetCulture("en-US"));
        services::LocalizationService::Instance().SetConfig(config, nullptr);
        services::LocalizationService::Instance().Run();
    }
    // The service and the current culture outlive the test. Without the reset, a later test would
    // start with the German strings chosen here.
    void TearDown() override {
        EngineTest::TearDown();
        services::LocalizationService::ResetForTests();
        CultureInfo::SetCurrentCulture(CultureInfo::Invariant());
    }
};

TEST_F(PassCountdownLanguageTest, ALanguageChangeShowsOnTheNextFrame) {
    ASSERT_TRUE(services::LocalizationService::Instance().IsReady());
    GameObject* object = GameObject::Create("Timer");
    Text* text = object->AddComponent<Text>();
    auto* timer = object->AddComponent<PassSeasonTimer>();
    timer->SetText(text);
    // 53 hours and 30 minutes have passed of 720, leaving 666.5 hours: 27 days, 18 hours and a
    // half. The spare half hour keeps the text away from an hour change, so a different text can
    // come only from the language.
    timer->InitializeTimer(DeviceClock::UtcNow().AddHours(-(2 * 24 + 5)).AddMinutes(-30), 30);
    timer->StartTimerUpdate();
    EXPECT_EQ(text->GetText(), "27 days 18 hours");
    ASSERT_TRUE(services::LocalizationService::Instance().SetCurrentCulture("de-DE"));
    Frames(1);
    EXPECT_EQ(text->GetText(), "27 Tage 18 Stunden");
    Object::Destroy(object);
}

// ---- the unlock popup ----

class PassUnlockScreenTest : public PassFixture {
protected:
    // Shows the popup and waits until it is found or has already answered. Earlier answers are
    // cleared first, so the results belong to this popup alone. The return value is null when the
    // popup answered before it could be found.
    PassUnlockScreen* Open(std::optional<settings::ResourceSet> price) {
        results.clear();
        PassUnlockScreen::Input input;
        input.UnlockPrice = price;
        PassUnlockScreen::Show(
            input, [this](PassUnlockScreenResult result) { results.push_back(result.UnlockPaid); });
        PassUnlockScreen* screen = nullptr;
        RunUntil([&] {
            return (screen = ui::UIScreenLayout::FindScreen<PassUnlockScreen>()) != nullptr ||
                   !results.empty();
        });
        // Replaces the opening of the store with a record of its source and container, so a test
        // can check the request without a store screen.
        if (screen)
            screen->SetStoreOpener([this](const std::string& source, const std::string& container) {
                stores.push_back(source + "/" + container);
            });
        return screen;
    }
    // Waits for an answer, whatever it is. It relies on Open having cleared the results, since an
    // older answer would end the wait at once.
    bool Closed() {
        return RunUntil([&] { return !results.empty(); });
    }
    std::vector<bool> results;
    std::vector<std::string> stores;
};

TEST_F(PassUnlockScreenTest, PayingThePriceClosesPaidAndShortOfItTheStoreOpensAndNothingIsPaid) {
    Storages().AddResource("PlayerStorage", ResourceType::Gold, 60, "test", true);
    PassUnlockScreen* screen = Open(settings::ResourceSet(ResourceType::Gold, 50));
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->ResourceButton(), nullptr);
    // The popup ignores presses during its entrance, so the press has to wait until that is over.
    RunFor(0.35);
    ASSERT_TRUE(screen->IsInteractable());
    screen->ResourceButton()->OnClick();
    ASSERT_TRUE(Closed());
    EXPECT_EQ(results, std::vector<bool>{true});
    // 60 gold less the price of 50 leaves 10, which is too little for the second popup below.
    EXPECT_EQ(Held(ResourceType::Gold), 10);

    screen = Open(settings::ResourceSet(ResourceType::Gold, 50));
    ASSERT_NE(screen, nullptr);
    RunFor(0.35);
    screen->ResourceButton()->OnClick();
    // Gives a wrong close time to arrive; checked right after the press, an empty result would
    // prove little.
    RunFor(0.3);
    EXPECT_EQ(stores, std::vector<std::string>{"pass_unlock_screen/gems"});
    EXPECT_EQ(Held(ResourceType::Gold), 10);
    EXPECT_TRUE(results.empty()) << "the popup stays open";
    screen->Close();
    ASSERT_TRUE(Closed());
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(PassUnlockScreenTest, EveryWayOutButPayingGivesNotPaid) {
    for (const std::string way : {"close", "blocker", "back"}) {
        SCOPED_TRACE(way);
        // Added in each round so that the price of 50 is affordable every time: a result of not
        // paid then comes from the way out and not from a lack of gold.
        Storages().AddResource("PlayerStorage", ResourceType::Gold, 60, "test", true);
        PassUnlockScreen* screen = Open(settings::ResourceSet(ResourceType::Gold, 50));
        ASSERT_NE(screen, nullptr);
        RunFor(0.35);
        // Read after the top-up, because the balance grows from round to round.
        const int gold = Held(ResourceType::Gold);
        if (way == "close") screen->CloseButton()->onClick.Invoke();
        if (way == "blocker") screen->TouchBlocker()->onClick.Invoke();
        if (way == "back") screenServices.backButton->PropagateBackButtonPressed();
        ASSERT_TRUE(Closed());
        EXPECT_EQ(results, std::vector<bool>{false});
        EXPECT_EQ(Held(ResourceType::Gold), gold);
    }
}

TEST_F(PassUnlockScreenTest, ThePopupTakesNoPressDuringItsEntranceAndNoPriceClosesIt) {
    Storages().AddResource("PlayerStorage", ResourceType::Gold, 60, "test", true);
    PassUnlockScreen* screen = Open(settings::ResourceSet(ResourceType::Gold, 50));
    ASSERT_NE(screen, nullptr);
    // A tenth of a second falls within the entrance. With the 0.3 seconds waited below, 0.4 have
    // passed and the button must accept presses.
    RunFor(0.1);
    EXPECT_FALSE(screen->IsInteractable());
    EXPECT_FALSE(screen->ResourceButton()->Button()->IsInteractable());
    RunFor(0.3);
    EXPECT_TRUE(screen->ResourceButton()->Button()->IsInteractable());
    EXPECT_TRUE(results.empty());
    screen->Close();
    ASSERT_TRUE(Closed());

    // Without a price the popup may answer before Open finds it, giving null, or be found and then
    // close by itself. Closed() is evaluated just in the second case. The next check then requires
    // exactly one answer, not paid.
    EXPECT_EQ(Open(std::nullopt) == nullptr || Closed(), true);
    EXPECT_EQ(results, std::vector<bool>{false});
}

// ---- the battle-pass screen ----

class PassScreenTest : public PassFixture {
protected:
    const settings::BattlePassSet& Set() {
        const settings::BattlePassSet* set = settings::GameSettings::Instance()->GetBattlePass("bp_season_1");
        EXPECT_NE(set, nullptr);
        return *set;
    }
    // A season on its real day `day`.
    void StartSeason(int day) {
        const DateTime start(2026, 3, 1, 12, 0, 0, 0, DateTimeKind::Utc);
        season.Start(start);
        season.Update(start.AddDays(day - 1).AddHours(1));
    }
    PassScreen* Open() {
        closed = 0;
        // The screen gets a pointer to the fixture's season, so what it marks or buys is visible
        // to the test in that same object.
        PassScreen::Show(PassScreenParameters{&season, &Set()}, [this](ui::NoValue) { ++closed; });
        PassScreen* screen = nullptr;
        // Ends on the callback as well, so a screen that closes at once doesn't hold up the wait;
        // the result is then null.
        RunUntil(
            [&] { return (screen = ui::UIScreenLayout::FindScreen<PassScreen>()) != nullptr || closed; });
        RunFor(0.5);
        return screen;
    }
    // Takes a day counted from 1 and reads the slot at day - 1. The states come in button order:
    // free reward, premium, super premium. A day beyond the track throws from at().
    static std::vector<SlotButtonState> Row(const PassScreen& screen, int day) {
        std::vector<SlotButtonState> states;
        for (const auto& button : screen.Slots().at(day - 1)->Buttons()) states.push_back(button->State());
        return states;
    }
    storage::BattlePassSeason season;
    int closed = 0;
};

constexpr SlotButtonState A = SlotButtonState::Active;
constexpr SlotButtonState L = SlotButtonState::Locked;

TEST_F(PassScreenTest, OnDayThreeTheFirstThreeRowsOfferTheirFreeRewardAndTheTrackScrollsToThem) {
    StartSeason(3);
    PassScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->Slots().size(), Set().Entries().size());
    for (int day = 1; day <= 3; ++day) EXPECT_EQ(Row(*screen, day), (std::vector{A, L, L})) << day;
    for (int day = 4; day <= 7; ++day) EXPECT_EQ(Row(*screen, day), (std::vector{L, L, L})) << day;
    ASSERT_GT(screen->SlotHeight(), 0);
    EXPECT_FLOAT_EQ(screen->ReachedAreaHeight(), screen->SlotHeight() * 3);
    ASSERT_GT(screen->MaxScrollPosition(), 0);
    // The track scrolls to half a row short of the last reached row's top: 3 - 1 - 0.5 = 1.5 rows,
    // limited by how far the content can scroll.
    EXPECT_FLOAT_EQ(screen->ScrollPosition(),
                    std::min(screen->SlotHeight() * 1.5f, screen->MaxScrollPosition()));
    EXPECT_TRUE(screen->IsUnlockButtonShown());
    EXPECT_FALSE(screen->TimerText().empty());
}

TEST_F(PassScreenTest, TheTrackScrollsHalfARowShortOfTheLastDayReachedAndNeverAboveItsTop) {
    // day reached → scroll in rows
    for (const auto& [day, rows] : std::vector<std::pair<int, float>>{{1, 0.0f}, {2, 0.5f}}) {
        SCOPED_TRACE(day);
        // A fresh season per round, so nothing from the day before carries over. Day 1 would give
        // 1 - 1 - 0.5 = -0.5 rows and is held at 0; day 2 gives 0.5.
        season = storage::BattlePassSeason();
        StartSeason(day);
        PassScreen* screen = Open();
        ASSERT_NE(screen, nullptr);
        // With more than a row of scroll range, the lower limit can't be what produces the
        // expected half row.
        ASSERT_GT(screen->MaxScrollPosition(), screen->SlotHeight());
        EXPECT_FLOAT_EQ(screen->ScrollPosition(), screen->SlotHeight() * rows);
        EXPECT_EQ(Row(*screen, day), (std::vector{A, L, L}));
        // The old screen has to be gone before the next round, or Open could find it in place of
        // the new one.
        screen->Close();
        ASSERT_TRUE(RunUntil([&] { return closed > 0; }));
    }
}

TEST_F(PassScreenTest, BuyingPremiumUnlocksThePremiumRewardsOfTheDaysReachedAndCrownsItsCell) {
    StartSeason(3);
    PassScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    BattlePassStatusCell* premium = screen->StatusCell(1);
    ASSERT_NE(premium, nullptr);
    EXPECT_TRUE(premium->IsPurchaseButtonShown());
    EXPECT_FALSE(premium->IsCrownShown());
    // Called directly, this stands in for a finished purchase: it marks the season and refreshes
    // the open screen in the same call, so the rows are checked without running a frame.
    premium->GiveReward();
    EXPECT_TRUE(season.IsPremiumPurchased());
    EXPECT_FALSE(season.IsSuperPremiumPurchased());
    for (int day = 1; day <= 3; ++day) EXPECT_EQ(Row(*screen, day), (std::vector{A, A, L})) << day;
    // Premium opens the second reward of reached days only; day 4 is still ahead and stays locked
    // throughout.
    EXPECT_EQ(Row(*screen, 4), (std::vector{L, L, L}));
    EXPECT_TRUE(premium->IsCrownShown());
    EXPECT_FALSE(premium->IsPurchaseButtonShown());
    const settings::PassScreenData* colours =
        settings::GameSettings::Instance()->GetPassScreenData(Set().PassColorType());
    ASSERT_NE(colours, nullptr);
    EXPECT_EQ(premium->Back()->GetColor(), colours->StatusCellPurchasedBackColor().ToColor());
    // The super premium cell was not bought, so it must keep the ordinary colour while its
    // neighbour changes.
    EXPECT_EQ(screen->StatusCell(2)->Back()->GetColor(), colours->StatusCellBackColor().ToColor());
}

TEST_F(PassScreenTest, ADayBoughtAheadIsReachedAfterItsAnimationAndTheLastDayHidesTheUnlockButton) {
    StartSeason(3);
    PassScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    screen->OnUnlockResult(false);
    EXPECT_EQ(season.AdditionalDaysUnlocked(), 0);
    screen->OnUnlockResult(true);
    // The season counts the bought day at once, while the row and the reached area follow after
    // the animation. The purchase therefore doesn't depend on the animation finishing.
    EXPECT_EQ(season.AdditionalDaysUnlocked(), 1);
    EXPECT_EQ(Row(*screen, 4), (std::vector{L, L, L})) << "not before the animation";
    RunFor(1.3);
    EXPECT_EQ(Row(*screen, 4), (std::vector{A, L, L}));
    EXPECT_FLOAT_EQ(screen->ReachedAreaHeight(), screen->SlotHeight() * 4);
    EXPECT_TRUE(screen->IsUnlockButtonShown());

    // Bought up to the set's last day: the button goes and stays gone.
    for (int i = season.DaysUnlocked(); i < Set().Days(); ++i) screen->OnUnlockResult(true);
    RunFor(1.3);
    EXPECT_EQ(season.DaysUnlocked(), Set().Days());
    EXPECT_FALSE(screen->IsUnlockButtonShown());
    EXPECT_FLOAT_EQ(screen->ReachedAreaHeight(), screen->SlotHeight() * Set().Days());
    // One result more than there are days: the reached area must stay at the height of all rows
    // and not grow by another.
    screen->OnUnlockResult(true);
    RunFor(1.3);
    EXPECT_FLOAT_EQ(screen->ReachedAreaHeight(), screen->SlotHeight() * Set().Days())
        << "never beyond the rows";
}

TEST_F(PassScreenTest, AClaimMarksTheSeasonAndClosingRunsTheOpenersCallbackOnce) {
    StartSeason(2);
    PassScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    const int money = Held(ResourceType::Money);
    // Slots count from 0, so index 1 is day 2, the last day reached, and button 0 is its free
    // reward. The same pair of indices marks the claim in the season.
    BattlePassScreenSlotButton* free = screen->Slots().at(1)->GetButton(0);
    ASSERT_NE(free, nullptr);
    free->OnPressed();
    EXPECT_TRUE(season.IsRewardTaken(1, 0));
    EXPECT_EQ(Held(ResourceType::Money), money + Set().Entries()[1].GetCell(0)->Resource().Count());
    screen->Close();
    // The second close comes while the first may still be under way; the opener's callback must
    // run once all the same.
    screen->Close();
    ASSERT_TRUE(RunUntil([&] { return closed > 0; }));
    EXPECT_EQ(closed, 1);
}

TEST_F(PassScreenTest, WithABannerShownTheBottomContentSits200UnitsHigher) {
    StartSeason(2);
    float bottom[2] = {};
    for (int banner = 0; banner < 2; ++banner) {
        // Applied before the screen opens, so each opening lays itself out under its own setting.
        // The two rounds differ in nothing else, which makes the difference in position the
        // banner's.
        app::RemoteConfigUtils::ApplyRemoteConfig(
            *settings::GameSettings::Instance(),
            banner ? R"({"_isBannerEnabled": "Android"})" : R"({"_isBannerEnabled": "None"})");
        PassScreen* screen = Open();
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->BottomContent(), nullptr);
        bottom[banner] = screen->BottomContent()->AnchoredPosition().y;
        screen->Close();
        ASSERT_TRUE(RunUntil([&] { return closed > 0; }));
    }
    EXPECT_FLOAT_EQ(bottom[1], bottom[0] + 200);
}

TEST_F(PassScreenTest, WithoutASeasonTheScreenClosesAtOnce) {
    // Even with no season to show, the callback has to run, or an opener waiting for the screen to
    // close would wait forever.
    PassScreen::Show(PassScreenParameters{nullptr, &Set()}, [this](ui::NoValue) { ++closed; });
    ASSERT_TRUE(RunUntil([&] { return closed > 0; }));
    EXPECT_EQ(ui::UIScreenLayout::FindScreen<PassScreen>(), nullptr);
}

}  // namespace
}  // namespace wf::events
