#pragma once
// The store's small screens and the no-ads offer around them: the banner rule (AdsBanner), the no-ads
// screen that may come before an interstitial and its impressions handler, the no-ads buttons
// (NoAdsButtonController, HudNoAdsButton), the no-ads pack screen the HUD button opens, and the tickets
// screen. A purchase is written to the purchases journal by what sold it, once: the no-ads buttons that
// hear a no-ads purchase only open its content and refresh. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/ads/AdsTypes.h"
#include "services/analytics/PurchaseTrackingData.h"
#include "store/purchase/IapTypes.h"
#include "store/screen/StoreScreen.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::session {
class GameHudManager;
}

namespace wf::store {

struct AdsBanner {
    // Banners are on for this platform, the player is not premium and no subscription runs.
    static bool IsActive();
};

// ---- the no-ads screen before an interstitial ----

struct NoAdsScreenParams {
    bool ShowNoAds = true;
    float Duration = 0;
    std::string IapProductId;
    bool HasIapProductId() const { return !IapProductId.empty(); }
};

struct NoAdsScreenResult {
    bool OfferAccepted = false;
};

class NoAdsScreen : public ui::UIScreen<NoAdsScreen, NoAdsScreenParams, NoAdsScreenResult> {
public:
    static constexpr std::string_view kTypeName = "Store.NoAdsScreen";

    void Close(Result result) override;
    void Purchase();
    const NoAdsScreenParams& ScreenParams() const { return _params; }
    bool IsClosing() const { return _closing; }
    float Remaining() const { return _remaining; }

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    void OnDestroy() override;

private:
    Routine Countdown();

    Ref<Image> _shade;
    Ref<CanvasGroup> _description;
    Ref<CanvasGroup> _timerRoot;
    Ref<Image> _timerBar;
    Ref<ui::NimboButton> _purchaseButton;
    Ref<ui::NimboButton> _continueButton;
    NoAdsScreenParams _params;
    float _remaining = 0;
    bool _closing = false;
    RoutineHandle _countdown;
    SubscriptionId _purchaseClick = 0;
    SubscriptionId _continueClick = 0;

public:
    WF_SERIALIZABLE_DERIVED(NoAdsScreen, ui::UIScreenBase, WF_FIELD(_shade), WF_FIELD(_description),
                            WF_FIELD(_timerRoot), WF_FIELD(_timerBar), WF_FIELD(_purchaseButton),
                            WF_FIELD(_continueButton))
};

// Before an interstitial whose placement has a custom popup, shows the no-ads screen instead while the
// settings allow it; a purchase there skips the interstitial.
class NoAdsScreenImpressionsHandler final : public services::IInterstitialImpressionsHandler {
public:
    using CustomPopup = std::function<bool(const std::string& placement)>;
    using ShowScreen = std::function<void(NoAdsScreenParams, std::function<void(NoAdsScreenResult)>)>;

    // customPopup: the publisher kit's answer whether the placement has a custom popup. show: opens the
    // no-ads screen (NoAdsScreen::Show without one).
    explicit NoAdsScreenImpressionsHandler(CustomPopup customPopup, ShowScreen show = {});
    void HandleInterstitialImpression(
        std::shared_ptr<services::IAdsImpressionHandlerContext> context) override;

private:
    CustomPopup _customPopup;
    ShowScreen _show;
};

// ---- no-ads buttons ----

class NoAdsButtonController : public Component {
public:
    static bool IsNoAdsButtonEnabled();
    static bool IsNoAdsProductPurchased(const PurchaseProductResult& result);

    // A purchase completed anywhere in the game.
    void OnPurchaseProductComplete(const PurchaseProductResult& result);
    void OnRestorePurchasesComplete(const RestorePurchasesResult& result);
    void RefreshView();
    bool IsLive() const { return _live; }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine WaitAndPoll();
    void GoLive();

    Ref<Component> _host;
    RoutineHandle _routine;
    bool _live = false;
    EventConnection _purchases;
    EventConnection _restores;

public:
    WF_SERIALIZABLE(NoAdsButtonController)
};

class HudNoAdsButton : public Component {
public:
    static constexpr const char* kSource = "hud";
    // Opens the no-ads pack screen unless one is open.
    static void ShowStoreNoAdsPackScreen();

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<ui::NimboButton> _button;
    SubscriptionId _click = 0;

public:
    WF_SERIALIZABLE(HudNoAdsButton, WF_FIELD(_button))
};

// ---- the no-ads pack screen ----

struct StoreNoAdsPackParameters {
    std::string ActionSource;
    services::ActionInitiator ActionInitiator = services::ActionInitiator::Undefined;
};

class StoreNoAdsPackScreen : public ui::UIScreen<StoreNoAdsPackScreen, StoreNoAdsPackParameters> {
public:
    static constexpr std::string_view kTypeName = "Store.StoreNoAdsPackScreen";
    static constexpr const char* kRewardPlacement = "IAPStoreNoAdsPackScreen";

    void Close(Result result = Result{}) override;
    StoreScreenNoAdsPack* Pack() const { return _pack.Get(); }
    const std::string& ActionSource() const { return _source; }
    bool IsClosing() const { return _closing; }

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    void OnDestroy() override;

private:
    Ref<Image> _shade;
    Ref<CanvasGroup> _content;
    Ref<StoreScreenNoAdsPack> _pack;
    Ref<ui::NimboButton> _closeButton;
    Ref<ui::NimboButton> _touchBlocker;
    std::string _source;
    bool _trackingDataSet = false;
    bool _closing = false;
    EventConnection _completed;
    SubscriptionId _closeClick = 0;
    SubscriptionId _touchClick = 0;

public:
    WF_SERIALIZABLE_DERIVED(StoreNoAdsPackScreen, ui::UIScreenBase, WF_FIELD(_shade), WF_FIELD(_content),
                            WF_FIELD(_pack), WF_FIELD(_closeButton), WF_FIELD(_touchBlocker))
};

// ---- the tickets screen ----

struct StoreTicketsParameters {
    std::string ActionSource;
    services::ActionInitiator ActionInitiator = services::ActionInitiator::Undefined;
};

struct StoreTicketsResult {
    bool Purchased = false;
};

class StoreTicketsScreen
    : public ui::UIScreen<StoreTicketsScreen, StoreTicketsParameters, StoreTicketsResult> {
public:
    static constexpr std::string_view kTypeName = "Store.StoreTicketsScreen";
    static constexpr const char* kRewardPlacement = "IAPStoreTicketsScreen";

    void Close(Result result = Result{}) override;
    const std::vector<StoreScreenProduct*>& Cards() const { return _cards; }
    const std::string& ActionSource() const { return _source; }
    bool IsClosing() const { return _closing; }

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    void OnDestroy() override;

private:
    Ref<Image> _shade;
    Ref<CanvasGroup> _content;
    StoreScreen::ProductsGroup _ticketsGroup;
    Ref<ui::NimboButton> _closeButton;
    Ref<CanvasGroup> _closeButtonGroup;
    std::vector<StoreScreenProduct*> _cards;
    std::vector<EventConnection> _cardConnections;
    std::string _source;
    bool _trackingDataSet = false;
    bool _closing = false;
    bool _purchased = false;
    SubscriptionId _closeClick = 0;

public:
    WF_SERIALIZABLE_DERIVED(StoreTicketsScreen, ui::UIScreenBase, WF_FIELD(_shade), WF_FIELD(_content),
                            WF_FIELD(_ticketsGroup), WF_FIELD(_closeButton), WF_FIELD(_closeButtonGroup))
};

}  // namespace wf::store
