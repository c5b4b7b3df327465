/*
 * Shows a purchasable bundle as a card or a full-screen popup, grants its contents once the
 * purchase succeeds, and runs the screen around it. MakeBundleRewardItem turns a reward setting
 * into a product with an icon and amount; BundleRewardLine then turns that into a line's display
 * config, and the card keeps the products for granting and the lines for showing.
 * StoreBundleScreen creates either the popup or a card, waits for it to be ready, fades it in and
 * closes when it reports a purchase. A purchase result travels from the button to the card, which
 * grants first and then calls back to the screen. Delayed callbacks hold a Ref and test it,
 * because the object may be gone by the time they run.
 */
#include "store/screen/StoreBundles.h"

#include <algorithm>

#include "app/lark/ColorExtensions.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweening.h"
#include "equipment/CharacterInventory.h"
#include "equipment/wardrobe/CharacterOutfit.h"
#include "equipment/wardrobe/WardrobeController.h"
#include "mailoffers/offers/OffersServiceHelper.h"
#include "platform/corvkit/CorvKit.h"
#include "scene/helpers/Helpers.h"
#include "scene/layers/ObjectLayer.h"
#include "screens/wardrobe/BuyWardrobeOutfitScreen.h"
#include "services/analytics/AnalyticsHelper.h"
#include "services/localization/LocalizationService.h"
#include "session/manager/GameManager.h"
#include "session/offers/SessionOffers.h"
#include "session/world/CharacterToolController.h"
#include "settings/BackpackSettings.h"
#include "settings/GameSettings.h"

#include "storage/save/SaveGroups.h"
#include "storage/save/SaveOfferMembers.h"
#include "store/products/GrantableProducts.h"
#include "store/purchase/IapService.h"
#include "store/purchase/IapServiceHelper.h"
#include "store/purchase/IapSubscriptions.h"
#include "store/remoteoffers/RemoteOfferScreen.h"
#include "store/screen/StoreRules.h"
#include "store/screen/StoreScreen.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/animation/UIAnimationExtensions.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"
#include "ui/timers/OfferTimeFormatter.h"

