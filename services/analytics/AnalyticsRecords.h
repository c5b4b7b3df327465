#pragma once
// What the purchase, offer, outfit and mail analytics read of the store, the offers and mail services and
// the wardrobe, which sit above this folder: each reaches the helper through one of these small views,
// implemented by its own record (the purchase service by IAnalyticsIapService, installed with
// AnalyticsHelper::SetIapService).

#include <cstdint>
#include <optional>
#include <string>

#include "platform/corvkit/CorvKit.h"
#include "settings/SettingsEnums.h"

namespace wf::services {

// The purchase service: the store product registered under a short product id, if any.
class IAnalyticsIapService {
public:
    virtual ~IAnalyticsIapService() = default;
    virtual std::optional<platform::CorvKitPurchasedProduct> GetProduct(
        const std::string& productId) const = 0;
};

// How a purchase ended (the codes of the purchase service; others than these two mean a failure).
enum class PurchaseProductResultCode : std::int32_t { Ok = 1, UserCancelled = 10 };

// The purchase service's result of one purchase.
class PurchaseProductResult {
public:
    PurchaseProductResult(PurchaseProductResultCode resultCode, std::string productId,
                          std::optional<platform::CorvKitPurchasedProduct> product, bool isSucceeded)
        : _resultCode(resultCode),
          _productId(std::move(productId)),
          _product(std::move(product)),
          _isSucceeded(isSucceeded) {}

    PurchaseProductResultCode ResultCode() const { return _resultCode; }
    // The short product id.
    const std::string& ProductId() const { return _productId; }
    const std::optional<platform::CorvKitPurchasedProduct>& Product() const { return _product; }
    bool IsSucceeded() const { return _isSucceeded; }

private:
    PurchaseProductResultCode _resultCode;
    std::string _productId;
    std::optional<platform::CorvKitPurchasedProduct> _product;
    bool _isSucceeded;
};

// An offer of the publisher's offers service (the game's remote offer).
class IAnalyticsOffer {
public:
    virtual ~IAnalyticsOffer() = default;
    virtual const std::string& Id() const = 0;
    // The short product id the offer sells.
    virtual const std::string& ProductId() const = 0;
    // The text the offers server made for analytics.
    virtual const std::string& TrackingPayload() const = 0;
};

// A letter of the mail service.
class IAnalyticsLetter {
public:
    virtual ~IAnalyticsLetter() = default;
    virtual const std::string& Id() const = 0;
    // The text its sender made for analytics; may be empty.
    virtual const std::string& TrackingPayload() const = 0;
    // A letter of the game's own (rather than one of the publisher's back end), and whether it carries
    // rewards; a game letter without rewards reports no claim.
    virtual bool IsGameLetter() const = 0;
    virtual bool HasRewards() const = 0;
};

// An outfit item of the wardrobe.
class IAnalyticsOutfitItem {
public:
    virtual ~IAnalyticsOutfitItem() = default;
    virtual const std::string& ItemId() const = 0;
    // The item's own purchase product id.
    virtual const std::string& Iap() const = 0;
    virtual bool AvailableForVideo() const = 0;
    virtual settings::ResourceType PriceType() const = 0;
    virtual int PriceAmount() const = 0;
};

}  // namespace wf::services
