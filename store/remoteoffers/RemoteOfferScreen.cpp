/*
 * Shows a remote offer or a store bundle as a popup and carries its purchase through to the
 * rewards. The screen picks the compact or the full popup, listens to its closing and purchase
 * signals, and fades in and out around it. A popup's Init builds the cards and, beside them, the
 * list of products that a successful purchase gives. The popup asks to close by signal; the screen
 * decides, holding back a close while a purchase runs. Offers should have their equipment resolved
 * before they come here, because the cards are built from EquipmentRewards.
 */
#include "store/remoteoffers/RemoteOfferScreen.h"

#include <cmath>

#include "app/lark/TextCase.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweening.h"
#include "equipment/wardrobe/WardrobeController.h"
#include "mailoffers/offers/OffersServiceHelper.h"
#include "missions/tutorial/TutorialController.h"
#include "platform/corvkit/CorvKit.h"
#include "scene/helpers/Helpers.h"
#include "scene/layers/ObjectLayer.h"
#include "screens/wardrobe/BuyWardrobeOutfitScreen.h"
#include "services/analytics/AnalyticsHelper.h"
#include "services/analytics/PurchaseTrackingData.h"
#include "services/localization/LocalizationService.h"
#include "session/manager/GameManager.h"
#include "session/offers/SessionOffers.h"
#include "settings/BackpackSettings.h"
#include "settings/GameSettings.h"
#include "settings/SettingsHelpers.h"
#include "storage/save/EquipmentItem.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveOfferMembers.h"
#include "storage/save/SaveStoreMembers.h"
#include "store/manager/StoreManager.h"
#include "store/products/GrantableProducts.h"
#include "store/purchase/IapService.h"
#include "store/remoteoffers/OfferIcons.h"
#include "store/screen/StorePopups.h"
#include "store/screen/StoreRules.h"
#include "store/screen/StoreScreen.h"
#include "ui/animation/Shadow.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/animation/UIAnimationExtensions.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"
#include "ui/palette/Palette.h"
#include "ui/widgets/SmallWidgets.h"

