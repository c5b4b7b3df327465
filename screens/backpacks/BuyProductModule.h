#pragma once
// The purchase block of a popup that sells one product by exactly one kind of payment: real money (the
// purchase button, which buys through the game's purchase service), a rewarded video (which a ticket can
// stand in for) or a resource price. The popup initialises it with the product and a placement; the block
// shows the one matching button and, when the payment succeeds, grants the product (CollectProduct) and
// raises ProductWasPurchased. A failed purchase, an unwatched video or a price the player cannot pay grants
// nothing; a price short of resources starts the not-enough reaction with the source "unknown".
//
// Setting a payment up again replaces the handler it had on its button, so a block set up twice still
// grants once per payment. Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "settings/NotEnough.h"
#include "settings/SettingsEnums.h"
#include "storage/save/ResourcePairs.h"
#include "store/purchase/PurchaseProductButtonModule.h"
#include "ui/prices/ResourceButtonModule.h"
#include "ui/rewards/ITicketRewardedVideoButton.h"

namespace wf::screens {

using store::PurchaseProductButtonModule;
using store::PurchaseProductResult;

enum class PurchaseType : std::int32_t { None = 0, IAP = 1, RewardedVideo = 2, Resource = 3 };

template <class T>
class BuyProductModule : public Component {
public:
    PurchaseType Type() const { return _type; }
    // Stores the kind and shows only its button.
    void SetType(PurchaseType type) {
        _type = type;
        SelectPurchaseButton(type);
    }
    const T& Product() const { return _product; }
    const std::string& PurchasePlacement() const { return _purchasePlacement; }

    virtual void InitWithProduct(T product, std::string purchasePlacement) {
        _product = std::move(product);
        _purchasePlacement = std::move(purchasePlacement);
    }
    virtual void SetIAP(const std::string& productId) {
        PurchaseProductButtonModule* button = _iapButton.Get();
        if (button) {
            button->SetProductId(productId);
            Rebind(button->PurchaseCompleted, _iapSubscription, button,
                   [self = Ref<BuyProductModule>(this)](PurchaseProductButtonModule&,
                                                        const PurchaseProductResult& result) {
                       if (self) self->OnPurchaseCompleted(result);
                   });
        }
        SetType(PurchaseType::IAP);
    }
    virtual void SetRewardedVideo(const std::string& adsPlacement) {
        ui::ITicketRewardedVideoButton* button = _ticketRewardedVideoButtonModule.Get();
        if (button) {
            Rebind(button->TicketAdUseCompleted, _videoSubscription, button,
                   [self = Ref<BuyProductModule>(this)](bool /*isTicket*/, bool isWatched) {
                       if (self && isWatched) self->CollectProduct(self->_product, self->_purchasePlacement);
                   });
            button->Initialize(adsPlacement, _purchasePlacement);
        }
        SetType(PurchaseType::RewardedVideo);
    }
    void SetResourcePrice(const storage::ResourceIntPair& price) {
        SetResourcePrice(price.Type(), price.Value());
    }
    virtual void SetResourcePrice(settings::ResourceType resourceType, int price) {
        ui::ResourceButtonModule* button = _resourcePriceButton.Get();
        if (button) {
            button->Initialize(resourceType, price, _purchasePlacement);
            Rebind(button->SuccessPurchase, _paidSubscription, button, [self = Ref<BuyProductModule>(this)] {
                if (self) self->CollectProduct(self->_product, self->_purchasePlacement);
            });
            Rebind(button->NotEnough, _shortSubscription, button,
                   [](settings::ResourceType type, int missing) {
                       settings::NotEnough::Something(type, missing, "unknown", nullptr);
                   });
        }
        SetType(PurchaseType::Resource);
    }
    // Hides all three buttons.
    void Disable() { SetType(PurchaseType::None); }

    void SetButtons(PurchaseProductButtonModule* iap, ui::ITicketRewardedVideoButton* video,
                    ui::ResourceButtonModule* price) {
        _iapButton.Reset(iap);
        _ticketRewardedVideoButtonModule.Reset(video);
        _resourcePriceButton.Reset(price);
    }

    // Raised after the product was granted.
    Event<const T&> ProductWasPurchased;

protected:
    // Grants the product; the base only raises ProductWasPurchased.
    virtual void CollectProduct(T& product, const std::string& /*purchasePlacement*/) {
        ProductWasPurchased.Invoke(product);
    }
    // What a succeeded real-money purchase does besides granting (the store's part).
    virtual void AfterPurchase(const PurchaseProductResult& /*result*/) {}

    void OnDestroy() override {
        Unbind(_iapSubscription);
        Unbind(_videoSubscription);
        Unbind(_paidSubscription);
        Unbind(_shortSubscription);
    }
    bool WantsFrameCallbacks() const override { return false; }

    Ref<PurchaseProductButtonModule> _iapButton;
    Ref<ui::ITicketRewardedVideoButton> _ticketRewardedVideoButtonModule;
    Ref<ui::ResourceButtonModule> _resourcePriceButton;

private:
    // A subscription remembers how to take itself off its button while the button lives.
    struct Binding {
        Ref<Component> source;
        std::function<void()> remove;
    };

    template <class E, class H>
    static void Rebind(E& event, Binding& binding, Component* source, H handler) {
        if (binding.remove && binding.source) binding.remove();
        const SubscriptionId id = event.Subscribe(std::move(handler));
        binding.source.Reset(source);
        binding.remove = [&event, id] { event.Unsubscribe(id); };
    }
    static void Unbind(Binding& binding) {
        if (binding.remove && binding.source) binding.remove();
        binding = {};
    }

    void OnPurchaseCompleted(const PurchaseProductResult& result) {
        if (!result.IsSucceeded()) return;
        CollectProduct(_product, _purchasePlacement);
        AfterPurchase(result);
    }
    void SelectPurchaseButton(PurchaseType type) {
        if (_iapButton) _iapButton->GetGameObject().SetActive(type == PurchaseType::IAP);
        if (_ticketRewardedVideoButtonModule)
            _ticketRewardedVideoButtonModule->GetGameObject().SetActive(type == PurchaseType::RewardedVideo);
        if (_resourcePriceButton)
            _resourcePriceButton->GetGameObject().SetActive(type == PurchaseType::Resource);
    }

    T _product{};
    std::string _purchasePlacement;
    PurchaseType _type = PurchaseType::None;
    Binding _iapSubscription, _videoSubscription, _paidSubscription, _shortSubscription;
};

}  // namespace wf::screens
