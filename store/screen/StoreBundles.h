#pragma once
// Bundles (packs): real-money products that grant several things at once. A bundle card shows the
// bundle's caption, its 3D picture, one reward line per reward, a sale label, a countdown while a
// time-limited showing runs and the buy button; a succeeded purchase grants the lines at the hero, closes
// an open store screen and opens the product's content. The store's packs and special sections list
// cards; the bundle screen shows one card alone as a pop-up and answers whether it was bought. Main thread
// only; countdowns and animations run on unscaled time.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "scene/factories/TypedFactory.h"
#include "scene/factories/TypedFactoryProduct.h"
#include "screens/backpacks/BackpackProduct.h"
#include "screens/backpacks/BackpackSources.h"
#include "screens/quests/QuestScreen.h"
#include "services/analytics/PurchaseTrackingData.h"
#include "services/text/LocalizedTextModule.h"
#include "session/player/CharacterBackpack.h"
#include "settings/StoreSettings.h"
#include "store/purchase/IapTypes.h"
#include "store/purchase/PurchaseProductButtonModule.h"
#include "ui/buttons/NimboButton.h"
#include "ui/core/INimboUi.h"
#include "ui/effects/OutlineScrollHider.h"
#include "ui/effects/UIFlareFx.h"
#include "ui/scenes3d/UI3DSceneBase.h"
#include "ui/screens/UIScreen.h"
#include "ui/values/UIIntTextValue.h"

namespace wf::store {

using screens::PurchaseScreenResult;

class RemoteOfferFullScreenPopup;

// ---- one reward ----

// A bundle's reward as the product it gives and what its line or card shows: the icon, the amount and,
// for a bag, its descriptor (its capacity line). No product for a kind a bundle does not sell, a resource
// of no type, or a bag the settings do not know (logged under the caller's name).
struct BundleRewardItem {
    std::unique_ptr<screens::IProduct> product;
    std::shared_ptr<Sprite> icon;
    int amount = 0;
    const settings::BackpackDescriptor* backpack = nullptr;
};
BundleRewardItem MakeBundleRewardItem(const settings::StoreScreenRewardSettings& reward,
                                      std::string_view caller);
// The resource's icon in the settings; null without one.
std::shared_ptr<Sprite> BundleResourceIcon(settings::ResourceType type);

// ---- one reward line ----

// A store view whose alpha is its canvas group's; 0 without a group.
class StoreCanvasGroupView : public Component, public ui::INimboUi {
public:
    float alpha() const override { return _canvasGroup ? _canvasGroup->Alpha() : 0.0f; }
    void SetAlpha(float value) override {
        if (_canvasGroup) _canvasGroup->SetAlpha(value);
    }
    Transform* transform() const override { return &GetTransform(); }

protected:
    bool WantsFrameCallbacks() const override { return false; }
    Ref<CanvasGroup> _canvasGroup;

public:
    WF_SERIALIZABLE(StoreCanvasGroupView, WF_FIELD(_canvasGroup))
};

// One reward line: the icon on two backgrounds, an amount and up to two info texts above or under it.
class StoreScreenBundleItem : public StoreCanvasGroupView {
public:
    // Which parts of a line show; callers combine them.
    enum class ViewElement : std::uint8_t {
        Default = 1,
        Amount = 2,
        Outline = 4,
        IconOutline = 8,
        BottomInfo = 16,
        TopInfo = 32,
    };

    // What the caller wants shown; a new config has no flags and no colours.
    struct Config {
        ViewElement ViewElements = ViewElement{};
        std::shared_ptr<Sprite> Icon;
        std::int32_t Amount = 0;
        std::optional<Color> Color1;
        std::optional<Color> Color2;
        std::optional<Color> InfoColor;
        // Literal info texts; the keys are read when the literal is empty.
        std::string Info0;
        std::string Info1;
        std::string Info0Key;
        std::string Info1Key;
    };

    void Initialize(const Config& config);

