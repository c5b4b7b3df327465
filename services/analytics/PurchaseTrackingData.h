#pragma once
// Where a purchase flow began: the screen or button that opened it and who opened it, attached by the
// analytics helper to the store events of that flow. A value, copied on assignment.

#include <cstdint>
#include <string>

#include "engine/serialization/Enum.h"

namespace wf::services {

// Who opened a purchase flow.
enum class ActionInitiator : std::int32_t { Undefined = 0, User = 1, Game = 2 };
WF_ENUM_NAMES(ActionInitiator, Undefined, User, Game)

class PurchaseTrackingData {
public:
    static constexpr const char* UndefinedSource = "undefined";
    static constexpr const char* SourceNotSpecifiedMessage = "Action source not specified.";
    static constexpr const char* InitiatorNotSpecifiedMessage = "Action initiator not specified.";

    // The record of a flow without tracking data: no source, no initiator, invalid.
    PurchaseTrackingData() = default;
    // A missing source is logged and stored as "undefined"; a missing initiator is logged.
    PurchaseTrackingData(std::string actionSource, services::ActionInitiator actionInitiator);

    const std::string& ActionSource() const { return _actionSource; }
    services::ActionInitiator ActionInitiator() const { return _actionInitiator; }
    // False only when both the source and the initiator were missing.
    bool IsValid() const { return _isValid; }

    bool operator==(const PurchaseTrackingData&) const = default;

private:
    std::string _actionSource;
    services::ActionInitiator _actionInitiator = services::ActionInitiator::Undefined;
    bool _isValid = false;
};

// The event types the callers of AnalyticsHelper::TrackIAPOfferEvent send.
namespace IAPOfferEventType {
inline constexpr const char* IapOfferForceShown = "iap_offer_forceshown";
inline constexpr const char* IapOfferPressed = "iap_offer_pressed";
inline constexpr const char* IapOfferTaken = "iap_offer_taken";
inline constexpr const char* IapStoreOpen = "iap_store_open";
inline constexpr const char* IapStoreOfferPressed = "iap_store_offer_pressed";
inline constexpr const char* IapStoreOfferTaken = "iap_store_offer_taken";
}  // namespace IAPOfferEventType

// The offer sources the callers of AnalyticsHelper::TrackIAPOfferEvent name.
namespace IAPOfferEventSource {
inline constexpr const char* RemoteOffer = "remote_offer";
inline constexpr const char* IapStoreButton = "iap_store_button";
inline constexpr const char* NotSpecified = "not_specified";
inline constexpr const char* MissionManager = "mission_manager";
inline constexpr const char* OfferTraider = "offer_traider";
inline constexpr const char* Fountain = "fountain";
inline constexpr const char* NotEnough = "not_enough";
inline constexpr const char* IapOfferButton = "iap_offer_button";
inline constexpr const char* IapTimerOfferButton = "iap_timer_offer_button";
inline constexpr const char* ItemFromBundle = "iap_item_from_bundle";
}  // namespace IAPOfferEventSource

}  // namespace wf::services
