#pragma once
// Paid resource offers and the 3D icons of offers. An offer's icon is a pooled model keyed by its product
// id and variant ("small"); remote offers share universal icons. A resource offer card sells one
// IAPResourceOfferSettings: caption, icon, a line per reward, a sale label and the buy button (and a close
// button outside the store); a succeeded purchase grants the rewards at the hero under
// "IAPStoreResourceOffer", starts the offer's cooldown and opens the product's content. The store's packs
// section lists such cards; the resource offer screen shows one as a pop-up. Main thread only.

#include <memory>
#include <optional>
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
#include "scene/factories/TypedFactory.h"
#include "scene/factories/TypedFactoryProduct.h"
#include "services/analytics/PurchaseTrackingData.h"
#include "settings/StoreSettings.h"
#include "store/products/GrantableProducts.h"
#include "store/purchase/IapTypes.h"
#include "store/purchase/PurchaseProductButtonModule.h"
#include "store/screen/StoreBundles.h"
#include "ui/buttons/NimboButton.h"
#include "ui/scenes3d/UI3DSceneBase.h"
#include "ui/screens/UIScreen.h"

namespace wf::store {

using settings::ResourceSpecialOfferColor;

// ---- offer icons ----

class ResourceSpecialOfferIcon : public scene::TypedFactoryProduct<std::string> {
public:
    static bool IsRemoteOfferID(std::string_view id);
    static std::string GetIconIdFromIndex(int index);
    // The factory's icon of the product under parent, on the layer with all its children; none when the
    // factory has no template for the key.
    static ResourceSpecialOfferIcon* Create(const std::string& id, bool small, int layer, Transform* parent,
                                            int iconIndex);

    // The pool key: the product id followed by the variant.
    std::string Type() const override { return _iapProductId + _type; }
    bool IsUniversal() const { return IsRemoteOfferID(_iapProductId); }
    void Initialize(int layer);

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::string _iapProductId;

public:
    using ProductBase = scene::TypedFactoryProduct<std::string>;
    WF_SERIALIZABLE_DERIVED(ResourceSpecialOfferIcon, ProductBase, WF_FIELD(_iapProductId))
};

class ResourceSpecialOfferIconFactory
    : public scene::TypedFactory<ResourceSpecialOfferIconFactory, ResourceSpecialOfferIcon, std::string> {};

// ---- the card ----

class ResourceOfferScreenButton : public scene::TypedFactoryProduct<ResourceSpecialOfferColor> {
public:
    static constexpr const char* kRewardPlacement = "IAPStoreResourceOffer";
    static constexpr const char* kStoreSource = "StoreScreen";
    static constexpr float kIconDrop = 25.0f;

    // The card of the product's own colour (else the given one) from the store's or the popup's factory,
    // set up under parent; none without a factory or a template of the colour.
    static ResourceOfferScreenButton* Create(const std::string& productId,
                                             const std::vector<settings::StoreScreenRewardSettings>& rewards,
                                             const std::string& source, const std::string& productName,
                                             Transform* parent, ResourceSpecialOfferColor color,
                                             const std::optional<std::string>& saleValue, bool isStore);

    // Sets the card up once; later calls are ignored.
    void Init(const std::string& productId, const std::vector<settings::StoreScreenRewardSettings>& rewards,
              const std::string& source, const std::string& productName,
              const std::optional<std::string>& saleValue, bool isStore);
    std::string ProductId() const { return _iapButton ? _iapButton->ProductId() : std::string(); }
    void SetProductId(const std::string& productId);
    void InvokeClosing();

