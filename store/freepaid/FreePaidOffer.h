#pragma once
// The free-or-paid offer's screen: a popup of the running offer session's cards laid out in a snake, the
// first card not taken open and the others locked. A free card is claimed with a tap, a paid card is
// bought as an in-app product (its purchase stays recorded in the save while it runs, so that a delivery
// after a restart still grants it); either grants the card's rewards at the hero under the placement
// "freepaid_offer_id_" + offer id and shows them on the prize screen. The popup then unlocks the next
// card, turns the taken card into the next card of the list at the end of the window, records the
// progress in the session and completes the session after the last card. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/TimeSpan.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "scene/factories/TypedFactory.h"
#include "scene/factories/TypedFactoryProduct.h"
#include "screens/backpacks/BackpackProduct.h"
#include "services/analytics/PurchaseTrackingData.h"
#include "services/text/LocalizedTextModule.h"
#include "settings/FreePaidOfferSettings.h"
#include "settings/SettingsEnums.h"
#include "store/purchase/IapTypes.h"
#include "store/purchase/PurchaseProductButtonModule.h"
#include "ui/buttons/NimboButton.h"
#include "ui/core/INimboUi.h"
#include "ui/screens/UIScreen.h"

namespace wf::settings {
class GameSettings;
}
namespace wf::storage {
class EquipmentItem;
}

namespace wf::storage {
class FreePaidSessionData;
class FreePaidPurchaseData;
}  // namespace wf::storage

namespace wf::store {

class FreePaidOfferPopup;

// The card's products of its reward bundles, in order: backpacks, equipment, resources, chests, outfits;
// ids the designer data does not know make none.
std::vector<std::shared_ptr<screens::IProduct>> FreePaidCardProducts(const settings::FreePaidCardData& card);
// The time text of the popup's timer and the HUD button for that much time left.
std::string FreePaidTimerText(TimeSpan left);

// ---- a reward item of a card ----

class FreePaidRewardItem : public Component {
public:
    void Init(const storage::ResourceIntPair& resourcePair);
    void Init(const storage::EquipmentReward& equipmentReward);
    void InitAsBackPack(const std::string& backpackId);
    void InitChest(const std::string& chestId, std::map<settings::ResourceType, int> contents);
    void InitAsWadrobe(const std::string& itemId);
    void SetBackgroundColor(Color background, Color tint);
    // The popup's effect layer, where the item's prizes fly.
    void SetFxContainer(RectTransform* fxContainer) { _fxContainer = fxContainer; }
    RectTransform* FxContainer() const { return _fxContainer; }

    const std::map<settings::ResourceType, int>& ChestContent() const { return _chestContent; }
    bool IsChest() const { return !_chestContent.empty(); }
    // What the item shows, for watchers: "Wood 100", "backpack_explorer 1".
    const std::string& Caption() const { return _caption; }
    const std::string& AmountText() const;

    Event<FreePaidRewardItem&, const std::map<settings::ResourceType, int>&> OnShowChestHint;

protected:
    void OnEnable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Show(const std::string& icon, const std::string& amount, std::string caption);

    Ref<ui::NimboButton> _tipButton;
    Ref<Image> _icon;
    Ref<Text> _amount;
    Ref<RectTransform> _floatingContent;
    Ref<Image> _itemBackground;
    Ref<Image> _itemTintColor;
    RectTransform* _fxContainer = nullptr;
    std::map<settings::ResourceType, int> _chestContent;
    std::string _caption;
    SubscriptionId _tipClick = 0;

public:
    WF_SERIALIZABLE(FreePaidRewardItem, WF_FIELD(_tipButton), WF_FIELD(_icon), WF_FIELD(_amount),
                    WF_FIELD(_floatingContent), WF_FIELD(_itemBackground), WF_FIELD(_itemTintColor))
};

// ---- a card ----

class FreePaidOfferCard : public Component, public ui::INimboUi {
public:
    // How the prize screen shows an equipment reward: the piece at its descriptor's lowest rarity and level
    // 1; none for an id without a descriptor.
    static std::shared_ptr<storage::EquipmentItem> PrizeItem(const settings::GameSettings& settings,
                                                             const std::string& equipmentId);
    static constexpr float kUnlockSeconds = 1.0f;
    // The reward row keeps its scale for cards this wide; narrower cards shrink it, down to kMinRowScale.
    static constexpr float kRowReferenceWidth = 860.0f;
    static constexpr float kMinRowScale = 0.65f;
    static constexpr float kShowSeconds = 0.15f;
    static constexpr float kJellySeconds = 0.15f;
    static constexpr float kCheckmarkShrinkSeconds = 0.3f;
    static constexpr float kCheckmarkStepSeconds = 0.2f;