    ViewElement Elements() const { return _elements; }
    // The amount as the line shows it; empty when it is hidden.
    std::string AmountText() const;
    // The info texts as shown; empty when hidden.
    std::string Info0Text() const;
    std::string Info1Text() const;
    // The key the second info text shows; empty when it is hidden or shows a literal.
    std::string Info1Key() const;
    bool InfoShown() const;
    bool IconOutlineShown() const { return _iconOutline0 && _iconOutline0->IsEnabled(); }
    bool BackOutlineShown() const { return _back2 && _back2->GetGameObject().ActiveSelf(); }
    bool InfoOnTop() const { return _infoOnTop; }

private:
    Ref<Graphic> _back1;
    Ref<Graphic> _back2;
    Ref<Image> _image;
    Ref<Text> _text;
    Ref<ui::UIIntTextValue> _costFormattedValue;
    Ref<ui::Outline> _iconOutline0;
    Ref<ui::Outline> _iconOutline1;
    Ref<RectTransform> _optionalInfo;
    Vector2 _optionalInfoOffset;
    Ref<services::LocalizedTextModule> _optionalInfo0;
    Ref<services::LocalizedTextModule> _optionalInfo1;
    ViewElement _elements = ViewElement{};
    bool _infoOnTop = false;

public:
    WF_SERIALIZABLE_DERIVED(StoreScreenBundleItem, StoreCanvasGroupView, WF_FIELD(_back1), WF_FIELD(_back2),
                            WF_FIELD(_image), WF_FIELD(_text), WF_FIELD(_costFormattedValue),
                            WF_FIELD(_iconOutline0), WF_FIELD(_iconOutline1), WF_FIELD(_optionalInfo),
                            WF_FIELD(_optionalInfoOffset), WF_FIELD(_optionalInfo0), WF_FIELD(_optionalInfo1))
};

using BundleItemElements = StoreScreenBundleItem::ViewElement;
constexpr BundleItemElements operator|(BundleItemElements a, BundleItemElements b) {
    return static_cast<BundleItemElements>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasElement(BundleItemElements set, BundleItemElements element) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(element)) != 0;
}

// The line of a bundle's reward: outfits 13, bags the amount with their capacity bonus and "capacity_key"
// in the info block (placed by infoPlacement), resources 7. No line for a reward without a product.
std::optional<StoreScreenBundleItem::Config> BundleRewardLine(const BundleRewardItem& item,
                                                              settings::RewardType type,
                                                              BundleItemElements infoPlacement,
                                                              Color infoColor);

// ---- the sale label ----

// The sale percent on a card, its outlines in the card's colour.
class ValueLabel : public StoreCanvasGroupView {
public:
    void Initialize(const std::string& value, Color outlineColor);
    // Shows "{0}%".
    void Initialize(int value, Color outlineColor);

    std::string PercentText() const { return _percentText ? _percentText->GetText() : std::string(); }

private:
    Ref<wf::Text> _percentText;
    Ref<GameObject> _outlinesBase;

public:
    WF_SERIALIZABLE_DERIVED(ValueLabel, StoreCanvasGroupView, WF_FIELD(_percentText), WF_FIELD(_outlinesBase))
};

// ---- the bundle's 3D picture ----

class StoreScreenBundleIcon : public scene::TypedFactoryProduct<settings::IAPStoreBundleType> {
public:
    // The factory's icon of the type under parent, on the layer with all its children; none without a
    // factory or a template of the type.
    static StoreScreenBundleIcon* Create(settings::IAPStoreBundleType type, int layer, Transform* parent);
    void Initialize(int layer);

protected:
    bool WantsFrameCallbacks() const override { return false; }

public:
    using ProductBase = scene::TypedFactoryProduct<settings::IAPStoreBundleType>;
    WF_SERIALIZABLE_DERIVED(StoreScreenBundleIcon, ProductBase)
};

class StoreScreenBundleIconFactory
    : public scene::TypedFactory<StoreScreenBundleIconFactory, StoreScreenBundleIcon,
                                 settings::IAPStoreBundleType> {};

// An outfit bundle's icon: a dressed character that takes the card's pose, or plays random animations in
// the full-screen popup.
class IOutfitBundleIcon {
public:
    virtual ~IOutfitBundleIcon() = default;
    virtual void UpdateOutfit() = 0;
    virtual void ConfigureForFullScreen() = 0;
};

class StoreScreenBundleIconOutfit : public Component, public IOutfitBundleIcon {
public:
    void UpdateOutfit() override;
    void ConfigureForFullScreen() override;

    // The trigger the last pose or random animation set; empty before any.
    const std::string& LastTrigger() const { return _lastTrigger; }
    bool FullScreen() const { return _fullScreen; }
    int RandomAnimationsPlayed() const { return _randomAnimations; }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void PlayRandomAnimation();

