/*
 * Runs store operations one at a time and turns the platform's answers into results for the
 * purchase service. A purchase or restore takes the single exclusive slot, waits for the
 * platform's callbacks, and leaves the slot before the service completes it. Deliveries and
 * failures that match no running operation take a separate path, which depends on the start-up
 * setting and, for deliveries, on whether unfinished transactions were released. The platform
 * variants supply the restore, and Google Play also the check for deferred payments. What
 * ProcessPurchase returns decides whether the platform finishes a transaction or keeps it open.
 */
#include "store/purchase/IapServiceStoreController.h"

#include <utility>

#include "engine/core/Format.h"
#include "engine/system/Application.h"
#include "engine/system/Log.h"

namespace wf::store {

using platform::purchasing::PurchaseFailureReason;
using platform::purchasing::PurchaseProcessingResult;

namespace {

// Options for a result nobody asked for: only the product id is filled in and the rest keeps its
// defaults. The product must not be null.
PurchaseProductOptions FreshOptions(const ProductPtr& product) {
    PurchaseProductOptions options;
    options.ProductId = product->definition.id;
    return options;
}

// A null product counts as not consumable, so callers that need a product have to check for it
// themselves.
bool IsConsumable(const ProductPtr& product) {
    return product && product->definition.type == platform::purchasing::ProductType::Consumable;
}

}  // namespace

void IapServiceStoreController::Configure(const IapConfig& config) {
    _productDeclarations = config.Products;
}

// Keeps the setting that decides whether purchases and failures outside a running operation are
// reported at all.
void IapServiceStoreController::Run(const IapConfig& config) {
    _processPurchasesOnStart = config.ProcessUnfinishedTransactions;
}

// Searches in declaration order and gives null for an unknown id. The pointer leads into this
// controller's own list, so it should not be kept across another Configure.
const ProductDeclaration* IapServiceStoreController::GetProductDeclaration(
    const std::string& productId) const {
    for (const ProductDeclaration& declaration : _productDeclarations)
        if (declaration.ProductId() == productId) return &declaration;
    return nullptr;
}

// Null until the platform has initialized, so callers must check it.
const platform::purchasing::ProductCollection* IapServiceStoreController::Products() const {
    return _platform ? &_platform->Products() : nullptr;
}

// Keeps the platform's controller by address without owning it. Both fields are set before the
// platform step runs, so a variant's step already finds the controller ready.
void IapServiceStoreController::OnInitialized(platform::purchasing::IStoreController& controller,
                                              platform::purchasing::IExtensionProvider& extensions) {
    _platform = &controller;
    _isReady = true;
    OnInitializedStep(extensions);
}

void IapServiceStoreController::OnInitializedStep(platform::purchasing::IExtensionProvider&) {}

void IapServiceStoreController::OnInitializeFailed(platform::purchasing::InitializationFailureReason reason) {
    _isReady = false;
    Debug::LogError(
        Format("Failed to initialize StoreController. {0}", platform::purchasing::ToString(reason)));
}

void IapServiceStoreController::OnInitializeFailed(platform::purchasing::InitializationFailureReason reason,
                                                   const std::string& message) {
    _isReady = false;
    Debug::LogError(Format("Failed to initialize StoreController. {0}: {1}",
                           platform::purchasing::ToString(reason), message));
}

// By default no payment is deferred; a variant whose store has delayed payments overrides this.
bool IapServiceStoreController::IsDeferredPaymentPurchase(const ProductPtr&) const {
    return false;
}

// The default ends the restore at once, so the caller gets an answer and the exclusive slot is
// freed even where restoring does not exist.
void IapServiceStoreController::ProcessRestorePurchases(RestorePurchasesOperation&) {
    EndRestore(RestorePurchasesResultCode::NotSupported, {});
}

void IapServiceStoreController::PurchaseProduct(std::shared_ptr<PurchaseProductOperation> operation) {
    // Purchases and restores share this slot, so either one blocks the other. The refused
    // operation is completed directly and never stored, which leaves the running one untouched.
    if (_exclusiveOperation) {
        _service.CompletePurchase(*operation, PurchaseProductResultCode::ConcurentOperationDenied);
        return;
    }
    // Stored before the platform is called, because its answer is matched against this field and
    // could arrive during the call.
    _purchaseOperation = operation;
    _exclusiveOperation = operation.get();
    // Ends through EndPurchase, since the slot is already taken and has to be freed.
    if (!_platform) {
        EndPurchase(PurchaseProductResultCode::ServiceNotReady);
        return;
    }
    _platform->InitiatePurchase(operation->Product);
}

void IapServiceStoreController::RestorePurchases(std::shared_ptr<RestorePurchasesOperation> operation) {
    if (_exclusiveOperation) {
        _service.CompleteRestore(*operation, RestorePurchasesResultCode::ConcurentOperationDenied, {});
        return;
    }
    // Recorded first, because a variant may end the restore inside the call below and EndRestore
    // does nothing without a stored operation.
    _restoreOperation = operation;
    _exclusiveOperation = operation.get();
    ProcessRestorePurchases(*operation);
}

// The one way out for a running purchase. Without one it does nothing, so a repeated answer cannot
// complete the same purchase twice.
void IapServiceStoreController::EndPurchase(PurchaseProductResultCode code) {
    // Moved into a local, which keeps the operation alive through completion while the field is
    // already empty. A callback that starts another purchase is therefore not refused because of
    // this one.
    std::shared_ptr<PurchaseProductOperation> operation = std::move(_purchaseOperation);
    _purchaseOperation = nullptr;
    if (!operation) return;
    if (_exclusiveOperation == operation.get()) _exclusiveOperation = nullptr;
    _service.CompletePurchase(*operation, code);
}

// Works like EndPurchase: the slot is free before the service runs the callback, and a call
// without a running restore does nothing.
void IapServiceStoreController::EndRestore(RestorePurchasesResultCode code, const std::string& error) {
    std::shared_ptr<RestorePurchasesOperation> operation = std::move(_restoreOperation);
    _restoreOperation = nullptr;
    if (!operation) return;
    if (_exclusiveOperation == operation.get()) _exclusiveOperation = nullptr;
    _service.CompleteRestore(*operation, code, error);
}

void IapServiceStoreController::OnRestorePurchasesComplete(bool success, const std::string& error) {
    EndRestore(success ? RestorePurchasesResultCode::Ok : RestorePurchasesResultCode::Failed, error);
}

// Sorts a delivery by what is running: a restore first, then a matching purchase, then the unasked
// path. Complete lets the platform finish the transaction, while Pending keeps it open to be
// delivered again, so Complete must be returned only once the product has been handed on.
PurchaseProcessingResult IapServiceStoreController::ProcessPurchase(
    const platform::purchasing::PurchaseEventArgs& purchase) {
    const ProductPtr& product = purchase.purchasedProduct;
    if (!product) return PurchaseProcessingResult::Pending;
    const bool deferred = IsDeferredPaymentPurchase(product);
    if (_restoreOperation) {
        // Not paid yet, so it is neither added to the restored products nor finished.
        if (deferred) return PurchaseProcessingResult::Pending;
        // A restore grants what is owned for good; a consumable paid meanwhile is granted on its own.
        if (!IsConsumable(product)) {
            _restoreOperation->AddProduct(product);
            return PurchaseProcessingResult::Complete;
        }
        return ProcessUnasked(product);
    }
    if (_purchaseOperation && _purchaseOperation->IsMatchedWithProduct(product)) {
        // Set before EndPurchase, because the service reads the operation during completion and
        // the field is empty afterwards.
        _purchaseOperation->PurchaseData = StorePurchaseEventArgs{product};
        // The service completes the purchase before the platform is told to finish it, so the
        // game's handlers have run by the time Complete is returned.
        EndPurchase(deferred ? PurchaseProductResultCode::Deferred : PurchaseProductResultCode::Ok);
        // Finishing a purchase still waiting for its payment would keep the store from delivering it
        // once paid: it stays open, and comes back as an unfinished transaction.
        return deferred ? PurchaseProcessingResult::Pending : PurchaseProcessingResult::Complete;
    }
    // An unpaid delivery is not reported here; it stays open until the store delivers it as paid.
    if (deferred) return PurchaseProcessingResult::Pending;
    return ProcessUnasked(product);
}

// Handles a delivery that belongs to no running operation, including one for another product that
// arrives during a purchase.
PurchaseProcessingResult IapServiceStoreController::ProcessUnasked(const ProductPtr& product) {
    // Nobody could grant it now: the store keeps it and delivers it again.
    if (!_processPurchasesOnStart) return PurchaseProcessingResult::Pending;
    // The product is remembered for the release, and Pending keeps the transaction open meanwhile.
    if (!_unfinishedReleased) {
        _heldUnfinished.push_back(product);
        return PurchaseProcessingResult::Pending;
    }
    ReportUnfinished(product);
    return PurchaseProcessingResult::Complete;
}

// Completes a local operation immediately, without taking the exclusive slot, so it can be
// reported while a purchase or restore is running. The mark lets handlers tell it from a purchase
// the player has just made.
void IapServiceStoreController::ReportUnfinished(const ProductPtr& product) {
    PurchaseProductOperation operation(FreshOptions(product), product);
    operation.IsUnfinishedTransaction = true;
    operation.PurchaseData = StorePurchaseEventArgs{product};
    _service.CompletePurchase(operation, PurchaseProductResultCode::Ok);
}

void IapServiceStoreController::ReleaseUnfinishedTransactions() {
    if (_unfinishedReleased) return;
    // Set before reporting, so a delivery arriving from inside a handler is reported at once
    // instead of joining a list that is no longer read.
    _unfinishedReleased = true;
    // The loop runs over a local list, which handlers cannot change.
    std::vector<ProductPtr> held = std::move(_heldUnfinished);
    _heldUnfinished.clear();
    for (const ProductPtr& product : held) {
        ReportUnfinished(product);
        // These were answered Pending when delivered, so the platform needs this explicit
        // confirmation. It follows the report, so a transaction is not finished before the game
        // has heard of it.
        if (_platform) _platform->ConfirmPendingPurchase(product);
    }
}

// Reasons without a case of their own become Failed.
PurchaseProductResultCode IapServiceStoreController::CodeOf(const ProductPtr& product,
                                                            PurchaseFailureReason reason) const {
    switch (reason) {
        case PurchaseFailureReason::ProductUnavailable:
            return PurchaseProductResultCode::ProductUnavailable;
        case PurchaseFailureReason::UserCancelled:
            return PurchaseProductResultCode::UserCancelled;
        case PurchaseFailureReason::DuplicateTransaction:
            // Owned only means something for a product bought once for good; a consumable's duplicate
            // brought no new payment.
            return IsConsumable(product) ? PurchaseProductResultCode::Failed
                                         : PurchaseProductResultCode::ProductAlreadyOwned;
        default:
            return PurchaseProductResultCode::Failed;
    }
}

void IapServiceStoreController::OnPurchaseFailed(
    const ProductPtr& product, const platform::purchasing::PurchaseFailureDescription& description) {
    OnPurchaseFailed(product, description.reason);
}

// During a restore a failure never ends the operation. A duplicate of a non-consumable means that
// it is owned, so it counts as restored; other failures are dropped.
void IapServiceStoreController::OnPurchaseFailed(const ProductPtr& product, PurchaseFailureReason reason) {
    if (_restoreOperation) {
        if (reason == PurchaseFailureReason::DuplicateTransaction && !IsConsumable(product))
            _restoreOperation->AddProduct(product);
        return;
    }
    const PurchaseProductResultCode code = CodeOf(product, reason);
    // Only the matching product ends the purchase, so a late failure of another product leaves it
    // running.
    if (_purchaseOperation && _purchaseOperation->IsMatchedWithProduct(product)) {
        EndPurchase(code);
        return;
    }
    // A failure nobody waited for is reported only when unfinished transactions are processed. It
    // does not carry the unfinished mark, so handlers see an ordinary failed purchase.
    if (!_processPurchasesOnStart || !product) return;
    PurchaseProductOperation operation(FreshOptions(product), product);
    _service.CompletePurchase(operation, code);
}

// Without the Google Play extensions or a product the answer is false, and the purchase counts as
// paid.
bool IapServiceStoreController_GooglePlay::IsDeferredPaymentPurchase(const ProductPtr& product) const {
    return _extensions && product && _extensions->IsPurchasedProductDeferred(*product);
}

void IapServiceStoreController_GooglePlay::OnInitializedStep(
    platform::purchasing::IExtensionProvider& extensions) {
    _extensions = extensions.GooglePlay();
}

// The products are read from the catalogue once the platform answers, as its callback brings only
// success and an error text.
void IapServiceStoreController_GooglePlay::ProcessRestorePurchases(RestorePurchasesOperation& operation) {
    if (!_extensions) {
        EndRestore(RestorePurchasesResultCode::ServiceNotReady, {});
        return;
    }
    RestorePurchasesOperation* running = &operation;
    _extensions->RestoreTransactions([this, running](bool success, std::string error) {
        // An answer for a restore that is no longer running is ignored. The pointer is compared
        // before it is used, because the operation may be gone by then.
        if (RunningRestore() != running) return;
        if (success)
            if (const platform::purchasing::ProductCollection* products = Products())
                for (const ProductPtr& product : products->All())
                    if (product->definition.type != platform::purchasing::ProductType::Consumable &&
                        product->HasReceipt())
                        running->AddProduct(product);
        EndRestore(success ? RestorePurchasesResultCode::Ok : RestorePurchasesResultCode::Failed, error);
    });
}

void IapServiceStoreController_Ios::OnInitializedStep(platform::purchasing::IExtensionProvider& extensions) {
    _extensions = extensions.Apple();
}

// The callback only reports the outcome. The products themselves are collected by ProcessPurchase,
// which adds them while the restore is running.
void IapServiceStoreController_Ios::ProcessRestorePurchases(RestorePurchasesOperation&) {
    if (!_extensions) {
        EndRestore(RestorePurchasesResultCode::ServiceNotReady, {});
        return;
    }
    _extensions->RestoreTransactions(
        [this](bool success, std::string error) { OnRestorePurchasesComplete(success, error); });
}

// On Android the store picks the variant, and a store other than these two falls through to the
// dummy controller.
std::unique_ptr<IapServiceStoreController> CreateStoreController(IapService& service,
                                                                 platform::purchasing::AppStore store) {
    if (Application::Platform() == RuntimePlatform::Android) {
        if (store == platform::purchasing::AppStore::AmazonAppStore)
            return std::make_unique<IapServiceStoreController_Amazon>(service);
        if (store == platform::purchasing::AppStore::GooglePlay)
            return std::make_unique<IapServiceStoreController_GooglePlay>(service);
    }
    return std::make_unique<IapServiceStoreController_Dummy>(service);
}

}  // namespace wf::store
