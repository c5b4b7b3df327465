/*
 * Carries a purchase or a restore from request to answer. The caller fills an options struct with
 * an alert mask and a callback, and the callback receives the matching result struct, whose code
 * decides the outcome. Purchases and restores have separate codes and separate alert flags that
 * look alike but differ in places, so values of one must not be used for the other. Product
 * declarations are built up by chained calls and gathered in the configuration.
 */
#pragma once
// The purchase service's values: result codes, alert flags, options and results of purchases and
// restores, the product declarations of the catalogue and the configuration the service runs with.
// Purchases report by these codes, never by exceptions.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/purchasing/Purchasing.h"

namespace wf::store {

using platform::purchasing::ProductPtr;
using platform::purchasing::ProductType;

// The numbers part from RestorePurchasesResultCode after Failed: 3 is Deferred here but
// NotSupported there, so never cast one enum to the other.
enum class PurchaseProductResultCode : std::int32_t {
    None = 0,
    Ok = 1,
    Failed = 2,
    Deferred = 3,
    NotSupported = 4,
    ServiceNotReady = 5,
    ConcurentOperationDenied = 6,
    ProductNotRegistered = 7,
    ProductUnavailable = 8,
    ProductAlreadyOwned = 9,
    UserCancelled = 10
};
const char* ToString(PurchaseProductResultCode code);

enum class RestorePurchasesResultCode : std::int32_t {
    None = 0,
    Ok = 1,
    Failed = 2,
    NotSupported = 3,
    ServiceNotReady = 4,
    ConcurentOperationDenied = 5,
    UserCancelled = 6
};
const char* ToString(RestorePurchasesResultCode code);

// Flags. All is 7: in progress, success and failure, not the deferred message.
namespace PurchaseProductOperationAlerts {
// Bit 8 means a deferred purchase here and nothing to restore in the other set, so the masks are
// not interchangeable.
inline constexpr std::int32_t None = 0, InProgress = 1, Success = 2, Failed = 4, Deferred = 8, All = 7;
}
namespace RestorePurchasesOperationAlerts {
inline constexpr std::int32_t None = 0, InProgress = 1, Success = 2, Failed = 4, NothingToRestore = 8,
                              All = 15;
}

// The platform's data of a processed purchase.
struct StorePurchaseEventArgs {
    ProductPtr purchasedProduct;
};

// Starts as None, which is neither succeeded nor deferred. Product can be null and PurchaseData
// empty, so test both before use; ProductId is a plain string that needs neither.
struct PurchaseProductResult {
    PurchaseProductResultCode ResultCode = PurchaseProductResultCode::None;
    std::string ProductId;
    ProductPtr Product;
    std::optional<StorePurchaseEventArgs> PurchaseData;
    bool IsUnfinishedTransaction = false;

    // Bought: Ok, or a duplicate of a purchase already owned.
    bool IsSucceeded() const {
        return ResultCode == PurchaseProductResultCode::Ok ||
               ResultCode == PurchaseProductResultCode::ProductAlreadyOwned;
    }
    // A deferred purchase is not a succeeded one, so a caller that checks only IsSucceeded takes
    // it for a failure.
    bool IsDeffered() const { return ResultCode == PurchaseProductResultCode::Deferred; }
    // "PurchaseProductResult: ProductId = 'coins1', IsSucceeded = True, ResultCode = Ok".
    std::string ToString() const;
};

struct PurchaseProductOptions {
    // 13 is 1 + 4 + 8: in progress, failure and deferred are shown, success is not. All would add
    // success but drop deferred.
    static constexpr std::int32_t DefaultAlerts = 13;
    std::int32_t Alerts = DefaultAlerts;
    std::string ProductId;
    // Empty until set, and calling an empty std::function throws, so it has to be tested before
    // the call.
    std::function<void(const PurchaseProductResult&)> Callback;

    // The masks here are literals: a changed value in PurchaseProductOperationAlerts has to be
    // changed in these four tests as well.
    bool IsInProgressAlertEnabled() const { return (Alerts & 1) != 0; }
    bool IsSuccessAlertEnabled() const { return (Alerts & 2) != 0; }
    bool IsFailedAlertEnabled() const { return (Alerts & 4) != 0; }
    bool IsDeferredAlertEnabled() const { return (Alerts & 8) != 0; }
};

struct RestorePurchasesResult {
    RestorePurchasesResultCode ResultCode = RestorePurchasesResultCode::None;
    std::string ErrorMessage;
    std::vector<ProductPtr> Products;
    // Looks at the code alone: Ok with an empty Products list still counts as succeeded.
    bool IsSucceeded() const { return ResultCode == RestorePurchasesResultCode::Ok; }
    std::string ToString() const;
};

struct RestorePurchasesOptions {
    // Every alert is on by default, unlike a purchase, whose default leaves success out.
    std::int32_t Alerts = RestorePurchasesOperationAlerts::All;
    std::function<void(const RestorePurchasesResult&)> Callback;