    PurchaseProductButtonModule* IapButton() const { return _iapButton.Get(); }
    const std::vector<ResourceProduct>& Rewards() const { return _rewards; }
    const std::vector<StoreScreenBundleItem*>& Lines() const { return _lines; }
    bool IsStore() const { return _isStore; }
    bool SingleRewardLayout() const { return _singleLayout; }
    // The amount the single-reward layout shows; empty in the list layout.
    std::string SingleRewardAmount() const {
        return _singleLayout && _singleRewardText ? _singleRewardText->GetText() : std::string();
    }
    float LinesScale() const;
    const std::string& Caption() const;
    const std::string& Source() const { return _source; }
    const ResourceSpecialOfferIcon* Icon() const { return _icon.Get(); }

    // Raised with whether the offer was bought: by the close button and after a purchase.
    Event<bool> ClosingInvoked;

protected:
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnButtonState(PurchaseProductButtonModule::State state);
    void OnButtonPurchase(const PurchaseProductResult& result);

    Ref<ui::NimboButton> _closeButton;
    Ref<PurchaseProductButtonModule> _iapButton;
    Ref<Text> _captionText;
    bool _forceCaptionUppercase = true;
    bool _highlightCaption = false;
    Color _captionBaseColor = Color(1, 1, 1, 1);
    Ref<RectTransform> _iconRoot;
    Ref<ui::UI3DScene> _ui3DScene;
    Ref<ui::UI3DSceneOutline> _outline;
    Color _itemBackgroundColor = Color(1, 1, 1, 1);
    Color _itemOutlineColor = Color(0, 0, 0, 1);
    Ref<RectTransform> _resourcesRoot;
    Ref<StoreScreenBundleItem> _rewardItemSource;
    float _defaultItemScale = 0.9f;
    float _threeElementsItemScale = 0.75f;
    Ref<GameObject> _valueLabel;
    Ref<Text> _valueLabelText;
    Color _valueLabelColor = Color(1, 1, 1, 1);
    Ref<RectTransform> _root;
    Ref<GameObject> _darkHeader;
    Ref<Text> _singleRewardText;
    Ref<Text> _singleRewardCaption;
    float _singleRewardButtonHeight = 530;

    Ref<ResourceSpecialOfferIcon> _icon;
    std::vector<ResourceProduct> _rewards;
    std::vector<StoreScreenBundleItem*> _lines;
    bool _isInited = false;
    bool _isStore = false;
    bool _singleLayout = false;
    std::string _source = "not_specified";
    SubscriptionId _closeClick = 0;
    EventConnection _completed;
    EventConnection _stateChanged;

public:
    using ProductBase = scene::TypedFactoryProduct<ResourceSpecialOfferColor>;
    WF_SERIALIZABLE_DERIVED(ResourceOfferScreenButton, ProductBase, WF_FIELD(_closeButton),
                            WF_FIELD(_iapButton), WF_FIELD(_captionText), WF_FIELD(_forceCaptionUppercase),
                            WF_FIELD(_highlightCaption), WF_FIELD(_captionBaseColor), WF_FIELD(_iconRoot),
                            WF_FIELD(_ui3DScene), WF_FIELD(_outline), WF_FIELD(_itemBackgroundColor),
                            WF_FIELD(_itemOutlineColor), WF_FIELD(_resourcesRoot),
                            WF_FIELD(_rewardItemSource), WF_FIELD(_defaultItemScale),
                            WF_FIELD(_threeElementsItemScale), WF_FIELD(_valueLabel),
                            WF_FIELD(_valueLabelText), WF_FIELD(_valueLabelColor), WF_FIELD(_root),
                            WF_FIELD(_darkHeader), WF_FIELD(_singleRewardText),
                            WF_FIELD(_singleRewardCaption), WF_FIELD(_singleRewardButtonHeight))
};

// The two pooled factories of cards: the store's and screen's style, and the full-screen popup style.
class IResourceOfferViewProvider {
public:
    virtual ~IResourceOfferViewProvider() = default;
    virtual ResourceOfferScreenButton* Create(ResourceSpecialOfferColor color, Transform* parent) = 0;
};

class ResourceOfferScreenButtonFactory
    : public scene::TypedFactory<ResourceOfferScreenButtonFactory, ResourceOfferScreenButton,
                                 ResourceSpecialOfferColor>,
      public IResourceOfferViewProvider {
public:
    ResourceOfferScreenButton* Create(ResourceSpecialOfferColor color, Transform* parent) override {
        return TypedFactory::Create(color, parent);
    }
};

class ResourceOfferPopupFactory
    : public scene::TypedFactory<ResourceOfferPopupFactory, ResourceOfferScreenButton,
                                 ResourceSpecialOfferColor>,
      public IResourceOfferViewProvider {
public:
    ResourceOfferScreenButton* Create(ResourceSpecialOfferColor color, Transform* parent) override {
        return TypedFactory::Create(color, parent);
    }
};

// ---- the screen ----

struct ResourceOfferScreenParameters {
    ResourceOfferScreenParameters() = default;
    ResourceOfferScreenParameters(const settings::IAPResourceOfferSettings& offer, std::string source,
                                  services::ActionInitiator initiator, ResourceSpecialOfferColor color);