    void Init(FreePaidOfferPopup* parentPopup, int lootId, int cardColorIdx, FreePaidOfferCard* prevCard);
    void SetSize(float width, float height);
    void SetHidden();
    void SetLast();
    void Unlock(std::function<void()> callback);
    // The turn of the arrow pivot (degrees about z) and the arrow's distance from the card's centre.
    struct ArrowPlacement {
        float angle = 0;
        float offset = 0;
    };
    // Where the arrow goes between a card and the next one: across the edge they share, along the axis on
    // which they lie further apart, just outside the card.
    static ArrowPlacement PlaceArrow(Vector3 position, Vector3 nextPosition, Vector3 localPosition,
                                     Vector3 nextLocalPosition, Vector2 cardSize, Vector2 arrowSize);
    // Points the arrow at the next card across the edge the two cards share; hidden without a next card.
    void UpdateArrow(const FreePaidOfferCard* next);
    // Moves the arrow under the popup's arrow layer, so that it stays where it is while the cards move.
    void DropArrow(RectTransform* arrowsRoot);
    void KillTweens();

    void DoSquash(float delay, std::function<void()> callback);
    void DoLocalMove(Vector3 position, float duration, float delay);
    void DoHide(float duration, std::function<void()> callback);
    void DoShow(std::function<void()> callback);
    void JellyBounce();

    float alpha() const override;
    void SetAlpha(float value) override;
    Transform* transform() const override { return &GetTransform(); }

    FreePaidOfferPopup* Owner() const { return _owner; }
    bool IsPurchased() const;
    bool IsLastCard() const;
    bool IsLocked() const { return _previosCard != nullptr; }
    int ColorIdx() const { return _colorIdx; }
    int LootIdx() const { return _lootId; }
    bool IsPaid() const { return _isPaid; }
    RectTransform* GetRectTransform() const;
    std::string ProductId() const { return _iapButton ? _iapButton->ProductId() : std::string(); }
    const std::vector<FreePaidRewardItem*>& Items() const { return _items; }
    const std::vector<FreePaidRewardItem*>& ChestItems() const { return _chestItems; }
    const settings::FreePaidCardData* CardLoot() const { return _cardLoot; }
    const settings::CardColorPreset* CardColorPreset() const { return _cardColorPreset; }
    // Where the arrow to the next card points on the screen ("right", "left", "down", "up"); empty while
    // it is hidden.
    std::string ArrowDirection() const;
    // The same for an arrow pivot, wherever it was dropped.
    static std::string ArrowDirectionOf(const Transform& arrowCenter);
    bool IsCheckmarkShown() const;
    const GameObject* CheckMark() const { return _purchasedCheckMark.Get(); }
    const std::vector<std::shared_ptr<screens::IProduct>>& Products() const { return _cardProducts; }
    std::string RewardPlacement() const;

    // The player took the card and its prize screen closed.
    Event<FreePaidOfferCard&> OnPurchased;
    // A locked card was tapped.
    Event<> OnLockedStateNeedHint;

protected:
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void CreateRewards();
    void ShowTaken(bool taken);
    void PlayCheckmark();
    void ApplyColorPreset();
    void TryPurchaseItems();
    void OnFreeClick();
    void OnIapCardClick();
    void OnIapStateChanged(PurchaseProductButtonModule::State state);
    void OnIapPurchaseCompleted(const PurchaseProductResult& result);
    void GetItemFree();
    void OpenPrizeScreen();
    void SetOwnerInput(bool value);
    std::string OfferId() const;
    Routine UnlockAfter(std::function<void()> callback);

