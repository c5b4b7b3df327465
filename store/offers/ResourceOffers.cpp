/*
 * Builds offer icons and offer cards through factories, wires a card to its buy button, and runs
 * the pop-up that shows a single card. Control starts in ResourceOfferScreenButton::Create, which
 * picks a colour and a factory and hands the new card to Init; Init connects the buttons and fills
 * one of two layouts. A purchase then comes back through OnButtonPurchase, which grants what Init
 * stored in _rewards and raises ClosingInvoked. ResourceOfferScreen listens to that event and
 * turns it into an animated Close. Tweens and event connections outlive single calls, so both
 * classes release theirs in OnDestroy.
 */
#include "store/offers/ResourceOffers.h"

#include <cctype>

#include "app/lark/ColorExtensions.h"
#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweening.h"
#include "mailoffers/offers/OffersServiceHelper.h"
#include "scene/layers/ObjectLayer.h"
#include "services/analytics/AnalyticsHelper.h"
#include "services/localization/LocalizationService.h"
#include "session/offers/SessionOffers.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStoreMembers.h"
#include "store/purchase/IapService.h"
#include "store/purchase/IapServiceHelper.h"
#include "store/screen/StoreRules.h"
#include "store/screen/StoreScreen.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/animation/UIAnimationExtensions.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"

namespace wf::store {

namespace {

namespace Tweens = ui::TweenPresetExtensions;
namespace UIAnimationExtensions = ui::UIAnimationExtensions;

// Sets the layer on the root first and then goes down depth first; null children are skipped.
void SetLayerRecursively(Transform& root, int layer) {
    root.GetGameObject().SetLayer(layer);
    for (std::size_t i = 0; i < root.ChildCount(); ++i)
        if (Transform* child = root.GetChild(i)) SetLayerRecursively(*child, layer);
}

// Changes only bytes below 0x80, so the bytes of multi-byte UTF-8 letters stay intact: "Größe"
// becomes "GRößE". The cast to unsigned char matters because toupper is undefined for negative
// values other than EOF.
std::string UpperInvariant(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x80)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Gives null when there are no settings, when the type has no icon name, or when that name is
// empty, so callers must accept a missing sprite.
std::shared_ptr<Sprite> ResourceSprite(settings::ResourceType type) {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    const std::string* name = settings ? settings->GetResourceIcon(type) : nullptr;
    return name && !name->empty() ? Sprite::Named(*name) : nullptr;
}

}  // namespace

// ---- icons ----

bool ResourceSpecialOfferIcon::IsRemoteOfferID(std::string_view id) {
    return StoreRules::IsRemoteOfferID(id);
}

std::string ResourceSpecialOfferIcon::GetIconIdFromIndex(int index) {
    return StoreRules::GetIconIdFromIndex(index);
}

ResourceSpecialOfferIcon* ResourceSpecialOfferIcon::Create(const std::string& id, bool small, int layer,
                                                           Transform* parent, int iconIndex) {
    ResourceSpecialOfferIconFactory* factory = ResourceSpecialOfferIconFactory::Instance();
    if (!factory) return nullptr;
    // The key combines id, variant and icon index by the rules of StoreRules, so it need not be
    // the plain product id.
    const std::string key = StoreRules::OfferIconKey(id, small, iconIndex);
    const std::vector<std::string>& keys = factory->Types();
    // Looks the key up in the factory's own list first, so an icon without a template ends in a
    // quiet null and the factory is not asked to create it.
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) return nullptr;
    ResourceSpecialOfferIcon* icon = factory->Create(key, parent);
    if (icon) icon->Initialize(layer);
    return icon;
}

void ResourceSpecialOfferIcon::Initialize(int layer) {
    SetLayerRecursively(GetTransform(), layer);
}

// ---- card ----

