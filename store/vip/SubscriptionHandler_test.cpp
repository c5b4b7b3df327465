/*
 * Checks the daily gift from the bare date rule up to the whole handler, along with the fixed
 * rules of the VIP store screen. The first two tests call static functions on tables of cases. The
 * rest use a fixture that puts a real handler in the scene, replaces the gift's screen by one the
 * test closes itself, and records state changes and ticket grants. Time moves through DeviceClock,
 * a game clock set by the test, or frames run for the poll.
 */
#include "store/vip/SubscriptionHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/core/DateTimeUtils.h"
#include "app/save/NimboGameSaveData.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/system/DeviceClock.h"
#include "storage/save/ResourcePairs.h"
#include "storage/save/ResourceStorageContainer.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"
#include "store/purchase/IapSubscriptions.h"
#include "store/vip/VipScreens.h"
#include "ui/prices/PricesTestSupport.h"

namespace wf::store {
namespace {

// The rule counts dates and not hours: the first case is due after 20 minutes, the second is not
// after almost 24 hours.
TEST(SubscriptionDailyGiftTest, TheGiftIsDueOnceEachUtcCalendarDay) {
    struct Case {
        DateTime last;
        DateTime now;
        bool due;
    };
    // The smallest 32-bit timestamp falls in December 1901, so a save that never had a gift needs
    // no special case: its year is simply earlier.
    const Case cases[] = {
        {DateTime(2025, 6, 1, 23, 50), DateTime(2025, 6, 2, 0, 10), true},
        {DateTime(2025, 6, 1, 0, 5), DateTime(2025, 6, 1, 23, 59), false},
        {DateTime(2025, 12, 31, 12, 0), DateTime(2026, 1, 1, 0, 1), true},
        {DateTime(2024, 12, 31, 12, 0), DateTime(2025, 12, 31, 8, 0), true},  // a year later, same day number
        {DateTime(2026, 1, 2, 9, 0), DateTime(2026, 1, 1, 9, 0), false},      // stamped ahead of the clock
        {app::DateTimeUtils::FromUnixTimestamp(std::numeric_limits<std::int32_t>::min()),
         DateTime(2026, 1, 1, 9, 0), true},  // never given
    };
    for (const Case& c : cases)
        EXPECT_EQ(SubscriptionHandler::IsDailyRewardDue(c.last, c.now), c.due)
            << c.last.ToIsoString() << " then " << c.now.ToIsoString();
}

TEST(VipStoreRulesTest, CardsSourcesAndTheExpiryDate) {
    // Stops the test on a wrong size, since the loop below indexes kCards by the expected list.
    ASSERT_EQ(std::size(VipStoreScreen::kCards), 3u);
    const std::vector<std::tuple<std::string, std::string, float>> cards = {
        {"vipweek", "week_key", 0.2f}, {"vipmonth", "month_key", 0.5f}, {"vipyear", "year_key", 0.8f}};
    for (std::size_t i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(VipStoreScreen::kCards[i].productId, std::get<0>(cards[i]));
        EXPECT_EQ(VipStoreScreen::kCards[i].periodKey, std::get<1>(cards[i]));
        EXPECT_FLOAT_EQ(VipStoreScreen::kCards[i].flareDelay, std::get<2>(cards[i]));
    }
    struct Source {
        const char* given;
        const char* source;
        const char* pressed;
        const char* taken;
    };
    // Among these sources only the store button gets the store's own event pair. An empty or blank
    // source is first replaced by not_specified, and that name is what CardEvents receives.
    for (const Source& s :
         {Source{"iap_store_button", "iap_store_button", "iap_store_offer_pressed", "iap_store_offer_taken"},
          Source{"offer_traider", "offer_traider", "iap_offer_pressed", "iap_offer_taken"},
          Source{"", "not_specified", "iap_offer_pressed", "iap_offer_taken"},
          Source{"  ", "not_specified", "iap_offer_pressed", "iap_offer_taken"}}) {
        // Names the failing source in the output, as the checks in the loop are the same for each.
        SCOPED_TRACE(s.given);
        const std::string source = VipStoreScreen::SourceOrNotSpecified(s.given);
        EXPECT_EQ(source, s.source);
        const auto [pressed, taken] = VipStoreScreen::CardEvents(source);
        EXPECT_STREQ(pressed, s.pressed);
        EXPECT_STREQ(taken, s.taken);
    }
    // The time of day is dropped, and the day is padded to two digits.
    EXPECT_EQ(SubscriptionStatusViewer::FormatExpiry(DateTime(2025, 3, 5, 17, 45, 0, 0, DateTimeKind::Utc)),
              "05 Mar 2025");
    EXPECT_TRUE(VipStoreScreen::IsVipProduct("vipmonth"));
    EXPECT_FALSE(VipStoreScreen::IsVipProduct("noads"));
}

class SubscriptionHandlerTest : public ui::testing::PricesTest {
protected:
    void SetUp() override {
        PricesTest::SetUp();
        save = storage::RegisteredSave();
        ASSERT_TRUE(save);
        // Cleared before the handler exists and again in TearDown, so a subscription from one test
        // does not reach the next.
        IapServiceHelper::CancelSubscription(nullptr);
        handler = GameObject::Create("SubscriptionHandler")->AddComponent<SubscriptionHandler>();
        // Keeps the callback without calling it: the gift stays on screen until the test runs
        // closeScreen.
        handler->SetDailyRewardScreen([this](std::function<void()> closed) {
            ++screensOpened;
            closeScreen = std::move(closed);
        });
        // Both lists grow together, so changedAt[i] is the time of states[i].
        changes = handler->SubscriptionStateChanged.Connect([this](SubscriptionHandler&, bool active) {
            states.push_back(active);
            changedAt.push_back(DeviceClock::UtcNow());
        });
        tickets = storage::SaveGroup<app::NimboGameSaveData>(*save).CurrencyChanged.Connect(
            [this](int currency, std::int32_t, std::int32_t delta, const std::string& placement) {
                // Other currencies are ignored, so the list holds ticket changes alone.
                if (currency == static_cast<int>(storage::Currency::Ticket))
                    ticketGrants.emplace_back(delta, placement);
            });
    }
    void TearDown() override {
        IapServiceHelper::CancelSubscription(nullptr);
        // The listeners write into this fixture, so they are disconnected before it goes away.
        changes.Disconnect();
        tickets.Disconnect();
        save.reset();
        PricesTest::TearDown();
    }

