#pragma once
// Two small offer popups. StoreGemsOfferScreen sells the time-limited gems offer (a paid product of gems
// at a sale): opened by the HUD's gems offer button or the gems trader, it shows the time the session's
// gems offer has left and closes when that ends. A purchase grants the gems under "IAPStoreGoldOffer";
// a close asked for while the platform's purchase dialog is open (the timer ending, the back button)
// waits for the purchase's end, so the gems paid for are granted by the screen that sold them.
// ChestOfferScreen offers to multiply a cave coin chest by its set's factor for a rewarded video or a
// ticket and answers whether that was earned. Main thread only; animations run on unscaled time.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "caves/ChestResourceCollectAction.h"
#include "engine/core/Event.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "scene/components/InternalTimer.h"
#include "screens/backpacks/BackpackProduct.h"
#include "screens/quests/QuestScreen.h"
#include "services/analytics/PurchaseTrackingData.h"
#include "settings/OfferSettings.h"
#include "settings/StoreSettings.h"
#include "store/purchase/PurchaseCloseGate.h"
#include "store/purchase/PurchaseProductButtonModule.h"
#include "travel/TicketRewardedVideoButtonModule.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"

namespace wf::store {

// ---- the gems offer ----

struct StoreGemsOfferScreenParameters {
    // Not read by the screen.
    const settings::IAPStoreBundleSettings* BundleSettings = nullptr;
    std::string OfferSource;
    services::ActionInitiator ActionInitiator = services::ActionInitiator::Undefined;
    std::string IAPStoreGemsId;
    // The countdown the screen shows and closes with; none: the running play session's gems offer timer.
    scene::InternalTimer* Timer = nullptr;
};

class StoreGemsOfferScreen : public ui::UIScreen<StoreGemsOfferScreen, StoreGemsOfferScreenParameters> {
public:
    static constexpr std::string_view kTypeName = "Offers.StoreGemsOfferScreen";
    static constexpr const char* RewardPlacement = "IAPStoreGoldOffer";
    static constexpr const char* kDefaultSource = "offer_traider";
    static constexpr float kAppear = 0.2f;
    static constexpr float kClose = 0.3f;
    static constexpr float kShadeAlpha = 0.3f;

    // Runs once; one asked for while a purchase runs waits for its end.
    void Close();
    void GiveReward();
    // The purchase button's state changes and completed purchases.
    void OnPurchaseStateChanged(PurchaseProductButtonModule::State state);
    void OnPurchaseCompleted(const PurchaseProductResult& result);

    PurchaseProductButtonModule* IapButton() const { return _iapButton.Get(); }
    std::string ProductId() const { return _iapButton ? _iapButton->ProductId() : std::string(); }
    void SetProductId(const std::string& productId);

    // What the screen shows, for its owners and watchers.
    const std::string& OfferSource() const { return _offerSource; }
    const std::string& GemsId() const { return _iapStoreGemsId; }
    const screens::IProduct* Reward() const { return _reward.get(); }
    std::string AmountText() const { return _amountText ? _amountText->GetText() : std::string(); }
    std::string CaptionText() const { return _captionText ? _captionText->GetText() : std::string(); }
    std::string SaleText() const { return _saleText ? _saleText->GetText() : std::string(); }
    std::string TimerText() const { return _timerText ? _timerText->GetText() : std::string(); }
    bool TimerShown() const { return _timerRoot && _timerRoot->ActiveSelf(); }
    bool NoAdsLabelShown() const { return _noAdsLabel && _noAdsLabel->ActiveSelf(); }
    bool IsClosing() const { return _closed; }
    bool IsCloseWaitingForPurchase() const { return _closeGate.IsCloseWaiting(); }

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void Update() override;
    bool WantsFrameCallbacks() const override { return true; }
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    void OnDestroy() override;

private:
    Routine Appear();
    void SetContentInteractable(bool value);
    void UnsubscribeTimer();
    // The time left, as minutes and seconds; the row hides without a timer.
    void UpdateTimer();

    Ref<Image> _shade;
    Ref<CanvasGroup> _canvasGroup;
    Ref<PurchaseProductButtonModule> _iapButton;
    Ref<Text> _amountText;
    Ref<Text> _captionText;
    Ref<Text> _saleText;
    Ref<GameObject> _noAdsLabel;
    Ref<ui::NimboButton> _closeButton;
    Ref<ui::NimboButton> _touchBlocker;
    Ref<GameObject> _timerRoot;
    Ref<Text> _timerText;

