#pragma once
// The game's one in-app purchase service. Run declares the catalogue to the platform's purchase
// interface and starts it in the background; afterwards the service tells which products exist, which
// can be bought now and which non-consumables were bought, runs one purchase or restore at a time through
// the store controller, and reports every outcome by a result code: first to the caller's callback, then
// to the subscribers of PurchaseProductComplete (or RestorePurchasesComplete), then as a toast chosen by
// the caller's alert flags. While the platform works it shows "Please wait..." and locks player input.
// Bought non-consumables are kept in the preferences under "IapService" as {"pp":[ids]}.
//
// Purchases the platform delivers while no purchase runs (unfinished transactions) are held with the
// platform (answered pending) until ReleaseUnfinishedTransactions says the game can grant them; then each
// is reported as an unfinished Ok and finished at the platform. Main thread only.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "engine/core/Event.h"
#include "platform/purchasing/Purchasing.h"
#include "store/purchase/IPurchaseFulfilment.h"
#include "store/purchase/IapServiceSupport.h"
#include "store/purchase/IapTypes.h"

namespace wf::store {

class IapServiceStoreController;

// The bought non-consumable products.
struct IapServiceData {
    std::set<std::string> products;
};

class PurchaseProductOperation {
public:
    // Throws std::invalid_argument naming "product" when it is missing.
    PurchaseProductOperation(PurchaseProductOptions options, ProductPtr product);
    PurchaseProductOptions Options;
    ProductPtr Product;
    std::optional<StorePurchaseEventArgs> PurchaseData;
    bool IsUnfinishedTransaction = false;
    std::optional<bool> IsUserInputEnabled;
    ui::IAlert* Alert = nullptr;
    bool IsMatchedWithProduct(const ProductPtr& product) const {
        return product && Product && product->definition.id == Product->definition.id;
    }
};

class RestorePurchasesOperation {
public:
    explicit RestorePurchasesOperation(RestorePurchasesOptions options) : Options(std::move(options)) {}
    RestorePurchasesOptions Options;
    std::vector<ProductPtr> Products;  // no duplicates
    std::optional<bool> IsUserInputEnabled;
    ui::IAlert* Alert = nullptr;
    void AddProduct(const ProductPtr& product);
};

class IapService {
public:
    static constexpr const char* kPreferencesKey = "IapService";

    // The game's service, made on first use.
    static IapService& Instance();

    // Collaborators, set before Run: the platform's purchase interface and the game's support. A
    // service without support uses IapServiceSupport.
    IapService(std::shared_ptr<platform::purchasing::IPurchasing> purchasing = nullptr,
               std::shared_ptr<IIapServiceSupport> support = nullptr);
    ~IapService();
    IapService(const IapService&) = delete;
    // Expires when the service is destroyed.
    std::weak_ptr<const bool> Alive() const { return _alive; }
    IapService& operator=(const IapService&) = delete;
    void SetPurchasing(std::shared_ptr<platform::purchasing::IPurchasing> purchasing);
    void SetSupport(std::shared_ptr<IIapServiceSupport> support);
    // The game's fulfilment of bought products (null: nothing is granted beyond a card's own grant).
    void SetFulfilment(std::shared_ptr<IPurchaseFulfilment> fulfilment) {
        _fulfilment = std::move(fulfilment);
    }
    IPurchaseFulfilment* Fulfilment() const { return _fulfilment.get(); }

    // Starts the service once; later calls do nothing.
    void Run(const IapConfig& config);
    bool IsRunning() const { return _isRunning; }
    bool IsReady() const;
    const platform::purchasing::ProductCollection* Products() const;

    ProductPtr GetProduct(const std::string& productId) const;
    bool IsProductAvailable(const std::string& productId) const;
    bool IsProductPurchased(const std::string& productId) const;

    void PurchaseProduct(PurchaseProductOptions options);
    void PurchaseProduct(const std::string& productId,
                         std::function<void(const PurchaseProductResult&)> callback);
    void RestorePurchases(RestorePurchasesOptions options);
    void RestorePurchases(std::function<void(const RestorePurchasesResult&)> callback);

    std::optional<std::string> ResolveProductIdByStoreId(const std::string& storeId) const;

    // The game can grant unfinished transactions now (its manager and settings are up): those the
    // platform delivered earlier are reported and finished, and later ones at once.
    void ReleaseUnfinishedTransactions();

    IapServiceStoreController* StoreController() const { return _controller.get(); }
    const std::shared_ptr<platform::purchasing::IPurchasing>& Purchasing() const { return _purchasing; }
    IIapServiceSupport& Support() const { return *_support; }

    Event<const std::string&> PurchaseProductIntended;
    Event<const ProductPtr&> PurchaseProductStarted;
    Event<const PurchaseProductResult&> PurchaseProductComplete;
    Event<const RestorePurchasesResult&> RestorePurchasesComplete;

    // Ends an operation: gives input back, closes the indicator, calls the callback once (an exception
    // is logged), records a bought non-consumable, raises the event and shows the toast.
    void CompletePurchase(PurchaseProductOperation& operation, PurchaseProductResultCode code);
    void CompleteRestore(RestorePurchasesOperation& operation, RestorePurchasesResultCode code,
                         const std::string& error);

private:
    void LoadLocalData();
    void SaveLocalData();
    void Lock(std::optional<bool>& state, ui::IAlert*& alert, bool showIndicator);
    void Unlock(std::optional<bool>& state, ui::IAlert*& alert);

    std::shared_ptr<platform::purchasing::IPurchasing> _purchasing;
    std::shared_ptr<IIapServiceSupport> _support;
    std::shared_ptr<IPurchaseFulfilment> _fulfilment;
    // Expires with the service: what it hands out by reference (the analytics' product lookup) checks it.
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
    std::unique_ptr<IapServiceStoreController> _controller;
    std::optional<IapServiceData> _localData;
    std::optional<std::map<std::string, std::string>> _storeIdMap;
    bool _isRunning = false;
    bool _releaseUnfinished = false;
    const bool _lockUserInput = true;
};

}  // namespace wf::store
