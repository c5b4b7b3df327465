#pragma once
// The VIP screens: the daily gift (VipDailyRewardScreen, "x{0}" of the daily tickets), the VIP store
// (VipStoreScreen) with its three subscription cards (StoreScreenVipSubscribe: "vipweek", "vipmonth",
// "vipyear"), and the two views that show scene objects by the subscription state. A VIP product bought
// on the store screen grants the daily gift at once and closes it with Purchased true. Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "scene/animation/CharacterAnimator.h"
#include "services/analytics/PurchaseTrackingData.h"
#include "services/text/LocalizedTextModule.h"
#include "store/purchase/IapTypes.h"
#include "store/purchase/PurchaseProductButtonModule.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::store {

class SubscriptionHandler;

// ---- the daily gift ----

class VipDailyRewardScreen : public ui::UIScreen<VipDailyRewardScreen> {
public:
    static constexpr std::string_view kTypeName = "Store.VipDailyRewardScreen";
    static constexpr const char* kTicketsFormat = "x{0}";

    void Close(Result result = Result{}) override;
    Text* TicketsText() const { return _ticketsText.Get(); }
    ui::NimboButton* GetButton() const { return _getButton.Get(); }
    bool IsClosing() const { return _closing; }

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    void OnDestroy() override;

private:
    Ref<CanvasGroup> _rootContent;
    Ref<ui::NimboButton> _getButton;
    Ref<ui::NimboButton> _touchBlocker;
    Ref<Text> _ticketsText;
    bool _closing = false;
    SubscriptionId _getClick = 0;
    SubscriptionId _touchClick = 0;

public:
    WF_SERIALIZABLE_DERIVED(VipDailyRewardScreen, ui::UIScreenBase, WF_FIELD(_rootContent),
                            WF_FIELD(_getButton), WF_FIELD(_touchBlocker), WF_FIELD(_ticketsText))
};

// ---- one subscription card ----

class StoreScreenVipSubscribe : public Component {
public:
    static constexpr const char* kRewardPlacement = "IAPStoreVip";

    void Initialize(const std::string& subscriptionId, const std::string& timeKey, float flareDelay,
                    const std::string& eventSource, const std::string& pressedEventType,
                    const std::string& takenEventType);

    std::string ProductId() const { return _purchaseButton ? _purchaseButton->ProductId() : std::string(); }
    void SetProductId(const std::string& productId);
    const std::string& RewardPlacement() const { return _rewardPlacement; }
    const std::string& EventSource() const { return _eventSource; }
    const std::string& PressedEventType() const { return _pressedEventType; }
    const std::string& TakenEventType() const { return _takenEventType; }
    float FlareDelay() const { return _flareDelay; }
    std::string PeriodKey() const { return _periodText ? _periodText->Key() : std::string(); }
    services::LocalizedTextModule* PeriodText() const { return _periodText.Get(); }
    PurchaseProductButtonModule* PurchaseButton() const { return _purchaseButton.Get(); }
    GameObject* Flare() const { return _flare.Get(); }

protected:
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnStateChanged(PurchaseProductButtonModule::State state);
    void OnPurchaseCompleted(const PurchaseProductResult& result);

    Ref<PurchaseProductButtonModule> _purchaseButton;
    Ref<services::LocalizedTextModule> _periodText;
    Ref<GameObject> _flare;
    std::string _rewardPlacement;
    std::string _eventSource;
    std::string _pressedEventType;
    std::string _takenEventType;
    float _flareDelay = 0.0f;
    EventConnection _completed;
    EventConnection _stateChanged;

public:
    WF_SERIALIZABLE(StoreScreenVipSubscribe, WF_FIELD(_purchaseButton), WF_FIELD(_periodText),
                    WF_FIELD(_flare))
};

// ---- the VIP store ----

struct VipStoreParameters {
    std::string OfferSource;
    services::ActionInitiator ActionInitiator = services::ActionInitiator::Undefined;
};

struct VipStoreResult {
    bool Purchased = false;
};