    bool IsInProgressAlertEnabled() const { return (Alerts & 1) != 0; }
    bool IsSuccessAlertEnabled() const { return (Alerts & 2) != 0; }
    bool IsFailedAlertEnabled() const { return (Alerts & 4) != 0; }
    bool IsNothingToRestoreAlertEnabled() const { return (Alerts & 8) != 0; }
};

// Ties one product id of the game to the ids it has in the single stores, keyed by store name. The
// Add calls return the declaration itself, so they chain.
class ProductDeclaration {
public:
    ProductDeclaration(std::string productId, ProductType type)
        : _productId(std::move(productId)), _type(type) {}
    const std::string& ProductId() const { return _productId; }
    ProductType Type() const { return _type; }
    const std::map<std::string, std::string>& StoreIds() const { return _storeIds; }
    ProductDeclaration& AddGooglePlayStoreId(const std::string& id) { return Add("GooglePlay", id); }
    ProductDeclaration& AddAppleAppStoreStoreId(const std::string& id) { return Add("AppleAppStore", id); }
    ProductDeclaration& AddAmazonStoreId(const std::string& id) { return Add("AmazonApps", id); }
    // The name must match a key used by the Add calls exactly, such as "GooglePlay"; a store
    // without an entry gives nullopt, not the product id. The id is returned as a copy.
    std::optional<std::string> GetStoreId(const std::string& store) const {
        auto it = _storeIds.find(store);
        if (it == _storeIds.end()) return std::nullopt;
        return it->second;
    }

private:
    ProductDeclaration& Add(const std::string& store, const std::string& id) {
        // A second id for the same store replaces the first.
        _storeIds[store] = id;
        return *this;
    }
    std::string _productId;
    ProductType _type;
    std::map<std::string, std::string> _storeIds;
};

// The texts are static and come in pairs, a message and its localization key; only the product
// list and the two settings below them belong to the single object.
struct IapConfig {
    static constexpr const char* PleaseWaitMessage = "Please wait...";
    static constexpr const char* PleaseWaitLocalizationKey = "iap_please_wait";
    static constexpr const char* PurchaseSucceededMessage = "Purchase succeeded.";
    static constexpr const char* PurchaseSucceededLocalizationKey = "iap_purchase_succeeded";
    static constexpr const char* PurchaseDeferredMessage = "Deferred purchase accepted.";
    static constexpr const char* PurchaseDeferredLocalizationKey = "iap_purchase_deferred";
    static constexpr const char* FailedToPurchaseMessage = "Purchase failed.";
    static constexpr const char* FailedToPurchaseLocalizationKey = "iap_purchase_failed";
    static constexpr const char* SuccessfullyRestoredMessage = "Purchases successfully restored.";
    static constexpr const char* SuccessfullyRestoredLocalizationKey = "iap_restore_succeeded";
    static constexpr const char* NothingToRestoreMessage = "Nothing to restore.";
    static constexpr const char* NothingToRestoreLocalizationKey = "iap_nothing_to_restore";
    static constexpr const char* FailedToRestoreMessage = "Failed to restore purchases.";
    static constexpr const char* FailedToRestoreLocalizationKey = "iap_restore_failed";

    // Declared products in declaration order (a list: adding never moves an earlier declaration).
    std::vector<ProductDeclaration> Products;
    platform::purchasing::FakeStoreUIMode FakeStoreUIMode = platform::purchasing::FakeStoreUIMode::Default;
    bool ProcessUnfinishedTransactions = true;

    // The reference points into the vector, and the next AddProduct may move its elements. Chain
    // the store ids at once and don't keep the reference. Ids are not compared, so declaring one
    // twice leaves two entries.
    ProductDeclaration& AddProduct(const std::string& productId, ProductType type) {
        Products.emplace_back(productId, type);
        return Products.back();
    }
};

}  // namespace wf::store
