#pragma once
// Two small pieces of purchase state the rest of the game asks about: whether a VIP subscription runs
// (its expiry, renewed when a VIP product is bought) and whether the timed gems offer is open now. The
// expiry lives for the process and is rebuilt at every start from the publisher kit or the save's
// SubscriptionTimestamp (Unix seconds, 0 for none). Main thread; every time is UTC.

#include <string>

#include "engine/core/DateTime.h"

namespace wf::settings {
class IAPSettings;
}
namespace wf::storage {
class SaveCoreMembers;
class SaveStoreMembers;
class SaveWorldMembers;
}  // namespace wf::storage

namespace wf::store::IapServiceHelper {

// The stored expiry; the minimum date while none is known.
DateTime SubscriptionExpirationTime();
void SetSubscriptionExpirationTime(DateTime expiry);

// Restores the expiry: the kit's timestamp when it knows one, else the save's. Paid time is never thrown
// away: a save that holds a later expiry than the kit (time granted in game) keeps it; the kit's later
// value is written into the save.
void FetchSubscriptions(storage::SaveCoreMembers& save);
// The same on the registered save; without one only the kit's value counts.
void FetchSubscriptions();
bool HasAnySubscription(DateTime now);
bool HasAnySubscription();
// Ends the subscription: no expiry, the save's timestamp 0.
void CancelSubscription(storage::SaveCoreMembers* save);

// The new expiry of a VIP product bought at now: 7 days for "vipweek", a calendar month for "vipmonth" (the
// day clamped to the month's length), a calendar year for "vipyear", counted from the later of now and the
// running expiry, so a renewal adds to the time already paid for. None for any other id.
bool RenewedExpiry(const std::string& productId, DateTime now, DateTime current, DateTime& expiry);
// Renews for a VIP product: the expiry, the save's timestamp, the save's VIP mark, and the banner hidden.
// False (nothing changed) for any other id.
bool TryRenewSubscription(const std::string& productId, DateTime now, storage::SaveCoreMembers* core,
                          storage::SaveStoreMembers* store);

// Purchases are enabled and the save's dungeon store resource is available.
bool IsGemsOfferActive(const storage::SaveWorldMembers& save);
// Whether the gems window is open now; a finished cycle (open time plus pause) starts a new one at now.
bool IsGemsOfferAvailable(storage::SaveStoreMembers& save, const settings::IAPSettings& settings,
                          DateTime now);
// Whole seconds from now to the window's end, never below 0.
double GemsOfferSecondsLeft(const storage::SaveStoreMembers& save, const settings::IAPSettings& settings,
                            DateTime now);

}  // namespace wf::store::IapServiceHelper
