#include "store/purchase/IapSubscriptions.h"

#include <gtest/gtest.h>

#include "app/core/DateTimeUtils.h"
#include "engine/serialization/Serialization.h"
#include "platform/corvkit/CorvKit.h"
#include "settings/StoreSettings.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveStoreMembers.h"

namespace wf::store {
namespace {

const DateTime kNow(2027, 5, 10, 12, 0, 0, 0, DateTimeKind::Utc);

class IapSubscriptionsTest : public ::testing::Test {
protected:
    void SetUp() override { IapServiceHelper::CancelSubscription(nullptr); }
    void TearDown() override {
        platform::CorvKit::Simulation().subscriptionExpirationTimestamp = 0;
        IapServiceHelper::CancelSubscription(nullptr);
    }
    static std::int32_t Stamp(DateTime date) { return app::DateTimeUtils::ToUnixTimestamp(date); }
};

// The expiry comes from the kit when it knows one, else from the save; paid time the save holds beyond the
// kit's value is kept.
TEST_F(IapSubscriptionsTest, TheExpiryIsRestoredFromTheKitOrTheSave) {
    struct Case {
        std::int64_t kit;
        std::int32_t saved;
        bool active;
        std::int32_t savedAfter;
    };
    const std::int32_t dayAhead = Stamp(kNow.AddDays(1));
    const std::int32_t dayBehind = Stamp(kNow.AddDays(-1));
    const std::int32_t monthAhead = Stamp(kNow.AddMonths(1));
    const Case cases[] = {
        {0, dayAhead, true, dayAhead},             // the kit knows none: the save's
        {0, 0, false, 0},                          // none at all: the epoch, long past
        {monthAhead, dayAhead, true, monthAhead},  // the kit's later value is written into the save
        {dayBehind, dayAhead, true, dayAhead},     // time granted in game is not thrown away
        {dayBehind, 0, false, dayBehind},
    };
    for (const Case& c : cases) {
        platform::CorvKit::Simulation().subscriptionExpirationTimestamp = c.kit;
        storage::SaveCoreMembers save;
        save.SetSubscriptionTimestamp(c.saved);
        IapServiceHelper::FetchSubscriptions(save);
        EXPECT_EQ(IapServiceHelper::HasAnySubscription(kNow), c.active) << c.kit << " " << c.saved;
        EXPECT_EQ(save.SubscriptionTimestamp(), c.savedAfter) << c.kit << " " << c.saved;
    }
    storage::SaveCoreMembers save;
    save.SetSubscriptionTimestamp(Stamp(kNow.AddDays(1)));
    IapServiceHelper::CancelSubscription(&save);
    EXPECT_FALSE(IapServiceHelper::HasAnySubscription(kNow));
    EXPECT_EQ(save.SubscriptionTimestamp(), 0);
}

TEST_F(IapSubscriptionsTest, RenewalsAddTheirPeriodToTheLaterOfNowAndTheRunningExpiry) {
    struct Case {
        const char* productId;
        DateTime now, current;
        bool renews;
        DateTime expiry;
    };
    const DateTime january31(2027, 1, 31, 9, 15, 0, 0, DateTimeKind::Utc);
    const Case cases[] = {
        {"vipmonth", january31, DateTime::MinValue(), true,
         DateTime(2027, 2, 28, 9, 15, 0, 0, DateTimeKind::Utc)},
        {"vipweek", kNow, DateTime::MinValue(), true, kNow.AddDays(7)},
        {"vipyear", kNow, kNow.AddDays(-3), true, kNow.AddYears(1)},
        {"vipweek", kNow, kNow.AddMonths(10), true, kNow.AddMonths(10).AddDays(7)},
        {"coins1", kNow, DateTime::MinValue(), false, DateTime::MinValue()},
    };
    for (const Case& c : cases) {
        DateTime expiry;
        EXPECT_EQ(IapServiceHelper::RenewedExpiry(c.productId, c.now, c.current, expiry), c.renews)
            << c.productId;
        if (c.renews) {
            EXPECT_EQ(expiry, c.expiry) << c.productId;
        }
    }
}

// The window is open for GemsOfferTime minutes, closed for GemsOfferPeriod minutes after, and a query after a
// whole cycle starts the next at that moment.
TEST_F(IapSubscriptionsTest, TheGemsWindowOpensClosesAndRestarts) {
    settings::IAPSettings settings;
    ser::FromJsonText(R"({"_goldOfferTime": 60, "_goldOfferPeriod": 120})", settings);
    struct Case {
        double minutes;  // after the start
        bool open;
        double secondsLeft;
        bool restarted;
    };
    const Case cases[] = {
        {30, true, 1800, false}, {90, false, 0, false}, {181, true, 3600, true}, {-10, false, 4200, false}};
    for (const Case& c : cases) {
        storage::SaveStoreMembers save;
        save.SetGemsOfferStartTime(kNow);
        const DateTime at = kNow.AddMinutes(c.minutes);
        EXPECT_EQ(IapServiceHelper::IsGemsOfferAvailable(save, settings, at), c.open) << c.minutes;
        EXPECT_EQ(IapServiceHelper::GemsOfferSecondsLeft(save, settings, at), c.secondsLeft) << c.minutes;
        EXPECT_EQ(save.GemsOfferStartTime(), c.restarted ? at : kNow) << c.minutes;
    }
    // A new save opens the window on its first query.
    storage::SaveStoreMembers fresh;
    EXPECT_TRUE(IapServiceHelper::IsGemsOfferAvailable(fresh, settings, kNow));
    EXPECT_EQ(fresh.GemsOfferStartTime(), kNow);
}

}  // namespace
}  // namespace wf::store
