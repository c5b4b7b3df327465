#pragma once
// The home shop: display places in the home that sell home products for money. A place is bought once
// through its receiver (none: bought) and from then on shows one product of the catalogue for its object
// types. Buying it hands the product over as a pick-up after ten money pick-ups have flown from the hero
// to the place, and leaves the place empty behind a countdown (the designers' presentation time), which a
// rewarded ad or a ticket skips; then the next product shows, or the out-of-stock sign once nothing is
// left. The product on show and the countdown live in the save's place container, so they survive
// restarts.
//
// The product button is offered only while the product's object exists (its template may still be
// downloading) and only for a product with a price in the catalogue: a product without one is never
// sold for nothing. Main thread only.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "economy/receivers/ResourceIndicator.h"
#include "economy/resources/IResourceHolder.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/text/Text.h"
#include "home/rooms/HomeRooms.h"
#include "home/rooms/HomeShopPurchaseButton.h"
#include "scene/ids/EntityId.h"
#include "scene/triggers/BehaviourTrigger.h"
#include "session/player/PlayerCharacter.h"

namespace wf::storage {
class HomeShopPlaceContainer;
}

namespace wf::home {

// The countdown of an emptied place: the time left each frame, and the callback once none is left.
class HomeShopTimer : public Component {
public:
    bool IsActive() const;
    void SetIsActive(bool value);
    // Starts the countdown of the place's container (looked up each frame, so a replaced save is
    // followed); the callback runs one frame after no time is left, and the countdown ends.
    void Initialize(const std::string& placeId, std::function<void()> callback);
    void Stop();
    bool IsRunning() const { return _routine.IsRunning(); }
    Text* TimerText() const { return _timer.Get(); }
    void SetTimerText(Text* text) { _timer.Reset(text); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine InitializeRoutine(std::string placeId, std::function<void()> callback);

    Ref<Text> _timer;
    RoutineHandle _routine;

public:
    WF_SERIALIZABLE(HomeShopTimer, WF_FIELD(_timer))
};

class HomeShopPlace : public scene::BehaviourTrigger<session::PlayerCharacter>,
                      public economy::IResourceHolder {
public:
    static constexpr int kTransferCount = 10;
    static constexpr float kTransferPeriod = 0.1f;
    static constexpr const char* kNoPriceMessage =
        "HomeShopPlace {0}: the product {1} has no economy descriptor; it is not sold.";

    // Binds the place to its saved state and shows it.
    void Initialize();
    void UpdateProduct();
    void EmptyPlace();
    void ShowTimer(bool show);
    void CreateInteriorObject(Transform* pose);
    void OnProductCreated(HomeProduct& product);
    void ShowButton(bool show, HomeShopPurchaseButtonType type, int price, std::function<void()> purchase);
    void ShowProductButton(bool show);
    void ShowTimerSkipButton(bool show);
    void OnProductPurchase();
    void OnPlacePurchase();
    void OnSkipTimer();

    bool Purchased();
    bool HasInteriorObject() const;
    economy::LimitedResourceReceiverBase* Receiver() const { return _receiver.Get(); }
    const std::string& Id() const;
    Transform* GetPose(settings::ResourceType) override { return &GetTransform(); }

    // Read access for the watchers and tests.
    HomeProduct* Product() const { return _product.Get(); }
    const std::string& ProductId() const { return _productId; }
    HomeShopPurchaseButton* Button(HomeShopPurchaseButtonType type) const;
    HomeShopTimer* Timer() const { return _homeShopTimer.Get(); }
    GameObject* OutOfStock() const { return _outOfStock.Get(); }
    economy::ResourceIndicator* PriceLabel() const { return _priceLabel.Get(); }
    bool IsHandingOver() const { return _handOver.IsRunning(); }

    // Designer data for places built in code (before they are first enabled).
    void SetParts(scene::EntityId* id, HomeShopTimer* timer, GameObject* newItem, GameObject* outOfStock,
                  economy::ResourceIndicator* priceLabel) {
        _entityId.Reset(id);
        _homeShopTimer.Reset(timer);
        _newItem.Reset(newItem);
        _outOfStock.Reset(outOfStock);
        _priceLabel.Reset(priceLabel);
    }
    void SetReceiver(economy::LimitedResourceReceiverBase* receiver) { _receiver.Reset(receiver); }

    void OnBeginInteraction(session::PlayerCharacter& player) override;
    void OnEndInteraction(session::PlayerCharacter& player) override;

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    storage::HomeShopPlaceContainer* Container() const;
    bool HeroInside() const { return !Targets.empty(); }
    bool IsTimerShown() const;
    void ForgetProduct();
    Routine HandOverRoutine(Ref<HomeShopPlace> self);

    Ref<scene::EntityId> _entityId;
    Ref<GameObject> _decorPlaceMesh;
    Ref<GameObject> _wallPlaceMesh;
    Ref<Transform> _commonPlace;
    Ref<Transform> _decorPlace;
    Ref<Transform> _wallPlace;
    Ref<economy::ResourceIndicator> _priceLabel;
    Ref<HomeShopTimer> _homeShopTimer;
    Ref<GameObject> _newItem;
    Ref<economy::LimitedResourceReceiverBase> _receiver;
    Ref<GameObject> _outOfStock;

    Ref<HomeProduct> _product;
    std::string _productId;
    // The price of the product on show, after the sale factor; none without an economy descriptor.
    std::optional<int> _price;
    std::string _tag;
    // Bumped whenever the product on show changes: an object created for an earlier one goes back.
    int _generation = 0;
    std::map<HomeShopPurchaseButtonType, Ref<HomeShopPurchaseButton>> _buttons;
    RoutineHandle _handOver;
    EventConnection _full;
    bool _initialized = false;

public:
    WF_SERIALIZABLE(HomeShopPlace, WF_FIELD(_entityId), WF_FIELD(_decorPlaceMesh), WF_FIELD(_wallPlaceMesh),
                    WF_FIELD(_commonPlace), WF_FIELD(_decorPlace), WF_FIELD(_wallPlace),
                    WF_FIELD(_priceLabel), WF_FIELD(_homeShopTimer), WF_FIELD(_newItem), WF_FIELD(_receiver),
                    WF_FIELD(_outOfStock))
};

// The set of the home's shop places; it initialises them in order when it is first created.
class HomeShop : public Component {
public:
    const std::vector<Ref<HomeShopPlace>>& Places() const { return _homeShopPlaces; }
    void SetPlaces(std::vector<Ref<HomeShopPlace>> places) { _homeShopPlaces = std::move(places); }

protected:
    void Awake() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::vector<Ref<HomeShopPlace>> _homeShopPlaces;

public:
    WF_SERIALIZABLE(HomeShop, WF_FIELD(_homeShopPlaces))
};

}  // namespace wf::home