    std::unique_ptr<screens::IProduct> _reward;
    Ref<scene::InternalTimer> _timer;
    SubscriptionId _timerFinished = 0;
    bool _loaded = false;
    bool _closed = false;
    bool _ownTrackingData = false;
    std::string _offerSource;
    std::string _iapStoreGemsId;
    PurchaseCloseGate _closeGate;
    SubscriptionId _closeClick = 0;
    SubscriptionId _blockerClick = 0;
    EventConnection _stateChanged;
    EventConnection _completed;
    RoutineHandle _appear;

public:
    WF_SERIALIZABLE_DERIVED(StoreGemsOfferScreen, ui::UIScreenBase, WF_FIELD(_shade), WF_FIELD(_canvasGroup),
                            WF_FIELD(_iapButton), WF_FIELD(_amountText), WF_FIELD(_captionText),
                            WF_FIELD(_saleText), WF_FIELD(_noAdsLabel), WF_FIELD(_closeButton),
                            WF_FIELD(_touchBlocker), WF_FIELD(_timerRoot), WF_FIELD(_timerText))
};

// ---- the chest offer ----

struct ChestOfferScreenParameters {
    settings::ChestResourceSet ChestResourceSet;
};

struct ChestOfferScreenResult {
    bool Earned = false;
};

class ChestOfferScreen
    : public ui::UIScreen<ChestOfferScreen, ChestOfferScreenParameters, ChestOfferScreenResult>,
      public screens::IGameplayScreen {
public:
    static constexpr std::string_view kTypeName = "Offers.ChestOfferScreen";
    static constexpr const char* kAdsPlacement = "ad_rewarded_chest_offer";
    static constexpr const char* kTicketPlacement = "ChestOffer";

    // The first close wins: not earned.
    void Close() { Close(Result{}); }
    void Close(Result result) override;
    void CloseWithoutResult() override { Close(); }
    void OnTicketAdUseCompleted(bool isTicket, bool isWatched);

    session::travel::TicketRewardedVideoButtonModule* Button() const {
        return _ticketRewardedVideoButtonModule.Get();
    }
    // The plain amount, the multiplied amount and the factor, as the video variant shows them.
    std::string ValueText() const { return _valueText ? _valueText->GetText() : std::string(); }
    std::string ValueFactoredText() const {
        return _valueFactoredText ? _valueFactoredText->GetText() : std::string();
    }
    std::string FactorText() const { return _factorText ? _factorText->GetText() : std::string(); }
    std::string ValueFactoredTicketText() const {
        return _valueFactoredTextTicket ? _valueFactoredTextTicket->GetText() : std::string();
    }
    std::string FactorTicketText() const {
        return _factorTextTicket ? _factorTextTicket->GetText() : std::string();
    }
    const settings::ChestResourceSet& Set() const { return _parameters.ChestResourceSet; }
    bool IsClosing() const { return _closing; }

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    void OnDestroy() override;

private:
    void SetContentInteractable(bool value);

    Ref<Image> _shade;
    Ref<CanvasGroup> _canvasGroup;
    Ref<Text> _valueText;
    Ref<Text> _valueFactoredText;
    Ref<Text> _factorText;
    Ref<Text> _valueFactoredTextTicket;
    Ref<Text> _factorTextTicket;
    std::vector<Ref<Image>> _resourceIcons;
    Ref<session::travel::TicketRewardedVideoButtonModule> _ticketRewardedVideoButtonModule;
    Ref<ui::NimboButton> _closeButton;
    Parameters _parameters;
    bool _closing = false;
    SubscriptionId _ticketAdUse = 0;
    SubscriptionId _closeClick = 0;

public:
    WF_SERIALIZABLE_DERIVED(ChestOfferScreen, ui::UIScreenBase, WF_FIELD(_shade), WF_FIELD(_canvasGroup),
                            WF_FIELD(_valueText), WF_FIELD(_valueFactoredText), WF_FIELD(_factorText),
                            WF_FIELD(_valueFactoredTextTicket), WF_FIELD(_factorTextTicket),
                            WF_FIELD(_resourceIcons), WF_FIELD(_ticketRewardedVideoButtonModule),
                            WF_FIELD(_closeButton))
};

// What a cave's coin chests open: the chest offer screen, its answer told back (not earned when no
// screen could open).
class ChestOfferScreenOpener final : public caves::IChestOfferScreen {
public:
    void Show(const settings::ChestResourceSet& set, std::function<void(bool earned)> closed) override;
};

}  // namespace wf::store