    Ref<Image> _top;
    Ref<Image> _lightTop;
    Ref<Image> _darker;
    Ref<Image> _triangles;
    Ref<FreePaidRewardItem> _itemPrefab;
    Ref<GameObject> _buttonsRoot;
    Ref<GameObject> _purchasedCheckMark;
    Ref<RectTransform> _rewardContent;
    Ref<RectTransform> _nextArrowCenter;
    Ref<Image> _nextArrow;
    // Plays "Lock" and "Unlock".
    Ref<Animator> _lock;
    Ref<PurchaseProductButtonModule> _iapButton;
    Ref<ui::NimboButton> _freeButton;
    Ref<CanvasGroup> _cardCanvasGroup;
    Ref<HorizontalLayoutGroup> _cardContentLayout;
    Ref<ui::NimboButton> _lockedStateHintButton;
    std::vector<Ref<RectTransform>> _resizedComponents;

    std::vector<FreePaidRewardItem*> _items;
    std::vector<FreePaidRewardItem*> _chestItems;
    const settings::FreePaidCardData* _cardLoot = nullptr;
    const settings::CardColorPreset* _cardColorPreset = nullptr;
    Sequence _checkmarkSequence;
    // Only ever completed and killed with the card's other tweens.
    Sequence _floatinPrizes;
    Vector3 _arrowScale{1, 1, 1};
    const settings::FreePaidOfferEntry* _offerEntry = nullptr;
    const settings::FreePaidOfferGraphicsStyle* _cardStyle = nullptr;
    FreePaidOfferCard* _previosCard = nullptr;
    int _lootId = 0;
    int _colorIdx = 0;
    bool _isPaid = false;
    FreePaidOfferPopup* _owner = nullptr;
    std::shared_ptr<storage::FreePaidPurchaseData> _purchaseBundle;
    std::vector<std::shared_ptr<screens::IProduct>> _cardProducts;
    bool _wired = false;
    SubscriptionId _freeClick = 0;
    SubscriptionId _iapClick = 0;
    SubscriptionId _hintClick = 0;
    EventConnection _completed;
    EventConnection _stateChanged;
    RoutineHandle _unlock;

public:
    WF_SERIALIZABLE(FreePaidOfferCard, WF_FIELD(_top), WF_FIELD(_lightTop), WF_FIELD(_darker),
                    WF_FIELD(_triangles), WF_FIELD(_itemPrefab), WF_FIELD(_buttonsRoot),
                    WF_FIELD(_purchasedCheckMark), WF_FIELD(_rewardContent), WF_FIELD(_nextArrowCenter),
                    WF_FIELD(_nextArrow), WF_FIELD(_lock), WF_FIELD(_iapButton), WF_FIELD(_freeButton),
                    WF_FIELD(_cardCanvasGroup), WF_FIELD(_cardContentLayout),
                    WF_FIELD(_lockedStateHintButton), WF_FIELD(_resizedComponents))
};

// ---- the chest tooltip and the locked-card hint ----

class FreePaidToolTipItem : public Component {
public:
    void Init(settings::ResourceType type, int amount);
    const std::string& AmountText() const;

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<Image> _icon;
    Ref<Text> _amount;

public:
    WF_SERIALIZABLE(FreePaidToolTipItem, WF_FIELD(_icon), WF_FIELD(_amount))
};

class FreePaidContainerToolTip : public Component {
public:
    static constexpr float kAutoHideSeconds = 3.0f;

    void Init();
    void CreateChestContent(const std::map<settings::ResourceType, int>& contents);
    void Show();
    void Hide();
    void ForceHide();
    bool IsShown() const { return _shown; }
    std::size_t RowCount() const;

protected:
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine HideLater();

    Ref<RectTransform> _tipRoot;
    Ref<RectTransform> _content;
    Ref<FreePaidToolTipItem> _resourceChestContentPrefab;
    RoutineHandle _hideLater;
    bool _shown = false;

public:
    WF_SERIALIZABLE(FreePaidContainerToolTip, WF_FIELD(_tipRoot), WF_FIELD(_content),
                    WF_FIELD(_resourceChestContentPrefab))
};

class FreePaidLockedItemPopup : public Component {
public:
    void Show();
    void Hide();
    void ForceHide();
    bool IsShown() const { return _shown; }

protected:
    void OnEnable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<ui::NimboButton> _touchBlocker;
    Ref<ui::NimboButton> _closeButton;
    Ref<RectTransform> _popupRoot;
    SubscriptionId _blockerClick = 0;
    SubscriptionId _closeClick = 0;
    bool _shown = false;

public:
    WF_SERIALIZABLE(FreePaidLockedItemPopup, WF_FIELD(_touchBlocker), WF_FIELD(_closeButton),
                    WF_FIELD(_popupRoot))
};

// ---- the popup ----

// A popup variant, made by FreePaidOfferPopupFactory by the offer's UI scheme. Its animation steps are
// the variant's own; this base does the bookkeeping of taking a card.
class FreePaidOfferPopup : public scene::TypedFactoryProduct<settings::ResourceFreePaidOfferStyle> {
public:
    using ProductBase = scene::TypedFactoryProduct<settings::ResourceFreePaidOfferStyle>;
    // The arrows fade out and back in over this long while the cards move on.
    static constexpr float kArrowsFadeSeconds = 0.15f;

