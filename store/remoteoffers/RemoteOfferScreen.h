#pragma once
// The screen that sells one remote offer, and its full-screen popup: titles, countdown (or the one-time
// text), the reward cards in two grids, the no-ads badge, the discount and the crossed-out full price,
// and the last-chance view a one-time offer shows before it closes unbought. A purchase grants the cards'
// products under "IAPRemoteOffer". The same popup, built from a store bundle's designer data, is the
// full-screen form of the bundle screen; a time-limited bundle counts down its showing and closes when the
// store manager removes it. While the platform's purchase dialog is open nothing closes the screen: a
// close asked for meanwhile waits until the purchase has ended (PurchaseCloseGate), so what was paid for
// is always granted by the popup that sold it. Main thread only.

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
#include "engine/ui/text/Text.h"
#include "screens/backpacks/BackpackProduct.h"
#include "store/purchase/IapTypes.h"
#include "store/purchase/PurchaseCloseGate.h"
#include "store/purchase/PurchaseProductButtonModule.h"
#include "store/remoteoffers/RemoteOffer.h"
#include "store/screen/StoreBundles.h"
#include "ui/buttons/NimboButton.h"
#include "ui/screens/UIScreen.h"
#include "ui/timers/TimerController.h"

namespace wf::store {

// The grid (1 or 2) of the card at index among total cards: with 4 or fewer every card is in grid 1,
// otherwise the first round((total + 0.1) / 2) (ties to even) go into grid 2.
int RemoteOfferRewardGrid(int index, int total);

class RemoteOfferFullScreenPopup : public Component {
public:
    static constexpr const char* RewardPlacement = "IAPRemoteOffer";
    static constexpr BundleItemElements kEquipmentElements = BundleItemElements{15};
    static constexpr BundleItemElements kResourceElements = BundleItemElements{3};

    // A copy of the template of the offer's colour (else the first) under parent, initialised; none for
    // an offer without display data or without any template.
    static RemoteOfferFullScreenPopup* Create(const RemoteOfferPtr& offer,
                                              const std::vector<Ref<RemoteOfferFullScreenPopup>>& templates,
                                              Transform* parent);

    // A copy of the template of the bundle's colour (else the first) under parent, initialised for the
    // bundle; none without a bundle or a template.
    static RemoteOfferFullScreenPopup* Create(const settings::IAPStoreBundleSettings* bundle,
                                              const std::vector<Ref<RemoteOfferFullScreenPopup>>& templates,
                                              Transform* parent);

    // Once per popup (for an offer or a bundle); a second call does nothing.
    void Init(RemoteOfferPtr offer);
    void Init(const settings::IAPStoreBundleSettings* bundle);
    // The store manager removed a limited bundle: this popup's closes.
    void OnLimitedOfferRemoved(settings::IAPStoreBundleType type);
    // The close button: a one-time offer first shows the last-chance view.
    void CloseAttempt();
    void ShowLastChance(bool show);

    // The purchase button's state changes and its completed purchases.
    void OnPurchaseStateChanged(PurchaseProductButtonModule::State state);
    void OnPurchaseCompleted(const PurchaseProductResult& result);
    // The platform's purchase dialog is open for this popup's product.
    bool IsPurchaseRunning() const { return _closeGate.IsPurchaseRunning(); }
    // Its owner asks it before closing while a purchase may run.
    PurchaseCloseGate& CloseGate() { return _closeGate; }
    const settings::IAPStoreBundleSettings* Bundle() const { return _bundle; }
    bool TimerZoneShown() const;

    std::string ProductId() const { return _iapButton ? _iapButton->ProductId() : std::string(); }
    std::string OfferId() const { return _offer ? _offer->Id() : std::string(); }
    const RemoteOfferPtr& Offer() const { return _offer; }
    bool IsInLastChanceState() const;
    const std::vector<std::unique_ptr<screens::IProduct>>& Rewards() const { return _rewards; }
    // The cards with the grid each went into.
    const std::vector<std::pair<StoreScreenBundleItem*, int>>& RewardItems() const { return _rewardItems; }
    bool NoAdsBadgeShown() const;
    std::string TitleUpText() const;
    std::string TitleDownText() const;
    std::string TimerText() const;
    PurchaseProductButtonModule* IapButton() const { return _iapButton.Get(); }
    // The titles, timer, cards, price and badges have popped in.
    bool RewardAnimationPlayed() const { return _rewardAnimationPlayed; }
    std::string DiscountText() const;
    Color DiscountOutlineColor() const { return _discountOutlineColor; }

    Event<const RemoteOfferPtr&> PurchaseInvoked;
    Event<const RemoteOfferPtr&, const std::string&> PurchaseFailed;
    Event<bool> ClosingInvoked;

protected:
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void SetTitles();
    void Caption(const std::string& up, const std::string& down);
    void CreateCards();
    void CreateBundleCards();
    StoreScreenBundleItem* MakeCard(int index, int total, StoreScreenBundleItem::Config config);
    StoreScreenBundleItem::Config LineConfig(BundleItemElements elements, std::shared_ptr<Sprite> icon,
                                             int amount) const;
    void SubscribeButton();
    void Disconnect();
    // Every element pops in with a show bounce, one after another.
    void PlayRewardAnimation();