ResourceOfferScreenButton* ResourceOfferScreenButton::Create(
    const std::string& productId, const std::vector<settings::StoreScreenRewardSettings>& rewards,
    const std::string& source, const std::string& productName, Transform* parent,
    ResourceSpecialOfferColor color, const std::optional<std::string>& saleValue, bool isStore) {
    // The lookup writes into a copy, so the caller's colour stays as it was when the product has
    // no colour of its own.
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    ResourceSpecialOfferColor own = color;
    if (settings && settings->TryGetResourceSpecialOfferColor(productId, own)) color = own;
    IResourceOfferViewProvider* provider = nullptr;
    // The store factory serves store cards, missing settings and style 0. For example, style 1
    // with isStore false uses the popup factory, while style 1 with isStore true still uses the
    // store's.
    if (isStore || !settings || settings->FullscreenOfferStyle() == 0)
        provider = ResourceOfferScreenButtonFactory::Instance();
    else
        provider = ResourceOfferPopupFactory::Instance();
    // Instance() may be null in either branch, and a null pointer stays null when converted to the
    // provider interface, so one check covers both factories.
    if (!provider) {
        Debug::LogError("ResourceOfferScreenButton: no card factory in the loaded scenes.");
        return nullptr;
    }
    ResourceOfferScreenButton* card = nullptr;
    // A factory that throws for a colour is treated like a missing card: the error is logged and
    // the caller gets null. Exceptions not derived from std::exception still pass through.
    try {
        card = provider->Create(color, parent);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("ResourceOfferScreenButton: no card of this colour: ") + e.what());
        return nullptr;
    }
    if (card) card->Init(productId, rewards, source, productName, saleValue, isStore);
    return card;
}

// The id is kept in the buy button's module, not in the card. Without that button the call has no
// effect and ProductId() returns an empty string.
void ResourceOfferScreenButton::SetProductId(const std::string& productId) {
    if (_iapButton) _iapButton->SetProductId(productId);
}

// Reading x is enough because Init sets the same scale on all three axes; without a resources root
// the scale counts as 1.
float ResourceOfferScreenButton::LinesScale() const {
    return _resourcesRoot ? _resourcesRoot->GetTransform().LocalScale().x : 1.0f;
}

// Returns a reference, so the empty fallback has to be static to outlive the call. A single-reward
// card without its own caption falls back to the ordinary one.
const std::string& ResourceOfferScreenButton::Caption() const {
    static const std::string none;
    if (_singleLayout && _singleRewardCaption) return _singleRewardCaption->GetText();
    return _captionText ? _captionText->GetText() : none;
}