    // The save's expiry, which Init reads (the kit knows none here).
    void Subscribe(DateTime expiry) {
        // Must run before Init to be part of the starting state; no event is raised for it then.
        storage::SaveGroup<storage::SaveCoreMembers>(*save).SetSubscriptionTimestamp(
            app::DateTimeUtils::ToUnixTimestamp(expiry));
    }

    std::shared_ptr<storage::GameSaveData> save;
    // Not owned here: the component belongs to its game object.
    SubscriptionHandler* handler = nullptr;
    int screensOpened = 0;
    std::function<void()> closeScreen;
    std::vector<bool> states;
    std::vector<DateTime> changedAt;
    std::vector<std::pair<int, std::string>> ticketGrants;
    EventConnection changes;
    EventConnection tickets;
};

TEST_F(SubscriptionHandlerTest, AnOpenDailyGiftBlocksASecondOneAndClosingItGrantsTheTicketsAndStampsTheDay) {
    Subscribe(DeviceClock::UtcNow().AddDays(30));
    handler->Init();
    ASSERT_TRUE(handler->HasAnySubscription());
    // The first call opens the screen and sets the processing flag; the second returns at that
    // flag, before any date is compared.
    handler->CheckDailyReward();
    handler->CheckDailyReward();
    EXPECT_EQ(screensOpened, 1) << "the open gift blocks a second one";
    EXPECT_TRUE(handler->IsDailyRewardProcessing());
    EXPECT_TRUE(ticketGrants.empty()) << "granted when the screen closes";

    ASSERT_TRUE(closeScreen);
    closeScreen();
    // One grant only, with the amount and the placement name that GetDailyVipRewards passes on.
    EXPECT_EQ(ticketGrants, (std::vector<std::pair<int, std::string>>{{30, "VipDailyReward"}}));
    EXPECT_EQ(storage::SaveGroup<storage::SaveCoreMembers>(*save).LastDailyTicketsTimestamp(),
              app::DateTimeUtils::ToUnixTimestamp(DeviceClock::UtcNow()));
    EXPECT_FALSE(handler->IsDailyRewardProcessing());
    // The flag is clear again, so this time it is the stamped day that refuses the gift.
    handler->CheckDailyReward();
    EXPECT_EQ(screensOpened, 1) << "not due again the same day";

    // Back from the background the next day.
    DeviceClock::Advance(24 * 3600);
    // Exactly 24 hours on is the next UTC date whatever the time the test started, and the 30-day
    // subscription is still running.
    handler->OnApplicationPause(false);
    EXPECT_EQ(screensOpened, 2);
}

// The gift's day is the game's trusted clock's: a device clock moved a day ahead brings no second gift, a
// day passing on the trusted clock does.
TEST_F(SubscriptionHandlerTest, TheDailyGiftCountsTheTrustedClocksDaysNotTheDeviceClocks) {
    DateTime trusted = DeviceClock::UtcNow();
    // The clock reads `trusted` by reference, so assigning to the variable moves the game's time.
    storage::ResourceMineContainer::SetGameClock([&trusted] { return trusted; });
    // Its destructor also runs when an ASSERT leaves the test early. Declared after `trusted`, it
    // removes the clock before the variable it reads is gone.
    struct ClockReset {
        ~ClockReset() { storage::ResourceMineContainer::SetGameClock(nullptr); }
    } reset;
    Subscribe(trusted.AddDays(30));
    handler->Init();
    handler->CheckDailyReward();
    ASSERT_EQ(screensOpened, 1);
    ASSERT_TRUE(closeScreen);
    closeScreen();
    EXPECT_EQ(storage::SaveGroup<storage::SaveCoreMembers>(*save).LastDailyTicketsTimestamp(),
              app::DateTimeUtils::ToUnixTimestamp(trusted));

    DeviceClock::Advance(24 * 3600);
    // The device is a day ahead while `trusted` still shows the day of the stamp, so the gift is
    // not due.
    handler->OnApplicationPause(false);
    EXPECT_EQ(screensOpened, 1) << "a device clock moved forward brought a second gift";
    trusted = trusted.AddDays(1);
    handler->OnApplicationPause(false);
    EXPECT_EQ(screensOpened, 2);
}

TEST_F(SubscriptionHandlerTest, WithoutASubscriptionNoGiftIsOffered) {
    handler->Init();
    handler->CheckDailyReward();
    // The save has no gift stamp from this test, so it is the missing subscription that stops the
    // check.
    EXPECT_EQ(screensOpened, 0);
}

TEST_F(SubscriptionHandlerTest, AnExpiryDuringPlayIsReportedWithinThreeSeconds) {
    const DateTime expiry = DeviceClock::UtcNow().AddSeconds(2);
    Subscribe(expiry);
    handler->Init();
    ASSERT_TRUE(handler->HasAnySubscription());
    ASSERT_TRUE(handler->IsPolling());
    // Six seconds at 60 frames a second. With polls 3 s apart, an expiry at 2 s is noticed at
    // about 3 s, so roughly 1 s late; the limit of 3 s is the longest wait between two polls.
    Frames(60 * 6);
    // A single entry also shows that later polls with the same answer raise nothing. The assertion
    // guards the read of changedAt[0].
    ASSERT_EQ(states, std::vector<bool>{false});
    EXPECT_LE((changedAt[0] - expiry).TotalSeconds(), 3.0);
    EXPECT_FALSE(handler->HasAnySubscription());

    // A subscription bought during play: the state changes and the day's gift is offered.
    IapServiceHelper::SetSubscriptionExpirationTime(DeviceClock::UtcNow().AddDays(7));
    // Four seconds hold at least one poll.
    Frames(60 * 4);
    EXPECT_EQ(states, (std::vector<bool>{false, true}));
    // The test never calls CheckDailyReward, and Init does not either: the screen was opened by
    // the poll that saw the subscription begin.
    EXPECT_EQ(screensOpened, 1);
}

}  // namespace
}  // namespace wf::store