    // A popup of the session's UI scheme under parent, initialised; none without a session or a factory
    // template of the scheme.
    static FreePaidOfferPopup* Create(storage::FreePaidSessionData* offerData,
                                      FreePaidLockedItemPopup* lockedItemHint, bool isAutoOpen,
                                      Transform* parent);
    // Once per popup; a second call does nothing.
    void Init(storage::FreePaidSessionData* offerData, FreePaidLockedItemPopup* lockedItemHint,
              bool isAutoOpen);
    void OnGetCard(FreePaidOfferCard& card);
    void OnNeedLockedStateHint();
    void SetInput(bool value);
    void RefreshTime();

    storage::FreePaidSessionData* OfferData() const { return _offerData; }
    const settings::FreePaidOfferGraphicsStyle* CardStyle() const { return _cardStyle; }
    const settings::FreePaidOfferEntry* OfferEntry() const { return _offerEntry; }
    RectTransform* CardsContainer() const { return _cardsContainer.Get(); }
    RectTransform* FxLayercontainer() const { return _fxLayerContainer.Get(); }
    RectTransform* ArrowsContainer() const { return _arrowsContainer.Get(); }
    CanvasGroup* ArrowsCanvasGroup() const { return _arrowsCanvasGroup.Get(); }
    FreePaidOfferCard* CardPrefab() const { return _cardPrefab.Get(); }
    FreePaidContainerToolTip* ChestContentTooltip() const { return _chestContentTootip.Get(); }
    const std::vector<FreePaidOfferCard*>& Cards() const { return _cards; }
    bool IsAutoOpen() const { return _isAutoOpen; }
    bool TakesInput() const;
    int LastLootId() const { return _lastLootId; }
    int LastColorIndex() const { return _lastColorIndex; }
    const std::string& TimerText() const;

    Event<> OnClose;

protected:
    virtual void ApplyTextStyleColors(const settings::FreePaidOfferGraphicsStyle*,
                                      storage::FreePaidSessionData&) {}
    virtual void OnInitialized() {}
    virtual void OnCloseEvent() {}
    virtual void KillTweens() {}
    virtual void CreateOfferCards() {}
    virtual void AnimatePurchased(FreePaidOfferCard&, std::function<void()>) {}
    virtual void AnimateCardsShift(const std::vector<FreePaidOfferCard*>&, std::function<void()>) {}
    virtual void AnimateUnlock(FreePaidOfferCard&, std::function<void()>) {}
    virtual void AnimateLastCardAppears(FreePaidOfferCard&, std::function<void()>) {}
    virtual void OnLastCardShown() {}
    virtual void OnLastCarPurchased(FreePaidOfferCard&) {}
    virtual void SwapCards(FreePaidOfferCard&) {}

    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }
    void AddCard(FreePaidOfferCard* card) { _cards.push_back(card); }
    std::vector<FreePaidOfferCard*>& MutableCards() { return _cards; }
    void SetLast(int lootId, int colorIndex) {
        _lastLootId = lootId;
        _lastColorIndex = colorIndex;
    }
    int PresetCount() const;
    void UpdateSessionFromFirstSlot(int lastLoot);
    void CloseClicked();
    // The arrows fade to alpha over duration (game time; the popup's tween).
    void FadeArrows(float alpha, float duration, Ease ease);

