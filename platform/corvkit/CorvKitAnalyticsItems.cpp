// The kit's item, currency and purchase reports: a file of their own so that the code building their
// JSON parameters is compiled apart from the other analytics calls; they are recorded through
// CorvKitAnalytics.cpp.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/corvkit/CorvKit.h"
#include "platform/corvkit/CorvKitInternal.h"

namespace wf::platform {

namespace {

using Json = nlohmann::ordered_json;
using corvkit_analytics::RecordCall;
using corvkit_analytics::ToJson;

// Shared by gains and losses, so both have the same keys and only the call name tells them apart.
// The source is written as its enum number (IAP as 5), so renumbering the enum changes what
// recorded lines mean. customData stays nested, so its names cannot overwrite the fixed keys.
Json ItemParameters(const std::string& item, int ownedItems, CorvKitItemSource sourceId,
                    const KitEventParameters& customData) {
    return Json{{"item", item},
                {"ownedItems", ownedItems},
                {"sourceId", static_cast<int>(sourceId)},
                {"customData", ToJson(customData)}};
}

// Amounts are written as passed, with no sign added and no check against the total:
// TrackSoftOutcome(30, 70, "shop") gives {"amount":30,"total":70,"place":"shop"}. Direction and
// currency are found only in the call name.
Json CurrencyParameters(int amount, int total, const std::string& place) {
    return Json{{"amount", amount}, {"total", total}, {"place", place}};
}

}  // namespace

// Records the same call name as the longer overload but with the item alone, so a reader of
// "trackItem" lines must accept both shapes.
void CorvKit::TrackItem(const std::string& item) {
    RecordCall("trackItem", Json{{"item", item}});
}

void CorvKit::TrackItem(const std::string& item, int ownedItems, CorvKitItemSource sourceId,
                        const KitEventParameters& customData) {
    RecordCall("trackItem", ItemParameters(item, ownedItems, sourceId, customData));
}

void CorvKit::TrackItemLoss(const std::string& item, int ownedItems, CorvKitItemSource sourceId,
                            const KitEventParameters& customData) {
    RecordCall("trackItemLoss", ItemParameters(item, ownedItems, sourceId, customData));
}

void CorvKit::TrackSoftIncome(int amount, int total, const std::string& place) {
    RecordCall("trackSoftIncome", CurrencyParameters(amount, total, place));
}

void CorvKit::TrackSoftOutcome(int amount, int total, const std::string& place) {
    RecordCall("trackSoftOutcome", CurrencyParameters(amount, total, place));
}

void CorvKit::TrackHardIncome(int amount, int total, const std::string& place) {
    RecordCall("trackHardIncome", CurrencyParameters(amount, total, place));
}

void CorvKit::TrackHardOutcome(int amount, int total, const std::string& place) {
    RecordCall("trackHardOutcome", CurrencyParameters(amount, total, place));
}

void CorvKit::TrackRewardedOffer(const std::string& place, const std::string& extra) {
    RecordCall("trackRewardedOffer", Json{{"place", place}, {"extra", extra}});
}

namespace {

// Both purchase reports nest this object under "product", which keeps the two ids in the same
// place in either line.
Json ProductJson(const CorvKitPurchasedProduct& product) {
    return Json{{"id", product.id}, {"storeSpecificId", product.storeSpecificId}};
}

}  // namespace

void CorvKit::TrackPurchase(const CorvKitPurchasedProduct& product) {
    RecordCall("trackPurchase", Json{{"product", ProductJson(product)}});
}

// The offer is stored as a string even when it holds JSON: the payload {"id":7} is written as
// "{\"id\":7}", and a reader has to parse it a second time.
void CorvKit::TrackPurchaseOffer(const CorvKitPurchasedProduct& product, const std::string& offer) {
    RecordCall("trackPurchaseOffer", Json{{"product", ProductJson(product)}, {"offer", offer}});
}

}  // namespace wf::platform