namespace wf::store {

namespace {

namespace Tweens = ui::TweenPresetExtensions;
namespace UIAnimationExtensions = ui::UIAnimationExtensions;

// Returns a reference, so the fallback for a missing text has to be a static string that outlives
// the call.
const std::string& TextOf(const Ref<Text>& text) {
    static const std::string none;
    return text ? text->GetText() : none;
}

// Walks the whole hierarchy depth first, root included. An icon is built from many nested objects,
// and each one needs the layer itself because setting it on a parent does not reach the children
// here.
void SetLayerRecursively(Transform& root, int layer) {
    root.GetGameObject().SetLayer(layer);
    for (std::size_t i = 0; i < root.ChildCount(); ++i)
        if (Transform* child = root.GetChild(i)) SetLayerRecursively(*child, layer);
}

}  // namespace

// Gives null when there are no settings, no name for the resource, or an empty name, so callers
// must accept a missing icon.
std::shared_ptr<Sprite> BundleResourceIcon(settings::ResourceType type) {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    const std::string* name = settings ? settings->GetResourceIcon(type) : nullptr;
    return name && !name->empty() ? Sprite::Named(*name) : nullptr;
}

// An item whose product is still null is the signal that the reward can't be shown or granted;
// BundleRewardLine checks for exactly that. The caller name is used only to say in the log who
// asked.
BundleRewardItem MakeBundleRewardItem(const settings::StoreScreenRewardSettings& reward,
                                      std::string_view caller) {
    using settings::RewardType;
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    BundleRewardItem item;
    switch (reward.RewardType) {
        case RewardType::Outfit: {
            session::GameManager* manager = session::GameManager::Instance();
            // The wardrobe stays null when there is no game manager or when its controller is of
            // another type; the outfit product is created either way and receives that pointer as
            // it is.
            auto* wardrobe = manager
                                 ? dynamic_cast<equipment::WardrobeController*>(manager->WardrobeController())
                                 : nullptr;
            item.product = std::make_unique<screens::OutfitProduct>(reward.Id, wardrobe);
            item.icon = Sprite::Named(reward.Id);
            item.amount = 1;
            break;
        }
        case RewardType::Bag: {
            const settings::BackpackDescriptor* backpack =
                settings ? settings->Backpacks().GetDescriptor(reward.Id) : nullptr;
            // An unknown bag id leaves the item without a product, so the rest of the bundle still
            // gets built and only this reward is dropped.
            if (!backpack) {
                Debug::LogError(std::string(caller) + ": the bundle's bag \"" + reward.Id +
                                "\" is not in the settings.");
                break;
            }
            item.product = std::make_unique<screens::BackpackProduct>(*backpack);
            if (std::optional<settings::AtlasSprite> atlas = settings->Backpacks().GetIcon(reward.Id))
                item.icon = Sprite::Named(atlas->name);
            item.amount = reward.Amount;
            // Borrowed from the settings, not owned: BundleRewardLine reads the capacity bonus
            // through it, so the settings must outlive the item.
            item.backpack = backpack;
            break;
        }
        case RewardType::Resource:
            // A resource reward of type None counts as no reward: it leaves without a product, and
            // nothing is logged.
            if (reward.ResourceType == settings::ResourceType::None) break;
            item.product = std::make_unique<ResourceProduct>(reward.ResourceType, reward.Amount);
            item.icon = BundleResourceIcon(reward.ResourceType);
            item.amount = reward.Amount;
            break;
        default:
            break;
    }
    return item;
}

// ---- reward line ----

void StoreScreenBundleItem::Initialize(const Config& config) {
    _elements = config.ViewElements;
    auto has = [this](BundleItemElements e) { return HasElement(_elements, e); };
    if (_image) _image->SetSprite(config.Icon);
    if (_back1 && config.Color1) _back1->SetColor(*config.Color1);
    if (_back2 && config.Color2) _back2->SetColor(*config.Color2);
    if (_back2) _back2->GetGameObject().SetActive(has(BundleItemElements::Outline));
    // The flag alone isn't enough: with Amount set to 0 the number stays hidden, while 250 with
    // the flag is shown as 250.
    const bool amountShown = has(BundleItemElements::Amount) && config.Amount > 0;
    if (ui::UIIntTextValue* value = _costFormattedValue.Get()) {
        value->GetGameObject().SetActive(amountShown);
        if (amountShown) value->SetValue(config.Amount);
    }
    // The plain text is the fallback for prefabs without a formatted value. When both exist, the
    // plain one is hidden so that the amount doesn't appear twice.
    if (_text) {
        _text->GetGameObject().SetActive(amountShown && !_costFormattedValue);
        if (amountShown && !_costFormattedValue)
            _text->SetText(Format(CultureInfo::Invariant(), "{0}", config.Amount));
    }
    for (ui::Outline* outline : {_iconOutline0.Get(), _iconOutline1.Get()})
        if (outline) outline->SetEnabled(has(BundleItemElements::IconOutline));
    RectTransform* info = _optionalInfo.Get();
    if (!info) return;
    const bool bottom = has(BundleItemElements::BottomInfo);
    const bool top = has(BundleItemElements::TopInfo);
    info->GetGameObject().SetActive(bottom || top);
    // With neither placement flag the info block is already switched off above, so its texts,
    // anchors and _infoOnTop are left untouched.
    if (!bottom && !top) return;
    const std::pair<services::LocalizedTextModule*, std::pair<const std::string*, const std::string*>>
        texts[] = {{_optionalInfo0.Get(), {&config.Info0, &config.Info0Key}},
                   {_optionalInfo1.Get(), {&config.Info1, &config.Info1Key}}};
    // Each text is switched on first and then resolved: a literal string wins over a localization
    // key, and when both are empty the text is hidden again. Setting it active up front lets a
    // text that was hidden earlier reappear.
    for (const auto& [text, source] : texts) {
        if (!text) continue;
        if (config.InfoColor)
            if (Text* view = text->MainComponent()) view->SetColor(*config.InfoColor);
        text->GetGameObject().SetActive(true);
        if (!source.first->empty())
            text->SetCustomText(*source.first, true);
        else if (source.second->empty())
            text->GetGameObject().SetActive(false);
        else
            text->SetKey(*source.second, true);
    }
    // Both placements asked for: the top one wins.
    _infoOnTop = top;
    // The pivot sits on the edge facing the line, so the block grows away from it. With an offset
    // y of 10, the top placement puts the block's lower edge 10 above the line's upper edge, and
    // the bottom placement puts its upper edge 10 below the line's lower edge.
    if (top) {
        info->SetAnchorMin(Vector2(0.5f, 1));
        info->SetAnchorMax(Vector2(0.5f, 1));
        info->SetPivot(Vector2(0.5f, 0));
        info->SetAnchoredPosition(Vector2(0, _optionalInfoOffset.y));
    } else {
        info->SetAnchorMin(Vector2(0.5f, 0));
        info->SetAnchorMax(Vector2(0.5f, 0));
        info->SetPivot(Vector2(0.5f, 1));
        info->SetAnchoredPosition(Vector2(0, -_optionalInfoOffset.y));
    }
}

// Reports what is displayed rather than what was configured: a hidden amount gives an empty
// string. When a formatted value exists it alone decides, and the plain text is not consulted.
std::string StoreScreenBundleItem::AmountText() const {
    if (ui::UIIntTextValue* value = _costFormattedValue.Get())
        return value->GetGameObject().ActiveSelf() ? Format(CultureInfo::Invariant(), "{0}", value->Value())
                                                   : std::string();
    return _text && _text->GetGameObject().ActiveSelf() ? _text->GetText() : std::string();
}

namespace {
// An info text counts as shown only if its own object is active; the callers check the enclosing
// block separately through InfoShown, since ActiveSelf doesn't take parents into account.
std::string ShownInfo(const Ref<services::LocalizedTextModule>& text) {
    return text && text->GetGameObject().ActiveSelf() ? text->GetText() : std::string();
}
}  // namespace

std::string StoreScreenBundleItem::Info0Text() const {
    return InfoShown() ? ShownInfo(_optionalInfo0) : std::string();
}

std::string StoreScreenBundleItem::Info1Text() const {
    return InfoShown() ? ShownInfo(_optionalInfo1) : std::string();
}

// Empty when the text is hidden or carries a literal string, because then no key is behind what is
// displayed.
std::string StoreScreenBundleItem::Info1Key() const {
    if (!InfoShown() || !_optionalInfo1 || !_optionalInfo1->GetGameObject().ActiveSelf() ||
        _optionalInfo1->HasCustomText())
        return std::string();
    return _optionalInfo1->Key();
}

bool StoreScreenBundleItem::InfoShown() const {
    return _optionalInfo && _optionalInfo->GetGameObject().ActiveSelf();
}

// Maps a reward to the parts its line shows. The result is empty when the item has no product,
// which lets AddReward skip both the line and the grant for that reward. The info placement and
// colour matter for bags only.
std::optional<StoreScreenBundleItem::Config> BundleRewardLine(const BundleRewardItem& item,
                                                              settings::RewardType type,
                                                              BundleItemElements infoPlacement,
                                                              Color infoColor) {
    using settings::RewardType;
    using E = BundleItemElements;
    if (!item.product) return std::nullopt;
    StoreScreenBundleItem::Config config;
    config.Icon = item.icon;
    switch (type) {
        case RewardType::Outfit:
            // No Amount flag here, so the 1 that MakeBundleRewardItem stores for an outfit is
            // never displayed.
            config.ViewElements = E::Default | E::Outline | E::IconOutline;
            break;
        case RewardType::Bag:
            config.ViewElements = E::Default | E::Amount | E::Outline | infoPlacement;
            config.Amount = item.amount;
            config.InfoColor = infoColor;
            // The first info text is a ready-made string built from the bag's capacity bonus,
            // while the second is a localization key. The line treats the two differently: literal
            // strings are set as they are, keys are looked up.
            if (item.backpack) config.Info0 = StoreRules::BagCapacityInfo(item.backpack->CapacityBonus());
            config.Info1Key = "capacity_key";
            break;
        default:
            config.ViewElements = E::Default | E::Amount | E::Outline;
            config.Amount = item.amount;
            break;
    }
    return config;
}

// ---- sale label ----

void ValueLabel::Initialize(const std::string& value, Color outlineColor) {
    if (_percentText) _percentText->SetText(value);
    if (GameObject* base = _outlinesBase.Get())
        for (ui::Outline* outline : base->GetComponentsInChildren<ui::Outline>(true))
            outline->SetEffectColor(outlineColor);
}

// Appends the percent sign and forwards to the string overload, so 40 is displayed as 40%. The
// invariant culture keeps the number's form the same whatever the device's language.
void ValueLabel::Initialize(int value, Color outlineColor) {
    Initialize(Format(CultureInfo::Invariant(), "{0}%", value), outlineColor);
}

// ---- icon ----

StoreScreenBundleIcon* StoreScreenBundleIcon::Create(settings::IAPStoreBundleType type, int layer,
                                                     Transform* parent) {
    StoreScreenBundleIconFactory* factory = StoreScreenBundleIconFactory::Instance();
    if (!factory) return nullptr;
    StoreScreenBundleIcon* icon = factory->Create(type, parent);
    if (icon) icon->Initialize(layer);
    return icon;
}

void StoreScreenBundleIcon::Initialize(int layer) {
    SetLayerRecursively(GetTransform(), layer);
}

// ---- outfit icon ----

void StoreScreenBundleIconOutfit::Awake() {
    GameObject* character = _character.Get();
    if (character && !_outfitItems.empty())
        if (auto* outfit = character->GetComponentInChildren<equipment::CharacterOutfit>(true))
            outfit->ForceUpdateCharacterOutfit(_outfitItems);
    if (_backpack && !_backpackId.empty()) _backpack->Select(_backpackId);
    if (character && !_inventoryItemsForHide.empty())
        if (auto* inventory = character->GetComponentInChildren<equipment::CharacterInventory>(true))
            inventory->HideInventoryItems(_inventoryItemsForHide);
    if (character)
        if (auto* tools = character->GetComponentInChildren<session::CharacterToolController>(true))
            tools->RemoveTool();
    if (Animator* animator = _animator.Get()) {
        std::vector<Renderer*> renderers = animator->GetGameObject().GetComponentsInChildren<Renderer>(true);
        scene::Helpers::RemoveRendererStrokes(renderers);
    }
}

// Sets the trigger and then advances the animator by zero seconds, so the pose is evaluated at
// once and not on the next frame. The card's OnEnable may render a single frame right after this
// call and would otherwise capture the old pose.
void StoreScreenBundleIconOutfit::UpdateOutfit() {
    Animator* animator = _animator.Get();
    if (!animator) return;
    animator->SetTrigger(_animationTrigger);
    _lastTrigger = _animationTrigger;
    animator->Update(0.0f);
}

// The controller is swapped before the first animation is chosen, so that the trigger is set on
// the full-screen controller and not on the one being replaced.
void StoreScreenBundleIconOutfit::ConfigureForFullScreen() {
    _fullScreen = true;
    if (Animator* animator = _animator.Get()) animator->SetController(_fullScreenAnimatorController);
    PlayRandomAnimation();
}

// Plays one randomly picked trigger and schedules itself again after a random pause taken from the
// interval's x to y. With an empty trigger list nothing is played, but the schedule goes on.
void StoreScreenBundleIconOutfit::PlayRandomAnimation() {
    if (!_fullScreenAnimationTriggers.empty()) {
        const std::string& trigger = _fullScreenAnimationTriggers[static_cast<std::size_t>(
            Random::Range(0, static_cast<int>(_fullScreenAnimationTriggers.size())))];
        if (Animator* animator = _animator.Get()) animator->SetTrigger(trigger);
        _lastTrigger = trigger;
        ++_randomAnimations;
    }
    // Drops any sequence still pending under this id before a new one is made, so repeated calls
    // never leave two loops running side by side. OnDestroy uses the same id to end the loop.
    Tweening::Kill(TweenId(this));
    const float pause = Random::Range(_fullScreenAnimationInterval.x, _fullScreenAnimationInterval.y);
    Ref<StoreScreenBundleIconOutfit> self(this);
    Tweening::CreateSequence()
        .AppendInterval(pause)
        .AppendCallback([self] {
            if (self) self->PlayRandomAnimation();
        })
        .SetId(TweenId(this))
        .SetUpdate(true);
}

void StoreScreenBundleIconOutfit::OnDestroy() {
    Tweening::Kill(TweenId(this));
}

// ---- card ----

StoreScreenBundle* BundleTemplateFor(const std::vector<Ref<StoreScreenBundle>>& templates,
                                     settings::IAPStoreColorType color) {
    const auto index = static_cast<std::size_t>(std::max(0, static_cast<int>(color)));
    if (index < templates.size() && templates[index]) return templates[index].Get();
    return templates.empty() ? nullptr : templates.front().Get();
}

void StoreScreenBundle::SetProductId(const std::string& productId) {
    if (_iapButton) _iapButton->SetProductId(productId);
}

settings::IAPStoreBundleType StoreScreenBundle::BundleType() const {
    return _bundleSettings ? _bundleSettings->BundleType() : settings::IAPStoreBundleType::None;
}

// A card without a 3D scene counts as ready, so the screen's Appear doesn't wait for it.
bool StoreScreenBundle::IsReady() const {
    return !_ui3DScene || _ui3DScene->IsReady();
}

bool StoreScreenBundle::SpacerShown() const {
    return _fakeShift && _fakeShift->ActiveSelf();
}

// The zone's visibility decides when there is one; otherwise a running end time stands in for it.
// StartTimer and StopTimer keep both in step.
bool StoreScreenBundle::TimerShown() const {
    return _timerZone ? _timerZone->ActiveSelf() : _timerEndTime.has_value();
}

const std::string& StoreScreenBundle::TimerText() const {
    return TextOf(_timer);
}

const std::string& StoreScreenBundle::ColorCaption() const {
    return TextOf(_colorCaptionText);
}

// Expects a freshly created card: rewards and lines are appended and the stage shift is added to
// current positions, with nothing reset beforehand. The bundle settings are kept as a plain
// pointer and read again on later button events, so they must stay alive as long as the card. With
// null settings, only the parts outside the bundle block are set up.
void StoreScreenBundle::Initialize(const settings::IAPStoreBundleSettings* bundleSettings,
                                   const std::string& source, std::function<void(bool)> callback,
                                   float flareDelay, const std::string& placement, int offset) {
    _source = source;
    _bundleSettings = bundleSettings;
    if (PurchaseProductButtonModule* button = _iapButton.Get()) {
        // Both handlers capture the raw this pointer, so their connections are stored and cut in
        // OnDestroy; the button must not call into a destroyed card.
        _completed = button->PurchaseCompleted.Connect(
            [this](PurchaseProductButtonModule&, const PurchaseProductResult& result) {
                OnButtonPurchase(result);
            });
        _stateChanged = button->StateChanged.Connect(
            [this](PurchaseProductButtonModule&, PurchaseProductButtonModule::State state) {
                OnButtonState(state);
            });
    }
    _purchaseCallback = std::move(callback);
    _rewardPlacement = placement;
    if (const settings::IAPStoreBundleSettings* bundle = bundleSettings) {
        if (ui::UI3DScene* view = _ui3DScene.Get()) {
            view->SetIsOutlineEnabled(bundle->UseIconOutline());
            Transform& stage = view->GetTransform();
            // Moves each direct child of the stage sideways, leaving the stage itself in place:
            // with an offset of 100, a child at x 5 ends at 105. The bundle screen passes 0, which
            // changes nothing.
            for (std::size_t i = 0; i < stage.ChildCount(); ++i)
                if (Transform* child = stage.GetChild(i)) {
                    Vector3 position = child->LocalPosition();
                    position.x += static_cast<float>(offset);
                    child->SetLocalPosition(position);
                }
            if (bundle->UseIconOutline()) {
                view->SetOutlineColor(_iconOutlineColor);
                if (ui::UI3DSceneOutline* outline = _outline.Get()) {
                    outline->SetColor(_iconOutlineColor);
                    outline->Init(view);
                }
            }
            _icon.Reset(StoreScreenBundleIcon::Create(bundle->BundleType(),
                                                      scene::ObjectLayer::Render3Dto2D(), view->Holder()));
        }
        if (_captionText) _captionText->SetKey(bundle->CaptionKey());
        // The two-colour caption needs the flag and both keys. When all are present the plain
        // caption's parent object is switched off; in the other case the coloured text is hidden,
        // so the two captions don't show together.
        if (bundle->UseColorCaption() && !bundle->CaptionUpKey().empty() &&
            !bundle->CaptionDownKey().empty()) {
            services::LocalizationService& texts = services::LocalizationService::Instance();
            const std::string hex = lark::ToHex(_colorCaptionColor);
            if (std::optional<std::string> caption =
                    StoreRules::TwoColourCaption(texts.GetLocalizedString(bundle->CaptionUpKey()),
                                                 texts.GetLocalizedString(bundle->CaptionDownKey()), hex))
                if (_colorCaptionText) _colorCaptionText->SetText(*caption);
            if (_captionText)
                if (Transform* parent = _captionText->GetTransform().Parent())
                    parent->GetGameObject().SetActive(false);
        } else if (_colorCaptionText) {
            _colorCaptionText->GetGameObject().SetActive(false);
        }
        if (GameObject* light = _colorLight.Get()) light->SetActive(bundle->UseColorLight());
        if (GameObject* light = _colorVariantLight.Get()) light->SetActive(bundle->UseVariantColorLight());
        // Has to come before the no-ads check below, which asks ProductId() whether this product
        // removes ads.
        SetProductId(std::string(settings::IapProductIdByBundleType(bundle->BundleType())));
        const settings::GameSettings* settings = settings::GameSettings::Instance();
        // Shown only if it tells the player something new: the product must remove ads, and the
        // player must have neither premium nor a subscription.
        if (GameObject* label = _noAdsLabel.Get())
            label->SetActive(settings && settings->IsProductRemoveAds(ProductId()) &&
                             !platform::CorvKit::IsPremium() && !IapServiceHelper::HasAnySubscription());
        for (const settings::StoreScreenRewardSettings& reward : bundle->Rewards()) AddReward(reward);
        if (ValueLabel* sale = _valueLabel.Get()) {
            // The label appears from 1 percent upwards; 0 or a negative value hides it and leaves
            // its text alone.
            sale->GetGameObject().SetActive(bundle->SaleValue() >= 1);
            if (bundle->SaleValue() >= 1) sale->Initialize(bundle->SaleValue(), _valueLabelColor);
        }
        auto offers = storage::SaveGroup<storage::SaveOfferMembers>();
        const storage::IAPTimeLimitedBundleData* limited =
            offers ? offers->GetIAPTimeLimitedBundleData(bundle->BundleType()) : nullptr;
        // The time window is looked up with the saved offer count, so the duration can differ from
        // one showing of the offer to the next. Without a saved entry or a matching window the
        // bundle has no timer.
        const settings::IAPStoreLimitedBundleTime* window =
            limited && settings
                ? settings->GetIAPStoreLimitedBundleTime(bundle->BundleType(), limited->offersCount)
                : nullptr;
        // The end is derived from the saved start, not from now, so reopening the card doesn't
        // extend the offer. A start at 12:00:00 with a duration of 3600 seconds ends at 13:00:00.
        if (limited && window) StartTimer(limited->startOfferTime.AddSeconds(window->Duration()));
    }
    // Runs after the rewards were added, since it depends on how many products were built. Moving
    // the spacer to the end puts it behind lines that were just created under the same parent.
    if (GameObject* spacer = _fakeShift.Get()) {
        spacer->SetActive(StoreRules::BundleShowsSpacer(_items.size()));
        if (spacer->ActiveSelf()) spacer->GetTransform().SetAsLastSibling();
    }
    if (ui::UIFlareFx* flare = _flareFx.Get()) {
        flare->StopFx();
        flare->PlayFx(flareDelay);
    }
}

// Copies the line template under the items parent, or under the card itself if there is none. The
// card's own background colours replace whatever the config held. Returns null when there is no
// template or the copy fails.
StoreScreenBundleItem* StoreScreenBundle::MakeLine(StoreScreenBundleItem::Config config) {
    StoreScreenBundleItem* source = _itemTemplate.Get();
    if (!source) return nullptr;
    Transform* parent = _itemsParent ? &_itemsParent->GetTransform() : &GetTransform();
    StoreScreenBundleItem* line = Instantiate(source, parent);
    if (!line) return nullptr;
    line->GetGameObject().SetActive(true);
    config.Color1 = _itemBack1;
    config.Color2 = _itemBack2;
    line->Initialize(config);
    // Plain pointers for access only; the line objects belong to the scene hierarchy they were
    // created in.
    _lines.push_back(line);
    return line;
}

void StoreScreenBundle::AddReward(const settings::StoreScreenRewardSettings& reward) {
    BundleRewardItem item = MakeBundleRewardItem(reward, "StoreScreenBundle");
    // Must be called before the product is moved into _items: it tests item.product, and a
    // moved-out pointer would make the reward look unsupported.
    std::optional<StoreScreenBundleItem::Config> line =
        BundleRewardLine(item, reward.RewardType, BundleItemElements::BottomInfo, _itemInfoColor);
    if (!line) return;
    _items.push_back(std::move(item.product));
    MakeLine(std::move(*line));
}

// Grants each product to the store's hero, hides the open store and only then reports success, so
// that the listener, which closes the bundle screen, runs when everything has been handed out.
// With no products it leaves before all of that. _items must stay filled, because OnButtonPurchase
// reads it afterwards.
void StoreScreenBundle::GiveReward() {
    if (_items.empty()) return;
    for (const std::unique_ptr<screens::IProduct>& item : _items)
        item->Give(StoreHero(), _rewardPlacement, true);
    ForceHideOpenStore(true);
    if (_purchaseCallback) _purchaseCallback(true);
}

// Stops any earlier countdown first, then sets the end time, because StopTimer clears it. If the
// end has already passed, the UpdateTimer call hides the zone again straight away.
void StoreScreenBundle::StartTimer(DateTime endTime) {
    StopTimer();
    _timerEndTime = endTime;
    if (GameObject* zone = _timerZone.Get()) zone->SetActive(true);
    UpdateTimer();
}

// Leaves no pending refresh, no end time and a hidden zone. It can be called repeatedly or with no
// timer running, as UpdateTimer, StartTimer and OnDestroy do.
void StoreScreenBundle::StopTimer() {
    _timerUpdateTween.Kill();
    _timerUpdateTween = Tween();
    _timerEndTime.reset();
    if (GameObject* zone = _timerZone.Get()) zone->SetActive(false);
}

// Refreshes the text and schedules its own next run. The remaining time is worked out from the
// clock on each pass, so late refreshes don't add up: with an end at 13:00:00, a pass at 12:59:30
// shows 30 seconds, and one at 13:00:00 or later stops the timer.
void StoreScreenBundle::UpdateTimer() {
    if (!_timerEndTime) return;
    const TimeSpan left = *_timerEndTime - DeviceClock::UtcNow();
    if (left <= TimeSpan()) {
        StopTimer();
        return;
    }
    // The formatter receives this along with the remaining time, and the value it holds afterwards
    // is the wait until the next refresh.
    float period = 1;
    const std::string text = _isShortFormat ? ui::OfferTimeFormatter::ToTimerShortFormat(left, period)
                                            : ui::OfferTimeFormatter::ToTimerLongFormat(left, period);
    if (_timer) _timer->SetText(text);
    _timerUpdateTween.Kill();
    Ref<StoreScreenBundle> self(this);
    _timerUpdateTween = Tween(Tweening::CreateSequence()
                                  .AppendInterval(period)
                                  .AppendCallback([self] {
                                      if (self) self->UpdateTimer();
                                  })
                                  .SetUpdate(true));
}

// Reports the press when the button enters the purchasing state; all other state changes are
// ignored, as is a card without bundle settings.
void StoreScreenBundle::OnButtonState(PurchaseProductButtonModule::State state) {
    if (state != PurchaseProductButtonModule::State::Purchasing || !_bundleSettings) return;
    services::AnalyticsHelper::TrackIAPOfferEvent(
        services::IAPOfferEventType::IapStoreOfferPressed,
        std::string(settings::IapProductIdByBundleType(_bundleSettings->BundleType())), _source);
}

// Runs only for a successful result. The contents are granted first, then the purchase is passed
// on to the fulfilment, the offers helper and analytics, so a missing fulfilment or missing
// settings can't hold back the grant.
void StoreScreenBundle::OnButtonPurchase(const PurchaseProductResult& result) {
    if (!result.IsSucceeded()) return;
    GiveReward();
    if (IPurchaseFulfilment* fulfilment = IapService::Instance().Fulfilment())
        fulfilment->OpenProductContentSafety(result.ProductId, IapOperationType::Purchase);
    // A list of borrowed pointers; the products remain owned by _items and are valid only as long
    // as this card keeps them.
    std::vector<const screens::IProduct*> items;
    for (const std::unique_ptr<screens::IProduct>& item : _items) items.push_back(item.get());
    mailoffers::OffersServiceHelper::AddPurchase(result.ProductId, items);
    if (_bundleSettings)
        services::AnalyticsHelper::TrackIAPOfferEvent(
            services::IAPOfferEventType::IapStoreOfferTaken,
            std::string(settings::IapProductIdByBundleType(_bundleSettings->BundleType())), _source);
}

void StoreScreenBundle::OnEnable() {
    // An outfit icon takes its pose on the card's enable.
    StoreScreenBundleIcon* icon = _icon.Get();
    auto* outfit =
        icon ? icon->GetGameObject().GetComponentInChildren<StoreScreenBundleIconOutfit>(true) : nullptr;
    if (!outfit) return;
    outfit->UpdateOutfit();
    // A view with a one-frame camera doesn't redraw continuously, so the new pose has to be
    // rendered explicitly. A view that isn't ready yet is skipped.
    if (ui::UI3DScene* view = _ui3DScene.Get(); view && view->IsReady() && view->OneFrameCamera())
        view->RenderOneFrame();
}

const ValueLabel* StoreScreenBundle::SaleLabel() const {
    return _valueLabel && _valueLabel->GetGameObject().ActiveSelf() ? _valueLabel.Get() : nullptr;
}

// Cuts the button handlers before anything else is torn down, then ends the countdown and destroys
// the icon that Initialize created for this card.
void StoreScreenBundle::OnDestroy() {
    _completed.Disconnect();
    _stateChanged.Disconnect();
    StopTimer();
    if (StoreScreenBundleIcon* icon = _icon.Get()) icon->Destroy();
    _icon.Reset(nullptr);
}

// ---- the bundle screen ----

void StoreBundleScreen::Awake() {
    if (_closeButton) _closeClick = _closeButton->AddOnClick([this] { Close(); });
    if (_touchBlocker) _blockerClick = _touchBlocker->AddOnClick([this] { Close(); });
}

// Switches the content, close button and touch blocker together. OnBackButtonPressed reads the
// canvas group's flag, so this also decides whether the back button may close the screen.
void StoreBundleScreen::SetContentInteractable(bool value) {
    if (CanvasGroup* content = _canvasGroup.Get()) content->SetInteractable(value);
    if (_closeButton) _closeButton->SetInteractable(value);
    if (_touchBlocker) _touchBlocker->SetInteractable(value);
}

// Picks the presentation from the settings: a non-zero offer screen type asks for the full-screen
// popup, and zero uses a card chosen by the bundle's colour. Either one reports a purchase through
// a callback that closes this screen. The content starts transparent and locked, and Appear
// reveals it.
void StoreBundleScreen::OnLoaded(Parameters parameters) {
    UIScreen::OnLoaded(parameters);
    _source = parameters.Source;
    std::string productId;
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    if (parameters.BundleSettings && settings && settings->BundleOfferScreentType() != 0) {
        RemoteOfferFullScreenPopupFactory* factory =
            _fullScreenPopupTemplates
                ? _fullScreenPopupTemplates->GetComponent<RemoteOfferFullScreenPopupFactory>()
                : nullptr;
        Transform* parent = _canvasGroup ? &_canvasGroup->GetTransform() : &GetTransform();
        if (RemoteOfferFullScreenPopup* popup =
                RemoteOfferFullScreenPopup::Create(parameters.BundleSettings, factory, parent)) {
            _fullScreenPopup.Reset(popup);
            Ref<StoreBundleScreen> self(this);
            _popupClosing = popup->ClosingInvoked.Connect([self](bool purchased) {
                if (self) self->Close(purchased);
            });
            productId = popup->ProductId();
        }
    } else if (StoreScreenBundle* source =
                   parameters.BundleSettings
                       ? BundleTemplateFor(_bundleTemplates, parameters.BundleSettings->ColorType())
                       : nullptr) {
        Transform* parent = _bundleBase ? &_bundleBase->GetTransform() : &GetTransform();
        if (StoreScreenBundle* card = Instantiate(source, parent)) {
            card->GetGameObject().SetActive(true);
            Ref<StoreBundleScreen> self(this);
            card->Initialize(
                parameters.BundleSettings, parameters.Source,
                [self](bool purchased) {
                    if (self) self->Close(purchased);
                },
                kFlareDelay, kRewardPlacement, 0);
            _bundle.Reset(card);
            productId = card->ProductId();
        }
    } else {
        Debug::LogError("StoreBundleScreen: no bundle or no card template to show.");
    }
    // Remembers whether this screen was the one to set the tracking data. Only then do Close and
    // OnDestroy reset it, so data set by another screen isn't wiped.
    _ownTrackingData =
        services::AnalyticsHelper::TrySetPurchaseTrackingData(parameters.Source, parameters.ActionInitiator);
    services::AnalyticsHelper::TrackPurchaseProductOffered(productId);
    SetContentInteractable(false);
    if (Image* shade = _shade.Get()) shade->SetAlpha(0);
    if (CanvasGroup* content = _canvasGroup.Get()) {
        content->GetTransform().SetLocalScale(Vector3(1, 1, 1));
        content->SetAlpha(0);
    }
    StopRoutine(_appear);
    _appear = StartRoutine(Appear());
}

// Holds the reveal back until the card's 3D scene is ready, so the player doesn't see an empty
// picture; the popup has no such wait here. The popup only fades in, while the card also starts
// from zero scale. Input is unlocked after the full appear time, unless the screen was closed
// meanwhile.
Routine StoreBundleScreen::Appear() {
    while (_bundle && !_bundle->IsReady()) co_await NextFrame{};
    if (CanvasGroup* content = _canvasGroup.Get()) {
        if (_fullScreenPopup) {
            Tweens::DOFade(*content, 1.0f, kAppear).SetId(TweenId(this)).SetUpdate(true);
        } else {
            content->GetTransform().SetLocalScale(Vector3(0, 0, 0));
            UIAnimationExtensions::ShowCanvasGroup(*content, 0, kAppear, true, false);
        }
    }
    if (Image* shade = _shade.Get())
        Tweens::DOFade(*shade, 0.5f, kAppear).SetId(TweenId(this)).SetUpdate(true);
    co_await WaitForSecondsRealtime{kAppear};
    if (!_closed) SetContentInteractable(true);
}

// Closes only when the content is interactive. While the screen is still appearing or already
// closing, the press is suppressed instead of being passed on.
void StoreBundleScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    if (_canvasGroup && _canvasGroup->Interactable() && !_closed)
        Close();
    else
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

RemoteOfferFullScreenPopup* StoreBundleScreen::FullScreenPopup() const {
    return dynamic_cast<RemoteOfferFullScreenPopup*>(_fullScreenPopup.Get());
}

// Takes effect once; later calls return at the _closed test. The actual removal of the screen
// happens at the end of the closing animation, so a card that triggered the close through its
// purchase callback can still finish its own work.
void StoreBundleScreen::Close(PurchaseScreenResult result) {
    if (_closed) return;
    // A removed limited bundle closes its popup; while the platform's dialog is open that close waits for
    // the purchase's end, so a paid bundle is still granted by the popup that sold it.
    Ref<StoreBundleScreen> self(this);
    // A purchased result skips the gate, since the purchase has already ended. When the gate
    // refuses, _closed is still false, which is what lets the stored callback go through this
    // method later.
    if (RemoteOfferFullScreenPopup* popup = FullScreenPopup();
        popup && result != PurchaseScreenResult::Purchased && !popup->CloseGate().AllowClose([self] {
            if (self) self->Close();
        }))
        return;
    _closed = true;
    SetContentInteractable(false);
    StopRoutine(_appear);
    if (_ownTrackingData) services::AnalyticsHelper::ResetPurchaseTrackingData();
    // Cleared so that OnDestroy doesn't reset the tracking data a second time, by which point
    // another screen may have set its own. The click handle below is zeroed for a similar reason.
    _ownTrackingData = false;
    if (_closeButton && _closeClick) _closeButton->RemoveOnClick(_closeClick);
    _closeClick = 0;
    // Without a handle there is no open screen to animate or close, but the tracking data and the
    // click handler have been released by now.
    if (!ScreenHandle()) return;
    ClosingStarted();
    if (CanvasGroup* content = _canvasGroup.Get()) {
        if (_fullScreenPopup)
            Tweens::DOFade(*content, 0.0f, kClose).SetId(TweenId(this)).SetUpdate(true);
        else
            UIAnimationExtensions::HideCanvasGroup(*content, 0, kAppear, true, false);
    }
    Sequence closing = Tweening::CreateSequence();
    if (Image* shade = _shade.Get()) closing.Insert(0, Tweens::DOFade(*shade, 0.0f, kClose));
    // The base class's Close is named explicitly: calling this class's own version would stop at
    // the _closed test and the screen would never go away.
    closing.InsertCallback(kClose, [self, result] {
        if (self) self->UIScreen::Close(result);
    });
    closing.SetId(TweenId(this)).SetUpdate(true);
}

// Covers a screen destroyed without, or in the middle of, a regular close: it stops the routine
// and the tweens, which would otherwise still target destroyed objects. Tweens are killed under
// two ids, the screen's and the canvas group's.
void StoreBundleScreen::OnDestroy() {
    _popupClosing.Disconnect();
    StopRoutine(_appear);
    Tweening::Kill(TweenId(this));
    if (_canvasGroup) Tweening::Kill(TweenId(_canvasGroup.Get()));
    if (_ownTrackingData) services::AnalyticsHelper::ResetPurchaseTrackingData();
    if (_closeButton && _closeClick) _closeButton->RemoveOnClick(_closeClick);
    if (_touchBlocker && _blockerClick) _touchBlocker->RemoveOnClick(_blockerClick);
    UIScreen::OnDestroy();
}

}  // namespace wf::store

