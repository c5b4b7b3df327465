/*
 * Holds one process-wide subscription expiry and answers queries by comparing it with a given
 * time. A fetch fills it from the kit and the core save, a renewal extends it and copies it into
 * the save as Unix seconds, and a cancel resets it. Queries read only the value in memory, so a
 * saved subscription counts only after a fetch. The timed gems offer shares none of this: its
 * window comes from a start time in the store save and two lengths in minutes from the settings.
 */
#include "store/purchase/IapSubscriptions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "app/core/DateTimeUtils.h"
#include "engine/system/DeviceClock.h"
#include "platform/corvkit/CorvKit.h"
#include "services/ads/AdsService.h"
#include "settings/KitConfiguration.h"
#include "settings/StoreSettings.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStoreMembers.h"
#include "storage/save/SaveWorldMembers.h"
#include "store/purchase/IapProductIds.h"

namespace wf::store::IapServiceHelper {

namespace {

DateTime& Expiry() {
    static DateTime expiry = DateTime::MinValue();
    return expiry;
}

std::int32_t ToTimestamp(DateTime date) {
    return app::DateTimeUtils::ToUnixTimestamp(date);
}

}  // namespace

DateTime SubscriptionExpirationTime() {
    return Expiry();
}

// Changes memory only, not the save, so the next fetch overwrites it.
void SetSubscriptionExpirationTime(DateTime expiry) {
    Expiry() = expiry;
}

void FetchSubscriptions(storage::SaveCoreMembers& save) {
    const std::int64_t kit = platform::CorvKit::GetSubscriptionExpirationTimestamp();
    std::int32_t timestamp = save.SubscriptionTimestamp();
    if (kit >= 1) {
        // Clamped before narrowing: a kit value of 3000000000 becomes 2147483647, where a plain
        // cast would turn negative and lose to the saved time.
        const auto clamped =
            static_cast<std::int32_t>(std::min<std::int64_t>(kit, std::numeric_limits<std::int32_t>::max()));
        timestamp = std::max(timestamp, clamped);
        save.SetSubscriptionTimestamp(timestamp);
    }
    Expiry() = app::DateTimeUtils::FromUnixTimestamp(timestamp);
}

void FetchSubscriptions() {
    if (auto save = storage::SaveGroup<storage::SaveCoreMembers>()) return FetchSubscriptions(*save);
    const std::int64_t kit = platform::CorvKit::GetSubscriptionExpirationTimestamp();
    const auto clamped =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(kit, 0, std::numeric_limits<std::int32_t>::max()));
    Expiry() = app::DateTimeUtils::FromUnixTimestamp(clamped);
}

bool HasAnySubscription(DateTime now) {
    return Expiry() > now;
}

bool HasAnySubscription() {
    return HasAnySubscription(DeviceClock::UtcNow());
}

void CancelSubscription(storage::SaveCoreMembers* save) {
    Expiry() = DateTime::MinValue();
    if (save) save->SetSubscriptionTimestamp(0);
}

bool RenewedExpiry(const std::string& productId, DateTime now, DateTime current, DateTime& expiry) {
    // With now on day 10, a week's product gives day 17 when current is day 5, and day 27 when
    // current is day 20.
    const DateTime from = std::max(now, current);
    if (productId == IapProductIds::VipWeek)
        expiry = from.AddDays(7);
    else if (productId == IapProductIds::VipMonth)
        expiry = from.AddMonths(1);
    else if (productId == IapProductIds::VipYear)
        expiry = from.AddYears(1);
    else
        return false;
    return true;
}

bool TryRenewSubscription(const std::string& productId, DateTime now, storage::SaveCoreMembers* core,
                          storage::SaveStoreMembers* store) {
    DateTime expiry;
    // Worked out in a local first, so an unknown id returns before the expiry or a save is
    // touched.
    if (!RenewedExpiry(productId, now, Expiry(), expiry)) return false;
    Expiry() = expiry;
    if (core) core->SetSubscriptionTimestamp(ToTimestamp(expiry));
    if (store) store->MarkVipAsBought();
    if (const auto& ads = services::AdsService::Instance()) ads->HideBanner();
    return true;
}

bool IsGemsOfferActive(const storage::SaveWorldMembers& save) {
    return settings::CorvKitApp::purchasesEnabled && save.IsDungeonStoreResourceAvailable();
}

bool IsGemsOfferAvailable(storage::SaveStoreMembers& save, const settings::IAPSettings& settings,
                          DateTime now) {
    const DateTime start = save.GemsOfferStartTime();
    // With an open time of 60 and a pause of 120, minute 60 is still open, minute 180 still
    // closed, and anything later restarts. The restart moves the saved start, so ask this before
    // GemsOfferSecondsLeft: at minute 181 that gives 0 before the restart and 3600 after.
    if (start.AddMinutes(settings.GemsOfferTime()).AddMinutes(settings.GemsOfferPeriod()) < now) {
        save.SetGemsOfferStartTime(now);
        return true;
    }
    if (start > now) return false;
    return !(start.AddMinutes(settings.GemsOfferTime()) < now);
}

double GemsOfferSecondsLeft(const storage::SaveStoreMembers& save, const settings::IAPSettings& settings,
                            DateTime now) {
    const DateTime end = save.GemsOfferStartTime().AddMinutes(settings.GemsOfferTime());
    // Truncation drops a started second, so 59.9 gives 59.
    const double seconds = std::trunc((end - now).TotalSeconds());
    return std::max(0.0, seconds);
}

}  // namespace wf::store::IapServiceHelper
