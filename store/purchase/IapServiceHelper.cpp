/*
 * Builds the purchase catalogue and connects the purchase service to game fulfilment and
 * analytics. Configure takes the service through subscription and declaration, after which results
 * reach the game through the service's events. The purchase and restore wrappers add content
 * opening to the caller's callback, so goods are handled as part of the operation's completion.
 * Fulfilment is looked up on the service at the moment of each result, so it may be set or
 * replaced after Configure. The analytics lookup is registered globally and can outlive the
 * service, which is why it watches the service's lifetime.
 */
#include "store/purchase/IapServiceHelper.h"

#include <regex>

#include "engine/system/Log.h"
#include "services/analytics/AnalyticsHelper.h"
#include "services/localization/LocalizationService.h"
#include "settings/GameSettings.h"
#include "settings/StoreSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStoreMembers.h"
#include "store/purchase/IapProductIds.h"
#include "store/purchase/IapService.h"

namespace wf::store::IapServiceHelper {

namespace {

// What the analytics read of the service: the store product of a short id.
class AnalyticsIapService final : public services::IAnalyticsIapService {
public:
    // Takes the service's lifetime token together with the reference, since the reference alone
    // cannot tell whether the service still exists.
    explicit AnalyticsIapService(IapService& service) : _service(service), _alive(service.Alive()) {}
    std::optional<platform::CorvKitPurchasedProduct> GetProduct(const std::string& productId) const override {
        // A service gone (a new one made since) knows no product: the analytics tell the id alone.
        if (_alive.expired()) return std::nullopt;
        // Must stay behind the expiry check, because this is the first use of the reference.
        ProductPtr product = _service.GetProduct(productId);
        if (!product) return std::nullopt;
        return platform::CorvKitPurchasedProduct{product->definition.id, product->definition.storeSpecificId};
    }

private:
    // Not owned, and valid only while the token below has not expired.
    IapService& _service;
    // Weak, so that holding the lookup in the analytics does not make the service look alive.
    std::weak_ptr<const bool> _alive;
};

// Translates a store result into the analytics' own type. The result code is cast by number, so
// both enums must keep the same values in the same order. A result without a product passes an
// empty optional and is told by its id alone.
services::PurchaseProductResult ForAnalytics(const PurchaseProductResult& result) {
    std::optional<platform::CorvKitPurchasedProduct> product;
    if (result.Product)
        product = platform::CorvKitPurchasedProduct{result.Product->definition.id,
                                                    result.Product->definition.storeSpecificId};
    return services::PurchaseProductResult(
        static_cast<services::PurchaseProductResultCode>(result.ResultCode), result.ProductId, product,
        result.IsSucceeded());
}

// Adds one product under its short id, with store ids built from a suffix that is normally the
// same id. With the override coins1 to coins1b, the game still asks for "coins1" while Google Play
// is asked for "com.wren.fall.iap.coins1b".
void Declare(IapConfig& config, const std::string& productId, ProductType type,
             const settings::IAPSettings* settings) {
    std::string suffix = productId;
    std::optional<std::string> override =
        settings ? settings->GetStoreIdOverrideSuffix(productId) : std::nullopt;
    // An empty override counts as none and is passed over without a warning.
    if (override && !override->empty()) {
        if (type != ProductType::Consumable)
            Debug::LogWarning("Product '" + productId + "' is not consumable and cannot be overridden.");
        else
            suffix = *override;
    }
    config.AddProduct(productId, type)
        .AddAmazonStoreId(kAmazonStoreIdPrefix + suffix + kAmazonStoreIdSuffix)
        .AddGooglePlayStoreId(kStoreIdPrefix + suffix)
        .AddAppleAppStoreStoreId(kStoreIdPrefix + suffix);
}

}  // namespace

void Configure(IapConfig& config) {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    Configure(config, IapService::Instance(), settings ? &settings->IapSettings() : nullptr);
}

// The order of the subscriptions is the order in which a result is handled, so moving one changes
// what the later handlers find already done. The handlers may hold the service by reference
// because they are stored in that service's own events.
void Configure(IapConfig& config, IapService& service, const settings::IAPSettings* settings) {
    service.PurchaseProductComplete.Subscribe([&service](const PurchaseProductResult& result) {
        if (IPurchaseFulfilment* fulfilment = service.Fulfilment())
            fulfilment->OnCompleteUnfinishedTransaction(result);
    });
    for (const char* id : IapProductIds::All) {
        const std::string productId = id;
        // Every id other than these two is declared consumable, so a new product bought once for
        // good has to be added to this test.
        const bool nonConsumable = productId == IapProductIds::NoAds || productId == IapProductIds::NoAds2;
        Declare(config, productId, nonConsumable ? ProductType::NonConsumable : ProductType::Consumable,
                settings);
    }
    services::AnalyticsHelper::SetIapService(std::make_shared<AnalyticsIapService>(service));
    service.PurchaseProductIntended.Subscribe([](const std::string& productId) {
        services::AnalyticsHelper::TrackPurchaseProductIntention(productId);
    });
    service.PurchaseProductComplete.Subscribe([](const PurchaseProductResult& result) {
        services::AnalyticsHelper::TrackPurchaseProductComplete(ForAnalytics(result));
    });
    service.PurchaseProductComplete.Subscribe([&service](const PurchaseProductResult& result) {
        if (IPurchaseFulfilment* fulfilment = service.Fulfilment())
            fulfilment->OnPurchaseProductComplete(result);
    });
}

// The captured id ends at the first character that is not a letter or digit. The bare prefix
// "com.wren.fall.iap." matches with nothing captured and gives an empty id without an error.
std::string ResolveProductId(const std::string& value) {
    if (value.find('.') == std::string::npos) return value;
    // Static, so the pattern is compiled once, on the first value that contains a dot.
    static const std::regex pattern("^com.wren.fall.iap.([0-9a-zA-Z]*)");
    std::smatch match;
    if (std::regex_search(value, match, pattern)) return match[1].str();
    Debug::LogError("Failed to get product id from string '" + value + "'.");
    return value;
}

settings::StoreScreenRewardSettings GetRewardForCurrentStep(
    const settings::IAPStoreCoinSettings& coinsSettings, storage::GameSaveData* save,
    const settings::ActiveGameEvent* event) {
    return coinsSettings.GetRewardForStep(
        save ? storage::SaveGroup<storage::SaveStoreMembers>(*save).StoreScreenRewardStep() : 0, event);
}

// Opens the content inside the operation's callback, which the service runs before its completion
// event, so the content is handled before analytics hear of the purchase. The service must outlive
// the operation, as the callback refers to it.
void PurchaseProduct(IapService& service, const std::string& productId,
                     std::function<void(const PurchaseProductResult&)> callback) {
    service.PurchaseProduct(
        productId, [&service, callback = std::move(callback)](const PurchaseProductResult& result) {
            if (result.IsSucceeded())
                if (IPurchaseFulfilment* fulfilment = service.Fulfilment())
                    fulfilment->OpenProductContentSafety(result.ProductId, IapOperationType::Purchase);
            if (callback) callback(result);
        });
}

void RestorePurchases(IapService& service, std::function<void(const RestorePurchasesResult&)> callback) {
    RestorePurchasesOptions options;
    options.Alerts = RestorePurchasesOperationAlerts::All;
    // Products are used only when the whole restore ended Ok; with any other code the caller still
    // gets the result, but no content is opened.
    options.Callback = [&service, callback = std::move(callback)](const RestorePurchasesResult& result) {
        if (result.ResultCode == RestorePurchasesResultCode::Ok)
            if (IPurchaseFulfilment* fulfilment = service.Fulfilment())
                for (const ProductPtr& product : result.Products)
                    if (product)
                        fulfilment->OpenProductContentSafety(product->definition.id,
                                                             IapOperationType::Restore);
        if (callback) callback(result);
    };
    service.RestorePurchases(std::move(options));
}

// The id goes into the key unchanged, so "coins1" looks up "iap_coins1_key".
std::string GetLocalIapProductName(const std::string& productId) {
    return services::LocalizationService::Instance().GetLocalizedString("iap_" + productId + "_key");
}

}  // namespace wf::store::IapServiceHelper