// Explicit instantiations: the member definitions of the factory templates for the bundle icons
// are generated in this translation unit. They stand outside the namespace block, so the types are
// written with their full names.
template class wf::scene::FactoryBase<wf::store::StoreScreenBundleIconFactory,
                                      wf::store::StoreScreenBundleIcon>;
template class wf::scene::TypedFactory<wf::store::StoreScreenBundleIconFactory,
                                       wf::store::StoreScreenBundleIcon, wf::settings::IAPStoreBundleType>;

// Registers each component class under the given string. The string is separate from the type
// name, so renaming a class doesn't change the name it is registered with.
WF_COMPONENT(wf::store::StoreScreenBundleItem, "StoreScreenBundleItem");
WF_COMPONENT(wf::store::StoreScreenBundleIcon, "StoreScreenBundleIcon");
WF_COMPONENT(wf::store::StoreScreenBundleIconOutfit, "StoreScreenBundleIconOutfit");
WF_COMPONENT(wf::store::ValueLabel, "ValueLabel");
WF_COMPONENT(wf::store::StoreScreenBundleIconFactory, "StoreScreenBundleIconFactory");
WF_COMPONENT(wf::store::StoreScreenBundle, "StoreScreenBundle");
WF_COMPONENT(wf::store::StoreBundleScreen, "StoreBundleScreen");