    Ref<FreePaidOfferCard> _cardPrefab;
    Ref<services::LocalizedTextModule> _timerValue;
    Ref<RectTransform> _fxLayerContainer;
    Ref<RectTransform> _cardsContainer;
    Ref<RectTransform> _arrowsContainer;
    Ref<ui::NimboButton> _closeButton;
    Ref<CanvasGroup> _arrowsCanvasGroup;
    Ref<FreePaidContainerToolTip> _chestContentTootip;
    Ref<CanvasGroup> _mainCanvasGroup;

private:
    Routine TimerRoutine();

    bool _isInitialized = false;
    RoutineHandle _timer;
    std::vector<FreePaidOfferCard*> _cards;
    storage::FreePaidSessionData* _offerData = nullptr;
    const settings::FreePaidOfferGraphicsStyle* _cardStyle = nullptr;
    const settings::FreePaidOfferEntry* _offerEntry = nullptr;
    FreePaidLockedItemPopup* _lockedHint = nullptr;
    bool _isAutoOpen = false;
    int _lastLootId = 0;
    int _lastColorIndex = 0;
    std::string _timerText;
    SubscriptionId _closeClick = 0;

public:
    WF_SERIALIZABLE_DERIVED(FreePaidOfferPopup, ProductBase, WF_FIELD(_cardPrefab), WF_FIELD(_timerValue),
                            WF_FIELD(_fxLayerContainer), WF_FIELD(_cardsContainer),
                            WF_FIELD(_arrowsContainer), WF_FIELD(_closeButton), WF_FIELD(_arrowsCanvasGroup),
                            WF_FIELD(_chestContentTootip), WF_FIELD(_mainCanvasGroup))
};

class FreePaidOfferPopup_Default : public FreePaidOfferPopup {
public:
    // Up to three header lines in the offer's style: the top and middle lines with their colour masks,
    // the bottom line without one. Every line is optional.
    struct HeaderPreset {
        Ref<services::LocalizedTextModule> _topHeader;
        Ref<services::LocalizedTextModule> _midHeader;
        Ref<services::LocalizedTextModule> _bottomHeader;
        Ref<Image> _topColorMask;
        Ref<Image> _midColorMask;

        // Shows the key on every present line, each in its colour of the style.
        void Apply(const std::string& key, const settings::FreePaidOfferGraphicsStyle* style) const;

        WF_SERIALIZABLE(HeaderPreset, WF_FIELD(_topHeader), WF_FIELD(_midHeader), WF_FIELD(_bottomHeader),
                        WF_FIELD(_topColorMask), WF_FIELD(_midColorMask))
    };

    static constexpr float kBounceSeconds = 0.33f;
    static constexpr float kBounceDelay = 0.15f;
    static constexpr float kFirstSquashDelay = 0.35f;
    static constexpr float kSquashStep = 0.1f;
    static constexpr float kArrowsFadeIn = 0.2f;
    static constexpr float kHideSeconds = 0.15f;
    static constexpr float kMoveSeconds = 0.2f;

    const HeaderPreset& Header1() const { return _header1; }
    const HeaderPreset& Header2() const { return _header2; }
    // The slot position of a card: x from its column around the middle, y from its row down from the top.
    static Vector3 SlotPosition(int column, int row, int lastColumn, int lastRow, Vector2 cardSize,
                                Vector2 spacing);
    // The slot positions of count cards laid out as a snake in a container of that size: rightwards along
    // the top row, down at the last column that fits, leftwards along the next row, and so on.
    static std::vector<Vector3> SnakeSlots(int count, Vector2 containerSize, Vector2 cardSize,
                                           Vector2 spacing);
    // The last column and row that fit in the container.
    static std::pair<int, int> LastCell(Vector2 containerSize, Vector2 cardSize, Vector2 spacing);
    const std::map<int, Vector3>& SlotPositions() const { return _slotPositions; }

protected:
    void ApplyTextStyleColors(const settings::FreePaidOfferGraphicsStyle* cardStyle,
                              storage::FreePaidSessionData& offerData) override;
    void CreateOfferCards() override;
    void AnimatePurchased(FreePaidOfferCard& card, std::function<void()> onComplete) override;
    void AnimateCardsShift(const std::vector<FreePaidOfferCard*>& cardsShifted,
                           std::function<void()> onComplete) override;
    void AnimateUnlock(FreePaidOfferCard& card, std::function<void()> onComplete) override;
    void AnimateLastCardAppears(FreePaidOfferCard& card, std::function<void()> onComplete) override;
    void SwapCards(FreePaidOfferCard& purchased) override;
    void OnInitialized() override;
    void KillTweens() override;

private:
    std::map<int, Vector3> _slotPositions;
    HeaderPreset _header1;
    HeaderPreset _header2;
    Ref<Image> _icon;
    Ref<CanvasGroup> _closeButtonCanvasGroup;
    Ref<CanvasGroup> _headerCanvasGroup;
    Ref<CanvasGroup> _timerCanvasGroup;
    Ref<CanvasGroup> _hintCanvasGroup;

public:
    WF_SERIALIZABLE_DERIVED(FreePaidOfferPopup_Default, FreePaidOfferPopup, WF_FIELD(_header1),
                            WF_FIELD(_header2), WF_FIELD(_icon), WF_FIELD(_closeButtonCanvasGroup),
                            WF_FIELD(_headerCanvasGroup), WF_FIELD(_timerCanvasGroup),
                            WF_FIELD(_hintCanvasGroup))
};

