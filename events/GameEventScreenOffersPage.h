#pragma once
// The offers page of the event screen: a vertical list of bundle cards, one per bundle of the running event
// that can still be bought. A card shows the bundle's reward lines, its purchases left today, an optional
// discount badge and its ways to pay: an in-app purchase, a rewarded video (or a ticket in its place), or
// both. It records the pending in-app purchase while the store works, reports "event_bundle_shop_buy", and
// hands a payment to the controller, which gives the bundle once its reveal has closed.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/serialization/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "events/GameEventScreen.h"
#include "events/GameEventStore.h"
#include "services/text/LocalizedTextModule.h"
#include "settings/GameEventsSettings.h"
#include "store/purchase/PurchaseProductButtonModule.h"
#include "store/screen/StoreBundles.h"
#include "travel/TicketRewardedVideoButtonModule.h"
#include "ui/buttons/NimboButton.h"

namespace wf::events {

class GameEventsController;

class GameEventStoreBundle : public Component {
public:
    static constexpr const char* kAdsPlacement = "ad_rewarded_game_event_bundle";
    static constexpr const char* kTicketPlacement = "event_store_screen";

    void Initialize(const settings::GameEventBundleSettings& bundleSettings,
                    GameEventsController& controller);
    // Buttons, counter and timer icon by the purchases made today.
    void UpdateState();
    // Clicks the first payment button that shows: in-app, video, ticket.
    void OnBundleClick();

    const settings::GameEventBundleSettings& BundleSettings() const { return _bundleSettings; }
    const ProductList& Items() const { return _items; }
    bool IsTimerShown() const { return _timerIcon && _timerIcon->GetGameObject().ActiveSelf(); }
    bool IsCounterShown() const { return _counter && _counter->GetGameObject().ActiveSelf(); }
    // What the counter reads: the purchases left today.
    int CounterValue() const { return _counterValue; }
    // The button the discount badge sits on; null while it is hidden.
    const Component* DiscountHolder() const;
    store::PurchaseProductButtonModule* IapButton() const { return _iapButton.Get(); }
    session::travel::TicketRewardedVideoButtonModule* AdButton() const { return _adButton.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void AddReward(const settings::GameEventProductReward& reward);
    void ShowPaymentButtons();
    void OnIapStateChanged(store::PurchaseProductButtonModule::State state);
    void OnIapCompleted(bool succeeded);
    void OnTicketAdUseCompleted(bool isTicket, bool isWatched);

    Ref<store::StoreScreenBundleItem> _rewardTemplate;
    Ref<RectTransform> _rewardsRoot;
    Color _rewardColor = Color::white;
    Ref<ui::NimboButton> _button;
    Ref<store::PurchaseProductButtonModule> _iapButton;
    Ref<session::travel::TicketRewardedVideoButtonModule> _adButton;
    Ref<Image> _timerIcon;
    Ref<services::LocalizedTextModule> _counter;
    Ref<RectTransform> _discountBadge;
    Ref<services::LocalizedTextModule> _discountValue;

    GameEventsController* _gameEventsController = nullptr;
    settings::GameEventBundleSettings _bundleSettings;
    ProductList _items;
    int _counterValue = 0;
    SubscriptionId _iapState = 0;
    SubscriptionId _iapCompleted = 0;
    EventConnection _adCompleted;

public:
    WF_SERIALIZABLE(GameEventStoreBundle, WF_FIELD(_rewardTemplate), WF_FIELD(_rewardsRoot),
                    WF_FIELD(_rewardColor), WF_FIELD(_button), WF_FIELD(_iapButton), WF_FIELD(_adButton),
                    WF_FIELD(_timerIcon), WF_FIELD(_counter), WF_FIELD(_discountBadge),
                    WF_FIELD(_discountValue))
};

class GameEventScreenOffersPage final : public GameEventScreenPageBase {
public:
    void Initialize(GameEventsController& controller) override;
    // In the order of the event's bundles.
    const std::vector<std::pair<std::string, GameEventStoreBundle*>>& Bundles() const { return _bundles; }
    bool IsScrollEnabled() const { return _scroll && _scroll->Vertical(); }

protected:
    void OnDestroy() override;

private:
    Ref<RectTransform> _bundlesRoot;
    Ref<GameEventStoreBundle> _bundleTemplate;
    Ref<ScrollRect> _scroll;
    Ref<RectTransform> _viewport;
    GameEventsController* _gameEventsController = nullptr;
    std::vector<std::pair<std::string, GameEventStoreBundle*>> _bundles;
    EventConnection _bundlePurchased;
    EventConnection _perDayReset;

public:
    WF_SERIALIZABLE_DERIVED(GameEventScreenOffersPage, GameEventScreenPageBase, WF_FIELD(_bundlesRoot),
                            WF_FIELD(_bundleTemplate), WF_FIELD(_scroll), WF_FIELD(_viewport))
};

}  // namespace wf::events