    std::string ProductID;
    std::vector<settings::StoreScreenRewardSettings> Rewards;
    std::string ProductName;
    std::optional<std::string> SaleValue;
    std::string Source;
    services::ActionInitiator ActionInitiator = services::ActionInitiator::Undefined;
    ResourceSpecialOfferColor PopupColor = ResourceSpecialOfferColor::Blue;
};

struct ResourceOfferScreenResult {
    bool Purchased = false;
};

class ResourceOfferScreen
    : public ui::UIScreen<ResourceOfferScreen, ResourceOfferScreenParameters, ResourceOfferScreenResult> {
public:
    static constexpr std::string_view kTypeName = "Offers.ResourceOfferScreen";
    static constexpr float kAppear = 0.2f;
    static constexpr float kClose = 0.3f;
    static constexpr float kShadeAlpha = 0.3f;

    void Close(bool purchased) { Close(Result{purchased}); }
    void Close(Result result) override;
    void KillTweens();

    ResourceOfferScreenButton* Card() const { return _button.Get(); }
    bool IsClosing() const { return _closed; }

protected:
    void Awake() override;
    void OnLoaded(Parameters parameters) override;
    void OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) override;
    void OnDestroy() override;

private:
    void SetContentInteractable(bool value);

    Ref<Image> _shade;
    Ref<CanvasGroup> _canvasGroup;
    Ref<ui::NimboButton> _touchBlocker;
    Ref<ResourceOfferScreenButton> _button;
    bool _closed = false;
    bool _ownTrackingData = false;
    SubscriptionId _blockerClick = 0;
    EventConnection _closing;

public:
    WF_SERIALIZABLE_DERIVED(ResourceOfferScreen, ui::UIScreenBase, WF_FIELD(_shade), WF_FIELD(_canvasGroup),
                            WF_FIELD(_touchBlocker))
};

}  // namespace wf::store

extern template class wf::scene::FactoryBase<wf::store::ResourceSpecialOfferIconFactory,
                                             wf::store::ResourceSpecialOfferIcon>;
extern template class wf::scene::TypedFactory<wf::store::ResourceSpecialOfferIconFactory,
                                              wf::store::ResourceSpecialOfferIcon, std::string>;
extern template class wf::scene::FactoryBase<wf::store::ResourceOfferScreenButtonFactory,
                                             wf::store::ResourceOfferScreenButton>;
extern template class wf::scene::TypedFactory<wf::store::ResourceOfferScreenButtonFactory,
                                              wf::store::ResourceOfferScreenButton,
                                              wf::settings::ResourceSpecialOfferColor>;
extern template class wf::scene::FactoryBase<wf::store::ResourceOfferPopupFactory,
                                             wf::store::ResourceOfferScreenButton>;
extern template class wf::scene::TypedFactory<wf::store::ResourceOfferPopupFactory,
                                              wf::store::ResourceOfferScreenButton,
                                              wf::settings::ResourceSpecialOfferColor>;
