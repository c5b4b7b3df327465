#include "store/screen/StoreBundles.h"

#include <algorithm>

#include "app/lark/ColorExtensions.h"
#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweening.h"
#include "equipment/wardrobe/WardrobeController.h"
#include "mailoffers/offers/OffersServiceHelper.h"
#include "platform/corvkit/CorvKit.h"
#include "scene/layers/ObjectLayer.h"
#include "screens/wardrobe/BuyWardrobeOutfitScreen.h"
#include "services/analytics/AnalyticsHelper.h"
#include "services/localization/LocalizationService.h"
#include "session/manager/GameManager.h"
#include "session/offers/SessionOffers.h"
#include "settings/BackpackSettings.h"
#include "settings/GameSettings.h"
#include "storage/save/GameSaveData.h"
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

const std::string& TextOf(const Ref<Text>& text) {
    static const std::string none;
    return text ? text->GetText() : none;
}

void SetLayerRecursively(Transform& root, int layer) {
    root.GetGameObject().SetLayer(layer);
    for (std::size_t i = 0; i < root.ChildCount(); ++i)
        if (Transform* child = root.GetChild(i)) SetLayerRecursively(*child, layer);
}

}  // namespace

std::shared_ptr<Sprite> BundleResourceIcon(settings::ResourceType type) {
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    const std::string* name = settings ? settings->GetResourceIcon(type) : nullptr;
    return name && !name->empty() ? Sprite::Named(*name) : nullptr;
}