// Wires the buttons, builds the icon, then fills either the list or the single-reward layout, and
// last sets the highlight, outline, close button and sale label. The early return keeps a second
// call from adding handlers, lines and rewards twice.
void ResourceOfferScreenButton::Init(const std::string& productId,
                                     const std::vector<settings::StoreScreenRewardSettings>& rewards,
                                     const std::string& source, const std::string& productName,
                                     const std::optional<std::string>& saleValue, bool isStore) {
    if (_isInited) return;
    _source = source;
    _isStore = isStore;
    SetProductId(productId);
    // This handler and the two below capture the bare this pointer, so OnDestroy must remove all
    // three before the card goes away.
    if (_closeButton) _closeClick = _closeButton->AddOnClick([this] { InvokeClosing(); });
    if (PurchaseProductButtonModule* button = _iapButton.Get()) {
        _completed = button->PurchaseCompleted.Connect(
            [this](PurchaseProductButtonModule&, const PurchaseProductResult& result) {
                OnButtonPurchase(result);
            });
        _stateChanged = button->StateChanged.Connect(
            [this](PurchaseProductButtonModule&, PurchaseProductButtonModule::State state) {
                OnButtonState(state);
            });
    }
    if (ui::UI3DScene* view = _ui3DScene.Get()) {
        view->SetOutlineColor(_itemOutlineColor);
        // Create may return null, which leaves the card without an icon; the rest of the setup
        // does not depend on it.
        _icon.Reset(ResourceSpecialOfferIcon::Create(productId, false, scene::ObjectLayer::Render3Dto2D(),
                                                     view->Holder(), 0));
    }
    const std::string name = _forceCaptionUppercase ? UpperInvariant(productName) : productName;
    // The layout is chosen once and kept, since Caption() and SingleRewardAmount() read the flag
    // later.
    _singleLayout = StoreRules::UsesSingleRewardLayout(static_cast<bool>(_root), rewards.size(), source);
    if (!_singleLayout) {
        if (_captionText) _captionText->SetText(name);
        if (_singleRewardCaption) _singleRewardCaption->GetGameObject().SetActive(false);
        for (const settings::StoreScreenRewardSettings& reward : rewards) {
            // Inside the loop, source is the template line and hides the string parameter of the
            // same name.
            if (StoreScreenBundleItem* source = _rewardItemSource.Get()) {
                Transform* parent = _resourcesRoot ? &_resourcesRoot->GetTransform() : &GetTransform();
                if (StoreScreenBundleItem* line = Instantiate(source, parent)) {
                    // Activates the copy explicitly, so the line shows even if its template is
                    // kept inactive.
                    line->GetGameObject().SetActive(true);
                    StoreScreenBundleItem::Config config;
                    config.ViewElements = BundleItemElements::Default | BundleItemElements::Amount |
                                          BundleItemElements::Outline;
                    config.Icon = ResourceSprite(reward.ResourceType);
                    config.Amount = reward.Amount;
                    config.Color1 = _itemOutlineColor;
                    config.Color2 = _itemBackgroundColor;
                    line->Initialize(config);
                    _lines.push_back(line);
                }
            }
            // Stored outside the template check: a reward is granted on purchase even if no line
            // could be made for it.
            _rewards.emplace_back(reward.ResourceType, reward.Amount);
        }
        if (_resourcesRoot) {
            const float scale =
                StoreRules::OfferLinesScale(rewards.size(), _defaultItemScale, _threeElementsItemScale);
            _resourcesRoot->GetTransform().SetLocalScale(Vector3(scale, scale, scale));
        }
    } else {
        // Here rewards.front() and _root are used unchecked, so UsesSingleRewardLayout may return
        // true only for a card with a root and at least one reward.
        const settings::StoreScreenRewardSettings& reward = rewards.front();
        if (GameObject* header = _darkHeader.Get()) header->SetActive(false);
        if (_captionText) _captionText->GetGameObject().SetActive(false);
        if (_singleRewardCaption) {
            _singleRewardCaption->GetGameObject().SetActive(true);
            _singleRewardCaption->SetText(name);
        }
        if (_singleRewardText)
            _singleRewardText->SetText(Format(CultureInfo::Invariant(), "{0}", reward.Amount));
        _root->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, _singleRewardButtonHeight);
        // The drop is relative to the current position: with kIconDrop at 25, an anchored y of 100
        // becomes 75. Running it again would move the icon further down.
        if (_iconRoot) {
            Vector2 position = _iconRoot->AnchoredPosition();
            position.y -= kIconDrop;
            _iconRoot->SetAnchoredPosition(position);
        }
        _rewards.emplace_back(reward.ResourceType, reward.Amount);
    }
    Text* caption = _singleLayout ? _singleRewardCaption.Get() : _captionText.Get();
    // Works on the caption as already set, after any upper-casing, so the colour markup is not
    // itself upper-cased. The words to highlight come from the localization service.
    if (_highlightCaption && caption) {
        services::LocalizationService& texts = services::LocalizationService::Instance();
        const std::vector<std::string> words{texts.GetLocalizedString("pack_key"),
                                             texts.GetLocalizedString("offer_key")};
        caption->SetText(
            StoreRules::HighlightCaption(caption->GetText(), words, lark::ToHex(_captionBaseColor)));
    }
    _isInited = true;
    if (ui::UI3DSceneOutline* outline = _outline.Get()) {
        outline->SetColor(_itemOutlineColor);
        outline->Init(_ui3DScene.Get());
    }
    // Only cards outside the store can be dismissed by their own button, so store cards hide it.
    if (_closeButton) _closeButton->GetGameObject().SetActive(!isStore);
    if (GameObject* sale = _valueLabel.Get()) {
        // A missing sale value and an empty one are treated alike: the label is hidden.
        const bool shown = saleValue && !saleValue->empty();
        sale->SetActive(shown);
        if (shown && _valueLabelText) {
            _valueLabelText->SetText(*saleValue);
            _valueLabelText->SetColor(_valueLabelColor);
        }
    }
}

