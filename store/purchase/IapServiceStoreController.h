#pragma once
// The listener the purchase service hands the platform: learns when the store is ready, starts
// purchases, receives every processed purchase and failure, turns failure reasons into result codes,
// keeps to one purchase or restore at a time and completes the service's operations. One variant per
// store decides the store name of the store ids, whether a purchase waits for a deferred payment and how
// purchases are restored.
//
// What the platform delivers is never finished without being granted or handed on: a delivery the game
// cannot report yet (before ReleaseUnfinishedTransactions, or with unfinished transactions switched off)
// and a purchase still waiting for its deferred payment are answered pending, so the store delivers them
// again; a consumable delivered during a restore is reported as an unfinished transaction, since a
// restore grants only non-consumables; and a duplicate transaction counts as owned only for a
// non-consumable (a consumable's duplicate is a failure: its earlier transaction is delivered on its own).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/purchasing/Purchasing.h"
#include "store/purchase/IapService.h"

namespace wf::store {

class IapServiceStoreController : public platform::purchasing::IStoreListener {
public:
    explicit IapServiceStoreController(IapService& service) : _service(service) {}

    // IStoreListener
    void OnInitialized(platform::purchasing::IStoreController& controller,
                       platform::purchasing::IExtensionProvider& extensions) override;
    void OnInitializeFailed(platform::purchasing::InitializationFailureReason reason) override;
    void OnInitializeFailed(platform::purchasing::InitializationFailureReason reason,
                            const std::string& message) override;
    platform::purchasing::PurchaseProcessingResult ProcessPurchase(
        const platform::purchasing::PurchaseEventArgs& purchase) override;
    void OnPurchaseFailed(const ProductPtr& product,
                          platform::purchasing::PurchaseFailureReason reason) override;
    void OnPurchaseFailed(const ProductPtr& product,
                          const platform::purchasing::PurchaseFailureDescription& description) override;

    // "GooglePlay", "AppleAppStore", "AmazonApps"; none for the Dummy variant.
    virtual std::optional<std::string> StoreName() const = 0;
    virtual bool IsDeferredPaymentPurchase(const ProductPtr& product) const;
    virtual void ProcessRestorePurchases(RestorePurchasesOperation& operation);
    virtual void Configure(const IapConfig& config);
    virtual void Run(const IapConfig& config);

    const ProductDeclaration* GetProductDeclaration(const std::string& productId) const;
    const std::vector<ProductDeclaration>& ProductDeclarations() const { return _productDeclarations; }
    bool IsReady() const { return _isReady; }
    const platform::purchasing::ProductCollection* Products() const;

    void PurchaseProduct(std::shared_ptr<PurchaseProductOperation> operation);
    void RestorePurchases(std::shared_ptr<RestorePurchasesOperation> operation);
    void OnRestorePurchasesComplete(bool success, const std::string& error);
    void ReleaseUnfinishedTransactions();
    bool IsRestoreRunning() const { return _restoreOperation != nullptr; }

protected:
    virtual void OnInitializedStep(platform::purchasing::IExtensionProvider& extensions);
    void EndRestore(RestorePurchasesResultCode code, const std::string& error);
    platform::purchasing::IStoreController* PlatformController() const { return _platform; }
    RestorePurchasesOperation* RunningRestore() const { return _restoreOperation.get(); }

private:
    void EndPurchase(PurchaseProductResultCode code);
    PurchaseProductResultCode CodeOf(const ProductPtr& product,
                                     platform::purchasing::PurchaseFailureReason reason) const;
    platform::purchasing::PurchaseProcessingResult ProcessUnasked(const ProductPtr& product);
    void ReportUnfinished(const ProductPtr& product);

    IapService& _service;
    platform::purchasing::IStoreController* _platform = nullptr;
    std::shared_ptr<PurchaseProductOperation> _purchaseOperation;
    std::shared_ptr<RestorePurchasesOperation> _restoreOperation;
    const void* _exclusiveOperation = nullptr;
    bool _processPurchasesOnStart = true;
    bool _unfinishedReleased = false;
    std::vector<ProductPtr> _heldUnfinished;
    std::vector<ProductDeclaration> _productDeclarations;
    bool _isReady = false;
};

class IapServiceStoreController_GooglePlay final : public IapServiceStoreController {
public:
    using IapServiceStoreController::IapServiceStoreController;
    std::optional<std::string> StoreName() const override { return "GooglePlay"; }
    bool IsDeferredPaymentPurchase(const ProductPtr& product) const override;
    void ProcessRestorePurchases(RestorePurchasesOperation& operation) override;

protected:
    void OnInitializedStep(platform::purchasing::IExtensionProvider& extensions) override;

private:
    platform::purchasing::IGooglePlayStoreExtensions* _extensions = nullptr;
};

class IapServiceStoreController_Ios final : public IapServiceStoreController {
public:
    using IapServiceStoreController::IapServiceStoreController;
    std::optional<std::string> StoreName() const override { return "AppleAppStore"; }
    void ProcessRestorePurchases(RestorePurchasesOperation& operation) override;

protected:
    void OnInitializedStep(platform::purchasing::IExtensionProvider& extensions) override;

private:
    platform::purchasing::IAppleExtensions* _extensions = nullptr;
};

class IapServiceStoreController_Amazon final : public IapServiceStoreController {
public:
    using IapServiceStoreController::IapServiceStoreController;
    std::optional<std::string> StoreName() const override { return "AmazonApps"; }
};

class IapServiceStoreController_Dummy final : public IapServiceStoreController {
public:
    using IapServiceStoreController::IapServiceStoreController;
    std::optional<std::string> StoreName() const override { return std::nullopt; }
};

// The variant for the running platform and the module's target store: on Android the Amazon or the
// Google Play variant, on every other platform (and any other store) the Dummy one.
std::unique_ptr<IapServiceStoreController> CreateStoreController(IapService& service,
                                                                 platform::purchasing::AppStore store);

}  // namespace wf::store
