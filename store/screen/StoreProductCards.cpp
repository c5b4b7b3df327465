/*
 * Runs two product cards and the moving shine behind an item's picture. The ticket card takes its
 * amount and product id from settings, waits for its button to report a purchase, then gives the
 * reward, opens the product's content and records the purchase. The item card picks an item the
 * player lacks, gives it when the currency module reports success, stamps the time in the save and
 * moves between its ready and timer states by that stamp. The shine runs two endless routines, one
 * for the rays and one for the body's scale, while it is enabled.
 */
#include "store/screen/StoreProductCards.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/DeviceClock.h"
#include "mailoffers/offers/OffersServiceHelper.h"
#include "scene/helpers/Helpers.h"
#include "settings/GameSettings.h"
#include "storage/save/EquipmentItem.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveStoreMembers.h"
#include "store/products/GrantableProducts.h"
#include "store/purchase/IapService.h"
#include "store/screen/StoreScreen.h"
#include "ui/alerts/AlertsService.h"
#include "ui/alerts/AlertsServiceExtensions.h"

namespace wf::store {

namespace {

void GiveAtHero(screens::IProduct* product, const std::string& placement) {
    if (!product) return;
    product->Give(StoreHero(), placement, true);
}

}  // namespace

// ---- tickets pack ----

void StoreScreenTicketPack::SetProductId(const std::string& productId) {
    if (_iapButton) _iapButton->SetProductId(productId);
}

// Null settings leave the amount, product id and reward as they were, but the purchase handler is
// still connected and the flare still restarted.
void StoreScreenTicketPack::Initialize(const settings::IAPStoreCoinSettings* ticketsSettings) {
    if (PurchaseProductButtonModule* button = _iapButton.Get())
        _completed = button->PurchaseCompleted.Connect(
            [this](PurchaseProductButtonModule&, const PurchaseProductResult& result) {
                OnButtonPurchase(result);
            });
    if (ticketsSettings) {
        const settings::StoreScreenRewardSettings reward = ticketsSettings->GetReward(nullptr);
        // An amount of 50 is shown as "+50"; the invariant culture keeps the text independent of
        // the device's locale.
        if (_amountText) _amountText->SetText(Format(CultureInfo::Invariant(), "+{0}", reward.Amount));
        SetProductId(ticketsSettings->GetProductId(nullptr));
        // A reward of another type makes no product here, so with none set before, GiveReward
        // returns at once.
        if (reward.RewardType == settings::RewardType::Tiket)
            _reward = std::make_unique<ResourceProduct>(settings::ResourceType::Ticket, reward.Amount);
    }
    if (ui::UIFlareFx* flare = _flareFx.Get()) {
        flare->StopFx();
        flare->PlayFx();
    }
}

// Without a reward this also skips hiding the store, so an open store stays on screen.
void StoreScreenTicketPack::GiveReward() {
    if (!_reward) return;
    GiveAtHero(_reward.get(), _rewardPlacement);
    ForceHideOpenStore(true);
}

// Failed results change nothing. On success the reward goes first, then the content is opened if a
// fulfilment exists; the offers helper is told either way. It gets a raw pointer that may be null,
// and the card keeps ownership of the reward.
void StoreScreenTicketPack::OnButtonPurchase(const PurchaseProductResult& result) {
    if (!result.IsSucceeded()) return;
    GiveReward();
    if (IPurchaseFulfilment* fulfilment = IapService::Instance().Fulfilment())
        fulfilment->OpenProductContentSafety(result.ProductId, IapOperationType::Purchase);
    mailoffers::OffersServiceHelper::AddPurchase(ProductId(), _reward.get());
}

void StoreScreenTicketPack::OnDestroy() {
    // The handler captures this card, so it must not outlive it.
    _completed.Disconnect();
}

// ---- items card ----

void StoreScreenItems::Awake() {
    if (ui::CurrencyButtonModule* module = _currencyButtonModule.Get()) {
        _success = module->SuccessPurchase.Connect([this] { OnSuccessPurchase(); });
        _notEnough = module->NotEnough.Connect([this](int) { OnNotEnough(); });
    }
    if (_timerButton) _timerClick = _timerButton->AddOnClick([this] { OnTimerButtonClick(); });
}

// Pets and bags are refused: the card is hidden before any argument is stored. An empty list keeps
// the ids from the previous call. The state is checked only if an item was found.
void StoreScreenItems::Initialize(const std::vector<std::string>& items, settings::RewardType itemType,
                                  const std::string& placement) {
    if (itemType == settings::RewardType::Pet || itemType == settings::RewardType::Bag) {
        _isInitialized = false;
        GetGameObject().SetActive(false);
        return;
    }
    _rewardPlacement = placement;
    _itemType = itemType;
    if (!items.empty()) _items = items;
    GenerateItem(true);
    if (_isInitialized) CheckState();
}

// Takes the first id in list order that the player has none of and that has an equipment
// descriptor. With a, b and c, where a is owned and b has no descriptor, it picks c. If nothing
// matches, _itemId keeps its old value, so a caller that wants a new item must clear it first.
void StoreScreenItems::GenerateItem(bool isInitialization) {
    _isInitialized = false;
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    std::shared_ptr<storage::GameSaveData> save = storage::RegisteredSave();
    for (const std::string& id : _items) {
        // Without a save, each id counts as not owned.
        const bool owned =
            save && storage::SaveGroup<storage::SaveInventoryMembers>(*save).GetItemsCount(id) > 0;
        if (!owned && settings && settings->GetEquipmentDescriptor(id)) {
            _itemId = id;
            break;
        }
    }
    if (_itemId.empty()) {
        // At initialization a card with nothing to sell is hidden. After a purchase it stays
        // visible with its picture and name cleared, so the countdown can still be shown.
        if (isInitialization) {
            GetGameObject().SetActive(false);
        } else {
            if (_icon) _icon->SetSprite(nullptr);
            if (_nameText) _nameText->SetKey(std::string());
        }
        return;
    }
    _isInitialized = true;
    GetGameObject().SetActive(true);
    if (_currencyButtonModule)
        _currencyButtonModule->Init(static_cast<int>(settings::ResourceType::Money), 0, {});
    _reward = std::make_unique<EquipmentProduct>(
        std::make_shared<storage::EquipmentItem>(_itemId, settings::ItemRarity::Common, 1));
    if (_icon) {
        std::optional<settings::AtlasSprite> icon =
            settings ? settings->GetEquipmentIcon(_itemId) : std::nullopt;
        _icon->SetSprite(icon ? Sprite::Named(icon->name) : nullptr);
    }
    // The name key is built from the id: "sword" gives "sword_name_key".
    if (_nameText) _nameText->SetKey(_itemId + "_name_key");
}

DateTime StoreScreenItems::DateTimer() const {
    std::shared_ptr<storage::GameSaveData> save = storage::RegisteredSave();
    if (!save) return DateTime();
    const auto& store = storage::SaveGroup<storage::SaveStoreMembers>(*save);
    switch (_itemType) {
        case settings::RewardType::Pet:
            return store.LastStoreScreenPetsTime();
        case settings::RewardType::Bag:
            return store.LastStoreScreenBagsTime();
        default:
            return store.LastStoreScreenItemsTime();
    }
}

// Unlike the getter, which falls back to the items time, this writes nothing for a type other than
// item, pet or bag.
void StoreScreenItems::SetDateTimer(DateTime value) {
    std::shared_ptr<storage::GameSaveData> save = storage::RegisteredSave();
    if (!save) return;
    auto& store = storage::SaveGroup<storage::SaveStoreMembers>(*save);
    switch (_itemType) {
        case settings::RewardType::Item:
            store.SetLastStoreScreenItemsTime(value);
            break;
        case settings::RewardType::Pet:
            store.SetLastStoreScreenPetsTime(value);
            break;
        case settings::RewardType::Bag:
            store.SetLastStoreScreenBagsTime(value);
            break;
        default:
            break;
    }
}

void StoreScreenItems::CheckState() {
    const double seconds = (DeviceClock::UtcNow() - DateTimer()).TotalSeconds();
    // Rounding down matters for a stamp slightly ahead of the clock: -0.5 seconds becomes -1 and
    // means ready, while plain truncation would give 0 and start a full hour.
    const long long elapsed = std::max(-1LL, static_cast<long long>(std::floor(seconds)));
    if (elapsed >= 0 && elapsed < StorePeriodSeconds) {
        // After 600.7 seconds elapsed is 600, so 3000 seconds are left; at 3600 the card is ready.
        _time = static_cast<float>(StorePeriodSeconds - elapsed);
        SetState(ItemStoreState::Timer);
    } else {
        SetState(ItemStoreState::Ready);
    }
}

void StoreScreenItems::SetState(ItemStoreState state) {
    // Re-entering the same state leaves a running countdown alone. The initial None differs from
    // both real states, so the first check always sets the views.
    if (state == _state) return;
    _state = state;
    const bool timer = state == ItemStoreState::Timer;
    if (GameObject* view = _rewardView.Get()) view->SetActive(!timer);
    if (GameObject* view = _timerView.Get()) view->SetActive(timer);
    if (timer)
        StartTimer();
    else
        StopTimer();
}

void StoreScreenItems::StartTimer() {
    // Two routines at once would both subtract from _time and make it run down twice as fast.
    StopTimer();
    _timer = StartRoutine(Timer());
}

void StoreScreenItems::StopTimer() {
    StopRoutine(_timer);
    _timer = RoutineHandle();
}

Routine StoreScreenItems::Timer() {
    bool first = true;
    while (true) {
        // Frame time can drift from the clock, so reaching zero doesn't end the wait by itself.
        // CheckState compares the saved stamp again and either makes the card ready or refills
        // _time with what is left. The first pass skips this check.
        if (!first && _time <= 0) CheckState();
        first = false;
        _time -= Time::DeltaTime();
        if (_timerText) scene::Helpers::SetTimerText(*_timerText, TimeSpan::FromSeconds(_time + 0.3));
        co_await NextFrame{};
    }
}

void StoreScreenItems::GiveReward() {
    if (!_reward) return;
    GiveAtHero(_reward.get(), _rewardPlacement);
    ForceHideOpenStore(true);
}

// The order matters. The reward is given before GenerateItem replaces it, and the id is cleared so
// a sold item can't stay on the card when no other is found. The stamp is written before
// CheckState, which reads it to start the wait.
void StoreScreenItems::OnSuccessPurchase() {
    GiveReward();
    _itemId.clear();
    GenerateItem(false);
    SetDateTimer(DeviceClock::UtcNow());
    CheckState();
}

void StoreScreenItems::Toast(const std::string& key) {
    if (std::shared_ptr<ui::IAlertsService> alerts = ui::AlertsService::Instance())
        ui::AlertsServiceExtensions::ShowMessage(*alerts, std::string(), key, kToastSeconds);
}

void StoreScreenItems::OnNotEnough() {
    // The two messages are split by state: lack of money is reported while the card sells, and a
    // request to wait while it counts down.
    if (_state == ItemStoreState::Ready) Toast("not_enough_money_key");
}

void StoreScreenItems::OnTimerButtonClick() {
    if (_state == ItemStoreState::Timer) Toast("wait_please_key");
}

void StoreScreenItems::OnDestroy() {
    StopTimer();
    _success.Disconnect();
    _notEnough.Disconnect();
    // An id of zero means no click handler was added in Awake.
    if (_timerButton && _timerClick) _timerButton->RemoveOnClick(_timerClick);
}

// ---- shine ----

Color StoreScreenItemShine::RaysColor() const {
    // A picture that isn't set reads as a default colour, or a null sprite, and the setters then
    // do nothing.
    return _rays ? _rays->GetColor() : Color();
}
void StoreScreenItemShine::SetRaysColor(Color color) {
    if (_rays) _rays->SetColor(color);
}
Color StoreScreenItemShine::BodyBackgroundColor() const {
    return _bodyBackground ? _bodyBackground->GetColor() : Color();
}
void StoreScreenItemShine::SetBodyBackgroundColor(Color color) {
    if (_bodyBackground) _bodyBackground->SetColor(color);
}
Color StoreScreenItemShine::BodyForegroundColor() const {
    return _bodyForeground ? _bodyForeground->GetColor() : Color();
}
void StoreScreenItemShine::SetBodyForegroundColor(Color color) {
    if (_bodyForeground) _bodyForeground->SetColor(color);
}
std::shared_ptr<Sprite> StoreScreenItemShine::RaysSprite() const {
    return _rays ? _rays->GetSprite() : nullptr;
}
void StoreScreenItemShine::SetRaysSprite(std::shared_ptr<Sprite> sprite) {
    if (_rays) _rays->SetSprite(std::move(sprite));
}

void StoreScreenItemShine::SetViews(Image* rays, Image* bodyBackground, Image* bodyForeground) {
    _rays.Reset(rays);
    _bodyBackground.Reset(bodyBackground);
    _bodyForeground.Reset(bodyForeground);
}

float StoreScreenItemShine::BodyScale() const {
    // The background's x scale stands for the whole body, since Glow sets all axes alike; without
    // a background it is 1.
    return _bodyBackground ? _bodyBackground->GetTransform().LocalScale().x : 1.0f;
}

// The choice is remembered even with no rays set, and OnEnable applies it again.
void StoreScreenItemShine::MoveRaysOnTop() {
    _raysOnTop = true;
    if (_rays) _rays->GetTransform().SetAsLastSibling();
}

void StoreScreenItemShine::MoveRaysOnBack() {
    _raysOnTop = false;
    if (_rays) _rays->GetTransform().SetAsFirstSibling();
}

void StoreScreenItemShine::OnEnable() {
    // Stopping first keeps one routine of each kind, even if the old ones are still running.
    StopRoutine(_raysRoutine);
    StopRoutine(_glowRoutine);
    _raysRoutine = StartRoutine(RotateRays());
    _glowRoutine = StartRoutine(Glow());
    if (_raysOnTop)
        MoveRaysOnTop();
    else
        MoveRaysOnBack();
}

// The angle and scale are kept, so the motion goes on from there when the shine is enabled again.
void StoreScreenItemShine::OnDisable() {
    StopRoutine(_raysRoutine);
    StopRoutine(_glowRoutine);
}

Routine StoreScreenItemShine::RotateRays() {
    while (true) {
        // At the default 30 degrees per second, a 0.02 second frame turns the rays by 0.6 degrees.
        // The summed angle isn't wrapped at 360.
        const float turn = _raysRotationSpeed * Time::UnscaledDeltaTime();
        _raysAngle += turn;
        if (_rays) _rays->GetTransform().Rotate(Vector3(0, 0, turn));
        co_await NextFrame{};
    }
}

// Each pulse starts from the current scale and moves to a random one within the limits over 0.1 to
// 0.3 seconds. The limits are read anew for each pulse, so a changed limit takes effect with the
// next one.
Routine StoreScreenItemShine::Glow() {
    while (true) {
        const float from = BodyScale();
        const float to = Random::Range(_bodyMinScale, _bodyMaxScale);
        const float duration = Random::Range(0.1f, 0.3f);
        float t = 0;
        while (t < duration) {
            co_await NextFrame{};
            t += Time::UnscaledDeltaTime();
            // From 1.0 to 1.04 over 0.2 seconds, t = 0.05 gives k = 0.25 and scale 1.01. The clamp
            // makes a late last frame, such as t = 0.21, land on the target instead of passing it.
            const float k = std::clamp(t / duration, 0.0f, 1.0f);
            const float scale = from + (to - from) * k;
            for (Image* body : {_bodyBackground.Get(), _bodyForeground.Get()})
                if (body) body->GetTransform().SetLocalScale(Vector3(scale, scale, scale));
        }
    }
}

}  // namespace wf::store

WF_COMPONENT(wf::store::StoreScreenTicketPack, "StoreScreenTicketPack");
WF_COMPONENT(wf::store::StoreScreenItems, "StoreScreenItems");
WF_COMPONENT(wf::store::StoreScreenItemShine, "StoreScreenItemShine");