namespace wf::store {

namespace {

namespace Tweens = ui::TweenPresetExtensions;

// The pop-in of the popup's parts: a bounce to 1.1 in 0.3 s, each part 0.05 s after the one before.
constexpr float kBounce = 0.3f;
constexpr float kMaxScale = 1.1f;
constexpr float kStep = 0.05f;
namespace UIAnimationExtensions = ui::UIAnimationExtensions;

// The key's text, empty while the texts are not loaded (the designer's text stays then).
std::string TextOf(const std::string& key) {
    services::LocalizationService& texts = services::LocalizationService::Instance();
    return key.empty() || !texts.IsReady() ? std::string() : texts.GetLocalizedString(key);
}

// Missing or unloaded text stays empty after the change to upper case, and Caption relies on that
// to tell which titles it has.
std::string Localized(const std::string& key) {
    return lark::TextCase::ToUpper(TextOf(key), CultureInfo::CurrentCulture());
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}

void MoveTitleUp(Text* title) {
    if (!title) return;
    Transform& transform = title->GetTransform();
    const Vector3 at = transform.LocalPosition();
    // Only the height changes, so the title keeps its horizontal place and depth.
    transform.SetLocalPosition(Vector3(at.x, 0, at.z));
}

}  // namespace

// Chooses the row for a card. Up to four cards share grid 1; from five on, the first half goes to
// grid 2 and the rest to grid 1, with the odd card in grid 2. For 5 cards, 5.1 / 2 = 2.55 rounds
// to 3, so cards 0 to 2 go to grid 2 and cards 3 and 4 to grid 1.
int RemoteOfferRewardGrid(int index, int total) {
    if (total <= 4) return 1;
    // Rounded half to even, as the layout was tuned with.
    const double h = std::nearbyint((total + 0.1) / 2.0);
    return index < h ? 2 : 1;
}

// ---- the popup ----

namespace {

// The factory's popup of the colour, else of its first colour, under parent; none (logged) without a
// factory or a template.
template <class TFactory>
auto* TakePopup(TFactory* factory, settings::ResourceSpecialOfferColor color, Transform* parent,
                const std::string& what) {
    using Product = std::remove_pointer_t<decltype(factory->GetTemplate(color))>;
    // Checked before anything else because the fallback below takes the first colour of the list,
    // which must not be empty.
    if (!factory || factory->Types().empty()) {
        Debug::LogError("RemoteOfferScreen: no popup factory with a template to show " + what + ".");
        return static_cast<Product*>(nullptr);
    }
    // A colour without a template still gets a popup, just in another colour.
    if (!factory->GetTemplate(color)) color = factory->Types().front();
    Product* popup = factory->Create(color, parent);
    if (popup) popup->GetGameObject().SetActive(true);
    return popup;
}

// The factory's popup of the offer's colour, initialised for the offer; none without display data.
template <class TFactory>
auto* TakeOfferPopup(const RemoteOfferPtr& offer, TFactory* factory, Transform* parent) {
    using Product = std::remove_pointer_t<decltype(factory->GetTemplate({}))>;
    // Display data is needed here for the colour, so this test has to come before it is read.
    if (!offer || !offer->HasDisplayData()) return static_cast<Product*>(nullptr);
    // The colour arrives as a plain number. One outside the enumeration has no template and falls
    // back to the factory's first colour.
    Product* popup =
        TakePopup(factory, static_cast<settings::ResourceSpecialOfferColor>(offer->DisplayData()->Color),
                  parent, "offer '" + offer->Id() + "'");
    if (popup) popup->Init(offer);
    return popup;
}

// Decides by bundle type, not by object identity, so another settings object of the same type also
// counts as an outfit.
bool IsOutfitBundle(const settings::IAPStoreBundleSettings& bundle) {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    if (!settings) return false;
    for (const settings::IAPStoreBundleSettings& outfit : settings->IAPStoreSettings().BundlesOutfit())
        if (outfit.BundleType() == bundle.BundleType()) return true;
    return false;
}

}  // namespace

RemoteOfferFullScreenPopup* RemoteOfferFullScreenPopup::Create(const RemoteOfferPtr& offer,
                                                               RemoteOfferFullScreenPopupFactory* factory,
                                                               Transform* parent) {
    return TakeOfferPopup(offer, factory, parent);
}

RemoteOfferFullScreenPopup* RemoteOfferFullScreenPopup::Create(const settings::IAPStoreBundleSettings* bundle,
                                                               RemoteOfferFullScreenPopupFactory* factory,
                                                               Transform* parent) {
    if (!bundle) return nullptr;
    // The bundle's store colour is first translated to the offer colours the factory is keyed by;
    // from there it follows the same path as an offer.
    RemoteOfferFullScreenPopup* popup =
        TakePopup(factory, ui::ColorMatchHelper::ResourceSpecialOfferColorByStoreColor(bundle->ColorType()),
                  parent, "a bundle");
    if (popup) popup->Init(bundle);
    return popup;
}

// Connects the purchase button and the close button. The handlers capture this popup directly, so
// Disconnect has to end them before the popup is gone. The close handler's id is kept because
// removing it needs that id.
void RemoteOfferFullScreenPopup::SubscribeButton() {
    if (PurchaseProductButtonModule* button = _iapButton.Get()) {
        _stateChanged = button->StateChanged.Connect(
            [this](PurchaseProductButtonModule&, PurchaseProductButtonModule::State state) {
                OnPurchaseStateChanged(state);
            });
        _completed = button->PurchaseCompleted.Connect(
            [this](PurchaseProductButtonModule&, const PurchaseProductResult& result) {
                OnPurchaseCompleted(result);
            });
    }
    if (_closeButton) _closeClick = _closeButton->AddOnClick([this] { CloseAttempt(); });
}

// The part of Init shared by both offer popups. It works once: a second call, or one without an
// offer, returns false and the caller must stop, otherwise cards and products would be added
// twice.
bool RemoteOfferFullScreenPopup::BeginInit(RemoteOfferPtr offer) {
    if (_isInited || !offer) return false;
    _isInited = true;
    _offer = std::move(offer);
    // The product is set before the handlers are connected, so a signal raised while setting it
    // does not reach this popup.
    if (PurchaseProductButtonModule* button = _iapButton.Get()) button->SetProductId(_offer->ProductId());
    SubscribeButton();
    return true;
}

// Prepares the countdown and returns false only for an offer that is neither one-time nor has an
// end. The callers use that answer to close the gap the hidden timer leaves.
bool RemoteOfferFullScreenPopup::SetTimer() {
    // The countdown: a one-time offer says so instead.
    if (_offer->Type() == mailoffers::OfferType::OneTime) {
        // The one-time notice takes over the timer's text, so the timer is switched off to keep it
        // from writing over the notice.
        if (Text* subtitle = _subtitle.Get()) subtitle->GetGameObject().SetActive(false);
        if (ui::TimerController* timer = _timer.Get()) timer->SetEnabled(false);
        if (wf::Text* text = _timerText.Get(); text && !TextOf("one_time_offer_key").empty())
            text->SetText(TextOf("one_time_offer_key"));
    } else if (_offer->EndTime()) {
        if (ui::TimerController* timer = _timer.Get()) timer->StartTimer(*_offer->EndTime());
    } else {
        SetActive(_timerZone, false);
        return false;
    }
    return true;
}

void RemoteOfferFullScreenPopup::SetPrice() {
    const std::string discount = _offer->DiscountValue.value_or(std::string());
    // An empty discount hides the label; DiscountText and the bounce animation later go by that
    // visibility.
    SetActive(_discountLabel, !discount.empty());
    if (Text* text = _discountText.Get(); text && !discount.empty()) {
        text->SetText(discount);
        if (auto* outline = text->GetGameObject().GetComponent<ui::Shadow>())
            outline->SetEffectColor(_discountOutlineColor);
    }
    const std::string fullPrice = _offer->FullPriceProductId.value_or(std::string());
    // The comparison price needs both products: the dearer one to show and the one really on sale.
    const bool showFullPrice = !fullPrice.empty() && !_offer->ProductId().empty();
    SetActive(_fullPriceGroup, showFullPrice);
    if (PurchaseProductButtonModule* fake = _fullPriceFakeButton.Get(); fake && showFullPrice) {
        // Cleared first so that no placeholder price is seen until the full-price product's own
        // price arrives. This button serves for display: the popup connects no purchase handlers
        // to it.
        if (Text* text = _fullPriceText.Get()) text->SetText(std::string());
        fake->SetProductId(fullPrice);
    }
}

// Builds the full-screen form of an offer. The order matters near the end: the cards, the price
// group and the timer zone must be in their final state before FinishInit, because the animation
// started there walks the cards and skips parts that are hidden.
void RemoteOfferFullScreenPopup::Init(RemoteOfferPtr offer) {
    if (!BeginInit(std::move(offer))) return;
    SetTitles();
    if (!SetTimer())
        if (RectTransform* icon = _iconRoot.Get()) {
            // With no timer above it, the icon moves up by 100 units.
            Transform& transform = icon->GetTransform();
            const Vector3 at = transform.LocalPosition();
            transform.SetLocalPosition(Vector3(at.x, at.y + 100, at.z));
        }
    CreateCards();
    const RemoteOfferLoot* loot = _offer->Loot();
    SetActive(_noAdsBadge, loot && loot->NoAds);
    CreateOfferIcon();
    SetPrice();
    ShowLastChance(false);
    FinishInit();
}

void RemoteOfferFullScreenPopup::CreateOfferIcon() {
    const std::optional<mailoffers::RemoteOfferData>& data = _offer->DisplayData();
    DressSmartIcon(data && data->Icon ? data->Icon->Index : 0, true);
}

// Places the 3D icon and, for a universal one, dresses it with the offer's resources. A smart icon
// is preferred; a skinned one is tried when there is none and the caller allows it. An icon that
// is not universal stays as its template made it.
void RemoteOfferFullScreenPopup::DressSmartIcon(int iconIndex, bool allowSkinned) {
    ui::UI3DScene* view = _ui3DScene.Get();
    if (!view) return;
    view->SetOutlineColorLimit(1);
    _icon.Reset(ResourceSpecialOfferIcon::Create(ProductId(), false, scene::ObjectLayer::Render3Dto2D(),
                                                 view->Holder(), iconIndex));
    const RemoteOfferLoot* loot = _offer ? _offer->Loot() : nullptr;
    ResourceSpecialOfferIcon* icon = _icon.Get();
    // A loot can only come from an offer, so past this line _offer is set and is read without
    // another test.
    if (!icon || !icon->IsUniversal() || !loot || loot->Resources.empty()) return;
    if (auto* smart = icon->GetGameObject().GetComponentInChildren<SmartOfferIcon>(true)) {
        smart->Init(loot->Resources, _chestSkinIdx);
        return;
    }
    if (!allowSkinned) return;
    const std::optional<mailoffers::RemoteOfferData>& data = _offer->DisplayData();
    if (auto* skinned = icon->GetGameObject().GetComponentInChildren<SkinnedOfferIcon>(true))
        skinned->Init(loot->Resources, data && data->Icon ? data->Icon->Options : std::nullopt);
    // Reached only on the skinned path: the view goes on rendering instead of taking a single
    // frame, and the outline is then bound to it.
    view->SetOneFrameCamera(false);
    if (ui::UI3DSceneOutline* outline = _iconOutline.Get()) outline->Init(view);
}

// Chooses the two title keys. Two keys fill both lines; the first key alone goes to the lower
// line. Without the first key the standard pair is used, even if the second is set.
void RemoteOfferFullScreenPopup::SetTitles() {
    const std::optional<mailoffers::RemoteOfferData>& data = _offer->DisplayData();
    const std::string key = data ? data->LocalizationKey.value_or(std::string()) : std::string();
    const std::string key2 = data ? data->LocalizationKey2.value_or(std::string()) : std::string();
    std::string up;
    std::string down;
    if (!key.empty() && !key2.empty()) {
        up = key;
        down = key2;
    } else if (key.empty()) {
        up = "remote_offer_special_key";
        down = "remote_offer_pack_key";
    } else {
        down = key;
    }
    Caption(up, down);
}

// Writes one or two title lines from texts, not keys, so a key whose text is empty counts as
// missing. A single text goes to the lower title, which moves to height 0 while the upper one is
// hidden. When neither text is available, both titles keep what the designer gave them.
void RemoteOfferFullScreenPopup::Caption(const std::string& up, const std::string& down) {
    const std::string upText = Localized(up);
    const std::string downText = Localized(down);
    if (!upText.empty() && !downText.empty()) {
        if (Text* t = _titleUp.Get()) t->SetText(upText);
        if (Text* t = _titleDown.Get()) t->SetText(downText);
    } else if (!upText.empty() || !downText.empty()) {
        if (Text* t = _titleDown.Get()) t->SetText(upText.empty() ? downText : upText);
        if (Text* t = _titleUp.Get()) t->GetGameObject().SetActive(false);
        MoveTitleUp(_titleDown.Get());
    }
}

// Makes the cards and the matching products together, so what is shown is also what
// OnPurchaseCompleted gives. Both grids start hidden, and MakeCard turns on those it uses.
void RemoteOfferFullScreenPopup::CreateCards() {
    if (RectTransform* grid = _resourcesGrid1.Get()) grid->GetGameObject().SetActive(false);
    if (RectTransform* grid = _resourcesGrid2.Get()) grid->GetGameObject().SetActive(false);
    RemoteOfferLoot* loot = _offer->Loot();
    if (!loot) return;
    // These are the resolved items, not the guaranteed and various lists. Equipment that has not
    // been resolved yet gets neither a card nor a product.
    const int equipment = static_cast<int>(loot->EquipmentRewards.size());
    const int total = equipment + static_cast<int>(loot->Resources.size());
    for (int i = 0; i < total; ++i) {
        if (i < equipment) {
            const OfferEquipmentReward& reward = loot->EquipmentRewards[static_cast<std::size_t>(i)];
            MakeCard(i, total, EquipmentLine(reward));
            _rewards.push_back(std::make_unique<EquipmentProduct>(
                std::make_shared<storage::EquipmentItem>(reward.EquipmentId, reward.Rarity, 1)));
        } else {
            // Equipment comes first, so the resource index is shifted back. With 2 items and 3
            // resources, card 2 is resource 0 and card 4 is resource 2.
            const OfferResourceReward& reward = loot->Resources[static_cast<std::size_t>(i - equipment)];
            MakeCard(i, total,
                     LineConfig(kResourceElements, BundleResourceIcon(reward.ResourceType), reward.Amount));
            _rewards.push_back(std::make_unique<ResourceProduct>(reward.ResourceType, reward.Amount));
        }
    }
}

// Fills the same popup from a store bundle in place of an offer. It shares the one-time guard with
// the offer form, so a popup shows one or the other. The bundle is kept as a plain pointer and
// must outlive the popup.
void RemoteOfferFullScreenPopup::Init(const settings::IAPStoreBundleSettings* bundle) {
    if (_isInited || !bundle) return;
    _isInited = true;
    _bundle = bundle;
    if (PurchaseProductButtonModule* button = _iapButton.Get())
        button->SetProductId(std::string(settings::IapProductIdByBundleType(bundle->BundleType())));
    SubscribeButton();
    // Hidden by default; the block for time-limited bundles below turns both back on.
    if (Text* subtitle = _subtitle.Get()) subtitle->GetGameObject().SetActive(false);
    SetActive(_timerZone, false);
    // A pair of captions is used only when complete. Otherwise the single caption takes the lower
    // line, and without that the standard pair is shown.
    if (!bundle->CaptionUpKey().empty() && !bundle->CaptionDownKey().empty())
        Caption(bundle->CaptionUpKey(), bundle->CaptionDownKey());
    else if (bundle->CaptionKey().empty())
        Caption("remote_offer_special_key", "remote_offer_pack_key");
    else
        Caption(std::string(), bundle->CaptionKey());
    ConfigureBundleIcon();
    // A showing of a time-limited bundle counts down to its end; the store manager's removal closes it.
    auto offers = storage::SaveGroup<storage::SaveOfferMembers>();
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    const storage::IAPTimeLimitedBundleData* limited =
        offers ? offers->GetIAPTimeLimitedBundleData(bundle->BundleType()) : nullptr;
    // The time window depends on how often the bundle has been offered, so both the save's record
    // and the settings are needed. If either is missing, the bundle is shown without a countdown.
    const settings::IAPStoreLimitedBundleTime* window =
        limited && settings
            ? settings->GetIAPStoreLimitedBundleTime(bundle->BundleType(), limited->offersCount)
            : nullptr;
    if (limited && window) {
        SetActive(_timerZone, true);
        if (Text* subtitle = _subtitle.Get()) subtitle->GetGameObject().SetActive(true);
        // The end is the saved start plus the window's length in seconds: a start at 12:00:00 and
        // a length of 3600 end at 13:00:00. Opening the popup again therefore does not restart the
        // countdown.
        if (ui::TimerController* timer = _timer.Get())
            timer->StartTimer(limited->startOfferTime.AddSeconds(window->Duration()));
        // This connection also serves as a flag: ShowLastChance shows a bundle's timer zone only
        // while it is connected. It must be made before the call to ShowLastChance below.
        if (StoreManager* manager = StoreManager::Instance())
            _limitedRemoved = manager->LimitedOfferRemoved.Connect(
                [this](StoreManager&, settings::IAPStoreBundleType type) { OnLimitedOfferRemoved(type); });
    }
    CreateBundleCards();
    SetActive(_noAdsBadge, false);
    SetActive(_discountLabel, false);
    SetActive(_fullPriceGroup, false);
    ShowLastChance(false);
    FinishInit();
}

// Puts the bundle's 3D icon into the view and, for an outfit, rearranges the popup around a
// character. Other bundles stop after the icon has been placed.
void RemoteOfferFullScreenPopup::ConfigureBundleIcon() {
    ui::UI3DScene* view = _ui3DScene.Get();
    if (!view) return;
    const bool outfit = IsOutfitBundle(*_bundle);
    Transform* holder = view->Holder();
    if (outfit) {
        view->SetOneFrameCamera(false);
        // Scaled relative to the holder's present size and before the icon is created under it.
        // Running this twice would halve it again, which the guard in Init prevents.
        if (holder) holder->SetLocalScale(holder->LocalScale() * 0.5f);
    }
    view->SetOutlineColorLimit(1);
    _iconBundle.Reset(
        StoreScreenBundleIcon::Create(_bundle->BundleType(), scene::ObjectLayer::Render3Dto2D(), holder));
    StoreScreenBundleIcon* icon = _iconBundle.Get();
    if (!icon) return;
    Transform& placed = icon->GetTransform();
    // The icon and its first child are brought to the holder's origin, so offsets stored in the
    // template do not shift the picture.
    placed.SetLocalPosition(Vector3(0, 0, 0));
    placed.SetLocalScale(Vector3(1, 1, 1));
    if (placed.ChildCount() > 0)
        if (Transform* child = placed.GetChild(0)) child->SetLocalPosition(Vector3(0, 0, 0));
    if (!outfit) return;
    // A dressed character stands beside the rewards instead of above them.
    if (RectTransform* spot = _iconCharacterSpot.Get()) spot->GetGameObject().SetActive(true);
    if (RectTransform* root = _iconRoot.Get(); root && _iconCharacterTransform) {
        // The designer's character spot serves as a pattern: its anchors and offsets are copied to
        // the icon's root.
        const RectTransform& pose = *_iconCharacterTransform.Get();
        root->SetAnchorMin(pose.AnchorMin());
        root->SetAnchorMax(pose.AnchorMax());
        root->SetOffsetMin(pose.OffsetMin());
        root->SetOffsetMax(pose.OffsetMax());
    }
    Transform& stage = view->GetTransform();
    for (std::size_t i = 0; i < stage.ChildCount(); ++i)
        if (Transform* child = stage.GetChild(i)) {
            Vector3 at = child->LocalPosition();
            // Each direct child of the stage moves by the same distance, so their positions
            // relative to one another stay the same.
            at.x += 1000;
            child->SetLocalPosition(at);
        }
    std::vector<Renderer*> renderers = icon->GetGameObject().GetComponentsInChildren<Renderer>(true);
    scene::Helpers::RemoveRendererStrokes(renderers);
    if (auto* character = icon->GetGameObject().GetComponentInChildren<StoreScreenBundleIconOutfit>(true))
        character->ConfigureForFullScreen();
}

// The last step of both full-screen Init forms, after the parts have been filled and shown or
// hidden.
void RemoteOfferFullScreenPopup::FinishInit() {
    // Above an ads banner the rewards, the price and the last-chance view sit higher.
    if (AdsBanner::IsActive())
        for (const GameObject* part : {_rewardsBase.Get(), _iapStatesRoot.Get(), _lastChanceDescription.Get(),
                                       _lastChanceButtonsRoot.Get()})
            if (auto* rect = part ? part->GetComponent<RectTransform>() : nullptr) {
                // The raise is added to the current position, so it must happen once per popup;
                // the one-time guard in Init sees to that.
                Vector2 at = rect->AnchoredPosition();
                at.y += kBannerRaise;
                rect->SetAnchoredPosition(at);
            }
    // A refresh still waiting from before is stopped, so only one is pending.
    StopRoutine(_layoutRefresh);
    _layoutRefresh = StartRoutine(RefreshRewardsLayout());
    PlayRewardAnimation();
}

Routine RemoteOfferFullScreenPopup::RefreshRewardsLayout() {
    // The cards were created in this frame, so the rebuild waits until the frame ends and then
    // lays out the whole reward area at once.
    co_await WaitForEndOfFrame{};
    if (auto* rect = _rewardsBase ? _rewardsBase->GetComponent<RectTransform>() : nullptr)
        LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

// Plays the pop-in from top to bottom, passing a running delay along. With both titles and the
// timer shown, they start at 0.1, 0.15 and 0.2 s, and the cards follow from 0.25 s. Hidden parts
// take no slot, so without the upper title the lower one starts at 0.1 s.
void RemoteOfferFullScreenPopup::PlayRewardAnimation() {
    auto active = [](const Component* part) { return part && part->GetGameObject().ActiveSelf(); };
    auto bounceGraphic = [&](Graphic* graphic, float delay) {
        if (graphic) ui::TweenPresetExtensions::DOShowBounce(*graphic, kBounce, kMaxScale, delay);
    };
    float delay = 0.05f;
    if (active(_titleUp.Get())) {
        delay = 0.1f;
        bounceGraphic(_titleUp.Get(), delay);
    }
    if (active(_titleDown.Get())) bounceGraphic(_titleDown.Get(), delay += kStep);
    if (_timerZone && _timerZone->ActiveSelf() && _timerZoneCanvas)
        ui::TweenPresetExtensions::DOShowBounce(*_timerZoneCanvas.Get(), kBounce, kMaxScale, delay += kStep);
    MarkAnimationPlayed(PlayPriceAnimation(delay));
}

// Animates the cards, the price and its labels, and returns the start time of the last one. From a
// delay of 0.2, two cards start at 0.25 and 0.3 s and the price at 0.4 s, after a longer pause.
// The delay grows inside the conditions, so a missing card or label leaves no gap.
float RemoteOfferFullScreenPopup::PlayPriceAnimation(float delay) {
    for (const auto& [card, grid] : _rewardItems)
        if (card) ui::TweenPresetExtensions::DOShowBounce(*card, kBounce, kMaxScale, delay += kStep);
    if (Text* price = _priceText.Get())
        ui::TweenPresetExtensions::DOShowBounce(*price, kBounce, kMaxScale, delay += 0.1f);
    if (_fullPriceGroup && _fullPriceGroup->ActiveSelf())
        if (auto* group = _fullPriceGroup->GetComponent<CanvasGroup>())
            ui::TweenPresetExtensions::DOShowBounce(*group, kBounce, kMaxScale, delay += kStep);
    if (_discountLabel && _discountLabel->ActiveSelf())
        if (auto* badge = _discountLabel->GetComponent<Image>())
            ui::TweenPresetExtensions::DOShowBounce(*badge, kBounce, kMaxScale, delay += kStep);
    return delay;
}

// Sets the played flag when the last bounce has ended: a last start at 0.4 s plus the bounce of
// 0.3 s gives 0.7 s. The callback holds a Ref and tests it, so a popup destroyed meanwhile is not
// written to. The sequence carries this popup's id, by which OnDestroy kills it.
void RemoteOfferFullScreenPopup::MarkAnimationPlayed(float delay) {
    Ref<RemoteOfferFullScreenPopup> self(this);
    Sequence played = Tweening::CreateSequence();
    played.AppendInterval(delay + kBounce);
    played.AppendCallback([self] {
        if (self) self->_rewardAnimationPlayed = true;
    });
    played.SetId(TweenId(this)).SetUpdate(true);
}

std::string RemoteOfferFullScreenPopup::DiscountText() const {
    return _discountLabel && _discountLabel->ActiveSelf() && _discountText ? _discountText->GetText()
                                                                           : std::string();
}

// The signal reports any bundle type that ends, so others are ignored. Closing with false marks it
// as no purchase, which lets the screen hold it back while a purchase runs.
void RemoteOfferFullScreenPopup::OnLimitedOfferRemoved(settings::IAPStoreBundleType type) {
    if (_bundle && _bundle->BundleType() == type) ClosingInvoked.Invoke(false);
}

StoreScreenBundleItem::Config RemoteOfferFullScreenPopup::EquipmentLine(const OfferEquipmentReward& reward) {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    std::optional<settings::AtlasSprite> icon =
        settings ? settings->GetEquipmentIcon(reward.EquipmentId) : std::nullopt;
    StoreScreenBundleItem::Config config;
    config.ViewElements = kEquipmentElements;
    config.Icon = icon ? Sprite::Named(icon->name) : nullptr;
    config.Amount = -1;
    // Stands in when no palette is loaded, so the rarity colours always have a source. Being
    // static, it is built once and shared by later calls.
    static const ui::Palette fallback;
    const ui::Palette* palette = ui::Palette::Instance();
    const lark::ColorScheme& scheme = (palette ? *palette : fallback).GetRarityColors(reward.Rarity);
    config.Color1 = ui::RarityPalette::Light(scheme);
    config.Color2 = ui::RarityPalette::Base(scheme);
    return config;
}

StoreScreenBundleItem::Config RemoteOfferFullScreenPopup::LineConfig(BundleItemElements elements,
                                                                     std::shared_ptr<Sprite> icon,
                                                                     int amount) const {
    StoreScreenBundleItem::Config config;
    config.ViewElements = elements;
    config.Icon = std::move(icon);
    config.Amount = amount;
    config.Color1 = _itemBackgroundColor;
    config.Color2 = _itemBackgroundColor1;
    return config;
}

// Creates one card in the row that RemoteOfferRewardGrid picks, or directly under the popup when
// that grid is not set. Callers must pass the final total, since it decides the row.
StoreScreenBundleItem* RemoteOfferFullScreenPopup::MakeCard(int index, int total,
                                                            StoreScreenBundleItem::Config config,
                                                            bool activateGrid) {
    const int gridNumber = RemoteOfferRewardGrid(index, total);
    RectTransform* grid = gridNumber == 2 ? _resourcesGrid2.Get() : _resourcesGrid1.Get();
    // The compact popup passes false here, because its ShowLastChance switches the grids itself.
    if (grid && activateGrid) grid->GetGameObject().SetActive(true);
    StoreScreenBundleItem* card = nullptr;
    if (StoreScreenBundleItem* source = _rewardItemSource.Get()) {
        card = Instantiate(source, grid ? &grid->GetTransform() : &GetTransform());
        if (card) {
            card->GetGameObject().SetActive(true);
            card->Initialize(config);
        }
    }
    // The entry is added even when no card could be made, so code that walks the list has to test
    // the card first.
    _rewardItems.emplace_back(card, gridNumber);
    return card;
}

void RemoteOfferFullScreenPopup::CreateBundleCards() {
    using settings::RewardType;
    if (RectTransform* grid = _resourcesGrid1.Get()) grid->GetGameObject().SetActive(false);
    if (RectTransform* grid = _resourcesGrid2.Get()) grid->GetGameObject().SetActive(false);
    const std::vector<settings::StoreScreenRewardSettings>& rewards = _bundle->Rewards();
    // The total and the index count a bundle's rewards, not the cards made. A reward without a
    // line still uses up its index, so the cards after it keep the row that their place in the
    // bundle gives them.
    const int total = static_cast<int>(rewards.size());
    int index = 0;
    for (const settings::StoreScreenRewardSettings& reward : rewards) {
        BundleRewardItem item = MakeBundleRewardItem(reward, "RemoteOfferFullScreenPopup");
        // The popup puts a bag's capacity line above its picture.
        if (std::optional<StoreScreenBundleItem::Config> line =
                BundleRewardLine(item, reward.RewardType, BundleItemElements::TopInfo, _itemInfoColor)) {
            line->Color1 = _itemBackgroundColor;
            line->Color2 = _itemBackgroundColor1;
            // The product is moved out only after the line has been made from the item. A reward
            // without a line adds neither a card nor a product.
            _rewards.push_back(std::move(item.product));
            MakeCard(index, total, std::move(*line));
        }
        ++index;
    }
}

bool RemoteOfferFullScreenPopup::TimerZoneShown() const {
    return _timerZone && _timerZone->ActiveSelf();
}

bool RemoteOfferFullScreenPopup::IsInLastChanceState() const {
    // There is no separate flag: the state is read from the title that ShowLastChance turns on and
    // off.
    return _lastChanceTitle && _lastChanceTitle->ActiveSelf();
}

bool RemoteOfferFullScreenPopup::NoAdsBadgeShown() const {
    return _noAdsBadge && _noAdsBadge->ActiveSelf();
}

std::string RemoteOfferFullScreenPopup::TitleUpText() const {
    // Caption hides an unused upper title without clearing it, so its visibility is tested to
    // avoid returning leftover text.
    return _titleUp && _titleUp->GetGameObject().ActiveSelf() ? _titleUp->GetText() : std::string();
}

std::string RemoteOfferFullScreenPopup::TitleDownText() const {
    return _titleDown ? _titleDown->GetText() : std::string();
}

std::string RemoteOfferFullScreenPopup::TimerText() const {
    return _timerText ? _timerText->GetText() : std::string();
}

// Switches between the normal view and the question asked before a one-time offer is given up.
// Each part is set in both directions, so the call can be repeated and also serves in Init to set
// the starting state.
void RemoteOfferFullScreenPopup::ShowLastChance(bool show) {
    SetActive(_titleFlare, !show);
    // Worked out again on each call, so coming back from the question does not bring up a timer
    // zone for an offer that has no end.
    const bool countdown =
        _bundle ? _limitedRemoved.IsConnected()
                : _offer && (_offer->EndTime() || _offer->Type() == mailoffers::OfferType::OneTime);
    SetActive(_timerZone, !show && countdown);
    SetActive(_rewardsBase, !show);
    SetActive(_iapStatesRoot, !show);
    SetActive(_lastChanceTitle, show);
    SetActive(_lastChanceDescription, show);
    SetActive(_lastChanceButtonsRoot, show);
    SetLastChanceButtons(show);
}

void RemoteOfferFullScreenPopup::SetLastChanceButtons(bool show) {
    // The purchase button cannot be pressed while the question is open.
    if (PurchaseProductButtonModule* button = _iapButton.Get())
        if (ui::NimboButton* host = button->MainComponent()) host->SetInteractable(!show);
    if (show) {
        // The stored id shows that the handler is already there, so showing the question twice
        // does not make one press count twice. The ids return to 0 when the question is hidden,
        // which allows it to be asked again.
        if (_lastChanceYesButton && !_yesClick)
            _yesClick = _lastChanceYesButton->AddOnClick([this] { InvokeClosing(); });
        if (_lastChanceNoButton && !_noClick)
            _noClick = _lastChanceNoButton->AddOnClick([this] { ShowLastChance(false); });
    } else {
        if (_lastChanceYesButton && _yesClick) _lastChanceYesButton->RemoveOnClick(_yesClick);
        if (_lastChanceNoButton && _noClick) _lastChanceNoButton->RemoveOnClick(_noClick);
        _yesClick = 0;
        _noClick = 0;
    }
}

// The first attempt to close a one-time offer brings up the question instead; an attempt made
// while the question is open really closes. Offers of other types and bundles close at once.
void RemoteOfferFullScreenPopup::CloseAttempt() {
    if (_offer && _offer->Type() == mailoffers::OfferType::OneTime && !IsInLastChanceState()) {
        ShowLastChance(true);
        return;
    }
    InvokeClosing();
}

void RemoteOfferFullScreenPopup::InvokeClosing() {
    // The card animations run under each card's own id, so killing the popup's tweens would not
    // stop them.
    for (const auto& [card, grid] : _rewardItems)
        if (card) Tweening::Kill(TweenId(card));
    ClosingInvoked.Invoke(false);
}

// Reacts to the start of a purchase; other button states are ignored. The gate is told first, so a
// close that a PurchaseInvoked listener asks for is already held back. A bundle is tracked too but
// sends no PurchaseInvoked, since that signal carries an offer.
void RemoteOfferFullScreenPopup::OnPurchaseStateChanged(PurchaseProductButtonModule::State state) {
    if (state != PurchaseProductButtonModule::State::Purchasing || (!_offer && !_bundle)) return;
    _closeGate.PurchaseStarted();
    if (_offer) PurchaseInvoked.Invoke(_offer);
    services::AnalyticsHelper::TrackIAPOfferEvent(services::IAPOfferEventType::IapOfferPressed, ProductId(),
                                                  services::IAPOfferEventSource::RemoteOffer);
}

// Finishes a purchase: a failure is just reported and leaves the popup open, while a success gives
// the products, records the purchase and closes.
void RemoteOfferFullScreenPopup::OnPurchaseCompleted(const PurchaseProductResult& result) {
    // Whatever the answer, a close held back during the purchase goes ahead once it is handled.
    struct EndPurchase {
        // Released in a destructor so that each return below, the failure path included, opens the
        // gate again.
        PurchaseCloseGate& gate;
        ~EndPurchase() { gate.PurchaseEnded(); }
    } end{_closeGate};
    if (!_offer && !_bundle) return;
    if (!result.IsSucceeded()) {
        if (_offer) PurchaseFailed.Invoke(_offer, result.ToString());
        return;
    }
    // The rewards are given before any closing signal, so the grant does not depend on what the
    // listeners do with the popup.
    for (const std::unique_ptr<screens::IProduct>& reward : _rewards)
        reward->Give(StoreHero(), RewardPlacement, true);
    // The popup closes either here or after the purchase has been recorded, depending on
    // ClosesBeforeJournal. The two tests are opposites, so a success sends one closing signal.
    if (ClosesBeforeJournal()) ClosingInvoked.Invoke(true);
    if (auto store = storage::SaveGroup<storage::SaveStoreMembers>())
        store->SetResourceOfferCooldown(result.ProductId);
    if (IPurchaseFulfilment* fulfilment = IapService::Instance().Fulfilment())
        fulfilment->OpenProductContentSafety(result.ProductId, IapOperationType::Purchase);
    std::vector<const screens::IProduct*> products;
    // The list borrows the products; _rewards still owns them and must not change during the call.
    for (const std::unique_ptr<screens::IProduct>& reward : _rewards) products.push_back(reward.get());
    mailoffers::OffersServiceHelper::AddPurchase(result.ProductId, products);
    services::AnalyticsHelper::TrackIAPOfferEvent(services::IAPOfferEventType::IapOfferTaken, ProductId(),
                                                  services::IAPOfferEventSource::RemoteOffer);
    if (!ClosesBeforeJournal()) ClosingInvoked.Invoke(true);
    // A bundle has no loot, so premium can come only from an offer whose loot has NoAds, and only
    // when GrantsPremium agrees.
    if (const RemoteOfferLoot* loot = _offer ? _offer->Loot() : nullptr;
        GrantsPremium() && loot && loot->NoAds)
        platform::CorvKit::enablePremium();
    if (session::ISessionStore* store = session::SessionOffers::Store())
        if (store->IsStoreScreenOpen()) store->ForceHideStoreScreen(false);
}

// Ends the connections made in Init. The click id is set to 0 afterwards, so a second call does
// not remove the handler again.
void RemoteOfferFullScreenPopup::Disconnect() {
    _limitedRemoved.Disconnect();
    _stateChanged.Disconnect();
    _completed.Disconnect();
    if (_closeButton && _closeClick) _closeButton->RemoveOnClick(_closeClick);
    _closeClick = 0;
}

// Called on disabling and again on destruction. The references are emptied after use, so the
// second call finds nothing to destroy.
void RemoteOfferFullScreenPopup::ReturnIcons() {
    if (ResourceSpecialOfferIcon* icon = _icon.Get()) icon->Destroy();
    if (StoreScreenBundleIcon* icon = _iconBundle.Get()) icon->Destroy();
    _icon.Reset(nullptr);
    _iconBundle.Reset(nullptr);
}

void RemoteOfferFullScreenPopup::OnDisable() {
    ReturnIcons();
    _limitedRemoved.Disconnect();
}

// Tweens and handlers that refer to this popup are stopped before the icons go, and the timer is
// stopped last.
void RemoteOfferFullScreenPopup::OnDestroy() {
    Tweening::Kill(TweenId(this));
    Disconnect();
    ReturnIcons();
    if (_timer) _timer->StopTimer();
}

// ---- the compact popup ----

RemoteOfferScreenPopup* RemoteOfferScreenPopup::Create(const RemoteOfferPtr& offer,
                                                       RemoteOfferScreenPopupFactory* factory,
                                                       Transform* parent) {
    return TakeOfferPopup(offer, factory, parent);
}

// The compact form has no place for equipment cards or the no-ads badge, so it takes resource-only
// offers. It looks at the resolved equipment, which must therefore be filled in before this is
// asked.
bool RemoteOfferScreenPopup::CanShow(const RemoteOffer& offer) {
    const RemoteOfferLoot* loot = offer.Loot();
    return loot && loot->EquipmentRewards.empty() && !loot->NoAds;
}

float RemoteOfferScreenPopup::Height() const {
    return _root ? _root->SizeDelta().y : 0.0f;
}

void RemoteOfferScreenPopup::SetHeight(float height) {
    if (RectTransform* root = _root.Get()) {
        // Only the height is replaced, so the designer's width stays.
        Vector2 size = root->SizeDelta();
        size.y = height;
        root->SetSizeDelta(size);
    }
}

// Builds the compact form with the shared steps, but with its own title, cards and height and
// without FinishInit, so there is no raise for an ads banner. The height must be known before
// ShowLastChance, which applies it again.
void RemoteOfferScreenPopup::Init(RemoteOfferPtr offer) {
    if (!BeginInit(std::move(offer))) return;
    // A touch beside the popup counts as an attempt to close, so a one-time offer asks its
    // question here as well.
    if (_touchBlocker) _blockerClick = _touchBlocker->AddOnClick([this] { CloseAttempt(); });
    const std::optional<mailoffers::RemoteOfferData>& data = _offer->DisplayData();
    const std::string key = data ? data->LocalizationKey.value_or(std::string()) : std::string();
    // There is one title line, and its text keeps its letter case, unlike the titles of the full
    // popup. If the text is not available, the designer's stays.
    if (Text* title = _titleDown.Get(); title && !TextOf(key.empty() ? "mega_pack_key" : key).empty())
        title->SetText(TextOf(key.empty() ? "mega_pack_key" : key));
    // The countdown's fitter sizes the zone again once the new text has been laid out.
    if (ContentSizeFitter* fitter = _timerFitter.Get()) fitter->SetEnabled(false);
    _actualHeight = _standardHeight;
    if (!SetTimer()) _actualHeight += _noTimerShift;
    const RemoteOfferLoot* loot = _offer->Loot();
    const std::vector<OfferResourceReward> none;
    const std::vector<OfferResourceReward>& resources = loot ? loot->Resources : none;
    const int total = static_cast<int>(resources.size());
    // More than four cards is also where RemoteOfferRewardGrid starts the second row. Five
    // resources in an offer with no end give the standard height plus both shifts.
    if (total > 4) _actualHeight += _aLotOfResourcesShift;
    SetHeight(_actualHeight);
    for (int i = 0; i < total; ++i) {
        const OfferResourceReward& reward = resources[static_cast<std::size_t>(i)];
        StoreScreenBundleItem::Config config;
        config.ViewElements = kCompactResourceElements;
        config.Icon = BundleResourceIcon(reward.ResourceType);
        config.Amount = reward.Amount;
        config.Color1 = _itemOutlineColor;
        config.Color2 = _itemBackgroundColor;
        MakeCard(i, total, std::move(config), false);
        _rewards.push_back(std::make_unique<ResourceProduct>(reward.ResourceType, reward.Amount));
    }
    if (ui::UI3DScene* view = _ui3DScene.Get()) view->SetOutlineColor(_itemOutlineColor);
    // Skinned icons are not allowed here, and icon 0 is used whatever the display data asks for.
    DressSmartIcon(0, false);
    SetPrice();
    ShowLastChance(false);
    // One step is taken off because each card adds it before starting: 0.05 + 0.05 puts the first
    // card at 0.1 s.
    MarkAnimationPlayed(PlayPriceAnimation(0.1f - kStep));
    StopRoutine(_refit);
    _refit = StartRoutine(RefitTimer());
}

Routine RemoteOfferScreenPopup::RefitTimer() {
    co_await WaitForEndOfFrame{};
    if (ContentSizeFitter* fitter = _timerFitter.Get()) fitter->SetEnabled(true);
}

// The compact form of the question hides the two card grids in place of a common reward area. The
// popup shrinks to its standard height meanwhile and gets the height computed in Init back
// afterwards.
void RemoteOfferScreenPopup::ShowLastChance(bool show) {
    const bool countdown = _offer && (_offer->EndTime() || _offer->Type() == mailoffers::OfferType::OneTime);
    SetActive(_timerZone, !show && countdown);
    if (RectTransform* grid = _resourcesGrid1.Get()) grid->GetGameObject().SetActive(!show);
    if (RectTransform* grid = _resourcesGrid2.Get()) grid->GetGameObject().SetActive(!show);
    SetActive(_iapStatesRoot, !show);
    SetActive(_lastChanceTitle, show);
    SetActive(_lastChanceDescription, show);
    SetActive(_lastChanceButtonsRoot, show);
    SetHeight(show ? _standardHeight : _actualHeight);
    SetLastChanceButtons(show);
}

void RemoteOfferScreenPopup::InvokeClosing() {
    ClosingInvoked.Invoke(false);
}

void RemoteOfferScreenPopup::OnDestroy() {
    // The compact popup's own handler and routine go first; the base class then cleans up what
    // BeginInit and the shared steps set up.
    if (_touchBlocker && _blockerClick) _touchBlocker->RemoveOnClick(_blockerClick);
    _blockerClick = 0;
    StopRoutine(_refit);
    RemoteOfferFullScreenPopup::OnDestroy();
}

// ---- the screen ----

void RemoteOfferScreen::OnLoaded(Parameters parameters) {
    UIScreen::OnLoaded(parameters);
    Transform* parent = _popupRoot ? &_popupRoot->GetTransform() : &GetTransform();
    if (parameters.Offer) {
        // Reported before a popup is chosen, so it is sent even when none can be made.
        services::AnalyticsHelper::TrackPurchaseProductOffered(parameters.Offer->ProductId());
        // An offer that asks for the compact popup gets it when the compact form can show all of it.
        RemoteOfferFullScreenPopup* popup =
            parameters.Offer->AsksForCompactPopup() && RemoteOfferScreenPopup::CanShow(*parameters.Offer)
                ? RemoteOfferScreenPopup::Create(parameters.Offer, _popupFactory.Get(), parent)
                : nullptr;
        // Also covers a compact popup that could not be made, for example because its factory has
        // no template.
        if (!popup)
            popup =
                RemoteOfferFullScreenPopup::Create(parameters.Offer, _fullScreenPopupFactory.Get(), parent);
        if (popup) {
            _popup.Reset(popup);
            Ref<RemoteOfferScreen> self(this);
            // The signal may outlast the screen, so the handler tests its Ref before closing.
            _closing = popup->ClosingInvoked.Connect([self](bool purchased) {
                if (self) self->Close(purchased);
            });
            if (parameters.PurchaseInvoked)
                _invoked = popup->PurchaseInvoked.Connect(parameters.PurchaseInvoked);
            if (parameters.PurchaseFailed) _failed = popup->PurchaseFailed.Connect(parameters.PurchaseFailed);
        }
    }
    if (missions::TutorialController* tutorial = missions::TutorialController::Current()) {
        // The earlier visibility is remembered, so a tutorial that was already hidden is not
        // turned on when the screen closes.
        _tutorialVisible = tutorial->Visible();
        _tutorialHidden = true;
        tutorial->SetVisible(false);
    }
    // Input stays off during the fade-in; Appear turns it on. Until then OnBackButtonPressed
    // suppresses the back button too.
    SetPanelInteractable(false);
    if (Image* shade = _shade.Get()) shade->SetAlpha(0);
    if (CanvasGroup* panel = _canvasGroup.Get()) {
        panel->SetAlpha(0);
        panel->GetTransform().SetLocalScale(Vector3(0, 0, 0));
    }
    StopRoutine(_appear);
    _appear = StartRoutine(Appear());
    // No popup to sell with: the chain of screens goes on.
    if (!_popup) Close(false);
}

void RemoteOfferScreen::SetPanelInteractable(bool value) {
    if (CanvasGroup* panel = _canvasGroup.Get()) panel->SetInteractable(value);
    if (_touchBlocker) _touchBlocker->SetInteractable(value);
}

Routine RemoteOfferScreen::Appear() {
    if (Image* shade = _shade.Get())
        Tweens::DOFade(*shade, 0.3f, kAppear).SetId(TweenId(this)).SetUpdate(true);
    if (CanvasGroup* panel = _canvasGroup.Get())
        UIAnimationExtensions::ShowCanvasGroup(*panel, 0, kAppear, true, false);
    // Real time is used, so a slowed or paused game does not delay the moment the panel takes
    // input.
    co_await WaitForSecondsRealtime{kAppear};
    // A close that began during the fade-in has already turned input off, and it must stay off.
    if (!_closed) SetPanelInteractable(true);
}

// Back closes the screen under the same conditions as a touch. At other times, such as during the
// fades or a running purchase, the press is suppressed.
void RemoteOfferScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    const bool purchasing = _popup && _popup->IsPurchaseRunning();
    if (_canvasGroup && _canvasGroup->Interactable() && !_closed && !purchasing)
        Close(false);
    else
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

// The popup's way to close. A close without a purchase first asks the gate; one after a purchase
// goes straight through, since the rewards have been given by then.
void RemoteOfferScreen::Close(bool purchased) {
    if (_closed) return;
    // The platform's dialog is open: closing now would leave the grant to a popup being destroyed.
    Ref<RemoteOfferScreen> self(this);
    // While a purchase runs, the gate refuses and keeps the callback for later. If the purchase
    // then succeeds, Close(true) has already set _closed, so the held call ends at the first line;
    // after a failure it closes the screen.
    if (!purchased && _popup && !_popup->CloseGate().AllowClose([self] {
            if (self) self->Close(false);
        }))
        return;
    _closed = true;
    Close(RemoteOfferScreenResult{purchased});
}

// Starts the closing animation and hands over the result at its end. It sets _closed itself
// because it can also be called without going through the other overload.
void RemoteOfferScreen::Close(RemoteOfferScreenResult result) {
    _closed = true;
    SetPanelInteractable(false);
    StopRoutine(_appear);
    if (!ScreenHandle()) return;
    ClosingStarted();
    if (CanvasGroup* panel = _canvasGroup.Get())
        UIAnimationExtensions::HideCanvasGroup(*panel, 0, kAppear, true, false);
    Ref<RemoteOfferScreen> self(this);
    Sequence closing = Tweening::CreateSequence();
    if (Image* shade = _shade.Get()) closing.Insert(0, Tweens::DOFade(*shade, 0.0f, kClose));
    // The callback is placed at the closing time, so the screen stays until then. The tutorial is
    // restored first, because the base Close may end this screen. The qualified call is needed: a
    // plain Close would come back to this class and start the animation again.
    closing.InsertCallback(kClose, [self, result] {
        if (!self) return;
        self->RestoreTutorial();
        self->UIScreen::Close(result);
    });
    closing.SetId(TweenId(this)).SetUpdate(true);
}

// Runs from the closing callback and again from OnDestroy. The flag is cleared first, so the
// second call does not override a visibility that was set in between.
void RemoteOfferScreen::RestoreTutorial() {
    if (!_tutorialHidden) return;
    _tutorialHidden = false;
    if (missions::TutorialController* tutorial = missions::TutorialController::Current())
        tutorial->SetVisible(_tutorialVisible);
}

void RemoteOfferScreen::OnDestroy() {
    // A screen torn down without its closing animation still gives the tutorial layer back.
    RestoreTutorial();
    StopRoutine(_appear);
    Tweening::Kill(TweenId(this));
    // The panel's fade runs under the panel's own id, so killing the screen's tweens does not
    // reach it.
    if (_canvasGroup) Tweening::Kill(TweenId(_canvasGroup.Get()));
    // The popup's signals are cut before the base class tears the screen down.
    _closing.Disconnect();
    _invoked.Disconnect();
    _failed.Disconnect();
    UIScreen::OnDestroy();
}

}  // namespace wf::store

// Explicit instantiations: the factory templates' members are compiled here, once for each popup
// type.
template class wf::scene::FactoryBase<wf::store::RemoteOfferFullScreenPopupFactory,
                                      wf::store::RemoteOfferFullScreenPopup>;
template class wf::scene::TypedFactory<wf::store::RemoteOfferFullScreenPopupFactory,
                                       wf::store::RemoteOfferFullScreenPopup,
                                       wf::settings::ResourceSpecialOfferColor>;
template class wf::scene::FactoryBase<wf::store::RemoteOfferScreenPopupFactory,
                                      wf::store::RemoteOfferScreenPopup>;
template class wf::scene::TypedFactory<wf::store::RemoteOfferScreenPopupFactory,
                                       wf::store::RemoteOfferScreenPopup,
                                       wf::settings::ResourceSpecialOfferColor>;

// The names are plain text, separate from the C++ names: renaming a class does not change the name
// it is registered under.
WF_COMPONENT(wf::store::RemoteOfferFullScreenPopup, "RemoteOfferFullScreenPopup");
WF_COMPONENT(wf::store::RemoteOfferFullScreenPopupFactory, "RemoteOfferFullScreenPopupFactory");
WF_COMPONENT(wf::store::RemoteOfferScreenPopup, "RemoteOfferScreenPopup");
WF_COMPONENT(wf::store::RemoteOfferScreenPopupFactory, "RemoteOfferScreenPopupFactory");
WF_COMPONENT(wf::store::RemoteOfferScreen, "RemoteOfferScreen");
