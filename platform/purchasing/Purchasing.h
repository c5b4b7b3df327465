#pragma once
// The platform's purchase interface, as the game sees every store through it: a purchasing module that
// names its target store, a configuration builder of declared products, initialisation with a store
// listener, and the store controller and extensions the listener receives once the store is ready. A
// purchase is started on the controller; the store answers later on the main thread through the listener:
// ProcessPurchase for a paid transaction (the listener answers Complete, or Pending to be asked again at
// the next start or to confirm it later), OnPurchaseFailed for a purchase that did not happen.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wf::platform::purchasing {

enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

// The store an application build sells through.
enum class AppStore { NotSpecified = 0, GooglePlay = 1, AmazonAppStore = 2, AppleAppStore = 3 };

// How the simulated store of a development build shows its purchase dialog.
enum class FakeStoreUIMode { Default = 0, StandardUser = 1, DeveloperUser = 2 };

enum class PurchaseProcessingResult { Complete, Pending };

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

const char* ToString(AppStore store);
const char* ToString(PurchaseFailureReason reason);
const char* ToString(InitializationFailureReason reason);

struct ProductDefinition {
    std::string id;
    std::string storeSpecificId;
    ProductType type = ProductType::Consumable;
};

struct ProductMetadata {
    std::string localizedPriceString;
    std::string localizedTitle;
    std::string localizedDescription;
    std::string isoCurrencyCode;
    double localizedPrice = 0;
};

struct Product {
    ProductDefinition definition;
    ProductMetadata metadata;
    bool availableToPurchase = false;
    // The signed receipt of the product's last transaction; empty when the store holds none.
    std::string receipt;
    std::string transactionId;
    bool HasReceipt() const { return !receipt.empty(); }
};

using ProductPtr = std::shared_ptr<Product>;

class ProductCollection {
public:
    void Add(ProductPtr product) { _all.push_back(std::move(product)); }
    // The product with that short id, or null.
    ProductPtr WithId(const std::string& id) const;
    ProductPtr WithStoreSpecificId(const std::string& storeSpecificId) const;
    const std::vector<ProductPtr>& All() const { return _all; }

private:
    std::vector<ProductPtr> _all;
};

struct PurchaseEventArgs {
    ProductPtr purchasedProduct;
};

struct PurchaseFailureDescription {
    std::string productId;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    std::string message;
};

class IStoreController {
public:
    virtual ~IStoreController() = default;
    virtual const ProductCollection& Products() const = 0;
    // Opens the store's purchase dialog for the product; the answer comes through the listener.
    virtual void InitiatePurchase(const ProductPtr& product) = 0;
    // Finishes a transaction the listener answered Pending.
    virtual void ConfirmPendingPurchase(const ProductPtr& product) = 0;
};

class IGooglePlayStoreExtensions {
public:
    virtual ~IGooglePlayStoreExtensions() = default;
    // Whether the product's last transaction waits for a deferred payment.
    virtual bool IsPurchasedProductDeferred(const Product& product) const = 0;
    virtual void RestoreTransactions(std::function<void(bool success, std::string error)> done) = 0;
};

class IAppleExtensions {
public:
    virtual ~IAppleExtensions() = default;
    // Restored products are delivered through ProcessPurchase before done is called.
    virtual void RestoreTransactions(std::function<void(bool success, std::string error)> done) = 0;
};

class IExtensionProvider {
public:
    virtual ~IExtensionProvider() = default;
    // Null where the store has no such extension.
    virtual IGooglePlayStoreExtensions* GooglePlay() = 0;
    virtual IAppleExtensions* Apple() = 0;
};

class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(IStoreController& controller, IExtensionProvider& extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& purchase) = 0;
    virtual void OnPurchaseFailed(const ProductPtr& product, PurchaseFailureReason reason) = 0;
    virtual void OnPurchaseFailed(const ProductPtr& product,
                                  const PurchaseFailureDescription& description) = 0;
};

struct PurchasingModule {
    AppStore appStore = AppStore::NotSpecified;
    FakeStoreUIMode useFakeStoreUIMode = FakeStoreUIMode::Default;
};

struct ProductDeclarationRecord {
    std::string id;
    ProductType type = ProductType::Consumable;
    // Store name ("GooglePlay", "AppleAppStore", "AmazonApps") to the product's id in that store.
    std::map<std::string, std::string> storeIds;
};

class ConfigurationBuilder {
public:
    explicit ConfigurationBuilder(PurchasingModule module) : _module(module) {}
    const PurchasingModule& Module() const { return _module; }
    ConfigurationBuilder& AddProduct(std::string id, ProductType type,
                                     std::map<std::string, std::string> storeIds);
    const std::vector<ProductDeclarationRecord>& Products() const { return _products; }

private:
    PurchasingModule _module;
    std::vector<ProductDeclarationRecord> _products;
};

// The platform's entry point: hands out its standard purchasing module and initialises the store with
// a listener. The listener must outlive the store's use of it.
class IPurchasing {
public:
    virtual ~IPurchasing() = default;
    virtual PurchasingModule StandardModule() const = 0;
    virtual void Initialize(IStoreListener& listener, const ConfigurationBuilder& builder) = 0;
};

}  // namespace wf::platform::purchasing
