#pragma once
// Buys a product of the designer's products settings (a building site) outright with a resource buy
// button: the button asks what the site still lacks of its one-type price (what the hero already
// deposited there counts) and, once paid out of "PlayerStorage", completes the site's purchase. A press
// short of the price goes to the game's not-enough flow (settings::NotEnough), which points to a source of
// the missing resource; without a flow it tells the player how much is missing. The button hides once the product is bought
// (the save records it under the site's storage id).

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "ui/prices/ResourceButtonModule.h"

namespace wf::storage {
class SaveStorageMembers;
}

namespace wf::ui {

class ProductBuyButton : public Component {
public:
    static constexpr const char* kPlacement = "product_buy_button";

    // What the site still lacks of the price's amount: the price less what its storage holds, at least 0.
    int MissingAmount() const;
    // Hides the button when the product is bought or the site lacks nothing; otherwise gives the buy button
    // the amount still lacking.
    void Refresh();

    // Designer data for a button built in code (before it is enabled).
    void Setup(ResourceButtonModule* button, std::string productId, std::string receiverId) {
        _button.Reset(button);
        _productId = std::move(productId);
        _receiverId = std::move(receiverId);
    }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    // The product's one price set; false (logged once) without settings, price or with several sets.
    bool ReadPrice();
    void OnPaid();
    void OnNotEnough(settings::ResourceType type, int missing);

    Ref<ResourceButtonModule> _button;
    std::string _productId;
    std::string _receiverId;

    settings::ResourceType _priceType = settings::ResourceType::None;
    int _priceCount = 0;
    bool _priceRead = false;
    bool _priceValid = false;
    bool _started = false;
    bool _paying = false;
    SubscriptionId _paid = 0;
    SubscriptionId _notEnough = 0;
    // The save and the site's storage id subscribed to, which the disable leaves whatever save is
    // registered then.
    std::weak_ptr<storage::SaveStorageMembers> _siteSave;
    std::string _siteStorageId;
    SubscriptionId _siteStorage = 0;

public:
    WF_SERIALIZABLE(ProductBuyButton, WF_FIELD(_button), WF_FIELD(_productId), WF_FIELD(_receiverId))
};

}  // namespace wf::ui
