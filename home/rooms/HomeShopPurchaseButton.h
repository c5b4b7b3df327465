#pragma once
// The small pooled button that floats over a point of the home (two units above its anchor, followed
// every frame) and lets the hero pay there: a shop product or the next room in money, or a shop place's
// countdown by a ticket or a rewarded ad. A money purchase shows its interstitial, then reports to the
// owner's action; money that is short points the hero to the not-enough hint. Main thread only.

#include <cstdint>
#include <functional>

#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "progression/upgrade/UpgradeScreen.h"
#include "scene/factories/TypedFactory.h"
#include "scene/factories/TypedFactoryProduct.h"
#include "travel/TicketRewardedVideoButtonModule.h"
#include "ui/buttons/CurrencyButtonModule.h"

namespace wf::home {

enum class HomeShopPurchaseButtonType : std::int32_t { Product = 0, Place = 1, SkipTimer = 2 };
WF_ENUM_NAMES(HomeShopPurchaseButtonType, Product, Place, SkipTimer)

class HomeShopPurchaseButton : public scene::TypedFactoryProduct<HomeShopPurchaseButtonType> {
public:
    static constexpr float ShowTime = 0.15f;
    static constexpr const char* kPlacementFormat = "Home_{0}";
    static constexpr const char* kNotEnoughSource = "Home_shop";
    static constexpr const char* kSkipAdPlacement = "ad_rewarded_home_shop_skip_timer";
    static constexpr const char* kSkipTicketPlacement = "HomeShopPurchase";
    static constexpr const char* kPlaceInterstitial = "ad_interstitial_purchase_home_place";
    static constexpr const char* kProductInterstitial = "ad_interstitial_purchase_home_product";

    // A button of the type from the scene's factory, initialised and shown; null (logged) without one.
    static HomeShopPurchaseButton* Create(HomeShopPurchaseButtonType type, Transform* anchor, int currency,
                                          int price, std::function<void()> purchased);

    void Initialize(Transform* anchor, int currency, int price, std::function<void()> purchased);
    void Show();
    void Hide(std::function<void()> callback);
    void HideAndDestroy();
    Transform* Anchor() const { return _anchor.Get(); }
    ui::CurrencyButtonModule* CurrencyModule() const { return _currencyButtonModule.Get(); }
    CanvasGroup* Group() const { return _canvasGroup.Get(); }
    // Designer data for buttons built in code (before the object is first enabled).
    void SetModules(CanvasGroup* group, ui::CurrencyButtonModule* currency) {
        _canvasGroup.Reset(group);
        _currencyButtonModule.Reset(currency);
    }

    void OnSuccessPurchase();
    void OnNotEnough(int missing);
    void OnTicketAdUseCompleted(bool isTicket, bool isWatched);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Finish();
    bool AnchorPoint(Vector2& point) const;

    Ref<CanvasGroup> _canvasGroup;
    Ref<session::travel::TicketRewardedVideoButtonModule> _ticketRewardedVideoButtonModule;
    Ref<ui::CurrencyButtonModule> _currencyButtonModule;
    Ref<progression::CurrencyButtonView> _currencyButtonView;
    std::function<void()> _purchased;
    Ref<Transform> _anchor;
    SubscriptionId _success = 0;
    SubscriptionId _notEnough = 0;
    SubscriptionId _ticketAd = 0;

public:
    using ProductBase = scene::TypedFactoryProduct<HomeShopPurchaseButtonType>;
    WF_SERIALIZABLE_DERIVED(HomeShopPurchaseButton, ProductBase, WF_FIELD(_canvasGroup),
                            WF_FIELD(_ticketRewardedVideoButtonModule), WF_FIELD(_currencyButtonModule),
                            WF_FIELD(_currencyButtonView))
};

class HomeShopPurchaseButtonFactory
    : public scene::TypedFactory<HomeShopPurchaseButtonFactory, HomeShopPurchaseButton,
                                 HomeShopPurchaseButtonType> {
public:
    using FactoryType = scene::TypedFactory<HomeShopPurchaseButtonFactory, HomeShopPurchaseButton,
                                            HomeShopPurchaseButtonType>;
    WF_SERIALIZABLE_BASES(HomeShopPurchaseButtonFactory, FactoryType)
};

}  // namespace wf::home