    Ref<Animator> _animator;
    std::string _animationTrigger;
    AnimatorController _fullScreenAnimatorController;
    std::vector<std::string> _fullScreenAnimationTriggers;
    Vector2 _fullScreenAnimationInterval{3, 6};
    Ref<GameObject> _character;
    std::vector<std::string> _outfitItems;
    std::vector<settings::EquipmentItemType> _inventoryItemsForHide;
    Ref<session::CharacterBackpack> _backpack;
    std::string _backpackId;
    std::string _lastTrigger;
    bool _fullScreen = false;
    int _randomAnimations = 0;

public:
    WF_SERIALIZABLE(StoreScreenBundleIconOutfit, WF_FIELD(_animator), WF_FIELD(_animationTrigger),
                    WF_FIELD(_fullScreenAnimatorController), WF_FIELD(_fullScreenAnimationTriggers),
                    WF_FIELD(_fullScreenAnimationInterval), WF_FIELD(_character), WF_FIELD(_outfitItems),
                    WF_FIELD(_inventoryItemsForHide), WF_FIELD(_backpack), WF_FIELD(_backpackId))
};

// ---- the card ----

class StoreScreenBundle : public Component {
public:
    static constexpr const char* kDefaultSource = "not_specified";
    static constexpr std::size_t kLinesWithoutSpacer = 4;

    // callback: told after a granted purchase (may be empty); offset: the x shift of the 3D view's stage so
    // that the stages of one screen do not overlap.
    void Initialize(const settings::IAPStoreBundleSettings* bundleSettings, const std::string& source,
                    std::function<void(bool)> callback, float flareDelay, const std::string& placement,
                    int offset);
    void AddReward(const settings::StoreScreenRewardSettings& reward);
    void GiveReward();
    void StartTimer(DateTime endTime);
    void StopTimer();
    void UpdateTimer();

    PurchaseProductButtonModule* IapButton() const { return _iapButton.Get(); }
    std::string ProductId() const { return _iapButton ? _iapButton->ProductId() : std::string(); }
    void SetProductId(const std::string& productId);
    settings::IAPStoreBundleType BundleType() const;
    bool IsReady() const;
    const std::string& RewardPlacement() const { return _rewardPlacement; }
    void SetRewardPlacement(std::string placement) { _rewardPlacement = std::move(placement); }

    // What the card shows, for its owners and watchers.
    const std::vector<std::unique_ptr<screens::IProduct>>& Items() const { return _items; }
    const std::vector<StoreScreenBundleItem*>& Lines() const { return _lines; }
    bool SpacerShown() const;
    bool TimerShown() const;
    const std::string& TimerText() const;
    std::string CaptionKey() const { return _captionText ? _captionText->Key() : std::string(); }
    const std::string& ColorCaption() const;
    const StoreScreenBundleIcon* Icon() const { return _icon.Get(); }
    // The sale label while it shows; none without a sale.
    const ValueLabel* SaleLabel() const;

protected:
    void OnEnable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnButtonState(PurchaseProductButtonModule::State state);
    void OnButtonPurchase(const PurchaseProductResult& result);
    StoreScreenBundleItem* MakeLine(StoreScreenBundleItem::Config config);

    Ref<ui::UI3DScene> _ui3DScene;
    Ref<ui::UI3DSceneOutline> _outline;
    Color _iconOutlineColor = Color(1, 1, 1, 1);
    Ref<StoreScreenBundleItem> _itemTemplate;
    Ref<RectTransform> _itemsParent;
    Ref<GameObject> _fakeShift;
    Ref<services::LocalizedTextModule> _captionText;
    Ref<Text> _colorCaptionText;
    Color _colorCaptionColor = Color(1, 0.84f, 0, 1);
    Ref<GameObject> _colorLight;
    Ref<GameObject> _colorVariantLight;
    Ref<PurchaseProductButtonModule> _iapButton;
    Color _itemBack1 = Color(1, 1, 1, 1);
    Color _itemBack2 = Color(1, 1, 1, 1);
    Color _itemInfoColor = Color(1, 1, 1, 1);
    Ref<GameObject> _noAdsLabel;
    Ref<GameObject> _timerZone;
    Ref<Text> _timer;
    bool _isShortFormat = true;
    Ref<ui::UIFlareFx> _flareFx;
    Ref<ValueLabel> _valueLabel;
    Color _valueLabelColor = Color(1, 1, 1, 1);

