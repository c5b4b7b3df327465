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
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "scene/factories/TypedFactory.h"
#include "scene/factories/TypedFactoryProduct.h"
#include "screens/backpacks/BackpackProduct.h"
#include "settings/StoreSettings.h"
#include "store/offers/ResourceOffers.h"
#include "store/purchase/IapTypes.h"
#include "store/purchase/PurchaseCloseGate.h"
#include "store/purchase/PurchaseProductButtonModule.h"
#include "store/remoteoffers/RemoteOffer.h"
#include "store/screen/StoreBundles.h"
#include "ui/buttons/NimboButton.h"
#include "ui/scenes3d/UI3DSceneBase.h"
#include "ui/screens/UIScreen.h"
#include "ui/timers/TimerController.h"

namespace wf::store {

// The grid (1 or 2) of the card at index among total cards: with 4 or fewer every card is in grid 1,
// otherwise the first round((total + 0.1) / 2) (ties to even) go into grid 2.
int RemoteOfferRewardGrid(int index, int total);

class RemoteOfferFullScreenPopupFactory;
class RemoteOfferScreenPopupFactory;

class RemoteOfferFullScreenPopup : public scene::TypedFactoryProduct<settings::ResourceSpecialOfferColor> {
public:
    static constexpr const char* RewardPlacement = "IAPRemoteOffer";
    static constexpr BundleItemElements kEquipmentElements = BundleItemElements{15};
    static constexpr BundleItemElements kResourceElements = BundleItemElements{3};
    static constexpr float kBannerRaise = 80;

    // The factory's popup of the offer's colour (else of its first colour) under parent, initialised;
    // none for an offer without display data, without a factory or without any template.
    static RemoteOfferFullScreenPopup* Create(const RemoteOfferPtr& offer,
                                              RemoteOfferFullScreenPopupFactory* factory, Transform* parent);

    // The factory's popup of the bundle's colour (else of its first colour) under parent, initialised for
    // the bundle; none without a bundle, a factory or a template.
    static RemoteOfferFullScreenPopup* Create(const settings::IAPStoreBundleSettings* bundle,
                                              RemoteOfferFullScreenPopupFactory* factory, Transform* parent);

    // Once per popup (for an offer or a bundle); a second call does nothing.
    virtual void Init(RemoteOfferPtr offer);
    void Init(const settings::IAPStoreBundleSettings* bundle);
    // The compact form, made by its own factory.
    virtual bool IsCompact() const { return false; }
    // The store manager removed a limited bundle: this popup's closes.
    void OnLimitedOfferRemoved(settings::IAPStoreBundleType type);
    // The close button: a one-time offer first shows the last-chance view.
    void CloseAttempt();
    virtual void ShowLastChance(bool show);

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
    // The offer's 3D icon, or the bundle's; none when the icon factories have no model for it.
    const ResourceSpecialOfferIcon* Icon() const { return _icon.Get(); }
    const StoreScreenBundleIcon* BundleIcon() const { return _iconBundle.Get(); }
    // The 3D stage the icon is rendered on is ready.
    bool IsReady() const { return _ui3DScene && _ui3DScene->IsReady(); }

    Event<const RemoteOfferPtr&> PurchaseInvoked;
    Event<const RemoteOfferPtr&, const std::string&> PurchaseFailed;
    Event<bool> ClosingInvoked;

protected:
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

    // The set-up both forms share: the offer, the product id and the buttons' subscriptions.
    bool BeginInit(RemoteOfferPtr offer);
    // The countdown, or the one-time text; false for a simple offer without an end time.
    bool SetTimer();
    void SetPrice();
    // The loot's resources on the icon's slots when the icon is a universal one.
    void DressSmartIcon(int iconIndex, bool allowSkinned);
    // The cards pop in after startDelay, then the price, the full price and the discount.
    float PlayPriceAnimation(float delay);
    void MarkAnimationPlayed(float delay);
    // A close from the close button or the last-chance view.
    virtual void InvokeClosing();
    // Whether the purchase's success raises ClosingInvoked(true) before the journal and analytics, and
    // whether the offer's no-ads switches the kit's premium flag on.
    virtual bool ClosesBeforeJournal() const { return true; }
    virtual bool GrantsPremium() const { return true; }
    void SetLastChanceButtons(bool show);
    StoreScreenBundleItem* MakeCard(int index, int total, StoreScreenBundleItem::Config config,
                                    bool activateGrid = true);

