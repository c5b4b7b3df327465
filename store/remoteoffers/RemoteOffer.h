#pragma once
// The game's form of an offer the publisher's back end sends: the publisher offer with its loot and its
// display data read once, when the offer object is made. A loot or display data the game cannot read is
// logged and left empty, so the offer is simply not shown (never half shown or granted).

#include <memory>
#include <optional>
#include <string>

#include "mailoffers/offers/OffersServiceHelper.h"
#include "mailoffers/publisher/CorvGamesOffersProvider.h"
#include "services/analytics/AnalyticsRecords.h"
#include "store/remoteoffers/RemoteOfferLoot.h"

namespace wf::store {

class RemoteOffer final : public mailoffers::CorvGamesOffer, public services::IAnalyticsOffer {
public:
    explicit RemoteOffer(const mailoffers::CorvGamesOfferModel& model);
    // A readable loot object and a product id.
    bool IsValid() const override { return _loot && CorvGamesOffer::IsValid(); }

    // None without a readable loot object.
    RemoteOfferLoot* Loot() { return _loot ? &*_loot : nullptr; }
    const RemoteOfferLoot* Loot() const { return _loot ? &*_loot : nullptr; }
    // None without readable display data.
    const std::optional<mailoffers::RemoteOfferData>& DisplayData() const { return _data; }
    bool HasDisplayData() const { return _data.has_value(); }
    // The display data's "Compact": the offer is shown in the compact popup when that can show all of it.
    bool AsksForCompactPopup() const { return _compact; }
    int OfferPriority() const { return Priority; }

    // The analytics' view of the offer.
    const std::string& Id() const override { return Offer::Id(); }
    const std::string& ProductId() const override { return _productId; }
    const std::string& TrackingPayload() const override { return _trackingPayload; }

private:
    std::optional<RemoteOfferLoot> _loot;
    std::optional<mailoffers::RemoteOfferData> _data;
    bool _compact = false;
    std::string _productId;
    std::string _trackingPayload;
};
using RemoteOfferPtr = std::shared_ptr<RemoteOffer>;

// The factory the offers providers make their offers with.
mailoffers::OfferPtr CreateRemoteOffer(const mailoffers::CorvGamesOfferModelPtr& model);

}  // namespace wf::store
