/*
 * Runs the product cards of the event store and the screen that lays them out. Once loaded, the
 * screen makes a card from the template for each active event product, and the card asks the
 * controller for the product behind every reward. If one isn't available yet, the card counts as
 * loading and tries again when the controller reports a matching reward loaded. A press hands the
 * product and its built rewards to the controller, whose purchase event then refreshes the card.
 * Purchase counts are read from the controller's data each time, not kept in the card.
 */
#include "events/GameEventScreenFull.h"

#include <utility>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "events/GameEventsController.h"

namespace wf::events {

using settings::GameEventProductReward;
using settings::RewardType;

namespace {

constexpr float kCardSpacing = 280;

}  // namespace

// ---- card ----

void GameEventStoreProduct::Awake() {
    if (_productButton) _click = _productButton->AddOnClick([this] { TryPurchase(); });
}

void GameEventStoreProduct::OnDestroy() {
    _rewardsLoaded.Disconnect();
    _purchased.Disconnect();
}

void GameEventStoreProduct::Initialize(const settings::GameEventProduct& product,
                                       GameEventsController& controller) {
    _product = product;
    _controller = &controller;
    if (_productName) _productName->SetKey(product.NameKey());
    // The event names whichever product was bought, so each card reacts to its own ID only.
    _purchased =
        controller.EventProductPurchased.Connect([this](GameEventsController&, const std::string& id) {
            if (id == _product.ID()) UpdateProductState();
        });
    BuildContent();
    UpdateProductState();
}

// Rebuilds the reward list from nothing, so it can run again after a purchase or a load. It stops
// at the first reward without a product; the part already built stays in the list, but TryPurchase
// refuses to sell while _isLoading is set.
void GameEventStoreProduct::BuildContent() {
    _rewardProducts.clear();
    _isLoading = false;
    storage::GameEventProductData* data = _controller->GetActiveEventProductData(_product.ID());
    const bool bought = data && data->PurchasesCount > 0;
    for (const GameEventProductReward& reward : _product.Rewards()) {
        std::shared_ptr<screens::IProduct> made = _controller->TryGetProductFromReward(reward, bought);
        if (!made) {
            _isLoading = true;
            break;
        }
        _rewardProducts.push_back(std::move(made));
    }
    if (_loading) _loading->SetActive(_isLoading);
    if (!_isLoading) {
        _rewardsLoaded.Disconnect();
        return;
    }
    // One matching reward is enough to retry, since BuildContent checks every reward again and
    // goes back to waiting if another is still missing.
    _rewardsLoaded = _controller->EventRewardsLoaded.Connect(
        [this](GameEventsController&, const std::vector<GameEventProductReward>& loaded) {
            for (const GameEventProductReward& entry : loaded)
                for (const GameEventProductReward& own : _product.Rewards())
                    if (entry == own) {
                        BuildContent();
                        return;
                    }
        });
}

bool GameEventStoreProduct::IsLocked() const {
    return Left() <= 0;
}

// With a count of 3 and one purchase, 2 are left; after the third, 0 are left and the card locks.
// Without a controller or purchase data the answer is also 0, so such a card is locked.
int GameEventStoreProduct::Left() const {
    storage::GameEventProductData* data =
        _controller ? _controller->GetActiveEventProductData(_product.ID()) : nullptr;
    return data ? _product.Count() - data->PurchasesCount : 0;
}

void GameEventStoreProduct::UpdateProductState() {
    if (_lockState) _lockState->SetActive(IsLocked());
    // A chest shows its set content until first bought, then a fresh draw of its chest every time.
    if (!_isLoading) BuildContent();
}

void GameEventStoreProduct::TryPurchase() {
    if (!_controller || IsLocked()) return;
    // A card still loading would sell its product without the rewards it waits for.
    if (_isLoading) {
        Debug::LogWarning("Event store: '" + _product.ID() + "' is still loading.");
        return;
    }
    _controller->TryPurchaseProduct(_product, _rewardProducts);
}

// ---- screen ----

void GameEventScreenFull::Awake() {
    if (_closeButton)
        _closeClick = _closeButton->AddOnClick([this] {
            // Once closing has begun, further presses are ignored, so Close is not called twice
            // from this button.
            if (_closing) return;
            _closing = true;
            Close();
        });
}

void GameEventScreenFull::OnLoaded(Parameters parameters) {
    _parameters = parameters;
    UIScreen::OnLoaded(parameters);
    if (!_parameters.Controller || !_productTemplate) {
        Debug::LogError("GameEventScreenFull: no event store; the products page stays empty.");
        return;
    }
    Transform* root = _productsRoot ? &_productsRoot->GetTransform() : &GetTransform();
    float y = 0;
    for (const settings::GameEventProduct& product : _parameters.Controller->GetActiveEventProducts()) {
        GameEventStoreProduct* card = Instantiate(_productTemplate.Get(), root);
        card->GetGameObject().SetName("EventProductCard_" + product.ID());
        card->GetGameObject().SetActive(true);
        // Cards are stacked downwards from the root: the first at 0, the second at -280, the third
        // at -560.
        if (auto* rect = card->GetGameObject().GetComponent<RectTransform>())
            rect->SetAnchoredPosition({0, y});
        y -= kCardSpacing;
        card->Initialize(product, *_parameters.Controller);
        _cards.push_back(card);
    }
}

}  // namespace wf::events

WF_COMPONENT(wf::events::GameEventStoreProduct, "GameEventStoreProduct");
WF_COMPONENT(wf::events::GameEventScreenFull, "GameEventScreenFull");
