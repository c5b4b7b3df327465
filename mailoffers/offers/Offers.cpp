/*
 * Decides whether an offer can be shown now, and works out what changed between two sets of
 * offers. An offer judges its time window itself against the device clock, but asks the
 * OffersService singleton whether it was consumed or dismissed. MergeOffers indexes the old set by
 * id, walks the new one and records a status per offer in a SyncOffersResult, whose change flag
 * follows the statuses added.
 */
#include "mailoffers/offers/Offers.h"

#include "app/core/MD5HashUtils.h"
#include "engine/system/DeviceClock.h"
#include "mailoffers/offers/OffersService.h"

namespace wf::mailoffers {

// With a start of 10:00 and an end of 12:00 UTC, 09:59 is expired, 10:00 is not, and 12:00 is
// again. Both sides are converted to UTC before they are compared.
bool OfferExtensions::IsExpired(const IOffer& offer, DateTime time) {
    const DateTime utc = time.ToUniversalTime();
    if (offer.StartTime() && utc < offer.StartTime()->ToUniversalTime()) return true;
    if (offer.EndTime() && utc >= offer.EndTime()->ToUniversalTime()) return true;
    return false;
}

void OfferExtensions::Consume(const OfferPtr& offer) {
    OffersService::Instance().ConsumeOffer(offer.get());
}
void OfferExtensions::Dismiss(const OfferPtr& offer) {
    OffersService::Instance().DismissOffer(offer.get());
}

bool Offer::IsExpired() const {
    return OfferExtensions::IsExpired(*this, DeviceClock::UtcNow());
}
bool Offer::IsConsumed() const {
    return OffersService::Instance().IsOfferConsumed(this);
}
bool Offer::IsDismissed() const {
    return OffersService::Instance().IsOfferDismissed(this);
}
// The service is asked last, so an invalid or expired offer gives false even while the service has
// no state data; any other offer throws then.
bool Offer::IsAvailable() const {
    return IsValid() && !IsExpired() && !IsConsumed() && !IsDismissed();
}

bool OfferModel::Validate(app::ILogger* logger) const {
    if (Id.find_first_not_of(" \t\r\n") != std::string::npos) return true;
    if (logger) logger->Log(app::LogLevel::Error, "Offer model has no Id.");
    return false;
}

SyncOffersResult::SyncOffersResult(const std::vector<OfferPtr>& offers, OfferSyncStatus status) {
    for (const OfferPtr& offer : offers) _items.push_back({offer, status});
}

const std::shared_ptr<const SyncOffersResult>& SyncOffersResult::Empty() {
    static const auto empty = std::make_shared<const SyncOffersResult>();
    return empty;
}

void SyncOffersResult::AddOffer(OfferPtr offer, OfferSyncStatus status) {
    _items.push_back({std::move(offer), status});
    if (status != OfferSyncStatus::Unchanged) _hasChanges = true;
}

void SyncOffersResult::AddOffers(const std::vector<OfferPtr>& offers, OfferSyncStatus status) {
    for (const OfferPtr& offer : offers) AddOffer(offer, status);
}

// The flag is taken from the other result, not worked out again from its items. Items are appended
// without matching ids, and StatusOf returns the first match.
void SyncOffersResult::UnionWith(const ISyncOffersResult& result) {
    for (const OfferSyncItem& item : result.Items()) _items.push_back(item);
    if (result.HasChanges()) _hasChanges = true;
}

std::optional<OfferSyncStatus> SyncOffersResult::StatusOf(const std::string& id) const {
    for (const OfferSyncItem& item : _items)
        if (item.Offer && item.Offer->Id() == id) return item.Status;
    return std::nullopt;
}

namespace OffersServiceUtils {

std::string HashOfJsonText(const std::string& text) {
    return app::MD5HashUtils::CalculateHash(text);
}

std::map<std::string, OfferPtr> CreateOffersDictionary(const std::vector<OfferPtr>& offers) {
    std::map<std::string, OfferPtr> dictionary;
    for (const OfferPtr& offer : offers)
        if (!dictionary.emplace(offer->Id(), offer).second)
            throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                        offer->Id());
    return dictionary;
}

std::shared_ptr<SyncOffersResult> MergeOffers(const std::vector<OfferPtr>& baseOffers,
                                              const std::vector<OfferPtr>& newOffers) {
    // Old {a, b} against new {b with another hash, c} gives b Changed, c Added and a Removed.
    std::map<std::string, OfferPtr> base = CreateOffersDictionary(baseOffers);
    auto result = std::make_shared<SyncOffersResult>();
    for (const OfferPtr& offer : newOffers) {
        auto found = base.find(offer->Id());
        if (found == base.end()) {
            result->AddOffer(offer, OfferSyncStatus::Added);
            continue;
        }
        // The pointer is copied out first, because erasing the entry invalidates the iterator.
        OfferPtr old = found->second;
        base.erase(found);
        if (old->Hash() == offer->Hash())
            result->AddOffer(old, OfferSyncStatus::Unchanged);
        else
            result->AddOffer(offer, OfferSyncStatus::Changed);
    }
    // Matched ids were erased above, so what remains has no counterpart in the new set; these come
    // out in id order.
    for (auto& [id, offer] : base) result->AddOffer(offer, OfferSyncStatus::Removed);
    return result;
}

}  // namespace OffersServiceUtils

}  // namespace wf::mailoffers