    Ref<ui::NimboButton> _closeButton;
    Ref<PurchaseProductButtonModule> _iapButton;
    Ref<GameObject> _titleFlare;
    Ref<Text> _titleUp;
    Ref<Text> _titleDown;
    Ref<GameObject> _timerZone;
    Ref<CanvasGroup> _timerZoneCanvas;
    Ref<Text> _subtitle;
    Ref<ui::TimerController> _timer;
    Ref<Text> _timerText;
    Ref<RectTransform> _iconRoot;
    Color _itemBackgroundColor = Color(1, 1, 1, 1);
    Color _itemBackgroundColor1 = Color(1, 1, 1, 1);
    Color _itemInfoColor = Color(1, 1, 1, 1);
    Ref<GameObject> _rewardsBase;
    Ref<RectTransform> _resourcesGrid1;
    Ref<RectTransform> _resourcesGrid2;
    Ref<StoreScreenBundleItem> _rewardItemSource;
    Ref<GameObject> _noAdsBadge;
    Ref<GameObject> _iapStatesRoot;
    Ref<GameObject> _discountLabel;
    Ref<Text> _discountText;
    Color _discountOutlineColor = Color(1, 1, 1, 1);
    Ref<Text> _priceText;
    Ref<GameObject> _fullPriceGroup;
    Ref<Text> _fullPriceText;
    Ref<PurchaseProductButtonModule> _fullPriceFakeButton;
    Ref<GameObject> _lastChanceTitle;
    Ref<GameObject> _lastChanceDescription;
    Ref<GameObject> _lastChanceButtonsRoot;
    Ref<ui::NimboButton> _lastChanceYesButton;
    Ref<ui::NimboButton> _lastChanceNoButton;
    int _colorType = 0;

    bool _isInited = false;
    bool _rewardAnimationPlayed = false;
    PurchaseCloseGate _closeGate;
    RemoteOfferPtr _offer;
    const settings::IAPStoreBundleSettings* _bundle = nullptr;
    EventConnection _limitedRemoved;
    std::vector<std::unique_ptr<screens::IProduct>> _rewards;
    std::vector<std::pair<StoreScreenBundleItem*, int>> _rewardItems;
    SubscriptionId _closeClick = 0;
    SubscriptionId _yesClick = 0;
    SubscriptionId _noClick = 0;
    EventConnection _stateChanged;
    EventConnection _completed;

public:
    int ColorType() const { return _colorType; }
    WF_SERIALIZABLE(RemoteOfferFullScreenPopup, WF_FIELD(_closeButton), WF_FIELD(_iapButton),
                    WF_FIELD(_titleFlare), WF_FIELD(_titleUp), WF_FIELD(_titleDown), WF_FIELD(_timerZone),
                    WF_FIELD(_timerZoneCanvas), WF_FIELD(_subtitle), WF_FIELD(_timer), WF_FIELD(_timerText),
                    WF_FIELD(_iconRoot), WF_FIELD(_itemBackgroundColor), WF_FIELD(_itemBackgroundColor1),
                    WF_FIELD(_itemInfoColor), WF_FIELD(_rewardsBase), WF_FIELD(_resourcesGrid1),
                    WF_FIELD(_resourcesGrid2), WF_FIELD(_rewardItemSource), WF_FIELD(_noAdsBadge),
                    WF_FIELD(_iapStatesRoot), WF_FIELD(_discountLabel), WF_FIELD(_discountText),
                    WF_FIELD(_discountOutlineColor), WF_FIELD(_priceText), WF_FIELD(_fullPriceGroup),
                    WF_FIELD(_fullPriceText), WF_FIELD(_fullPriceFakeButton), WF_FIELD(_lastChanceTitle),
                    WF_FIELD(_lastChanceDescription), WF_FIELD(_lastChanceButtonsRoot),
                    WF_FIELD(_lastChanceYesButton), WF_FIELD(_lastChanceNoButton), WF_FIELD(_colorType))
};

struct RemoteOfferScreenParameters {
    RemoteOfferPtr Offer;
    std::function<void(const RemoteOfferPtr&)> PurchaseInvoked;
    std::function<void(const RemoteOfferPtr&, const std::string&)> PurchaseFailed;
};

struct RemoteOfferScreenResult {
    bool Purchased = false;
};

class RemoteOfferScreen
    : public ui::UIScreen<RemoteOfferScreen, RemoteOfferScreenParameters, RemoteOfferScreenResult> {
public:
    static constexpr std::string_view kTypeName = "Offers.RemoteOfferScreen";
    static constexpr float kAppear = 0.2f;
    static constexpr float kClose = 0.3f;

    // Only the first close counts; one asked for during a purchase waits for the purchase's end.
    void Close(bool purchased);
    void Close(RemoteOfferScreenResult result) override;

    RemoteOfferFullScreenPopup* Popup() const { return _popup.Get(); }
    std::string OfferId() const { return _popup ? _popup->OfferId() : std::string(); }
    bool IsClosing() const { return _closed; }
    bool IsCloseWaitingForPurchase() const { return _popup && _popup->CloseGate().IsCloseWaiting(); }

protected:
    void OnLoaded(Parameters parameters) override;
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    void OnDestroy() override;

private:
    Routine Appear();
    void SetPanelInteractable(bool value);
    void RestoreTutorial();

    Ref<Image> _shade;
    Ref<CanvasGroup> _canvasGroup;
    Ref<ui::NimboButton> _touchBlocker;
    Ref<RectTransform> _popupRoot;
    std::vector<Ref<RemoteOfferFullScreenPopup>> _popupTemplates;
    Ref<RemoteOfferFullScreenPopup> _popup;
    bool _closed = false;
    // The tutorial layer's visibility before the screen hid it; given back when the screen closes.
    bool _tutorialVisible = false;
    bool _tutorialHidden = false;
    EventConnection _closing;
    EventConnection _invoked;
    EventConnection _failed;
    RoutineHandle _appear;

public:
    WF_SERIALIZABLE_DERIVED(RemoteOfferScreen, ui::UIScreenBase, WF_FIELD(_shade), WF_FIELD(_canvasGroup),
                            WF_FIELD(_touchBlocker), WF_FIELD(_popupRoot), WF_FIELD(_popupTemplates))
};

}  // namespace wf::store