class VipStoreScreen : public ui::UIScreen<VipStoreScreen, VipStoreParameters, VipStoreResult> {
public:
    static constexpr std::string_view kTypeName = "Store.VipStoreScreen";
    static constexpr const char* kTicketsFormat = "<color=#fef000>{0}</color>";
    static constexpr const char* kBagsFormat = "<color=#fef000>+{0}</color>";
    static constexpr const char* kSourceStoreButton = "iap_store_button";
    static constexpr const char* kSourceNotSpecified = "not_specified";

    // One card's content, in order.
    struct CardContent {
        const char* productId;
        const char* periodKey;
        float flareDelay;
    };
    static constexpr CardContent kCards[] = {
        {"vipweek", "week_key", 0.2f}, {"vipmonth", "month_key", 0.5f}, {"vipyear", "year_key", 0.8f}};

    // The "pressed" and "taken" event names the cards report for an offer source.
    static std::pair<const char*, const char*> CardEvents(const std::string& offerSource);
    static bool IsVipProduct(const std::string& productId);
    // The offer source the screen reports: "not_specified" for a blank one.
    static std::string SourceOrNotSpecified(const std::string& offerSource);

    void Close(Result result) override;
    const std::vector<Ref<StoreScreenVipSubscribe>>& Cards() const { return _subscriptions; }
    const std::string& OfferSource() const { return _offerSource; }
    services::LocalizedTextModule* TicketsText() const { return _ticketsText.Get(); }
    services::LocalizedTextModule* BagsText() const { return _bagsText.Get(); }
    ui::NimboButton* BackButton() const { return _backButton.Get(); }
    bool IsClosing() const { return _closing; }

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    void OnDestroy() override;

private:
    void OnAnyPurchaseComplete(const PurchaseProductResult& result);
    void ShowContent();

    std::vector<Ref<StoreScreenVipSubscribe>> _subscriptions;
    Ref<ui::NimboButton> _restoreButton;
    Ref<ui::NimboButton> _backButton;
    Ref<ui::NimboButton> _touchBlocker;
    Ref<Image> _shade;
    Ref<CanvasGroup> _rootContent;
    Ref<services::LocalizedTextModule> _ticketsText;
    Ref<services::LocalizedTextModule> _bagsText;
    // The hero's preview.
    Ref<scene::CharacterAnimator> _characterAnimator;

    std::string _offerSource;
    bool _trackingDataSet = false;
    bool _closing = false;
    EventConnection _purchases;
    SubscriptionId _restoreClick = 0;
    SubscriptionId _backClick = 0;
    SubscriptionId _touchClick = 0;

public:
    WF_SERIALIZABLE_DERIVED(VipStoreScreen, ui::UIScreenBase, WF_FIELD(_subscriptions),
                            WF_FIELD(_restoreButton), WF_FIELD(_backButton), WF_FIELD(_touchBlocker),
                            WF_FIELD(_shade), WF_FIELD(_rootContent), WF_FIELD(_ticketsText),
                            WF_FIELD(_bagsText), WF_FIELD(_characterAnimator))
};

// ---- views by the subscription state ----

// Shows its target while VIP may be offered (available, no subscription) and, with _showAfterFirstOffer,
// only once the VIP offer has been shown.
class SubscriptionOfferItemController : public Component {
public:
    // VIP is available in the settings and no subscription runs.
    static bool ShouldShowOffer();
    void Refresh();
    GameObject* Target() const { return _target.Get(); }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<GameObject> _target;
    bool _showAfterFirstOffer = false;
    EventConnection _initialized;
    EventConnection _changed;
    EventConnection _offerShown;

public:
    WF_SERIALIZABLE(SubscriptionOfferItemController, WF_FIELD(_target), WF_FIELD(_showAfterFirstOffer))
};

// Shows its target while a subscription runs, with the expiry's date ("05 Mar 2025").
class SubscriptionStatusViewer : public Component {
public:
    static constexpr const char* kDateFormat = "dd MMM yyyy";
    static std::string FormatExpiry(DateTime expiry);
    void Refresh();

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<GameObject> _target;
    Ref<Text> _text;
    EventConnection _initialized;
    EventConnection _changed;

public:
    WF_SERIALIZABLE(SubscriptionStatusViewer, WF_FIELD(_target), WF_FIELD(_text))
};

// Opens the daily gift's screen for the subscription handler.
void ShowVipDailyRewardScreen(std::function<void()> closed);

}  // namespace wf::store
