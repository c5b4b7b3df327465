#pragma once
// The buy button of one product id, a module of a NimboButton on the same object. It waits (one check a
// frame, on the host's object, so a hidden button keeps waiting) until the purchase service can sell the
// product, shows the store's price, starts the purchase on a click in the Ready state, looks busy while it
// runs and reports the result to its owner through PurchaseCompleted and PurchaseComplete. An owned
// non-consumable shows the complete look for good; any other ended purchase fetches the product again.
// The owner grants the contents of a result whose IsSucceeded holds.

#include <cstdint>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/text/Text.h"
#include "services/text/ComponentModule.h"
#include "store/purchase/IapTypes.h"
#include "ui/buttons/NimboButton.h"

namespace wf::store {

class IapService;

class PurchaseProductButtonModule : public services::ComponentModule<ui::NimboButton> {
public:
    enum class State : std::int32_t { None = 0, Loading = 1, Ready = 2, Purchasing = 3, Complete = 4 };

    PurchaseProductButtonModule()
        : ComponentModule("wf::store::PurchaseProductButtonModule", "NimboButton") {}

    ui::NimboButton* Button() const { return MainComponent(); }
    std::int32_t Alerts() const { return _alerts; }
    void SetAlerts(std::int32_t alerts) { _alerts = alerts; }
    const std::string& ProductId() const { return _productId; }
    // A new id is kept and, unless a purchase runs, fetched again.
    void SetProductId(const std::string& productId);
    bool IsProductAvailable() const;
    State CurrentState() const { return _state; }
    bool IsFetching() const { return _fetchRoutine.IsRunning(); }

    // The service it sells through; the game's by default.
    void SetService(IapService* service) { _service = service; }
    // Designer data for a module built in code.
    void SetContents(GameObject* loading, GameObject* ready, GameObject* complete, Text* price);

    Event<PurchaseProductButtonModule&, const PurchaseProductResult&> PurchaseCompleted;
    Event<const PurchaseProductResult&> PurchaseComplete;
    Event<PurchaseProductButtonModule&, State> StateChanged;
    Event<PurchaseProductButtonModule&, const ProductPtr&> ProductDataLoaded;

protected:
    void Start() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

    virtual void OnStateChanged(State state);
    virtual void OnProductDataLoaded(const ProductPtr& product);
    virtual void OnPurchaseComplete(const PurchaseProductResult& result);

private:
    IapService& Service() const;
    void SetState(State state, bool force = false);
    void ShowContent(GameObject* first, const char* firstName, GameObject* second, const char* secondName,
                     GameObject* shown, const char* shownName);
    void StartFetch();
    void StopFetch();
    Routine FetchProduct();
    void OnPurchaseButtonClick();

    Ref<GameObject> _loadingStateContent;
    Ref<GameObject> _readyStateContent;
    Ref<GameObject> _completeStateContent;
    Ref<Text> _price;
    std::string _productId;
    bool _showPrice = true;
    std::int32_t _alerts = PurchaseProductOptions::DefaultAlerts;

    State _state = State::None;
    RoutineHandle _fetchRoutine;
    bool _fetchOnHost = false;
    IapService* _service = nullptr;
    SubscriptionId _click = 0;

public:
    WF_SERIALIZABLE(PurchaseProductButtonModule, WF_FIELD(_loadingStateContent), WF_FIELD(_readyStateContent),
                    WF_FIELD(_completeStateContent), WF_FIELD(_price), WF_FIELD(_productId),
                    WF_FIELD(_showPrice), WF_FIELD(_alerts))
};

}  // namespace wf::store