void ResourceOfferScreenButton::InvokeClosing() {
    ClosingInvoked.Invoke(false);
}

// Reports a press only when the button enters Purchasing; other states are ignored. The event type
// depends on whether the card sits in the store.
void ResourceOfferScreenButton::OnButtonState(PurchaseProductButtonModule::State state) {
    if (state != PurchaseProductButtonModule::State::Purchasing) return;
    services::AnalyticsHelper::TrackIAPOfferEvent(_isStore ? services::IAPOfferEventType::IapStoreOfferPressed
                                                           : services::IAPOfferEventType::IapOfferPressed,
                                                  ProductId(), _source);
}

// A result that did not succeed changes nothing, so the card stays open. On success the rewards
// are given first, then the cooldown, content, purchase record and analytics follow, and closing
// comes last.
void ResourceOfferScreenButton::OnButtonPurchase(const PurchaseProductResult& result) {
    if (!result.IsSucceeded()) return;
    for (ResourceProduct& reward : _rewards) reward.Give(StoreHero(), kRewardPlacement, true);
    if (auto store = storage::SaveGroup<storage::SaveStoreMembers>())
        store->SetResourceOfferCooldown(ProductId());
    if (IPurchaseFulfilment* fulfilment = IapService::Instance().Fulfilment())
        fulfilment->OpenProductContentSafety(result.ProductId, IapOperationType::Purchase);
    // These pointers refer to elements of _rewards, so the vector must not be changed until
    // AddPurchase returns.
    std::vector<const screens::IProduct*> items;
    for (const ResourceProduct& reward : _rewards) items.push_back(&reward);
    mailoffers::OffersServiceHelper::AddPurchase(result.ProductId, items);
    services::AnalyticsHelper::TrackIAPOfferEvent(_isStore ? services::IAPOfferEventType::IapStoreOfferTaken
                                                           : services::IAPOfferEventType::IapOfferTaken,
                                                  ProductId(), _source);
    // Listeners may begin closing the card's screen here; the code after this line uses no members
    // of the card.
    ClosingInvoked.Invoke(true);
    if (session::ISessionStore* store = session::SessionOffers::Store())
        if (store->IsStoreScreenOpen()) store->ForceHideStoreScreen(true);
}

// Destroys the icon and clears the reference, so Icon() returns null afterwards.
void ResourceOfferScreenButton::OnDisable() {
    if (ResourceSpecialOfferIcon* icon = _icon.Get()) icon->Destroy();
    _icon.Reset(nullptr);
}

void ResourceOfferScreenButton::OnDestroy() {
    _completed.Disconnect();
    _stateChanged.Disconnect();
    // An id of 0 means that no handler was added, so there is nothing to remove.
    if (_closeButton && _closeClick) _closeButton->RemoveOnClick(_closeClick);
    ClosingInvoked.Clear();
}

// ---- screen ----

ResourceOfferScreenParameters::ResourceOfferScreenParameters(const settings::IAPResourceOfferSettings& offer,
                                                             std::string source,
                                                             services::ActionInitiator initiator,
                                                             ResourceSpecialOfferColor color)
    : ProductID(offer.ProductId()),
      Rewards(offer.Rewards()),
      ProductName(IapServiceHelper::GetLocalIapProductName(offer.ProductId())),
      SaleValue(offer.GetSaleFormattedValue()),
      Source(std::move(source)),
      ActionInitiator(initiator),
      PopupColor(color) {}