    Ref<ui::NimboButton> _closeButton;
    Ref<PurchaseProductButtonModule> _iapButton;
    Ref<Text> _titleDown;
    Ref<GameObject> _timerZone;
    Ref<Text> _subtitle;
    Ref<ui::TimerController> _timer;
    Ref<Text> _timerText;
    Ref<ui::UI3DScene> _ui3DScene;
    Color _itemBackgroundColor = Color(1, 1, 1, 1);
    Ref<RectTransform> _resourcesGrid1;
    Ref<RectTransform> _resourcesGrid2;
    Ref<StoreScreenBundleItem> _rewardItemSource;
    Ref<GameObject> _iapStatesRoot;
    Ref<Text> _priceText;
    Ref<GameObject> _fullPriceGroup;
    Ref<GameObject> _lastChanceTitle;
    Ref<GameObject> _lastChanceDescription;
    Ref<GameObject> _lastChanceButtonsRoot;
    Ref<GameObject> _discountLabel;
    RemoteOfferPtr _offer;
    std::vector<std::unique_ptr<screens::IProduct>> _rewards;
    std::vector<std::pair<StoreScreenBundleItem*, int>> _rewardItems;
    Ref<ResourceSpecialOfferIcon> _icon;

private:
    void SetTitles();
    void Caption(const std::string& up, const std::string& down);
    void CreateCards();
    void CreateBundleCards();
    void CreateOfferIcon();
    void ConfigureBundleIcon();
    StoreScreenBundleItem::Config LineConfig(BundleItemElements elements, std::shared_ptr<Sprite> icon,
                                             int amount) const;
    // An equipment card: the item's icon, no amount, its rarity's light and base colours.
    static StoreScreenBundleItem::Config EquipmentLine(const OfferEquipmentReward& reward);
    void SubscribeButton();
    void Disconnect();
    void ReturnIcons();
    // The banner raise, the rewards' layout once their cards are in, and the pop-in.
    void FinishInit();
    Routine RefreshRewardsLayout();
    // Every element pops in with a show bounce, one after another.
    void PlayRewardAnimation();

    Ref<GameObject> _titleFlare;
    Ref<Text> _titleUp;
    Ref<CanvasGroup> _timerZoneCanvas;
    Ref<RectTransform> _iconRoot;
    Ref<RectTransform> _iconCharacterTransform;
    Ref<RectTransform> _iconCharacterSpot;
    int _chestSkinIdx = 0;
    Ref<ui::UI3DSceneOutline> _iconOutline;
    Color _itemBackgroundColor1 = Color(1, 1, 1, 1);
    Color _itemInfoColor = Color(1, 1, 1, 1);
    Ref<GameObject> _rewardsBase;
    Ref<GameObject> _noAdsBadge;
    Ref<Text> _discountText;
    Color _discountOutlineColor = Color(1, 1, 1, 1);
    Ref<Text> _fullPriceText;
    Ref<PurchaseProductButtonModule> _fullPriceFakeButton;
    Ref<ui::NimboButton> _lastChanceYesButton;
    Ref<ui::NimboButton> _lastChanceNoButton;

    bool _isInited = false;
    bool _rewardAnimationPlayed = false;
    PurchaseCloseGate _closeGate;
    const settings::IAPStoreBundleSettings* _bundle = nullptr;
    Ref<StoreScreenBundleIcon> _iconBundle;
    EventConnection _limitedRemoved;
    SubscriptionId _closeClick = 0;
    SubscriptionId _yesClick = 0;
    SubscriptionId _noClick = 0;
    EventConnection _stateChanged;
    EventConnection _completed;
    RoutineHandle _layoutRefresh;

public:
    using ProductBase = scene::TypedFactoryProduct<settings::ResourceSpecialOfferColor>;
    WF_SERIALIZABLE_DERIVED(RemoteOfferFullScreenPopup, ProductBase, WF_FIELD(_closeButton),
                            WF_FIELD(_iapButton), WF_FIELD(_titleFlare), WF_FIELD(_titleUp),
                            WF_FIELD(_titleDown), WF_FIELD(_timerZone), WF_FIELD(_timerZoneCanvas),
                            WF_FIELD(_subtitle), WF_FIELD(_timer), WF_FIELD(_timerText), WF_FIELD(_iconRoot),
                            WF_FIELD(_ui3DScene), WF_FIELD(_iconCharacterTransform),
                            WF_FIELD(_iconCharacterSpot), WF_FIELD(_chestSkinIdx), WF_FIELD(_iconOutline),
                            WF_FIELD(_itemBackgroundColor), WF_FIELD(_itemBackgroundColor1),
                            WF_FIELD(_itemInfoColor), WF_FIELD(_rewardsBase), WF_FIELD(_resourcesGrid1),
                            WF_FIELD(_resourcesGrid2), WF_FIELD(_rewardItemSource), WF_FIELD(_noAdsBadge),
                            WF_FIELD(_iapStatesRoot), WF_FIELD(_discountLabel), WF_FIELD(_discountText),
                            WF_FIELD(_discountOutlineColor), WF_FIELD(_priceText), WF_FIELD(_fullPriceGroup),
                            WF_FIELD(_fullPriceText), WF_FIELD(_fullPriceFakeButton),
                            WF_FIELD(_lastChanceTitle), WF_FIELD(_lastChanceDescription),
                            WF_FIELD(_lastChanceButtonsRoot), WF_FIELD(_lastChanceYesButton),
                            WF_FIELD(_lastChanceNoButton))
};

class RemoteOfferFullScreenPopupFactory
    : public scene::TypedFactory<RemoteOfferFullScreenPopupFactory, RemoteOfferFullScreenPopup,
                                 settings::ResourceSpecialOfferColor> {};

// The compact popup: the same timer, price, last-chance view and purchase as the full-screen one, in a
// panel whose height follows the offer (a taller one for more than four rewards, a shorter one without a
// countdown), with resource cards only, one title and the icon's resource slots. A tap beside the panel
// is a close attempt.
class RemoteOfferScreenPopup final : public RemoteOfferFullScreenPopup {
public:
    static constexpr BundleItemElements kCompactResourceElements = BundleItemElements{7};

