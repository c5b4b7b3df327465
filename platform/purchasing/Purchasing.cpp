/*
 * Turns the purchase enums into their names and implements the product lookups and product
 * declarations. A configuration builder collects declarations in call order, and a product
 * collection is searched from front to back, so order decides which entry wins when ids repeat.
 */
#include "platform/purchasing/Purchasing.h"

namespace wf::platform::purchasing {

const char* ToString(AppStore store) {
    switch (store) {
        case AppStore::GooglePlay:
            return "GooglePlay";
        case AppStore::AmazonAppStore:
            // Not usable as a key into a declaration's storeIds, where Amazon's store goes by
            // "AmazonApps".
            return "AmazonAppStore";
        case AppStore::AppleAppStore:
            return "AppleAppStore";
        case AppStore::NotSpecified:
            break;
    }
    // Reached by NotSpecified and by a value outside the enum. With no default case, compilers can
    // warn when a new enumerator is not handled.
    return "NotSpecified";
}

const char* ToString(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown:
            break;
    }
    return "Unknown";
}

const char* ToString(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown:
            break;
    }
    return "AppNotKnown";
}

// A linear search that returns the first match, since Add does not reject duplicates. The pointer
// shares the product with the collection, so a change made through it is seen by other holders.
ProductPtr ProductCollection::WithId(const std::string& id) const {
    for (const ProductPtr& product : _all)
        if (product->definition.id == id) return product;
    return nullptr;
}

ProductPtr ProductCollection::WithStoreSpecificId(const std::string& storeSpecificId) const {
    for (const ProductPtr& product : _all)
        if (product->definition.storeSpecificId == storeSpecificId) return product;
    return nullptr;
}

ConfigurationBuilder& ConfigurationBuilder::AddProduct(std::string id, ProductType type,
                                                       std::map<std::string, std::string> storeIds) {
    // Appended without a check for an id already declared. Returning the builder lets calls be
    // chained.
    _products.push_back({std::move(id), type, std::move(storeIds)});
    return *this;
}

}  // namespace wf::platform::purchasing