// A tap on the blocker closes the screen as not purchased.
void ResourceOfferScreen::Awake() {
    if (_touchBlocker) _blockerClick = _touchBlocker->AddOnClick([this] { Close(false); });
}

// Switches the content and the blocker together. OnBackButtonPressed reads the same content flag,
// so this also decides whether the back button can close the screen.
void ResourceOfferScreen::SetContentInteractable(bool value) {
    if (CanvasGroup* content = _canvasGroup.Get()) content->SetInteractable(value);
    if (_touchBlocker) _touchBlocker->SetInteractable(value);
}

// Creates the card, sets up tracking, then starts the appear animation with input switched off. If
// no card can be made, the screen still opens and can be closed through the blocker.
void ResourceOfferScreen::OnLoaded(Parameters parameters) {
    UIScreen::OnLoaded(parameters);
    Transform* parent = _canvasGroup ? &_canvasGroup->GetTransform() : &GetTransform();
    if (ResourceOfferScreenButton* card = ResourceOfferScreenButton::Create(
            parameters.ProductID, parameters.Rewards, parameters.Source, parameters.ProductName, parent,
            parameters.PopupColor, parameters.SaleValue, false)) {
        _button.Reset(card);
        // The handler holds a Ref and tests it, so an event raised after the screen is gone does
        // nothing.
        Ref<ResourceOfferScreen> self(this);
        _closing = card->ClosingInvoked.Connect([self](bool purchased) {
            if (self) self->Close(purchased);
        });
    }
    // Remembers whether this screen's attempt took effect, so that it resets the tracking data
    // only if it set them.
    _ownTrackingData =
        services::AnalyticsHelper::TrySetPurchaseTrackingData(parameters.Source, parameters.ActionInitiator);
    services::AnalyticsHelper::TrackPurchaseProductOffered(parameters.ProductID);
    services::AnalyticsHelper::TrackIAPOfferEvent(services::IAPOfferEventType::IapOfferPressed,
                                                  parameters.ProductID, parameters.Source);
    // Input stays off until the callback at kAppear, 0.2 seconds in, so a tap during the animation
    // cannot buy or close.
    SetContentInteractable(false);
    if (Image* shade = _shade.Get()) {
        shade->SetAlpha(0);
        Tweens::DOFade(*shade, kShadeAlpha, kAppear).SetId(TweenId(shade)).SetUpdate(true);
    }
    if (CanvasGroup* content = _canvasGroup.Get()) {
        content->SetAlpha(0);
        content->GetTransform().SetLocalScale(Vector3(0, 0, 0));
        UIAnimationExtensions::ShowCanvasGroup(*content, 0, kAppear);
    }
    Ref<ResourceOfferScreen> self(this);
    Sequence appear = Tweening::CreateSequence();
    // The _closed test keeps a late callback from switching input back on while the screen is
    // closing.
    appear.InsertCallback(kAppear, [self] {
        if (self && !self->_closed) self->SetContentInteractable(true);
    });
    appear.SetId(TweenId(this)).SetUpdate(true);
}

// Closes only when the content accepts input and no close is running. During the appear and close
// animations, or without a canvas group, the press is suppressed instead.
void ResourceOfferScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    if (_canvasGroup && _canvasGroup->Interactable() && !_closed)
        Close(false);
    else
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