    Ref<StoreScreenBundleIcon> _icon;
    Tween _timerUpdateTween;
    std::optional<DateTime> _timerEndTime;
    std::vector<std::unique_ptr<screens::IProduct>> _items;
    std::vector<StoreScreenBundleItem*> _lines;
    std::string _rewardPlacement;
    std::string _source = kDefaultSource;
    std::function<void(bool)> _purchaseCallback;
    const settings::IAPStoreBundleSettings* _bundleSettings = nullptr;
    EventConnection _completed;
    EventConnection _stateChanged;

public:
    WF_SERIALIZABLE(StoreScreenBundle, WF_FIELD(_ui3DScene), WF_FIELD(_outline), WF_FIELD(_iconOutlineColor),
                    WF_FIELD(_itemTemplate), WF_FIELD(_itemsParent), WF_FIELD(_fakeShift),
                    WF_FIELD(_captionText), WF_FIELD(_colorCaptionText), WF_FIELD(_colorCaptionColor),
                    WF_FIELD(_colorLight), WF_FIELD(_colorVariantLight), WF_FIELD(_iapButton),
                    WF_FIELD(_itemBack1), WF_FIELD(_itemBack2), WF_FIELD(_itemInfoColor),
                    WF_FIELD(_noAdsLabel), WF_FIELD(_timerZone), WF_FIELD(_timer), WF_FIELD(_isShortFormat),
                    WF_FIELD(_flareFx), WF_FIELD(_valueLabel), WF_FIELD(_valueLabelColor))
};

// The card template of a colour: the colour's entry, or the first one past the list.
StoreScreenBundle* BundleTemplateFor(const std::vector<Ref<StoreScreenBundle>>& templates,
                                     settings::IAPStoreColorType color);

// ---- the bundle screen ----

struct StoreBundleScreenParameters {
    const settings::IAPStoreBundleSettings* BundleSettings = nullptr;
    std::string Source;
    services::ActionInitiator ActionInitiator = services::ActionInitiator::Undefined;
};

class StoreBundleScreen
    : public ui::UIScreen<StoreBundleScreen, StoreBundleScreenParameters, PurchaseScreenResult>,
      public screens::IGameplayScreen {
public:
    static constexpr std::string_view kTypeName = "Store.StoreBundleScreen";
    static constexpr const char* kRewardPlacement = "IAPStoreSpecialOfferBundle";
    static constexpr float kFlareDelay = 0.5f;
    static constexpr float kAppear = 0.2f;
    static constexpr float kClose = 0.3f;

    void Close() { Close(PurchaseScreenResult::None); }
    void Close(bool purchased) {
        Close(purchased ? PurchaseScreenResult::Purchased : PurchaseScreenResult::None);
    }
    void Close(PurchaseScreenResult result) override;
    void CloseWithoutResult() override { Close(); }

    StoreScreenBundle* Bundle() const { return _bundle.Get(); }
    // The full-screen popup shown in place of the card when the settings ask for it.
    RemoteOfferFullScreenPopup* FullScreenPopup() const;
    const std::string& Source() const { return _source; }
    bool IsClosing() const { return _closed; }

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    void OnDestroy() override;

private:
    Routine Appear();
    void SetContentInteractable(bool value);

    Ref<Image> _shade;
    Ref<CanvasGroup> _canvasGroup;
    Ref<RectTransform> _bundleBase;
    std::vector<Ref<StoreScreenBundle>> _bundleTemplates;
    Ref<ui::NimboButton> _closeButton;
    Ref<ui::NimboButton> _touchBlocker;
    Ref<StoreScreenBundle> _bundle;
    // The object of the full-screen popup's factory (one RemoteOfferFullScreenPopup template per colour).
    Ref<GameObject> _fullScreenPopupTemplates;
    Ref<Component> _fullScreenPopup;
    EventConnection _popupClosing;
    std::string _source;
    bool _ownTrackingData = false;
    bool _closed = false;
    SubscriptionId _closeClick = 0;
    SubscriptionId _blockerClick = 0;
    RoutineHandle _appear;

public:
    WF_SERIALIZABLE_DERIVED(StoreBundleScreen, ui::UIScreenBase, WF_FIELD(_shade), WF_FIELD(_canvasGroup),
                            WF_FIELD(_bundleBase), WF_FIELD(_bundleTemplates), WF_FIELD(_closeButton),
                            WF_FIELD(_touchBlocker), WF_FIELD(_fullScreenPopupTemplates))
};

}  // namespace wf::store

extern template class wf::scene::FactoryBase<wf::store::StoreScreenBundleIconFactory,
                                             wf::store::StoreScreenBundleIcon>;
extern template class wf::scene::TypedFactory<wf::store::StoreScreenBundleIconFactory,
                                              wf::store::StoreScreenBundleIcon,
                                              wf::settings::IAPStoreBundleType>;
