/*
 * Runs in-app purchases and purchase restores for the game, standing between callers and a store
 * controller that talks to the platform. Run loads the locally saved ids, builds the controller
 * from the config and starts platform initialization; until then queries find no product and
 * requests are refused, unless simulation lets a purchase go further. A request is wrapped in an
 * operation object, user input is locked, and the controller takes over. CompletePurchase or
 * CompleteRestore then ends the operation: it unlocks input, calls the callback, records owned
 * non-consumables in Preferences, raises the event and shows at most one message.
 */
#include "store/purchase/IapService.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/serialization/JsonText.h"
#include "engine/system/Log.h"
#include "engine/system/Preferences.h"
#include "store/purchase/IapServiceStoreController.h"

namespace wf::store {

namespace {

// Display time handed to ShowMessage for each result message of a purchase or restore.
constexpr float kMessageSeconds = 2;

std::string Language() {
    return CultureInfo::CurrentCulture().TwoLetterISOLanguageName();
}

}  // namespace

// The switch has no default branch; a value outside the listed enumerators, such as one made by a
// cast, falls through to the final return and reads as "None".
const char* ToString(PurchaseProductResultCode code) {
    switch (code) {
        case PurchaseProductResultCode::None:
            return "None";
        case PurchaseProductResultCode::Ok:
            return "Ok";
        case PurchaseProductResultCode::Failed:
            return "Failed";
        case PurchaseProductResultCode::Deferred:
            return "Deferred";
        case PurchaseProductResultCode::NotSupported:
            return "NotSupported";
        case PurchaseProductResultCode::ServiceNotReady:
            return "ServiceNotReady";
        case PurchaseProductResultCode::ConcurentOperationDenied:
            return "ConcurentOperationDenied";
        case PurchaseProductResultCode::ProductNotRegistered:
            return "ProductNotRegistered";
        case PurchaseProductResultCode::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseProductResultCode::ProductAlreadyOwned:
            return "ProductAlreadyOwned";
        case PurchaseProductResultCode::UserCancelled:
            return "UserCancelled";
    }
    return "None";
}

const char* ToString(RestorePurchasesResultCode code) {
    switch (code) {
        case RestorePurchasesResultCode::None:
            return "None";
        case RestorePurchasesResultCode::Ok:
            return "Ok";
        case RestorePurchasesResultCode::Failed:
            return "Failed";
        case RestorePurchasesResultCode::NotSupported:
            return "NotSupported";
        case RestorePurchasesResultCode::ServiceNotReady:
            return "ServiceNotReady";
        case RestorePurchasesResultCode::ConcurentOperationDenied:
            return "ConcurentOperationDenied";
        case RestorePurchasesResultCode::UserCancelled:
            return "UserCancelled";
    }
    return "None";
}

std::string PurchaseProductResult::ToString() const {
    // The free function needs the store:: prefix because, inside a member called ToString, the
    // plain name finds the member and hides the overloads taking a result code.
    return Format(CultureInfo::Invariant(), "{0}: ProductId = '{1}', IsSucceeded = {2}, ResultCode = {3}",
                  "PurchaseProductResult", ProductId, IsSucceeded() ? "True" : "False",
                  store::ToString(ResultCode));
}

std::string RestorePurchasesResult::ToString() const {
    std::string text = "RestorePurchasesResult";
    text += Format(CultureInfo::Invariant(), ": IsSucceeded = {0}, ResultCode = {1}",
                   IsSucceeded() ? "True" : "False", store::ToString(ResultCode));
    if (!ErrorMessage.empty()) text += ", Error = " + ErrorMessage;
    text += "\n" + Format(CultureInfo::Invariant(), ", Restored products ({0}):", Products.size());
    // Null entries are skipped here but still counted in the number printed above the list.
    for (const ProductPtr& product : Products)
        if (product) text += "\n\t" + product->definition.id;
    return text;
}

PurchaseProductOperation::PurchaseProductOperation(PurchaseProductOptions options, ProductPtr product)
    : Options(std::move(options)), Product(std::move(product)) {
    // Tests the member, not the parameter: the parameter has been moved from by now and is always
    // null. CompletePurchase relies on the product to get the id and type.
    if (!Product) throw std::invalid_argument("product");
}

// Keeps the list free of nulls and repeats, so a product reported twice by the store is restored
// once. Two entries match if they are the same object or share a definition id: adding "a", "b"
// and then another "a" leaves two products. The scan is linear.
void RestorePurchasesOperation::AddProduct(const ProductPtr& product) {
    if (!product) return;
    for (const ProductPtr& known : Products)
        if (known == product || known->definition.id == product->definition.id) return;
    Products.push_back(product);
}

// The instance is built on the first call, and the language guarantees that concurrent first calls
// still construct it once.
IapService& IapService::Instance() {
    static IapService service;
    return service;
}

IapService::IapService(std::shared_ptr<platform::purchasing::IPurchasing> purchasing,
                       std::shared_ptr<IIapServiceSupport> support)
    : _purchasing(std::move(purchasing)), _support(std::move(support)) {
    // A null support is replaced by the default one, here and in SetSupport, so _support is never
    // null and the other methods use it without a check.
    if (!_support) _support = std::make_shared<IapServiceSupport>();
}

IapService::~IapService() = default;

// Run reads this pointer when it initializes the store, so it has to be set before Run is called.
void IapService::SetPurchasing(std::shared_ptr<platform::purchasing::IPurchasing> purchasing) {
    _purchasing = std::move(purchasing);
}

void IapService::SetSupport(std::shared_ptr<IIapServiceSupport> support) {
    _support = support ? std::move(support) : std::make_shared<IapServiceSupport>();
}

// Fills the set of owned ids from Preferences, where it is kept as JSON such as {"pp":["no_ads"]}.
// With no saved key the set exists but is empty.
void IapService::LoadLocalData() {
    _localData.emplace();
    if (!Preferences::HasKey(kPreferencesKey)) return;
    try {
        const nlohmann::json value =
            ser::ParseJsonText<nlohmann::json>(Preferences::GetString(kPreferencesKey));
        // Both at() and get() throw, on a missing "pp" or on a value that is not an array of
        // strings; the catch below turns either into an empty set.
        for (const std::string& id : value.at("pp").get<std::vector<std::string>>())
            _localData->products.insert(id);
    } catch (const std::exception& e) {
        Debug::LogException(e);
        // Starts over with an empty set so that a failed load cannot leave part of the ids behind.
        _localData.emplace();
    }
}

// Writes the whole set each time, replacing the earlier value. The layout must stay in step with
// LoadLocalData, which looks for an array of strings under "pp".
void IapService::SaveLocalData() {
    if (!_localData) _localData.emplace();
    nlohmann::json ids = nlohmann::json::array();
    for (const std::string& id : _localData->products) ids.push_back(id);
    Preferences::SetString(kPreferencesKey, nlohmann::json{{"pp", ids}}.dump());
}

void IapService::Run(const IapConfig& config) {
    // Set-up happens once; the flag is raised before the remaining work, so later calls, including
    // ones made while this one is still going, return at once.
    if (_isRunning) return;
    _isRunning = true;
    // Loaded ahead of any store work, so IsProductPurchased can answer from the saved ids even
    // while the store is not ready.
    LoadLocalData();
    if (!_purchasing) {
        Debug::LogError("IapService: no purchase interface of the platform to run with.");
        return;
    }
    platform::purchasing::PurchasingModule module = _purchasing->StandardModule();
    // Has to be set before the builder is constructed from the module.
    module.useFakeStoreUIMode = config.FakeStoreUIMode;
    platform::purchasing::ConfigurationBuilder builder(module);
    for (const ProductDeclaration& declaration : config.Products)
        builder.AddProduct(declaration.ProductId(), declaration.Type(), declaration.StoreIds());
    _controller = CreateStoreController(*this, module.appStore);
    _controller->Configure(config);
    _controller->Run(config);
    // Carries out a ReleaseUnfinishedTransactions request that arrived before the controller
    // existed.
    if (_releaseUnfinished) _controller->ReleaseUnfinishedTransactions();
    if (std::optional<std::string> storeName = _controller->StoreName()) {
        // The map from store ids back to product ids is built before Initialize, so it is in place
        // for whatever the store reports afterwards. A declaration "gems" with store id
        // "shop.gems" becomes the entry "shop.gems" -> "gems". If two declarations share a store
        // id, the later one wins; if the store name is unknown, there is no map and every lookup
        // gives nullopt.
        _storeIdMap.emplace();
        for (const ProductDeclaration& declaration : config.Products) {
            std::optional<std::string> storeId = declaration.GetStoreId(*storeName);
            if (!storeId || storeId->empty()) {
                Debug::LogWarning("Failed to resolve storeId from productId '" + declaration.ProductId() +
                                  "'");
                continue;
            }
            (*_storeIdMap)[*storeId] = declaration.ProductId();
        }
    } else {
        Debug::LogWarning(Format("Failed to create ProductId resolver. Unknown store '{0}'.",
                                 platform::purchasing::ToString(module.appStore)));
    }
    // Comes last: the controller is passed in as the receiver of the platform's answers and must
    // already be configured and running.
    _purchasing->Initialize(*_controller, builder);
}

bool IapService::IsReady() const {
    return _controller && _controller->IsReady();
}

// The pointer belongs to the controller and is null before Run has created one.
const platform::purchasing::ProductCollection* IapService::Products() const {
    return _controller ? _controller->Products() : nullptr;
}

ProductPtr IapService::GetProduct(const std::string& productId) const {
    if (_controller && !_controller->IsReady() && _support->InAppPurchaseSimulationEnabled()) {
        const ProductDeclaration* declaration = _controller->GetProductDeclaration(productId);
        if (!declaration) return nullptr;
        auto product = std::make_shared<platform::purchasing::Product>();
        product->definition.id = productId;
        if (std::optional<std::string> store = _controller->StoreName())
            product->definition.storeSpecificId = declaration->GetStoreId(*store).value_or("");
        product->definition.type = declaration->Type();
        // Filler values for display; only the language code is real, taken from the current
        // culture.
        product->metadata = {"???", "Title", "Description", Language(), 0.01};
        return product;
    }
    if (!_controller) return nullptr;
    const platform::purchasing::ProductCollection* products = _controller->Products();
    return products ? products->WithId(productId) : nullptr;
}

bool IapService::IsProductAvailable(const std::string& productId) const {
    if (productId.empty()) return false;
    ProductPtr product = GetProduct(productId);
    if (!product) return false;
    if (_support->InAppPurchaseSimulationEnabled()) return true;
    return product->availableToPurchase;
}

// Answers from the local record alone and does not ask the store. Completed purchases and restores
// add only non-consumables to it, so a bought consumable is not reported here.
bool IapService::IsProductPurchased(const std::string& productId) const {
    return _localData && _localData->products.count(productId) > 0;
}

std::optional<std::string> IapService::ResolveProductIdByStoreId(const std::string& storeId) const {
    if (!_storeIdMap) return std::nullopt;
    auto it = _storeIdMap->find(storeId);
    if (it == _storeIdMap->end()) return std::nullopt;
    return it->second;
}

// Remembers the current input setting before switching input off, so that Unlock can put back what
// was there. The setting is stored even when _lockUserInput is off.
void IapService::Lock(std::optional<bool>& state, ui::IAlert*& alert, bool showIndicator) {
    state = _support->UserInputEnabled();
    if (showIndicator)
        alert = _support->ShowLoadingIndicator(IapConfig::PleaseWaitMessage,
                                               IapConfig::PleaseWaitLocalizationKey);
    if (_lockUserInput) _support->SetUserInputEnabled(false);
}

void IapService::Unlock(std::optional<bool>& state, ui::IAlert*& alert) {
    // Restores the remembered value instead of forcing true: if input was already disabled when
    // the operation began, it stays disabled. Clearing both fields makes a second Unlock do
    // nothing, and a simulated purchase, which was never locked, leaves input alone.
    if (state) _support->SetUserInputEnabled(*state);
    state.reset();
    if (alert) _support->CloseAlert(alert);
    alert = nullptr;
}

void IapService::PurchaseProduct(const std::string& productId,
                                 std::function<void(const PurchaseProductResult&)> callback) {
    PurchaseProductOptions options;
    options.ProductId = productId;
    options.Callback = std::move(callback);
    PurchaseProduct(std::move(options));
}

void IapService::PurchaseProduct(PurchaseProductOptions options) {
    // Raised for every request before any check, so listeners also hear of the ones refused below.
    PurchaseProductIntended.Invoke(options.ProductId);
    const bool simulation = _support->InAppPurchaseSimulationEnabled();
    PurchaseProductResultCode early = PurchaseProductResultCode::None;
    ProductPtr product;
    // Readiness is tested before the lookup, so a store still starting up gives ServiceNotReady
    // and not ProductNotRegistered. Simulation skips this test because GetProduct can serve it
    // from the config.
    if (!simulation && !IsReady()) {
        early = PurchaseProductResultCode::ServiceNotReady;
    } else {
        product = GetProduct(options.ProductId);
        if (!product) early = PurchaseProductResultCode::ProductNotRegistered;
    }
    // A refused request answers through the callback only: no operation is created, input is not
    // locked, and neither the started nor the complete event is raised.
    if (early != PurchaseProductResultCode::None) {
        if (options.Callback) {
            PurchaseProductResult result;
            result.ResultCode = early;
            result.ProductId = options.ProductId;
            options.Callback(result);
        }
        return;
    }
    PurchaseProductStarted.Invoke(product);
    // The options are moved into the operation here; from this point they must be read through
    // operation->Options.
    auto operation = std::make_shared<PurchaseProductOperation>(std::move(options), product);
    if (simulation) {
        // A simulated purchase finishes inside this call, so the callback has already run when
        // PurchaseProduct returns.
        CompletePurchase(*operation, PurchaseProductResultCode::Ok);
        return;
    }
    // Must come before the controller call: if the controller completed the purchase at once, a
    // later Lock would disable input with nothing left to enable it.
    Lock(operation->IsUserInputEnabled, operation->Alert, operation->Options.IsInProgressAlertEnabled());
    _controller->PurchaseProduct(std::move(operation));
}

void IapService::CompletePurchase(PurchaseProductOperation& operation, PurchaseProductResultCode code) {
    // Done first so that the callback and the event listeners run with input restored and the
    // progress indicator closed.
    Unlock(operation.IsUserInputEnabled, operation.Alert);
    PurchaseProductResult result;
    result.ResultCode = code;
    result.Product = operation.Product;
    result.ProductId = operation.Product ? operation.Product->definition.id : operation.Options.ProductId;
    result.IsUnfinishedTransaction = operation.IsUnfinishedTransaction;
    result.PurchaseData = operation.PurchaseData;
    // Taking the callback out of the operation before calling it means it runs at most once, even
    // if the operation is completed again from within it. An exception it throws is logged, so the
    // saving, event and message below still happen.
    if (auto callback = std::exchange(operation.Options.Callback, nullptr)) {
        try {
            callback(result);
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
    // Only non-consumables are recorded as owned. This happens after the callback but before the
    // complete event, so event listeners already see the id in IsProductPurchased, while the
    // callback runs before this purchase is recorded.
    if (result.IsSucceeded() && result.Product &&
        result.Product->definition.type == platform::purchasing::ProductType::NonConsumable) {
        if (!_localData) _localData.emplace();
        _localData->products.insert(result.ProductId);
        SaveLocalData();
    }
    PurchaseProductComplete.Invoke(result);
    const PurchaseProductOptions& options = operation.Options;
    if (result.IsSucceeded()) {
        if (options.IsSuccessAlertEnabled())
            _support->ShowMessage(IapConfig::PurchaseSucceededMessage,
                                  IapConfig::PurchaseSucceededLocalizationKey, kMessageSeconds);
    } else if (result.IsDeffered()) {
        if (options.IsDeferredAlertEnabled())
            _support->ShowMessage(IapConfig::PurchaseDeferredMessage,
                                  IapConfig::PurchaseDeferredLocalizationKey, kMessageSeconds);
    } else if (options.IsFailedAlertEnabled()) {
        _support->ShowMessage(IapConfig::FailedToPurchaseMessage, IapConfig::FailedToPurchaseLocalizationKey,
                              kMessageSeconds);
    }
}

void IapService::RestorePurchases(std::function<void(const RestorePurchasesResult&)> callback) {
    RestorePurchasesOptions options;
    options.Callback = std::move(callback);
    RestorePurchases(std::move(options));
}

void IapService::RestorePurchases(RestorePurchasesOptions options) {
    // Unlike purchases, restoring has no simulated path, so an unready store always ends in
    // ServiceNotReady, reported through the callback alone.
    if (!IsReady()) {
        if (options.Callback) {
            RestorePurchasesResult result;
            result.ResultCode = RestorePurchasesResultCode::ServiceNotReady;
            options.Callback(result);
        }
        return;
    }
    auto operation = std::make_shared<RestorePurchasesOperation>(std::move(options));
    // Locks before handing over, for the same reason as in PurchaseProduct.
    Lock(operation->IsUserInputEnabled, operation->Alert, operation->Options.IsInProgressAlertEnabled());
    _controller->RestorePurchases(std::move(operation));
}

void IapService::CompleteRestore(RestorePurchasesOperation& operation, RestorePurchasesResultCode code,
                                 const std::string& error) {
    Unlock(operation.IsUserInputEnabled, operation.Alert);
    RestorePurchasesResult result;
    result.ResultCode = code;
    result.ErrorMessage = error;
    result.Products = operation.Products;
    // Same single-use callback and exception handling as in CompletePurchase.
    if (auto callback = std::exchange(operation.Options.Callback, nullptr)) {
        try {
            callback(result);
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
    if (code == RestorePurchasesResultCode::Ok) {
        // Preferences are written once after the loop, and only if a non-consumable was among the
        // products. Restoring three of them costs one write; restoring only consumables costs
        // none.
        bool any = false;
        for (const ProductPtr& product : result.Products)
            if (product && product->definition.type == platform::purchasing::ProductType::NonConsumable) {
                if (!_localData) _localData.emplace();
                _localData->products.insert(product->definition.id);
                any = true;
            }
        if (any) SaveLocalData();
    }
    RestorePurchasesComplete.Invoke(result);
    const RestorePurchasesOptions& options = operation.Options;
    if (code == RestorePurchasesResultCode::Ok) {
        // An Ok result splits on the product list: with two products the success message is shown,
        // with none the nothing-to-restore message. Each has its own switch in the options, so
        // turning one off does not bring up the other.
        if (!result.Products.empty() && options.IsSuccessAlertEnabled())
            _support->ShowMessage(IapConfig::SuccessfullyRestoredMessage,
                                  IapConfig::SuccessfullyRestoredLocalizationKey, kMessageSeconds);
        else if (result.Products.empty() && options.IsNothingToRestoreAlertEnabled())
            _support->ShowMessage(IapConfig::NothingToRestoreMessage,
                                  IapConfig::NothingToRestoreLocalizationKey, kMessageSeconds);
    } else if (options.IsFailedAlertEnabled()) {
        _support->ShowMessage(IapConfig::FailedToRestoreMessage, IapConfig::FailedToRestoreLocalizationKey,
                              kMessageSeconds);
    }
}

void IapService::ReleaseUnfinishedTransactions() {
    // The request is kept as well as forwarded: before Run there is no controller, and Run passes
    // it on once one is created.
    _releaseUnfinished = true;
    if (_controller) _controller->ReleaseUnfinishedTransactions();
}

}  // namespace wf::store