// Runs once: _closed is set before anything else, so a second tap or a purchase event during the
// animation returns at once and the first result stands.
void ResourceOfferScreen::Close(Result result) {
    if (_closed) return;
    _closed = true;
    SetContentInteractable(false);
    if (_ownTrackingData) services::AnalyticsHelper::ResetPurchaseTrackingData();
    // Cleared after the reset so that OnDestroy does not reset again and wipe tracking data set by
    // someone else in the meantime.
    _ownTrackingData = false;
    if (!ScreenHandle()) return;
    // Stops the appear sequence, which shares this id, before the closing sequence takes it over.
    Tweening::Kill(TweenId(this));
    ClosingStarted();
    if (CanvasGroup* content = _canvasGroup.Get())
        UIAnimationExtensions::HideCanvasGroup(*content, 0, kAppear);
    if (Image* shade = _shade.Get())
        Tweens::DOFade(*shade, 0.0f, kClose).SetId(TweenId(shade)).SetUpdate(true);
    Ref<ResourceOfferScreen> self(this);
    Sequence closing = Tweening::CreateSequence();
    // The base close waits kClose, 0.3 seconds, the length of the shade's fade, while the
    // content's hide is given 0.2. The qualified call reaches the base directly; calling
    // Close(result) here would return at the _closed check.
    closing.InsertCallback(kClose, [self, result] {
        if (self) self->UIScreen::Close(result);
    });
    closing.SetId(TweenId(this)).SetUpdate(true);
}

// Stops tweens under the ids of the screen, content and shade. The screen's id also covers the
// delayed callbacks, so a call during closing cancels the base close, and one during appearing
// leaves input off.
void ResourceOfferScreen::KillTweens() {
    Tweening::Kill(TweenId(this));
    if (_canvasGroup) Tweening::Kill(TweenId(_canvasGroup.Get()));
    if (_shade) Tweening::Kill(TweenId(_shade.Get()));
}

// Tweens are stopped first, while the objects they drive can still be looked up. The tracking
// reset covers a screen destroyed without Close having run.
void ResourceOfferScreen::OnDestroy() {
    KillTweens();
    _closing.Disconnect();
    if (_ownTrackingData) services::AnalyticsHelper::ResetPurchaseTrackingData();
    if (_touchBlocker && _blockerClick) _touchBlocker->RemoveOnClick(_blockerClick);
    UIScreen::OnDestroy();
}

}  // namespace wf::store

// These definitions match the extern template declarations at the end of the header, which stop
// other units from instantiating the factories themselves. A change to a factory's base arguments
// must be made in both places, or linking can fail.
template class wf::scene::FactoryBase<wf::store::ResourceSpecialOfferIconFactory,
                                      wf::store::ResourceSpecialOfferIcon>;
template class wf::scene::TypedFactory<wf::store::ResourceSpecialOfferIconFactory,
                                       wf::store::ResourceSpecialOfferIcon, std::string>;
template class wf::scene::FactoryBase<wf::store::ResourceOfferScreenButtonFactory,
                                      wf::store::ResourceOfferScreenButton>;
template class wf::scene::TypedFactory<wf::store::ResourceOfferScreenButtonFactory,
                                       wf::store::ResourceOfferScreenButton,
                                       wf::settings::ResourceSpecialOfferColor>;
template class wf::scene::FactoryBase<wf::store::ResourceOfferPopupFactory,
                                      wf::store::ResourceOfferScreenButton>;
template class wf::scene::TypedFactory<wf::store::ResourceOfferPopupFactory,
                                       wf::store::ResourceOfferScreenButton,
                                       wf::settings::ResourceSpecialOfferColor>;

// Each component is registered under its class name without the namespace; renaming a class does
// not change the string by itself.
WF_COMPONENT(wf::store::ResourceSpecialOfferIcon, "ResourceSpecialOfferIcon");
WF_COMPONENT(wf::store::ResourceSpecialOfferIconFactory, "ResourceSpecialOfferIconFactory");
WF_COMPONENT(wf::store::ResourceOfferScreenButton, "ResourceOfferScreenButton");
WF_COMPONENT(wf::store::ResourceOfferScreenButtonFactory, "ResourceOfferScreenButtonFactory");
WF_COMPONENT(wf::store::ResourceOfferPopupFactory, "ResourceOfferPopupFactory");
WF_COMPONENT(wf::store::ResourceOfferScreen, "ResourceOfferScreen");
