#pragma once
// The event screen's products page: one card per enabled product of the running event, each showing its
// name, what is left of its count and whether it is bought out or still loading, and buying the product
// through the event store when pressed. The close button closes the screen.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/RectTransform.h"
#include "events/GameEventStore.h"
#include "services/text/LocalizedTextModule.h"
#include "settings/GameEventsSettings.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::events {

class GameEventsController;

// One product card.
class GameEventStoreProduct : public Component {
public:
    void Initialize(const settings::GameEventProduct& product, GameEventsController& controller);
    // Buys the product; a card that is bought out or still loading does nothing.
    void TryPurchase();

    const settings::GameEventProduct& Product() const { return _product; }
    bool IsLocked() const;
    bool IsLoading() const { return _isLoading; }
    int Left() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    // Makes the product of every reward entry; the first entry that gives none leaves the card loading
    // until the rewards it waits for have loaded.
    void BuildContent();
    void UpdateProductState();

    Ref<ui::NimboButton> _productButton;
    Ref<services::LocalizedTextModule> _productName;
    Ref<GameObject> _lockState;
    Ref<GameObject> _loading;

    settings::GameEventProduct _product;
    GameEventsController* _controller = nullptr;
    ProductList _rewardProducts;
    bool _isLoading = false;
    EventConnection _rewardsLoaded;
    EventConnection _purchased;
    SubscriptionId _click = 0;

public:
    WF_SERIALIZABLE(GameEventStoreProduct, WF_FIELD(_productButton), WF_FIELD(_productName),
                    WF_FIELD(_lockState), WF_FIELD(_loading))
};

struct GameEventScreenParameters {
    GameEventsController* Controller = nullptr;
    bool IsAutoOpen = false;
};

class GameEventScreenFull : public ui::UIScreen<GameEventScreenFull, GameEventScreenParameters> {
public:
    static constexpr std::string_view kTypeName = "GameEvents.GameEventScreenFull";

    void Close() { UIScreen::Close({}); }
    bool IsAutoOpen() const { return _parameters.IsAutoOpen; }
    bool IsLoaded() const { return _parameters.Controller != nullptr; }
    const std::vector<GameEventStoreProduct*>& Cards() const { return _cards; }

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<RectTransform> _productsRoot;
    Ref<GameEventStoreProduct> _productTemplate;
    Ref<ui::NimboButton> _closeButton;

    GameEventScreenParameters _parameters;
    std::vector<GameEventStoreProduct*> _cards;
    bool _closing = false;
    SubscriptionId _closeClick = 0;

public:
    WF_SERIALIZABLE_DERIVED(GameEventScreenFull, ui::UIScreenBase, WF_FIELD(_productsRoot),
                            WF_FIELD(_productTemplate), WF_FIELD(_closeButton))
};

}  // namespace wf::events
