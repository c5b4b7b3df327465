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

namespace wf::mailoffers {

// The game reads a remote offer's loot and display data its own way: what it cannot read is logged and
// left out (the offer is then not shown), never thrown.
template <>
struct CorvGamesOfferJson<store::RemoteOfferLoot> {
    static std::optional<store::RemoteOfferLoot> Read(const std::optional<nlohmann::json>& json,
                                                      const CorvGamesOfferModel& model);
};
template <>
struct CorvGamesOfferJson<RemoteOfferData> {
    static std::optional<RemoteOfferData> Read(const std::optional<nlohmann::json>& json,
                                               const CorvGamesOfferModel& model);
};

}  // namespace wf::mailoffers

namespace wf::store {

class RemoteOffer final
    : public mailoffers::CorvGamesTypedOffer<RemoteOfferLoot, mailoffers::RemoteOfferData>,
      public services::IAnalyticsOffer {
public:
    explicit RemoteOffer(const mailoffers::CorvGamesOfferModel& model);
    // A readable loot object and a product id.
    bool IsValid() const override { return TypedReward() && CorvGamesOffer::IsValid(); }

    // None without a readable loot object.
    RemoteOfferLoot* Loot() { return MutableReward() ? &*MutableReward() : nullptr; }
    const RemoteOfferLoot* Loot() const { return TypedReward() ? &*TypedReward() : nullptr; }
    // None without readable display data.
    const std::optional<mailoffers::RemoteOfferData>& DisplayData() const { return TypedData(); }
    bool HasDisplayData() const { return TypedData().has_value(); }
    // The display data's "Compact": the offer is shown in the compact popup when that can show all of it.
    bool AsksForCompactPopup() const { return _compact; }
    int OfferPriority() const { return Priority; }

    // The analytics' view of the offer.
    const std::string& Id() const override { return Offer::Id(); }
    const std::string& ProductId() const override { return _productId; }
    const std::string& TrackingPayload() const override { return _trackingPayload; }

private:
    bool _compact = false;
    std::string _productId;
    std::string _trackingPayload;
};
using RemoteOfferPtr = std::shared_ptr<RemoteOffer>;

// The factory the offers providers make their offers with.
mailoffers::OfferPtr CreateRemoteOffer(const mailoffers::CorvGamesOfferModelPtr& model);

}  // namespace wf::store