    // The factory's popup of the offer's colour (else of its first colour) under parent, initialised;
    // none for an offer without display data, without a factory or without any template.
    static RemoteOfferScreenPopup* Create(const RemoteOfferPtr& offer, RemoteOfferScreenPopupFactory* factory,
                                          Transform* parent);
    // Whether the compact form shows all of the offer: resources only and no ad removal.
    static bool CanShow(const RemoteOffer& offer);

    void Init(RemoteOfferPtr offer) override;
    bool IsCompact() const override { return true; }
    void ShowLastChance(bool show) override;
    float ActualHeight() const { return _actualHeight; }
    float Height() const;

protected:
    void OnDestroy() override;
    void InvokeClosing() override;
    bool ClosesBeforeJournal() const override { return false; }
    bool GrantsPremium() const override { return false; }

private:
    Routine RefitTimer();
    void SetHeight(float height);

    Ref<RectTransform> _root;
    float _standardHeight = 1360;
    float _aLotOfResourcesShift = 200;
    float _noTimerShift = -100;
    Ref<ContentSizeFitter> _timerFitter;
    Ref<ui::NimboButton> _touchBlocker;
    Color _itemOutlineColor = Color(0, 0, 0, 1);
    float _actualHeight = 0;
    SubscriptionId _blockerClick = 0;
    RoutineHandle _refit;

public:
    WF_SERIALIZABLE_DERIVED(RemoteOfferScreenPopup, RemoteOfferFullScreenPopup, WF_FIELD(_root),
                            WF_FIELD(_standardHeight), WF_FIELD(_aLotOfResourcesShift),
                            WF_FIELD(_noTimerShift), WF_FIELD(_timerFitter), WF_FIELD(_touchBlocker),
                            WF_FIELD(_itemOutlineColor))
};

class RemoteOfferScreenPopupFactory
    : public scene::TypedFactory<RemoteOfferScreenPopupFactory, RemoteOfferScreenPopup,
                                 settings::ResourceSpecialOfferColor> {};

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
    // The popups of each colour: the full-screen one, and the compact one for offers that ask for it.
    Ref<RemoteOfferFullScreenPopupFactory> _fullScreenPopupFactory;
    Ref<RemoteOfferScreenPopupFactory> _popupFactory;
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
                            WF_FIELD(_touchBlocker), WF_FIELD(_popupRoot), WF_FIELD(_fullScreenPopupFactory),
                            WF_FIELD(_popupFactory))
};

}  // namespace wf::store

extern template class wf::scene::FactoryBase<wf::store::RemoteOfferFullScreenPopupFactory,
                                             wf::store::RemoteOfferFullScreenPopup>;
extern template class wf::scene::TypedFactory<wf::store::RemoteOfferFullScreenPopupFactory,
                                              wf::store::RemoteOfferFullScreenPopup,
                                              wf::settings::ResourceSpecialOfferColor>;
extern template class wf::scene::FactoryBase<wf::store::RemoteOfferScreenPopupFactory,
                                             wf::store::RemoteOfferScreenPopup>;
extern template class wf::scene::TypedFactory<wf::store::RemoteOfferScreenPopupFactory,
                                              wf::store::RemoteOfferScreenPopup,
                                              wf::settings::ResourceSpecialOfferColor>;