class FreePaidOfferPopupFactory : public scene::TypedFactory<FreePaidOfferPopupFactory, FreePaidOfferPopup,
                                                             settings::ResourceFreePaidOfferStyle> {};

// ---- the screen ----

class RemoteOffer;

struct FreePaidOfferScreenParameters {
    FreePaidOfferScreenParameters() = default;
    // The purchase callbacks are the remote offers' shape; this screen sells its cards itself and keeps
    // neither.
    FreePaidOfferScreenParameters(
        storage::FreePaidSessionData* offerData, bool isAutoOpen,
        const std::function<void(const RemoteOffer&)>& purchaseInvoked,
        const std::function<void(const RemoteOffer&, const std::string&)>& purchaseFailed)
        : OfferData(offerData), IsAutoOpen(isAutoOpen) {
        (void)purchaseInvoked;
        (void)purchaseFailed;
    }

    storage::FreePaidSessionData* OfferData = nullptr;
    bool IsAutoOpen = false;
};

struct FreePaidOfferScreenResult {
    bool Purchased = false;
};

class FreePaidOfferScreen
    : public ui::UIScreen<FreePaidOfferScreen, FreePaidOfferScreenParameters, FreePaidOfferScreenResult> {
public:
    static constexpr std::string_view kTypeName = "FreePaidOffer.FreePaidOfferScreen";
    static constexpr const char* IapSource = "FreePaidOfferScreen";
    static constexpr float kAppear = 0.2f;
    static constexpr float kClose = 0.3f;

    void Close(bool purchased);
    void Close(FreePaidOfferScreenResult result) override { Close(result.Purchased); }

    FreePaidOfferPopup* Popup() const { return _fullScreenPopup.Get(); }
    bool IsAutoOpen() const { return _isAutoOpen; }
    bool IsClosing() const { return _closed; }
    bool OwnsTrackingData() const { return _ownTrackingData; }

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    void OnDestroy() override;

private:
    Routine Appear();
    void SetInput(bool value);

    Ref<RectTransform> _popupRoot;
    Ref<Image> _shade;
    Ref<CanvasGroup> _canvasGroup;
    Ref<ui::NimboButton> _touchBlocker;
    Ref<FreePaidLockedItemPopup> _lockedItemPopup;
    Ref<FreePaidOfferPopup> _fullScreenPopup;
    bool _closed = false;
    bool _ownTrackingData = false;
    bool _isAutoOpen = false;
    SubscriptionId _blockerClick = 0;
    SubscriptionId _popupClose = 0;
    RoutineHandle _appear;

public:
    WF_SERIALIZABLE_DERIVED(FreePaidOfferScreen, ui::UIScreenBase, WF_FIELD(_popupRoot), WF_FIELD(_shade),
                            WF_FIELD(_canvasGroup), WF_FIELD(_touchBlocker), WF_FIELD(_lockedItemPopup))
};

}  // namespace wf::store

extern template class wf::scene::FactoryBase<wf::store::FreePaidOfferPopupFactory,
                                             wf::store::FreePaidOfferPopup>;
extern template class wf::scene::TypedFactory<wf::store::FreePaidOfferPopupFactory,
                                              wf::store::FreePaidOfferPopup,
                                              wf::settings::ResourceFreePaidOfferStyle>;
