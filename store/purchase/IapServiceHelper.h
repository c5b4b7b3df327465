#pragma once
// The game's side of the purchase service: the catalogue it declares at start-up (every product of
// IapProductIds::All with its store ids for the three stores, a consumable's store id redirected by a
// designer override), the handlers it attaches to the service's events, and the lookups of product ids
// inside store ids and of product names.

#include <functional>
#include <string>

#include "store/purchase/IapTypes.h"

namespace wf::settings {
class IAPSettings;
class IAPStoreCoinSettings;
struct ActiveGameEvent;
struct StoreScreenRewardSettings;
}  // namespace wf::settings

namespace wf::storage {
class GameSaveData;
}

namespace wf::store {

class IapService;
struct PurchaseProductResult;
struct RestorePurchasesResult;

namespace IapServiceHelper {

inline constexpr const char* kStoreIdPrefix = "com.wren.fall.iap.";
inline constexpr const char* kAmazonStoreIdPrefix = "com.nimbostar.wrenfall4amazon.iap.";
inline constexpr const char* kAmazonStoreIdSuffix = ".wfamza";

// The host module's configure action: the game's purchase service and designer settings.
void Configure(IapConfig& config);
// Attaches the handlers to the service's events, in this order: unfinished-transaction fulfilment,
// purchase analytics (intention and result), first-purchase handling (both of the service's fulfilment,
// when it has one); then declares the catalogue with
// the overrides of the settings (none without settings).
void Configure(IapConfig& config, IapService& service, const settings::IAPSettings* settings);

// The short product id inside a store id ("com.wren.fall.iap.offer12" gives "offer12"); a value
// without a dot is an id already; another application's id is logged and comes back unchanged.
std::string ResolveProductId(const std::string& value);

// The localized text of "iap_" + productId + "_key".
std::string GetLocalIapProductName(const std::string& productId);

// What a bank record sells now: its reward for the save's store reward step (the first step without a
// save), in the running event's variant when one runs.
settings::StoreScreenRewardSettings GetRewardForCurrentStep(
    const settings::IAPStoreCoinSettings& coinsSettings, storage::GameSaveData* save,
    const settings::ActiveGameEvent* event);

// Buys with the default alerts; a succeeded purchase opens the product's content (Purchase) before the
// callback (when there is one) runs.
void PurchaseProduct(IapService& service, const std::string& productId,
                     std::function<void(const PurchaseProductResult&)> callback);
// Restores with every alert; a restore that succeeded opens each restored product's content (Restore), in
// order, before the callback (when there is one) runs.
void RestorePurchases(IapService& service, std::function<void(const RestorePurchasesResult&)> callback);

}  // namespace IapServiceHelper

}  // namespace wf::store