BundleRewardItem MakeBundleRewardItem(const settings::StoreScreenRewardSettings& reward,
                                      std::string_view caller) {
    using settings::RewardType;
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    BundleRewardItem item;
    switch (reward.RewardType) {
        case RewardType::Outfit: {
            session::GameManager* manager = session::GameManager::Instance();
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
            if (!backpack) {
                Debug::LogError(std::string(caller) + ": the bundle's bag \"" + reward.Id +
                                "\" is not in the settings.");
                break;
            }
            item.product = std::make_unique<screens::BackpackProduct>(*backpack);
            if (std::optional<settings::AtlasSprite> atlas = settings->Backpacks().GetIcon(reward.Id))
                item.icon = Sprite::Named(atlas->name);
            item.amount = reward.Amount;
            item.backpack = backpack;
            break;
        }
        case RewardType::Resource:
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

void StoreScreenBundleItem::Initialize(std::int32_t elements, std::shared_ptr<Sprite> icon, int amount,
                                       Color color1, Color color2) {
    _elements = elements;
    auto has = [elements](BundleItemElements e) { return (elements & static_cast<std::int32_t>(e)) != 0; };
    if (_icon) _icon->SetSprite(icon);
    if (_iconOutline) {
        _iconOutline->SetSprite(icon);
        _iconOutline->GetGameObject().SetActive(has(BundleItemElements::IconOutline));
    }
    if (_amountText) {
        _amountText->GetGameObject().SetActive(has(BundleItemElements::Amount));
        _amountText->SetText(Format(CultureInfo::Invariant(), "{0}", amount));
    }
    if (_outline) _outline->SetActive(has(BundleItemElements::Outline));
    if (_bottomInfo) _bottomInfo->SetActive(has(BundleItemElements::BottomInfo));
    if (_back1) _back1->SetColor(color1);
    if (_back2) _back2->SetColor(color2);
}

void StoreScreenBundleItem::SetBottomInfo(Color infoColor, const std::string& info0,
                                          const std::string& info1Key) {
    if (_info0) {
        _info0->SetColor(infoColor);
        _info0->SetText(info0);
    }
    if (_info1) _info1->SetKey(info1Key);
}

const std::string& StoreScreenBundleItem::AmountText() const {
    return TextOf(_amountText);
}

const std::string& StoreScreenBundleItem::Info0() const {
    return TextOf(_info0);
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

bool StoreScreenBundle::IsReady() const {
    return !_ui3DScene || _ui3DScene->IsReady();
}

bool StoreScreenBundle::SpacerShown() const {
    return _fakeShift && _fakeShift->ActiveSelf();
}

bool StoreScreenBundle::TimerShown() const {
    return _timerZone ? _timerZone->ActiveSelf() : _timerEndTime.has_value();
}

const std::string& StoreScreenBundle::TimerText() const {
    return TextOf(_timer);
}

const std::string& StoreScreenBundle::ColorCaption() const {
    return TextOf(_colorCaptionText);
}

void StoreScreenBundle::Initialize(const settings::IAPStoreBundleSettings* bundleSettings,
                                   const std::string& source, std::function<void(bool)> callback,
                                   float flareDelay, const std::string& placement, int offset) {
    _source = source;
    _bundleSettings = bundleSettings;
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
    _purchaseCallback = std::move(callback);
    _rewardPlacement = placement;
    if (const settings::IAPStoreBundleSettings* bundle = bundleSettings) {
        if (ui::UI3DScene* view = _ui3DScene.Get()) {
            view->SetIsOutlineEnabled(bundle->UseIconOutline());
            Transform& stage = view->GetTransform();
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
        SetProductId(std::string(settings::IapProductIdByBundleType(bundle->BundleType())));
        const settings::GameSettings* settings = settings::GameSettings::Instance();
        if (GameObject* label = _noAdsLabel.Get())
            label->SetActive(settings && settings->IsProductRemoveAds(ProductId()) &&
                             !platform::CorvKit::IsPremium() && !IapServiceHelper::HasAnySubscription());
        for (const settings::StoreScreenRewardSettings& reward : bundle->Rewards()) AddReward(reward);
        if (GameObject* sale = _valueLabel.Get()) {
            sale->SetActive(bundle->SaleValue() >= 1);
            if (bundle->SaleValue() >= 1 && _valueLabelText) {
                _valueLabelText->SetText(Format(CultureInfo::Invariant(), "{0}%", bundle->SaleValue()));
                _valueLabelText->SetColor(_valueLabelColor);
            }
        }
        auto offers = storage::SaveGroup<storage::SaveOfferMembers>();
        const storage::IAPTimeLimitedBundleData* limited =
            offers ? offers->GetIAPTimeLimitedBundleData(bundle->BundleType()) : nullptr;
        const settings::IAPStoreLimitedBundleTime* window =
            limited && settings
                ? settings->GetIAPStoreLimitedBundleTime(bundle->BundleType(), limited->offersCount)
                : nullptr;
        if (limited && window) StartTimer(limited->startOfferTime.AddSeconds(window->Duration()));
    }
    if (GameObject* spacer = _fakeShift.Get()) {
        spacer->SetActive(StoreRules::BundleShowsSpacer(_items.size()));
        if (spacer->ActiveSelf()) spacer->GetTransform().SetAsLastSibling();
    }
    if (ui::UIFlareFx* flare = _flareFx.Get()) {
        flare->StopFx();
        flare->PlayFx(flareDelay);
    }
}

StoreScreenBundleItem* StoreScreenBundle::MakeLine(std::int32_t elements, std::shared_ptr<Sprite> icon,
                                                   int amount) {
    StoreScreenBundleItem* source = _itemTemplate.Get();
    if (!source) return nullptr;
    Transform* parent = _itemsParent ? &_itemsParent->GetTransform() : &GetTransform();
    StoreScreenBundleItem* line = Instantiate(source, parent);
    if (!line) return nullptr;
    line->GetGameObject().SetActive(true);
    line->Initialize(elements, std::move(icon), amount, _itemBack1, _itemBack2);
    _lines.push_back(line);
    return line;
}

void StoreScreenBundle::AddReward(const settings::StoreScreenRewardSettings& reward) {
    using settings::RewardType;
    BundleRewardItem item = MakeBundleRewardItem(reward, "StoreScreenBundle");
    if (!item.product) return;
    _items.push_back(std::move(item.product));
    switch (reward.RewardType) {
        case RewardType::Outfit:
            MakeLine(
                BundleItemElements::Default | BundleItemElements::Outline | BundleItemElements::IconOutline,
                std::move(item.icon), item.amount);
            break;
        case RewardType::Bag:
            if (StoreScreenBundleItem* line =
                    MakeLine(BundleItemElements::Default | BundleItemElements::Amount |
                                 BundleItemElements::Outline | BundleItemElements::BottomInfo,
                             std::move(item.icon), item.amount))
                line->SetBottomInfo(_itemInfoColor,
                                    StoreRules::BagCapacityInfo(item.backpack->CapacityBonus()),
                                    "capacity_key");
            break;
        default:
            MakeLine(BundleItemElements::Default | BundleItemElements::Amount | BundleItemElements::Outline,
                     std::move(item.icon), item.amount);
            break;
    }
}

void StoreScreenBundle::GiveReward() {
    if (_items.empty()) return;
    for (const std::unique_ptr<screens::IProduct>& item : _items)
        item->Give(StoreHero(), _rewardPlacement, true);
    if (session::ISessionStore* store = session::SessionOffers::Store())
        if (store->IsStoreScreenOpen()) store->ForceHideStoreScreen(true);
    if (_purchaseCallback) _purchaseCallback(true);
}

void StoreScreenBundle::StartTimer(DateTime endTime) {
    StopTimer();
    _timerEndTime = endTime;
    if (GameObject* zone = _timerZone.Get()) zone->SetActive(true);
    UpdateTimer();
}

void StoreScreenBundle::StopTimer() {
    StopRoutine(_timerUpdate);
    _timerUpdate = RoutineHandle();
    _timerEndTime.reset();
    if (GameObject* zone = _timerZone.Get()) zone->SetActive(false);
}

void StoreScreenBundle::UpdateTimer() {
    if (!_timerEndTime) return;
    const TimeSpan left = *_timerEndTime - DeviceClock::UtcNow();
    if (left <= TimeSpan()) {
        StopTimer();
        return;
    }
    float period = 1;
    const std::string text = _isShortFormat ? ui::OfferTimeFormatter::ToTimerShortFormat(left, period)
                                            : ui::OfferTimeFormatter::ToTimerLongFormat(left, period);
    if (_timer) _timer->SetText(text);
    StopRoutine(_timerUpdate);
    _timerUpdate = StartRoutine(TimerRefresh(period));
}

Routine StoreScreenBundle::TimerRefresh(float period) {
    co_await WaitForSecondsRealtime{period};
    _timerUpdate = RoutineHandle();
    UpdateTimer();
}

void StoreScreenBundle::OnButtonState(PurchaseProductButtonModule::State state) {
    if (state != PurchaseProductButtonModule::State::Purchasing || !_bundleSettings) return;
    services::AnalyticsHelper::TrackIAPOfferEvent(
        services::IAPOfferEventType::IapStoreOfferPressed,
        std::string(settings::IapProductIdByBundleType(_bundleSettings->BundleType())), _source);
}

void StoreScreenBundle::OnButtonPurchase(const PurchaseProductResult& result) {
    if (!result.IsSucceeded()) return;
    GiveReward();
    if (IPurchaseFulfilment* fulfilment = IapService::Instance().Fulfilment())
        fulfilment->OpenProductContentSafety(result.ProductId, IapOperationType::Purchase);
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
    if (ui::UI3DScene* view = _ui3DScene.Get(); view && _icon && view->IsReady() && view->OneFrameCamera())
        view->RenderOneFrame();
}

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

void StoreBundleScreen::SetContentInteractable(bool value) {
    if (CanvasGroup* content = _canvasGroup.Get()) content->SetInteractable(value);
    if (_closeButton) _closeButton->SetInteractable(value);
    if (_touchBlocker) _touchBlocker->SetInteractable(value);
}

void StoreBundleScreen::OnLoaded(Parameters parameters) {
    UIScreen::OnLoaded(parameters);
    _source = parameters.Source;
    std::string productId;
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    if (parameters.BundleSettings && settings && settings->BundleOfferScreentType() != 0) {
        std::vector<Ref<RemoteOfferFullScreenPopup>> templates;
        if (GameObject* root = _fullScreenPopupTemplates.Get())
            for (RemoteOfferFullScreenPopup* popup :
                 root->GetComponentsInChildren<RemoteOfferFullScreenPopup>(true))
                templates.emplace_back(popup);
        Transform* parent = _canvasGroup ? &_canvasGroup->GetTransform() : &GetTransform();
        if (RemoteOfferFullScreenPopup* popup =
                RemoteOfferFullScreenPopup::Create(parameters.BundleSettings, templates, parent)) {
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

void StoreBundleScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    if (_canvasGroup && _canvasGroup->Interactable() && !_closed)
        Close();
    else
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

RemoteOfferFullScreenPopup* StoreBundleScreen::FullScreenPopup() const {
    return dynamic_cast<RemoteOfferFullScreenPopup*>(_fullScreenPopup.Get());
}

void StoreBundleScreen::Close(PurchaseScreenResult result) {
    if (_closed) return;
    // A removed limited bundle closes its popup; while the platform's dialog is open that close waits for
    // the purchase's end, so a paid bundle is still granted by the popup that sold it.
    Ref<StoreBundleScreen> self(this);
    if (RemoteOfferFullScreenPopup* popup = FullScreenPopup();
        popup && result != PurchaseScreenResult::Purchased && !popup->CloseGate().AllowClose([self] {
            if (self) self->Close();
        }))
        return;
    _closed = true;
    SetContentInteractable(false);
    StopRoutine(_appear);
    if (_ownTrackingData) services::AnalyticsHelper::ResetPurchaseTrackingData();
    _ownTrackingData = false;
    if (_closeButton && _closeClick) _closeButton->RemoveOnClick(_closeClick);
    _closeClick = 0;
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
    closing.InsertCallback(kClose, [self, result] {
        if (self) self->UIScreen::Close(result);
    });
    closing.SetId(TweenId(this)).SetUpdate(true);
}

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

template class wf::scene::FactoryBase<wf::store::StoreScreenBundleIconFactory,
                                      wf::store::StoreScreenBundleIcon>;
template class wf::scene::TypedFactory<wf::store::StoreScreenBundleIconFactory,
                                       wf::store::StoreScreenBundleIcon, wf::settings::IAPStoreBundleType>;

WF_COMPONENT(wf::store::StoreScreenBundleItem, "StoreScreenBundleItem");
WF_COMPONENT(wf::store::StoreScreenBundleIcon, "StoreScreenBundleIcon");
WF_COMPONENT(wf::store::StoreScreenBundleIconFactory, "StoreScreenBundleIconFactory");
WF_COMPONENT(wf::store::StoreScreenBundle, "StoreScreenBundle");
WF_COMPONENT(wf::store::StoreBundleScreen, "StoreBundleScreen");
