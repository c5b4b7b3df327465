/*
 * Runs one purchase button as a small state machine. Loading polls the service each frame until
 * the product is available, then the button turns Ready, or Complete if the product is owned. A
 * click moves Ready to Purchasing, and the result leads to Complete or back to Loading, which
 * fetches again. State changes go through SetState, which keeps the visible content, the button
 * and the fetch routine in step and then tells the listeners.
 */
#include "store/purchase/PurchaseProductButtonModule.h"

#include "app/host/AppHost.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "store/purchase/IapService.h"

namespace wf::store {

// A service set on the module takes precedence over the shared instance.
IapService& PurchaseProductButtonModule::Service() const {
    return _service ? *_service : IapService::Instance();
}

void PurchaseProductButtonModule::SetContents(GameObject* loading, GameObject* ready, GameObject* complete,
                                              Text* price) {
    _loadingStateContent.Reset(loading);
    _readyStateContent.Reset(ready);
    _completeStateContent.Reset(complete);
    _price.Reset(price);
}

void PurchaseProductButtonModule::SetProductId(const std::string& productId) {
    if (productId == _productId) return;
    _productId = productId;
    // A running purchase keeps its state; only the id changes. If the state is already Loading,
    // SetState returns early, but the running fetch reads _productId each frame and so follows the
    // new id.
    if (_state != State::Purchasing) SetState(State::Loading);
}

bool PurchaseProductButtonModule::IsProductAvailable() const {
    return Service().IsProductAvailable(_productId);
}

void PurchaseProductButtonModule::Start() {
    TryBind();
    if (ui::NimboButton* button = Button()) _click = button->AddOnClick([this] { OnPurchaseButtonClick(); });
    // Forced, so the content is set up and the fetch started even if _state already reads Loading.
    SetState(State::Loading, true);
}

void PurchaseProductButtonModule::OnDestroy() {
    // The fetch may run on the host object and would not end with this module, so it is stopped
    // here.
    StopFetch();
    if (ui::NimboButton* button = Button()) button->RemoveOnClick(_click);
}

void PurchaseProductButtonModule::SetState(State state, bool force) {
    // Without a product id each request ends in None: loading content, a button that can't be
    // pressed and no fetch.
    if (_productId.empty()) state = State::None;
    if (!force && state == _state) return;
    _state = state;
    // On a destroyed object the state is still stored and told, but no scene object is touched and
    // no fetch starts.
    const bool alive = !IsDestroyed() && !GetGameObject().IsDestroyed();
    if (alive) {
        if (ui::NimboButton* button = Button()) button->SetInteractable(state == State::Ready);
        if (state != State::Loading) StopFetch();
        switch (state) {
            case State::Ready:
                ShowContent(_loadingStateContent.Get(), "_loadingStateContent", _completeStateContent.Get(),
                            "_completeStateContent", _readyStateContent.Get(), "_readyStateContent");
                break;
            case State::Complete:
                ShowContent(_loadingStateContent.Get(), "_loadingStateContent", _readyStateContent.Get(),
                            "_readyStateContent", _completeStateContent.Get(), "_completeStateContent");
                break;
            case State::Loading:
            case State::Purchasing:
            case State::None:
                ShowContent(_readyStateContent.Get(), "_readyStateContent", _completeStateContent.Get(),
                            "_completeStateContent", _loadingStateContent.Get(), "_loadingStateContent");
                break;
        }
    }
    // A listener may call SetState again from here. The test of _state below then keeps this outer
    // call from starting a fetch for a state already left.
    OnStateChanged(state);
    // Started after the change is told, so a product that is there at once reads Loading, then Ready.
    if (alive && state == State::Loading && _state == State::Loading) StartFetch();
}

void PurchaseProductButtonModule::ShowContent(GameObject* first, const char* firstName, GameObject* second,
                                              const char* secondName, GameObject* shown,
                                              const char* shownName) {
    const auto set = [](GameObject* object, const char* name, bool active) {
        // A missing reference is logged by its field name and the other objects are still
        // switched.
        if (object)
            object->SetActive(active);
        else
            Debug::LogError(std::string("Missing reference to object ") + name);
    };
    set(first, firstName, false);
    set(second, secondName, false);
    set(shown, shownName, true);
}

void PurchaseProductButtonModule::OnStateChanged(State state) {
    StateChanged.Invoke(*this, state);
}

void PurchaseProductButtonModule::StartFetch() {
    if (_fetchRoutine.IsRunning()) return;
    app::IAppHost* host = app::AppHost::Instance();
    app::IAppHostObject* hostObject = host ? host->HostObject() : nullptr;
    // Remembered because the stop has to go to the object that started the routine, and the host
    // may have appeared or gone by then.
    _fetchOnHost = hostObject != nullptr;
    _fetchRoutine = hostObject ? hostObject->StartRoutine(FetchProduct()) : StartRoutine(FetchProduct());
}

void PurchaseProductButtonModule::StopFetch() {
    if (!_fetchRoutine.IsRunning()) {
        _fetchRoutine = RoutineHandle();
        return;
    }
    app::IAppHost* host = app::AppHost::Instance();
    if (_fetchOnHost && host && host->HostObject())
        host->HostObject()->StopRoutine(_fetchRoutine);
    else if (!_fetchOnHost)
        StopRoutine(_fetchRoutine);
    _fetchRoutine = RoutineHandle();
}

Routine PurchaseProductButtonModule::FetchProduct() {
    while (!IsProductAvailable()) co_await NextFrame{};
    // Cleared first: OnProductDataLoaded leaves Loading, and SetState's StopFetch would otherwise
    // try to stop this routine from within itself.
    _fetchRoutine = RoutineHandle();
    OnProductDataLoaded(Service().GetProduct(_productId));
}

// A null product counts as not owned, leaves the price text as it was and is still passed to the
// listeners, which run after state and price are set.
void PurchaseProductButtonModule::OnProductDataLoaded(const ProductPtr& product) {
    const bool owned =
        product && product->availableToPurchase && Service().IsProductPurchased(product->definition.id);
    SetState(owned ? State::Complete : State::Ready);
    if (Text* price = _price.Get()) {
        if (product) price->SetText(product->metadata.localizedPriceString);
        price->GetGameObject().SetActive(_showPrice);
    }
    ProductDataLoaded.Invoke(*this, product);
}

void PurchaseProductButtonModule::OnPurchaseButtonClick() {
    // Clicks outside Ready are dropped, so a second click can't start a second purchase.
    if (_state != State::Ready) return;
    // Set before the service is called: if the callback came before PurchaseProduct returned,
    // setting it later would overwrite the result's state.
    SetState(State::Purchasing);
    PurchaseProductOptions options;
    options.Alerts = _alerts;
    options.ProductId = _productId;
    // The callback holds a Ref instead of this, and a result that arrives when Get gives null is
    // ignored by the module.
    Ref<PurchaseProductButtonModule> self(this);
    options.Callback = [self](const PurchaseProductResult& result) {
        if (PurchaseProductButtonModule* module = self.Get()) module->OnPurchaseComplete(result);
    };
    Service().PurchaseProduct(std::move(options));
}

void PurchaseProductButtonModule::OnPurchaseComplete(const PurchaseProductResult& result) {
    // Only a non-consumable stays bought. A consumable, a subscription or a failed purchase goes
    // back to Loading, where the fetch decides anew between Ready and Complete. An already owned
    // non-consumable counts as succeeded and so ends in Complete.
    const bool ownedForGood = result.IsSucceeded() && result.Product &&
                              result.Product->definition.type == ProductType::NonConsumable;
    SetState(ownedForGood ? State::Complete : State::Loading);
    // Both events follow the state change, so their listeners can read the new state.
    PurchaseCompleted.Invoke(*this, result);
    PurchaseComplete.Invoke(result);
}

}  // namespace wf::store

WF_COMPONENT(wf::store::PurchaseProductButtonModule, "PurchaseProductButtonModule");
