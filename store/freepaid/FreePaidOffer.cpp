/*
 * Runs the free-or-paid offer, a chain of loot cards where each opens after the one before it is
 * taken. FreePaidOfferScreen creates the popup, which deals cards from the session's offer entry.
 * A taken card grants its products, shows the prize screen and raises OnPurchased; OnGetCard then
 * unlocks the next card and either deals the taken one again with new loot or leaves it with its
 * checkmark. Input goes off at a click, and each path through that chain has to switch it back on.
 * Cards ask the current session, not themselves, whether they are taken.
 */
#include "store/freepaid/FreePaidOffer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Application.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "equipment/wardrobe/WardrobeController.h"
#include "events/GameEventStore.h"
#include "events/GameEventStorePreviewScreen.h"
#include "mailoffers/offers/OffersServiceHelper.h"
#include "screens/shell/NoInternetConnectionScreen.h"
#include "screens/wardrobe/BuyWardrobeOutfitScreen.h"
#include "services/analytics/AnalyticsHelper.h"
#include "session/manager/GameManager.h"
#include "session/offers/FreePaidOfferButton.h"
#include "settings/BackpackSettings.h"
#include "settings/GameSettings.h"
#include "settings/RewardChestsSettings.h"
#include "settings/WardrobeSettings.h"
#include "storage/save/EquipmentItem.h"

#include "storage/save/OfferRecords.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveOfferMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "store/products/GrantableProducts.h"
#include "store/purchase/IPurchaseFulfilment.h"
#include "store/purchase/IapService.h"
#include "store/screen/StoreScreen.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/animation/UIAnimationExtensions.h"
#include "ui/input/BackButtonPressedEventArgsExtensions.h"

namespace wf::store {

namespace {

const settings::GameSettings* Settings() {
    return settings::GameSettings::Instance();
}

// Null when there are no settings, no icon name for the type or an empty one. Callers pass the
// null on to SetSprite.
std::shared_ptr<Sprite> ResourceSprite(settings::ResourceType type) {
    const settings::GameSettings* settings = Settings();
    const std::string* name = settings ? settings->GetResourceIcon(type) : nullptr;
    return name && !name->empty() ? Sprite::Named(*name) : nullptr;
}

// Maps 0 to 255 onto 0 to 1, so a channel of 51 becomes 0.2 and 255 becomes 1.
Color ColorOf(const settings::SettingsColor32& color) {
    return Color(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
}

void SetColor(const Ref<Image>& image, const settings::SettingsColor32& color) {
    if (Image* target = image.Get()) target->SetColor(ColorOf(color));
}

// Amounts of one type are added up: entries of 10 and 5 of the same resource come out as 15.
// Without a storage group the chest is asked with an empty list of known resources.
std::map<settings::ResourceType, int> DrawChest(const settings::RewardChest& chest) {
    std::vector<settings::ResourceType> known;
    if (auto storage = storage::SaveGroup<storage::SaveStorageMembers>())
        known = storage->GetKnownResources();
    std::map<settings::ResourceType, int> contents;
    for (const auto& [type, amount] : chest.GetContent(known)) contents[type] += amount;
    return contents;
}

// Null without a game manager, and also when the manager holds another kind of controller, because
// the cast then fails. Users of the result have to expect that.
equipment::WardrobeController* Wardrobe() {
    session::GameManager* manager = session::GameManager::Instance();
    return manager ? dynamic_cast<equipment::WardrobeController*>(manager->WardrobeController()) : nullptr;
}

}  // namespace

// Turns each reward of a card into a product that can be given. Backpack, chest and wardrobe ids
// that the settings do not know are left out without a message, while equipment and resources go
// in unchecked. Backpacks come first here and resources come first in CreateRewards, so an index
// into the products does not fit the card's icons.
std::vector<std::shared_ptr<screens::IProduct>> FreePaidCardProducts(const settings::FreePaidCardData& card) {
    std::vector<std::shared_ptr<screens::IProduct>> products;
    const settings::GameSettings* settings = Settings();
    if (!settings) return products;
    for (const storage::Rewards& rewards : card.Rewards()) {
        if (rewards.HasBackpacks())
            for (const std::string& id : *rewards.Backpacks())
                if (const settings::BackpackDescriptor* backpack = settings->Backpacks().GetDescriptor(id))
                    products.push_back(std::make_shared<screens::BackpackProduct>(*backpack));
        if (rewards.HasEquipments())
            for (const storage::EquipmentReward& item : *rewards.Equipments())
                products.push_back(
                    std::make_shared<EquipmentProduct>(std::make_shared<storage::EquipmentItem>(
                        item.EquipmentID(), item.Rarity(), item.Level())));
        if (rewards.HasResources())
            for (const storage::ResourceIntPair& pair : *rewards.Resources())
                products.push_back(std::make_shared<ResourceProduct>(pair.Type(), pair.Value()));
        if (rewards.HasChests())
            for (const std::string& id : *rewards.Chests())
                if (const settings::RewardChest* chest = settings->RewardChests().GetChest(id))
                    products.push_back(std::make_shared<ChestProduct>(DrawChest(*chest)));
        if (rewards.HasWardrobeItems())
            for (const std::string& id : *rewards.WardrobeItems())
                if (settings->WardrobeSettings().FindOutfitItem(id))
                    products.push_back(std::make_shared<screens::OutfitProduct>(id, Wardrobe()));
    }
    return products;
}

std::string FreePaidTimerText(TimeSpan left) {
    return session::FreePaidTimeText(left, session::FreePaidTimeLeftKey());
}

// ---- reward item ----

void FreePaidRewardItem::Show(const std::string& icon, const std::string& amount, std::string caption) {
    // An empty icon name clears the sprite, so an item set up again cannot keep the picture of its
    // former reward.
    if (_icon) _icon->SetSprite(icon.empty() ? nullptr : Sprite::Named(icon));
    if (_amount) _amount->SetText(amount);
    _caption = std::move(caption);
}

void FreePaidRewardItem::Init(const storage::ResourceIntPair& resourcePair) {
    // Contents of a chest shown earlier would otherwise stay in _chestContent, the map that a
    // click on the tip button hands out.
    _chestContent.clear();
    if (_icon) _icon->SetSprite(ResourceSprite(resourcePair.Type()));
    if (_amount) _amount->SetText(Format(CultureInfo::Invariant(), "{0}", resourcePair.Value()));
    _caption = ser::NameOrNumber(resourcePair.Type()) + " " + std::to_string(resourcePair.Value());
}

void FreePaidRewardItem::Init(const storage::EquipmentReward& equipmentReward) {
    _chestContent.clear();
    Show(equipmentReward.EquipmentID(), "1", equipmentReward.EquipmentID() + " 1");
}

void FreePaidRewardItem::InitAsBackPack(const std::string& backpackId) {
    _chestContent.clear();
    Show(backpackId, "1", backpackId + " 1");
}

void FreePaidRewardItem::InitChest(const std::string& chestId,
                                   std::map<settings::ResourceType, int> contents) {
    _chestContent = std::move(contents);
    Show(chestId, "1", chestId + " 1");
    // The handler is added once and reads _chestContent at the click, so an item that gets another
    // chest shows the new contents without a second handler.
    if (_tipButton && !_tipClick)
        _tipClick = _tipButton->AddOnClick([this] { OnShowChestHint(*this, _chestContent); });
}

void FreePaidRewardItem::InitAsWadrobe(const std::string& itemId) {
    _chestContent.clear();
    Show(itemId, "1", itemId + " 1");
}

void FreePaidRewardItem::SetBackgroundColor(Color background, Color tint) {
    if (_itemBackground) _itemBackground->SetColor(background);
    if (_itemTintColor) _itemTintColor->SetColor(tint);
}

const std::string& FreePaidRewardItem::AmountText() const {
    // The method returns a reference, so the fallback has to outlive the call; a temporary string
    // would leave the caller with a dangling one.
    static const std::string none;
    return _amount ? _amount->GetText() : none;
}

void FreePaidRewardItem::OnEnable() {
    // A reused item loses the tooltip of the chest it showed before.
    if (_tipButton && _tipClick && !IsChest()) {
        // The zeroed handle lets InitChest attach the handler again if the item becomes a chest
        // later.
        _tipButton->RemoveOnClick(_tipClick);
        _tipClick = 0;
    }
}

// ---- card ----

void FreePaidOfferCard::Init(FreePaidOfferPopup* parentPopup, int lootId, int cardColorIdx,
                             FreePaidOfferCard* prevCard) {
    // Init also runs on a card that was just taken and gets its next loot. It therefore has to
    // undo what the earlier round left behind: running tweens, squeezed buttons, the checkmark and
    // the old rewards.
    KillTweens();
    _owner = parentPopup;
    _offerEntry = parentPopup ? parentPopup->OfferEntry() : nullptr;
    _cardStyle = parentPopup ? parentPopup->CardStyle() : nullptr;
    _lootId = lootId;
    _colorIdx = cardColorIdx;
    // Only a predecessor that is not yet taken locks this card. With cards 0 to 2 taken, card 3
    // gets no predecessor and starts open, while card 4 keeps card 3 and starts locked.
    _previosCard = prevCard && !prevCard->IsPurchased() ? prevCard : nullptr;

    _cardProducts.clear();
    // A loot id outside the offer's cards leaves _cardLoot null; the product list and the payment
    // key then stay empty.
    _cardLoot = _offerEntry && lootId >= 0 && static_cast<std::size_t>(lootId) < _offerEntry->Cards().size()
                    ? &_offerEntry->Cards()[static_cast<std::size_t>(lootId)]
                    : nullptr;
    if (_cardLoot) _cardProducts = FreePaidCardProducts(*_cardLoot);
    const std::string paymentKey = _cardLoot ? _cardLoot->PaymentKey() : std::string();
    if (_iapButton) _iapButton->SetProductId(paymentKey);
    if (_buttonsRoot) {
        // PlayCheckmark squeezes the button root to zero width and switches it off, so both are
        // put back before the next loot shows its button.
        _buttonsRoot->GetTransform().SetLocalScale(Vector3(1, 1, 1));
        _buttonsRoot->SetActive(true);
    }

    // The preset has to be chosen before CreateRewards, which tints each new item with it. An
    // index past the style's presets gives null, and the colours are then left alone.
    _cardColorPreset = _cardStyle && cardColorIdx >= 0 &&
                               static_cast<std::size_t>(cardColorIdx) < _cardStyle->CardsColorPresets().size()
                           ? &_cardStyle->CardsColorPresets()[static_cast<std::size_t>(cardColorIdx)]
                           : nullptr;
    ApplyColorPreset();
    if (Animator* lock = _lock.Get()) {
        // The lock is switched on for the trigger even on an open card. The check of _previosCard
        // further down decides whether it stays visible.
        lock->GetGameObject().SetActive(true);
        lock->SetTrigger("Lock");
    }
    CreateRewards();

    // The handlers go on once in the card's life. Without this flag each reuse would add another
    // set, and one click would then grant the rewards several times.
    if (!_wired) {
        _wired = true;
        if (_lockedStateHintButton)
            _hintClick = _lockedStateHintButton->AddOnClick([this] { OnLockedStateNeedHint(); });
        if (_freeButton) _freeClick = _freeButton->AddOnClick([this] { OnFreeClick(); });
        if (PurchaseProductButtonModule* module = _iapButton.Get()) {
            _completed = module->PurchaseCompleted.Connect(
                [this](PurchaseProductButtonModule&, const PurchaseProductResult& result) {
                    OnIapPurchaseCompleted(result);
                });
            _stateChanged = module->StateChanged.Connect(
                [this](PurchaseProductButtonModule&, PurchaseProductButtonModule::State state) {
                    OnIapStateChanged(state);
                });
            if (ui::NimboButton* button = module->Button())
                _iapClick = button->AddOnClick([this] { OnIapCardClick(); });
        }
    }

    // The payment key alone decides which button shows: any key means paid, an empty one means
    // free.
    _isPaid = !paymentKey.empty();
    if (_iapButton) _iapButton->GetGameObject().SetActive(_isPaid);
    if (_freeButton) _freeButton->GetGameObject().SetActive(!_isPaid);
    if (_lock) _lock->GetGameObject().SetActive(_previosCard != nullptr);
    if (_lockedStateHintButton) _lockedStateHintButton->GetGameObject().SetActive(_previosCard != nullptr);
    if (_nextArrow) _arrowScale = _nextArrow->GetTransform().LocalScale();
    // The checkmark's pop-up may have been cut short at some other scale, so the full size is
    // restored before ShowTaken decides whether it is visible.
    if (_purchasedCheckMark) _purchasedCheckMark->GetTransform().SetLocalScale(Vector3(1, 1, 1));
    ShowTaken(IsPurchased());
    // Only a paid card that can be bought at this moment is reported as offered; free, taken and
    // locked ones are not.
    if (_iapButton && !_iapButton->ProductId().empty() && !IsPurchased() && !_previosCard)
        services::AnalyticsHelper::TrackPurchaseProductOffered(_iapButton->ProductId());
}

void FreePaidOfferCard::CreateRewards() {
    // The old items go before the checks below, so a card without valid loot ends up empty and
    // does not keep its former rewards.
    for (FreePaidRewardItem* item : _items) Object::Destroy(&item->GetGameObject());
    _items.clear();
    _chestItems.clear();
    const settings::GameSettings* settings = Settings();
    if (!_offerEntry || !_itemPrefab || !settings || _lootId < 0 ||
        static_cast<std::size_t>(_lootId) >= _offerEntry->Cards().size())
        return;
    Transform* parent = _rewardContent ? &_rewardContent->GetTransform() : &GetTransform();
    // Creates one item and lists it in _items, which OpenPrizeScreen later reads for chest
    // contents. A failed instantiation gives null and costs only that one icon.
    auto make = [&]() -> FreePaidRewardItem* {
        FreePaidRewardItem* item = Instantiate(_itemPrefab.Get(), parent);
        if (!item) return nullptr;
        item->GetGameObject().SetActive(true);
        _items.push_back(item);
        return item;
    };
    for (const storage::Rewards& rewards :
         _offerEntry->Cards()[static_cast<std::size_t>(_lootId)].Rewards()) {
        if (rewards.HasResources())
            for (const storage::ResourceIntPair& pair : *rewards.Resources())
                if (FreePaidRewardItem* item = make()) item->Init(pair);
        if (rewards.HasEquipments())
            for (const storage::EquipmentReward& reward : *rewards.Equipments())
                if (FreePaidRewardItem* item = make()) item->Init(reward);
        if (rewards.HasBackpacks())
            for (const std::string& id : *rewards.Backpacks())
                if (FreePaidRewardItem* item = make()) item->InitAsBackPack(id);
        if (rewards.HasChests())
            for (const std::string& id : *rewards.Chests())
                if (const settings::RewardChest* chest = settings->RewardChests().GetChest(id))
                    if (FreePaidRewardItem* item = make()) {
                        item->InitChest(id, DrawChest(*chest));
                        _chestItems.push_back(item);
                        // The handler holds a Ref and no bare pointer, so a tip click that arrives
                        // after the card is gone finds no owner and does nothing.
                        Ref<FreePaidOfferCard> self(this);
                        item->OnShowChestHint.Subscribe(
                            [self](FreePaidRewardItem& shown,
                                   const std::map<settings::ResourceType, int>& contents) {
                                FreePaidContainerToolTip* tip =
                                    self && self->_owner ? self->_owner->ChestContentTooltip() : nullptr;
                                if (!tip) return;
                                tip->GetTransform().SetPosition(shown.GetTransform().Position());
                                // Building the rows also hides the tip, because CreateChestContent
                                // calls Init and that ends in ForceHide. Show therefore has to
                                // come last.
                                tip->CreateChestContent(contents);
                                tip->Show();
                            });
                    }
        if (rewards.HasWardrobeItems())
            for (const std::string& id : *rewards.WardrobeItems())
                if (settings->WardrobeSettings().FindOutfitItem(id))
                    if (FreePaidRewardItem* item = make()) item->InitAsWadrobe(id);
    }
    // The row keeps to the card's width.
    const float scale = std::clamp(_offerEntry->CardSize().x / kRowReferenceWidth, kMinRowScale, 1.0f);
    // The scale does not go above 1, so a wide card keeps the row at normal size, and it does not
    // fall below kMinRowScale. A card at 80 percent of kRowReferenceWidth gets 0.8, provided the
    // minimum is lower.
    if (_rewardContent) _rewardContent->GetTransform().SetLocalScale(Vector3(scale, scale, scale));
    RectTransform* fx = _owner ? _owner->FxLayercontainer() : nullptr;
    for (FreePaidRewardItem* item : _items) {
        item->SetFxContainer(fx);
        if (_cardColorPreset)
            item->SetBackgroundColor(ColorOf(_cardColorPreset->ItemBackgroundColor()),
                                     ColorOf(_cardColorPreset->ItemTintColor()));
    }
}

void FreePaidOfferCard::ApplyColorPreset() {
    // Spacing and arrow icon belong to the style and apply even when no colour preset was found;
    // the colours after them need the preset.
    if (_cardContentLayout && _cardStyle) _cardContentLayout->SetSpacing(_cardStyle->RewardItemSpacing());
    if (_nextArrow && _cardStyle)
        _nextArrow->SetSprite(_cardStyle->ArrowIcon().empty() ? nullptr
                                                              : Sprite::Named(_cardStyle->ArrowIcon()));
    const settings::CardColorPreset* preset = _cardColorPreset;
    if (!preset) return;
    SetColor(_top, preset->Top());
    SetColor(_lightTop, preset->LightTop());
    SetColor(_darker, preset->Darker());
    SetColor(_triangles, preset->Triangles());
    if (_triangles && !preset->TriangleBackgroundOverride().empty())
        _triangles->SetSprite(Sprite::Named(preset->TriangleBackgroundOverride()));
}

// Buttons and checkmark exclude each other. This sets the end state at once, for use at setup,
// while PlayCheckmark reaches the same state by animation.
void FreePaidOfferCard::ShowTaken(bool taken) {
    if (_buttonsRoot) _buttonsRoot->SetActive(!taken);
    if (_purchasedCheckMark) _purchasedCheckMark->SetActive(taken);
}

void FreePaidOfferCard::SetSize(float width, float height) {
    for (const Ref<RectTransform>& rect : _resizedComponents)
        if (rect) rect->SetSizeDelta(Vector2(width, height));
}

void FreePaidOfferCard::SetHidden() {
    if (_cardCanvasGroup) _cardCanvasGroup->SetAlpha(0);
}

void FreePaidOfferCard::SetLast() {
    GetTransform().SetAsLastSibling();
}

void FreePaidOfferCard::Unlock(std::function<void()> callback) {
    // Clears the predecessor at once, starts the lock's animation and removes the lock after
    // kUnlockSeconds. An unlock still under way is stopped first, so two waits cannot run side by
    // side.
    _previosCard = nullptr;
    StopRoutine(_unlock);
    if (Animator* lock = _lock.Get()) lock->SetTrigger("Unlock");
    _unlock = StartRoutine(UnlockAfter(std::move(callback)));
    // If the routine did not start, nothing would take the lock away later, so lock and hint
    // button are switched off right here.
    if (!_unlock.IsRunning()) {
        if (_lock) _lock->GetGameObject().SetActive(false);
        if (_lockedStateHintButton) _lockedStateHintButton->GetGameObject().SetActive(false);
    }
}

Routine FreePaidOfferCard::UnlockAfter(std::function<void()> callback) {
    // The wait counts real time, so a paused or slowed game clock does not keep the card locked.
    co_await WaitForSecondsRealtime{kUnlockSeconds};
    if (_lock) _lock->GetGameObject().SetActive(false);
    if (_lockedStateHintButton) _lockedStateHintButton->GetGameObject().SetActive(false);
    if (callback) callback();
}

// Ends the card's animations under the ids they run with: the stored sequences, the card itself
// and the transforms and canvas group of its parts. The card's own moves below carry
// TweenId(this). A new tween without one of these ids would survive a reuse and go on changing a
// card that already shows other loot.
void FreePaidOfferCard::KillTweens() {
    for (Sequence* sequence : {&_checkmarkSequence, &_floatinPrizes})
        if (sequence->IsActive()) sequence->Kill(true);
    _checkmarkSequence = Sequence();
    _floatinPrizes = Sequence();
    Tweening::Kill(TweenId(this));
    Tweening::Kill(TweenId(&GetTransform()));
    if (_cardCanvasGroup) Tweening::Kill(TweenId(_cardCanvasGroup.Get()));
    if (_purchasedCheckMark) Tweening::Kill(TweenId(&_purchasedCheckMark->GetTransform()));
    if (_buttonsRoot) Tweening::Kill(TweenId(&_buttonsRoot->GetTransform()));
    if (_nextArrowCenter) Tweening::Kill(TweenId(&_nextArrowCenter->GetTransform()));
}

float FreePaidOfferCard::alpha() const {
    return _cardCanvasGroup ? _cardCanvasGroup->Alpha() : 0.0f;
}

void FreePaidOfferCard::SetAlpha(float value) {
    if (_cardCanvasGroup) _cardCanvasGroup->SetAlpha(value);
}

// Measures how much of the way to the next card lies along each axis and lets the larger share
// win. World positions enter only as a ratio, so a uniform canvas scale changes nothing. With the
// next card 200 to the right, a card of 180 by 220 and an arrow of 40 by 40, x is 1, the angle -90
// and the offset 1 * (90 + 20) = 110.
FreePaidOfferCard::ArrowPlacement FreePaidOfferCard::PlaceArrow(Vector3 position, Vector3 nextPosition,
                                                                Vector3 localPosition,
                                                                Vector3 nextLocalPosition, Vector2 cardSize,
                                                                Vector2 arrowSize) {
    const float dx = position.x - nextPosition.x;
    const float dy = position.y - nextPosition.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Two cards on the same spot have length 0. The shares then stay 0, which avoids a division by
    // zero and gives angle 0 with offset 0.
    const float x = length > 0 ? std::abs(dx) / length : 0.0f;
    const float y = length > 0 ? std::abs(dy) / length : 0.0f;
    if (x > y)
        return {nextLocalPosition.x < localPosition.x ? 90.0f : -90.0f,
                x * (cardSize.x / 2 + arrowSize.x / 2)};
    // Angle 0 points up and 180 down. The comparison above is strict, so an exact diagonal is
    // treated as vertical too.
    return {nextLocalPosition.y < localPosition.y ? 180.0f : 0.0f, y * (cardSize.y / 2 + arrowSize.y / 2)};
}

void FreePaidOfferCard::UpdateArrow(const FreePaidOfferCard* next) {
    if (!_nextArrowCenter) return;
    GameObject& pivot = _nextArrowCenter->GetGameObject();
    // The last card has nothing to point at, so its whole pivot is switched off.
    if (!next) {
        pivot.SetActive(false);
        return;
    }
    const RectTransform* arrowRect =
        _nextArrow ? _nextArrow->GetGameObject().GetComponent<RectTransform>() : nullptr;
    const ArrowPlacement placement = PlaceArrow(
        GetTransform().Position(), next->GetTransform().Position(), GetTransform().LocalPosition(),
        next->GetTransform().LocalPosition(), _offerEntry ? _offerEntry->CardSize() : Vector2(0, 0),
        arrowRect ? arrowRect->Size() : Vector2(0, 0));
    _nextArrowCenter->GetTransform().SetLocalEulerAngles(Vector3(0, 0, placement.angle));
    if (_nextArrow) {
        Transform& arrow = _nextArrow->GetTransform();
        // The direction comes from the pivot's turn alone. The arrow is only pushed out along its
        // local y axis, and one offset serves all four directions.
        arrow.SetLocalPosition(Vector3(arrow.LocalPosition().x, placement.offset, 0));
        _nextArrow->GetGameObject().SetActive(true);
    }
    pivot.SetActive(true);
}

// Moves the arrow out of the card into a shared root. Cards slide from slot to slot and are dealt
// again, while the arrows stay where they were placed. UpdateArrow has to run before this, since
// it sets angle and offset while the pivot still belongs to the card.
void FreePaidOfferCard::DropArrow(RectTransform* arrowsRoot) {
    if (_nextArrowCenter && arrowsRoot)
        _nextArrowCenter->GetTransform().SetParent(&arrowsRoot->GetTransform(), true);
}

std::string FreePaidOfferCard::ArrowDirection() const {
    if (!_nextArrowCenter || !_nextArrowCenter->GetGameObject().ActiveInHierarchy()) return {};
    return ArrowDirectionOf(_nextArrowCenter->GetTransform());
}

std::string FreePaidOfferCard::ArrowDirectionOf(const Transform& arrowCenter) {
    // Adding 360 before taking the remainder turns a negative angle into its positive twin: -90
    // becomes 270 and reads as right. One degree of tolerance absorbs rounding, and an angle that
    // matches none of the three reads as up.
    const float angle = std::fmod(arrowCenter.LocalEulerAngles().z + 360.0f, 360.0f);
    if (std::abs(angle - 90.0f) < 1.0f) return "left";
    if (std::abs(angle - 270.0f) < 1.0f) return "right";
    if (std::abs(angle - 180.0f) < 1.0f) return "down";
    return "up";
}

// PlayCheckmark activates the mark at zero scale before it grows, so being active is not enough to
// count as shown.
bool FreePaidOfferCard::IsCheckmarkShown() const {
    return _purchasedCheckMark && _purchasedCheckMark->ActiveInHierarchy() &&
           _purchasedCheckMark->GetTransform().LocalScale().x > 0;
}

// The height goes to 0.9, then 1.1, then back to 1, so the card ends at its normal height.
// DoLocalMove and DoShow both finish with this bounce.
void FreePaidOfferCard::JellyBounce() {
    Transform& rect = GetTransform();
    Sequence jelly = Tweening::CreateSequence();
    jelly.AppendInterval(0.01f);
    for (float height : {0.9f, 1.1f, 1.0f})
        jelly.Append(DOScaleY(rect, height, kJellySeconds).SetEase(Ease::OutQuad));
    jelly.SetId(TweenId(this));
}

// The card starts invisible at half size and stays so while delay runs. It then fades in while
// stretched wide, is stretched tall and settles at 1. With a canvas group these are three steps of
// 0.1 seconds, which puts the callback at delay + 0.3.
void FreePaidOfferCard::DoSquash(float delay, std::function<void()> callback) {
    Transform& rect = GetTransform();
    rect.SetLocalScale(Vector3(0.5f, 0.5f, 0.5f));
    SetAlpha(0);
    Sequence squash = Tweening::CreateSequence();
    squash.AppendInterval(delay);
    if (CanvasGroup* group = _cardCanvasGroup.Get())
        squash.Append(ui::TweenPresetExtensions::DOFade(*group, 1.0f, 0.1f).SetEase(Ease::OutBack));
    squash.Join(DOScale(rect, Vector3(1.2f, 0.65f, 1.0f), 0.1f));
    squash.Append(DOScale(rect, Vector3(0.85f, 1.1f, 1.0f), 0.1f));
    squash.Append(DOScale(rect, Vector3(1, 1, 1), 0.1f));
    if (callback) squash.AppendCallback(std::move(callback));
    squash.SetId(TweenId(this));
}

void FreePaidOfferCard::DoLocalMove(Vector3 position, float duration, float delay) {
    // The move can outlive the card, so its end looks the card up through a Ref before it bounces.
    Ref<FreePaidOfferCard> self(this);
    DOLocalMove(GetTransform(), Vector3(position.x, position.y, 0), duration)
        .SetDelay(delay)
        .SetEase(Ease::InQuart)
        .SetId(TweenId(this))
        .OnComplete([self] {
            if (self) self->JellyBounce();
        });
}

// Squeezes the width to 0 and leaves it there. DoShow opens the card again from that state, so the
// two frame the moment in which a taken card changes its slot.
void FreePaidOfferCard::DoHide(float duration, std::function<void()> callback) {
    Tween hide = DOScaleX(GetTransform(), 0, duration).SetId(TweenId(this));
    if (callback) hide.OnComplete(std::move(callback));
}

void FreePaidOfferCard::DoShow(std::function<void()> callback) {
    // The callback waits only for the width to open. The bounce is started just before it and is
    // still running when the callback is called.
    Ref<FreePaidOfferCard> self(this);
    DOScaleX(GetTransform(), 1, kShowSeconds)
        .SetId(TweenId(this))
        .OnComplete([self, callback = std::move(callback)] {
            if (!self) return;
            self->JellyBounce();
            if (callback) callback();
        });
}

void FreePaidOfferCard::PlayCheckmark() {
    if (_checkmarkSequence.IsActive()) _checkmarkSequence.Kill(true);
    if (!_purchasedCheckMark) return;
    Transform& mark = _purchasedCheckMark->GetTransform();
    // The mark goes to zero scale before it is activated; otherwise it would show at full size
    // while the buttons are still shrinking.
    mark.SetLocalScale(Vector3(0, 0, 0));
    _purchasedCheckMark->SetActive(true);
    _checkmarkSequence = Tweening::CreateSequence();
    if (_buttonsRoot) {
        _checkmarkSequence.Append(DOScaleX(_buttonsRoot->GetTransform(), 0, kCheckmarkShrinkSeconds));
        Ref<GameObject> buttons(_buttonsRoot.Get());
        _checkmarkSequence.AppendCallback([buttons] {
            if (buttons) buttons->SetActive(false);
        });
    }
    // The mark overshoots to 1.2, dips to 0.82 and settles at 1, the same scale Init sets for a
    // card that was taken earlier.
    for (float scale : {1.2f, 0.82f, 1.0f})
        _checkmarkSequence.Append(DOScale(mark, scale, kCheckmarkStepSeconds));
    _checkmarkSequence.SetId(TweenId(this));
}

RectTransform* FreePaidOfferCard::GetRectTransform() const {
    return GetGameObject().GetComponent<RectTransform>();
}

// Progress is a single number in the session: with LastEntryPurchased at 2, cards 0, 1 and 2 are
// taken and 3 is not. Without a current session no card counts as taken.
bool FreePaidOfferCard::IsPurchased() const {
    const storage::FreePaidSessionData* session = session::CurrentFreePaidSession();
    return session && session->LastEntryPurchased() >= _lootId;
}

// Compares with the whole offer and not with the visible cards: of 10 cards only loot 9 is the
// last, however many are on screen.
bool FreePaidOfferCard::IsLastCard() const {
    return _offerEntry && _lootId >= static_cast<int>(_offerEntry->Cards().size()) - 1;
}

std::string FreePaidOfferCard::OfferId() const {
    const storage::FreePaidSessionData* session = session::CurrentFreePaidSession();
    return session ? session->OfferId() : std::string();
}

// The same text labels the granted products and the purchase events, so both name the offer they
// came from.
std::string FreePaidOfferCard::RewardPlacement() const {
    return std::string(storage::SaveOfferMembers::FreePaidPlacementPrefix) + OfferId();
}

void FreePaidOfferCard::SetOwnerInput(bool value) {
    if (_owner) _owner->SetInput(value);
}

void FreePaidOfferCard::OnFreeClick() {
    // Input goes off before anything else, so a second tap cannot take the loot twice. Without a
    // connection it comes back here; otherwise OnGetCard restores it after the prize screen has
    // closed.
    SetOwnerInput(false);
    services::AnalyticsHelper::TrackFreePaidOfferClickedEvent(DeviceClock::UtcNow(), OfferId(), _lootId, "0");
    if (Application::InternetReachability() == NetworkReachability::NotReachable) {
        screens::ShowNoInternetConnectionScreen();
        SetOwnerInput(true);
        return;
    }
    GetItemFree();
}

// Only blocks input and reports the click. The purchase itself arrives through the button module's
// StateChanged and PurchaseCompleted, and the handler of the latter gives the input back when the
// purchase fails.
void FreePaidOfferCard::OnIapCardClick() {
    SetOwnerInput(false);
    services::AnalyticsHelper::TrackFreePaidOfferClickedEvent(DeviceClock::UtcNow(), OfferId(), _lootId,
                                                              ProductId());
}

void FreePaidOfferCard::OnIapStateChanged(PurchaseProductButtonModule::State state) {
    if (state != PurchaseProductButtonModule::State::Purchasing) return;
    services::AnalyticsHelper::TrackIAPOfferEvent(services::IAPOfferEventType::IapOfferPressed, ProductId(),
                                                  RewardPlacement());
    // The record names offer, loot and product and stays in the save's offer group until the
    // purchase reports its result. Until then the save shows which loot a purchase under way
    // belongs to.
    _purchaseBundle = std::make_shared<storage::FreePaidPurchaseData>(OfferId(), _lootId, ProductId());
    if (auto offers = storage::SaveGroup<storage::SaveOfferMembers>())
        offers->AddFreePaidLoot(_purchaseBundle);
}

void FreePaidOfferCard::OnIapPurchaseCompleted(const PurchaseProductResult& result) {
    // The record is removed on success and failure alike, through the same pointer that was added
    // when the purchase began.
    if (auto offers = storage::SaveGroup<storage::SaveOfferMembers>())
        offers->RemoveFreePaidLoot(_purchaseBundle);
    _purchaseBundle.reset();
    if (result.IsSucceeded()) {
        // From here a paid card goes the same way as a free one, and input stays off until the
        // prize screen has closed.
        GetItemFree();
        services::AnalyticsHelper::TrackIAPOfferEvent(services::IAPOfferEventType::IapOfferTaken, ProductId(),
                                                      RewardPlacement());
        return;
    }
    if (Application::InternetReachability() == NetworkReachability::NotReachable)
        screens::ShowNoInternetConnectionScreen();
    SetOwnerInput(true);
}

// Serves free clicks and completed purchases alike; a free card reports "0" as its product. The
// rewards are given before the prize screen opens, so the grant does not depend on the player
// closing it.
void FreePaidOfferCard::GetItemFree() {
    services::AnalyticsHelper::TrackFreePaidOfferPurchase(DeviceClock::UtcNow(),
                                                          _owner && _owner->IsAutoOpen(), OfferId(), _lootId,
                                                          _isPaid ? ProductId() : "0");
    TryPurchaseItems();
    OpenPrizeScreen();
}

void FreePaidOfferCard::TryPurchaseItems() {
    const std::string placement = RewardPlacement();
    for (const std::shared_ptr<screens::IProduct>& product : _cardProducts)
        product->Give(StoreHero(), placement, false);
    // A free card is finished once its products are given. What follows concerns real purchases
    // only: the fulfilment service and the purchase journal.
    if (!_isPaid) return;
    if (IPurchaseFulfilment* fulfilment = IapService::Instance().Fulfilment())
        fulfilment->OpenProductContentSafety(ProductId(), IapOperationType::Purchase);
    // The journal holds bare pointers; _cardProducts keeps the products alive while the helper
    // reads them.
    std::vector<const screens::IProduct*> journal;
    for (const auto& product : _cardProducts) journal.push_back(product.get());
    mailoffers::OffersServiceHelper::AddPurchase(ProductId(), journal);
}

// Null for an equipment id that the settings do not know. OpenPrizeScreen then leaves that entry
// out of its list.
std::shared_ptr<storage::EquipmentItem> FreePaidOfferCard::PrizeItem(const settings::GameSettings& settings,
                                                                     const std::string& equipmentId) {
    const settings::InventoryItemEconomyDescriptor* descriptor = settings.GetEquipmentDescriptor(equipmentId);
    if (!descriptor) return nullptr;
    return std::make_shared<storage::EquipmentItem>(equipmentId, descriptor->MinRarity(), 1);
}

// Gathers the rewards of the card's loot into one parameter set for the prize screen. Amounts of
// one resource add up across bundles, so 100 in one and 50 in another show as 150.
void FreePaidOfferCard::OpenPrizeScreen() {
    events::GameEventStorePreviewParameters parameters;
    parameters.IsRewardsEnabled = true;
    const settings::GameSettings* settings = Settings();
    if (_offerEntry && settings && _lootId >= 0 &&
        static_cast<std::size_t>(_lootId) < _offerEntry->Cards().size()) {
        std::map<settings::ResourceType, int> chests;
        // Chest contents come from the items on the card, so the prize screen shows the same
        // amounts as the chest tooltip did.
        for (const FreePaidRewardItem* item : _items)
            for (const auto& [type, amount] : item->ChestContent()) chests[type] += amount;
        for (const storage::Rewards& rewards :
             _offerEntry->Cards()[static_cast<std::size_t>(_lootId)].Rewards()) {
            if (rewards.HasEquipments())
                for (const storage::EquipmentReward& item : *rewards.Equipments())
                    if (auto prize = PrizeItem(*settings, item.EquipmentID()))
                        parameters.EquipmentItems.push_back(std::move(prize));
            if (rewards.HasResources())
                for (const storage::ResourceIntPair& pair : *rewards.Resources())
                    parameters.Resources[pair.Type()] += pair.Value();
            // Every bundle that lists chests adds the contents of the card's chest items.
            if (rewards.HasChests())
                for (const auto& [type, amount] : chests) parameters.Resources[type] += amount;
            if (rewards.HasWardrobeItems())
                for (const std::string& id : *rewards.WardrobeItems())
                    if (settings->WardrobeSettings().FindOutfitItem(id))
                        parameters.WardrobeItems.push_back(id);
            if (rewards.HasBackpacks())
                for (const std::string& id : *rewards.Backpacks()) parameters.Backpacks.push_back(id);
        }
    }
    Ref<FreePaidOfferCard> self(this);
    auto closed = [self](ui::NoValue) {
        if (!self) return;
        // The checkmark has to start before OnPurchased, because a listener may deal this same
        // card its next loot. Init then kills the sequence and resets the scales. In the reverse
        // order the checkmark would play over the new rewards.
        self->PlayCheckmark();
        self->OnPurchased(*self.Get());
    };
    events::FreePaidOfferPrizeScreen::Show(std::move(parameters), closed);
}

// The click and purchase handlers hold a bare this, so they come off before the card is gone. The
// stored handles make sure that only handlers which were added are removed.
void FreePaidOfferCard::OnDestroy() {
    KillTweens();
    StopRoutine(_unlock);
    _completed.Disconnect();
    _stateChanged.Disconnect();
    if (_freeButton && _freeClick) _freeButton->RemoveOnClick(_freeClick);
    if (_lockedStateHintButton && _hintClick) _lockedStateHintButton->RemoveOnClick(_hintClick);
    if (_iapButton && _iapClick)
        if (ui::NimboButton* button = _iapButton->Button()) button->RemoveOnClick(_iapClick);
}

// ---- tooltip and locked hint ----

void FreePaidToolTipItem::Init(settings::ResourceType type, int amount) {
    if (_icon) _icon->SetSprite(ResourceSprite(type));
    if (_amount) _amount->SetText(Format(CultureInfo::Invariant(), "x{0}", amount));
}

const std::string& FreePaidToolTipItem::AmountText() const {
    static const std::string none;
    return _amount ? _amount->GetText() : none;
}

void FreePaidContainerToolTip::Init() {
    if (_content) {
        Transform& content = _content->GetTransform();
        while (content.ChildCount() > 0)
            if (Transform* child = content.GetChild(content.ChildCount() - 1)) {
                // Detaching lowers ChildCount at once. The loop ends by that count, so it does not
                // depend on when Destroy takes effect.
                child->SetParent(nullptr);
                Object::Destroy(&child->GetGameObject());
            }
    }
    ForceHide();
}

void FreePaidContainerToolTip::CreateChestContent(const std::map<settings::ResourceType, int>& contents) {
    // Init clears the rows of the chest shown before, so rows do not pile up from one click to the
    // next. It also leaves the tip hidden, and the caller has to show it.
    Init();
    if (!_resourceChestContentPrefab || !_content) return;
    for (const auto& [type, amount] : contents)
        if (FreePaidToolTipItem* row =
                Instantiate(_resourceChestContentPrefab.Get(), &_content->GetTransform())) {
            row->GetGameObject().SetActive(true);
            row->Init(type, amount);
        }
}

std::size_t FreePaidContainerToolTip::RowCount() const {
    return _content ? _content->GetTransform().ChildCount() : 0;
}

void FreePaidContainerToolTip::Show() {
    _shown = true;
    if (_tipRoot) _tipRoot->GetTransform().SetLocalScale(Vector3(1, 1, 1));
    // A tip opened again while still visible starts its wait anew and stays for the full
    // kAutoHideSeconds after the latest click.
    StopRoutine(_hideLater);
    _hideLater = StartRoutine(HideLater());
}

Routine FreePaidContainerToolTip::HideLater() {
    co_await WaitForSecondsRealtime{kAutoHideSeconds};
    Hide();
}

void FreePaidContainerToolTip::Hide() {
    ForceHide();
}

void FreePaidContainerToolTip::ForceHide() {
    _shown = false;
    StopRoutine(_hideLater);
    // The tip hides by zero scale and its object stays active, so Show only has to restore the
    // scale.
    if (_tipRoot) _tipRoot->GetTransform().SetLocalScale(Vector3(0, 0, 0));
}

void FreePaidContainerToolTip::OnDestroy() {
    StopRoutine(_hideLater);
}

void FreePaidLockedItemPopup::OnEnable() {
    // OnEnable can run more than once, so the handles keep the clicks from being added twice. The
    // popup then starts hidden, and Show is what opens it.
    if (_touchBlocker && !_blockerClick) _blockerClick = _touchBlocker->AddOnClick([this] { Hide(); });
    if (_closeButton && !_closeClick) _closeClick = _closeButton->AddOnClick([this] { Hide(); });
    ForceHide();
}

void FreePaidLockedItemPopup::Show() {
    _shown = true;
    if (_touchBlocker) _touchBlocker->GetGameObject().SetActive(true);
    if (_popupRoot) {
        _popupRoot->GetGameObject().SetActive(true);
        _popupRoot->GetTransform().SetLocalScale(Vector3(1, 1, 1));
    }
}

void FreePaidLockedItemPopup::Hide() {
    ForceHide();
}

void FreePaidLockedItemPopup::ForceHide() {
    _shown = false;
    if (_popupRoot) {
        _popupRoot->GetTransform().SetLocalScale(Vector3(0, 0, 0));
        _popupRoot->GetGameObject().SetActive(false);
    }
    // The blocker goes off together with the popup; left on, it would keep catching taps meant for
    // the cards.
    if (_touchBlocker) _touchBlocker->GetGameObject().SetActive(false);
}

void FreePaidLockedItemPopup::OnDestroy() {
    if (_touchBlocker && _blockerClick) _touchBlocker->RemoveOnClick(_blockerClick);
    if (_closeButton && _closeClick) _closeButton->RemoveOnClick(_closeClick);
}

// ---- popup ----

FreePaidOfferPopup* FreePaidOfferPopup::Create(storage::FreePaidSessionData* offerData,
                                               FreePaidLockedItemPopup* lockedItemHint, bool isAutoOpen,
                                               Transform* parent) {
    // Null when there is no offer, no factory in the scenes or no popup for the offer's scheme, so
    // callers have to check the result. A popup that does come back has already been through Init.
    if (!offerData) return nullptr;
    FreePaidOfferPopupFactory* factory = FreePaidOfferPopupFactory::Instance();
    if (!factory) {
        Debug::LogError("FreePaidOfferPopup: no popup factory in the loaded scenes.");
        return nullptr;
    }
    FreePaidOfferPopup* popup = factory->Create(offerData->UIScheme(), parent);
    if (!popup) {
        Debug::LogError("FreePaidOfferPopup: no popup of the offer's scheme.");
        return nullptr;
    }
    popup->Init(offerData, lockedItemHint, isAutoOpen);
    return popup;
}

void FreePaidOfferPopup::Init(storage::FreePaidSessionData* offerData,
                              FreePaidLockedItemPopup* lockedItemHint, bool isAutoOpen) {
    // A second call does nothing, so cards, close handler and the open event exist once per popup.
    if (_isInitialized || !offerData) return;
    _offerData = offerData;
    _isAutoOpen = isAutoOpen;
    _offerEntry = offerData->OfferEntry();
    const settings::GameSettings* settings = Settings();
    _cardStyle =
        settings ? settings->FreePaidOfferSettings().CardsColors(offerData->CardsColorsPreset()) : nullptr;
    // A missing style is reported but does not stop the popup. PresetCount is then 0, and the
    // cards get neither preset colours nor the style's spacing and arrow.
    if (!_cardStyle)
        Debug::LogError("The free-or-paid offer " + offerData->OfferId() + " names the card style \"" +
                        offerData->CardsColorsPreset() + "\", which the settings do not hold.");
    _lockedHint = lockedItemHint;
    if (_closeButton && !_closeClick) _closeClick = _closeButton->AddOnClick([this] { CloseClicked(); });
    StopRoutine(_timer);
    _timer = StartRoutine(TimerRoutine());
    ApplyTextStyleColors(_cardStyle, *offerData);
    if (FreePaidContainerToolTip* tip = _chestContentTootip.Get()) tip->Init();
    CreateOfferCards();
    // The arrows need all cards in place, since each points at its follower. They leave the cards
    // before OnInitialized, whose opening animation starts the cards at half size and would shrink
    // the arrows with them.
    for (std::size_t i = 0; i < _cards.size(); ++i) {
        _cards[i]->UpdateArrow(i + 1 < _cards.size() ? _cards[i + 1] : nullptr);
        _cards[i]->DropArrow(_arrowsContainer.Get());
    }
    OnInitialized();

    // The open event names the next card to take. The clamp covers an offer taken to its end: with
    // 8 cards and 7 as the last taken one, cardId is 8 while the payment key is read from card 7.
    const int cardId = offerData->LastEntryPurchased() + 1;
    std::string productId = "0";
    if (_offerEntry && !_offerEntry->Cards().empty()) {
        const int last = static_cast<int>(_offerEntry->Cards().size()) - 1;
        const std::string& key =
            _offerEntry->Cards()[static_cast<std::size_t>(std::clamp(cardId, 0, last))].PaymentKey();
        if (!key.empty()) productId = key;
    }
    services::AnalyticsHelper::TrackOpenFreePaidOfferEvent(DeviceClock::UtcNow(), isAutoOpen,
                                                           offerData->OfferId(), cardId, productId);
    _isInitialized = true;
}

void FreePaidOfferPopup::RefreshTime() {
    if (!_offerData) return;
    _timerText = FreePaidTimerText(_offerData->TimeLeft());
    if (services::LocalizedTextModule* label = _timerValue.Get()) {
        // The formatter gets its own copy of the text, because the label keeps it and may call it
        // after this method has returned.
        const std::string text = _timerText;
        label->SetFormatter([text](const CultureInfo* culture, const std::string& format) {
            return Format(culture ? *culture : CultureInfo::Invariant(), format, text);
        });
        label->UpdateView(true);
    }
}

const std::string& FreePaidOfferPopup::TimerText() const {
    return _timerText;
}

Routine FreePaidOfferPopup::TimerRoutine() {
    while (true) {
        // The refresh comes before the wait, so the label is right from the start. The loop has no
        // end of its own; CloseClicked and OnDestroy stop it.
        RefreshTime();
        co_await WaitForSeconds{1.0f};
    }
}

void FreePaidOfferPopup::SetInput(bool value) {
    if (_mainCanvasGroup) _mainCanvasGroup->SetInteractable(value);
}

bool FreePaidOfferPopup::TakesInput() const {
    // Without a canvas group SetInput has nothing to switch, so the popup counts as open for
    // input.
    return !_mainCanvasGroup || _mainCanvasGroup->Interactable();
}

int FreePaidOfferPopup::PresetCount() const {
    return _cardStyle ? static_cast<int>(_cardStyle->CardsColorPresets().size()) : 0;
}

// Gives the session the taken loot together with the colour and loot of the card in front. The
// card order has to be final by then: with cards 2 to 7 on screen and card 2 dealt again, the
// front must already be card 3.
void FreePaidOfferPopup::UpdateSessionFromFirstSlot(int lastLoot) {
    if (!_offerData) return;
    const FreePaidOfferCard* first = _cards.empty() ? nullptr : _cards.front();
    _offerData->UpdateSession(lastLoot, first ? first->ColorIdx() : 0, first ? first->LootIdx() : 0);
}

void FreePaidOfferPopup::OnNeedLockedStateHint() {
    if (_lockedHint) _lockedHint->Show();
}

// A taken card leads to one of three ends. The offer's last card completes the session, a card
// with loot still waiting off screen is dealt again, and otherwise the cards stay where they are
// and the taken one keeps its checkmark.
void FreePaidOfferPopup::OnGetCard(FreePaidOfferCard& card) {
    if (FreePaidContainerToolTip* tip = _chestContentTootip.Get()) tip->Hide();
    // Kept in a local because Init below gives this same card a new loot id, while the session
    // still has to hear of the old one.
    const int lastLoot = card.LootIdx();
    const int lastSlot = static_cast<int>(_cards.size()) - 1;
    const auto at = std::find(_cards.begin(), _cards.end(), &card);
    // The click has already switched input off, so even a card that is not in the list has to end
    // with input on, or the popup would no longer react.
    if (at == _cards.end() || !_offerEntry || !_offerData) {
        SetInput(true);
        return;
    }
    if (card.IsLastCard()) {
        SetInput(true);
        UpdateSessionFromFirstSlot(lastLoot);
        _offerData->Complete();
        OnLastCarPurchased(card);
        return;
    }
    const std::size_t position = static_cast<std::size_t>(at - _cards.begin());
    // Only the direct follower opens, which keeps the cards in order.
    if (position + 1 < _cards.size()) AnimateUnlock(*_cards[position + 1], {});
    const int cardCount = static_cast<int>(_offerEntry->Cards().size());
    // Asks whether loot is waiting beyond the visible cards. With 10 cards and 6 visible, taking
    // loot 2 gives 6 + 2 - 1 = 7 < 9, so loot 8 is dealt next. Taking loot 4 gives 9 < 9, which is
    // false, and cards 4 to 9 stay in place.
    if (_offerEntry->MaxCardsVisible() + lastLoot - 1 < cardCount - 1) {
        FadeArrows(0, kArrowsFadeSeconds, Ease::InBack);
        FreePaidOfferCard* previous = _cards[static_cast<std::size_t>(lastSlot)];
        // Init comes before the hide animation, because its KillTweens would end the very tween
        // that carries the following steps. The card in the last slot becomes the predecessor, so
        // the new loot opens only after that one.
        card.Init(this, _lastLootId, _lastColorIndex, previous);
        Ref<FreePaidOfferPopup> self(this);
        Ref<FreePaidOfferCard> taken(&card);
        AnimatePurchased(card, [self, taken, lastLoot] {
            if (!self || !taken) return;
            // The swap has to come first: the session update reads the new front card, and the
            // shift reads the new order.
            self->SwapCards(*taken.Get());
            self->UpdateSessionFromFirstSlot(lastLoot);
            self->AnimateCardsShift(self->_cards, [self, taken] {
                if (!self || !taken) return;
                self->FadeArrows(1, kArrowsFadeSeconds, Ease::OutBack);
                // Input returns once the other cards have moved and does not wait for the new card
                // to open.
                self->SetInput(true);
                self->AnimateLastCardAppears(*taken.Get(), [self] {
                    if (self) self->OnLastCardShown();
                });
            });
        });
        return;
    }
    UpdateSessionFromFirstSlot(lastLoot);
    SetInput(true);
}

void FreePaidOfferPopup::FadeArrows(float alpha, float duration, Ease ease) {
    CanvasGroup* group = _arrowsCanvasGroup.Get();
    if (!group) return;
    // A fade still running on the group ends first, so fading out and fading in cannot pull at the
    // alpha together.
    Tweening::Kill(TweenId(group));
    ui::TweenPresetExtensions::DOFade(*group, alpha, duration).SetEase(ease).SetId(TweenId(group));
}

void FreePaidOfferPopup::CloseClicked() {
    StopRoutine(_timer);
    // The session is marked as shown before the listeners hear of the close; OnClose is the event
    // that closes the surrounding screen.
    if (_offerData) _offerData->SetShown();
    OnCloseEvent();
    OnClose();
}

void FreePaidOfferPopup::OnDestroy() {
    // The timer and the tweens end first, as they would go on touching objects that are being torn
    // down; the base class cleans up last.
    StopRoutine(_timer);
    for (FreePaidOfferCard* card : _cards)
        if (card) card->KillTweens();
    if (_fxLayerContainer) Tweening::Kill(TweenId(&_fxLayerContainer->GetTransform()));
    if (_arrowsCanvasGroup) Tweening::Kill(TweenId(_arrowsCanvasGroup.Get()));
    Tweening::Kill(TweenId(this));
    KillTweens();
    if (_closeButton && _closeClick) _closeButton->RemoveOnClick(_closeClick);
    ProductBase::OnDestroy();
}

// ---- default popup ----

std::pair<int, int> FreePaidOfferPopup_Default::LastCell(Vector2 containerSize, Vector2 cardSize,
                                                         Vector2 spacing) {
    // Counts whole cells and returns the last index. A container of 1000 by 700 with cards of 300
    // by 200 and spacing 20 has cells of 320 by 220, so 3 fit each way and the result is (2, 2).
    // If not even one cell fits, the index is -1.
    const float cellWidth = cardSize.x + spacing.x;
    const float cellHeight = cardSize.y + spacing.y;
    const int lastColumn = cellWidth > 0 ? static_cast<int>(std::floor(containerSize.x / cellWidth)) - 1 : 0;
    const int lastRow = cellHeight > 0 ? static_cast<int>(std::floor(containerSize.y / cellHeight)) - 1 : 0;
    return {lastColumn, lastRow};
}

Vector3 FreePaidOfferPopup_Default::SlotPosition(int column, int row, int lastColumn, int lastRow,
                                                 Vector2 cardSize, Vector2 spacing) {
    // Columns are centred around x = 0, and row 0 is the top one. With cells of 320 by 220 and
    // last indices (2, 2), column 0 in row 0 lies at ((0 - 1) * 320, 2 * 220) = (-320, 440), and
    // row 2 lies at y = 0.
    return Vector3(
        (static_cast<float>(column) - static_cast<float>(lastColumn) / 2.0f) * (cardSize.x + spacing.x),
        static_cast<float>(lastRow - row) * (cardSize.y + spacing.y), 0);
}

// Lays the cards out as a snake: the first row runs right, the next one left. Five cards in three
// columns take (0,0), (1,0), (2,0), (2,1), (1,1). The row count is not limited here, so cards
// beyond lastRow get a negative y.
std::vector<Vector3> FreePaidOfferPopup_Default::SnakeSlots(int count, Vector2 containerSize,
                                                            Vector2 cardSize, Vector2 spacing) {
    const auto [lastColumn, lastRow] = LastCell(containerSize, cardSize, spacing);
    std::vector<Vector3> slots;
    int column = 0;
    int row = 0;
    bool rightwards = true;
    for (int i = 0; i < count; ++i) {
        slots.push_back(SlotPosition(column, row, lastColumn, lastRow, cardSize, spacing));
        // At an edge only the row changes and the column stays. The next card thus sits right
        // below, and each step is a single cell straight across or down, which the arrows rely on.
        if (rightwards ? column + 1 > lastColumn : column - 1 < 0) {
            rightwards = !rightwards;
            ++row;
        } else {
            column += rightwards ? 1 : -1;
        }
    }
    return slots;
}

void FreePaidOfferPopup_Default::HeaderPreset::Apply(
    const std::string& key, const settings::FreePaidOfferGraphicsStyle* style) const {
    // Text and colour are independent: without a style the colours stay as they are, yet the key
    // is still set. The bottom line has no mask and passes an empty Ref, which SetColor ignores.
    auto line = [&](const Ref<services::LocalizedTextModule>& text, const Ref<Image>& mask,
                    const settings::SettingsColor32* color) {
        if (services::LocalizedTextModule* module = text.Get()) {
            if (color)
                if (Text* label = module->MainComponent()) label->SetColor(ColorOf(*color));
            module->SetKey(key, true);
        }
        if (color) SetColor(mask, *color);
    };
    line(_topHeader, _topColorMask, style ? &style->TopHeaderColor() : nullptr);
    line(_midHeader, _midColorMask, style ? &style->MidHeaderColor() : nullptr);
    line(_bottomHeader, Ref<Image>(), style ? &style->BottomHeaderColor() : nullptr);
}

void FreePaidOfferPopup_Default::ApplyTextStyleColors(const settings::FreePaidOfferGraphicsStyle* cardStyle,
                                                      storage::FreePaidSessionData& offerData) {
    if (_icon && cardStyle)
        _icon->SetSprite(cardStyle->WidgetIcon().empty() ? nullptr : Sprite::Named(cardStyle->WidgetIcon()));
    if (const settings::FreePaidOfferEntry* entry = offerData.OfferEntry()) {
        _header1.Apply(entry->WidgetTitleKey(), cardStyle);
        _header2.Apply(entry->WidgetBottomTitleKey(), cardStyle);
    }
}

void FreePaidOfferPopup_Default::OnInitialized() {
    for (const Ref<CanvasGroup>& group : {_closeButtonCanvasGroup, _headerCanvasGroup, _timerCanvasGroup})
        if (CanvasGroup* target = group.Get())
            ui::TweenPresetExtensions::DOShowBounce(*target, kBounceSeconds, 1.1f, kBounceDelay);
    const std::vector<FreePaidOfferCard*>& cards = Cards();
    float lastDelay = kFirstSquashDelay;
    Ref<FreePaidOfferPopup_Default> self(this);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // Each card starts kSquashStep after the one before it. After the loop lastDelay holds the
        // delay of the last card, and the hint fades in one step later.
        lastDelay = kFirstSquashDelay + kSquashStep * static_cast<float>(i);
        const bool last = i + 1 == cards.size();
        // Only the last card carries the callback, so the arrows appear when the whole chain has
        // landed.
        cards[i]->DoSquash(lastDelay, last ? std::function<void()>([self] {
                               if (self) self->FadeArrows(1, kArrowsFadeIn, Ease::OutBack);
                           })
                                           : std::function<void()>());
    }
    if (CanvasGroup* hint = _hintCanvasGroup.Get())
        ui::TweenPresetExtensions::DOFade(*hint, 1.0f, kBounceSeconds)
            .SetDelay(lastDelay + kSquashStep)
            .SetId(TweenId(hint));
    // Without cards there is no last callback, so the arrows are faded in directly.
    if (cards.empty()) FadeArrows(1, kArrowsFadeIn, Ease::OutBack);
}

void FreePaidOfferPopup_Default::KillTweens() {
    for (FreePaidOfferCard* card : Cards())
        if (card) card->KillTweens();
    for (const Ref<CanvasGroup>& group :
         {_closeButtonCanvasGroup, _headerCanvasGroup, _timerCanvasGroup, _hintCanvasGroup})
        if (CanvasGroup* target = group.Get()) {
            // Tweens of a group may run under the group or under its transform, so both ids are
            // ended.
            Tweening::Kill(TweenId(target));
            Tweening::Kill(TweenId(&target->GetTransform()));
        }
}

void FreePaidOfferPopup_Default::CreateOfferCards() {
    // Arrows and hint start invisible, because OnInitialized fades them in after the cards have
    // landed.
    if (_arrowsCanvasGroup) _arrowsCanvasGroup->SetAlpha(0);
    if (_hintCanvasGroup) _hintCanvasGroup->SetAlpha(0);
    MutableCards().clear();
    _slotPositions.clear();
    storage::FreePaidSessionData* session = OfferData();
    const settings::FreePaidOfferEntry* entry = OfferEntry();
    if (!session || !entry || !_cardPrefab || !_cardsContainer) return;
    const Vector2 size = entry->CardSize();
    const Vector2 spacing = entry->Spacing();
    const std::vector<Vector3> slots =
        SnakeSlots(entry->MaxCardsVisible(), _cardsContainer->Size(), size, spacing);
    Transform& center = _cardsContainer->GetTransform();
    const int first = session->FirstCardIndex();
    int colour = session->LastColorIndex();
    const int presets = PresetCount();
    FreePaidOfferCard* previous = nullptr;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        FreePaidOfferCard* card = Instantiate(_cardPrefab.Get(), &center);
        if (!card) break;
        card->GetGameObject().SetActive(true);
        card->GetTransform().SetLocalPosition(slots[i]);
        card->SetSize(size.x, size.y);
        // A slot is stored under the card's sibling index and not its place in the list. The shift
        // after a taken card relies on this: reordering the siblings is what tells each card its
        // new slot.
        _slotPositions[card->GetTransform().GetSiblingIndex()] = slots[i];
        // Colours run in a circle: with 4 presets and a start at 0, six cards get 0, 1, 2, 3, 0,
        // 1. Without presets the limit is -1, so the index is always set back to 0.
        if (colour > presets - 1) colour = 0;
        // Loot ids count up from the session's first card. The first card has no predecessor and
        // starts open, while each later one depends on the card created just before it.
        card->Init(this, first + static_cast<int>(i), colour, previous);
        Ref<FreePaidOfferPopup> self(this);
        card->OnPurchased.Subscribe([self](FreePaidOfferCard& taken) {
            if (self) self->OnGetCard(taken);
        });
        card->OnLockedStateNeedHint.Subscribe([self] {
            if (self) self->OnNeedLockedStateHint();
        });
        AddCard(card);
        previous = card;
        ++colour;
    }
    // Remembers what the next dealt card gets. Starting at loot 0 with 6 visible cards, that is
    // loot 6, in the colour after the last one used.
    SetLast(first + entry->MaxCardsVisible(), colour > presets - 1 ? 0 : colour);
}

void FreePaidOfferPopup_Default::AnimatePurchased(FreePaidOfferCard& card, std::function<void()> onComplete) {
    card.DoHide(kHideSeconds, std::move(onComplete));
}

void FreePaidOfferPopup_Default::SwapCards(FreePaidOfferCard& purchased) {
    std::vector<FreePaidOfferCard*>& cards = MutableCards();
    if (cards.empty()) return;
    // The first entry is dropped without a look at which card it is, so the taken card has to be
    // the one in front.
    cards.erase(cards.begin());
    // Moving the card to the end of its siblings lowers the index of those behind it by one. With
    // three cards at 0, 1 and 2, taking the first leaves the others at 0 and 1, which are the
    // slots they now move to.
    purchased.SetLast();
    cards.push_back(&purchased);
    const int presets = PresetCount();
    const int colour = LastColorIndex() + 1;
    // The card has already received the remembered loot and colour in OnGetCard, so both advance
    // by one for the next card.
    SetLast(LastLootId() + 1, colour > presets - 1 ? 0 : colour);
}

void FreePaidOfferPopup_Default::AnimateCardsShift(const std::vector<FreePaidOfferCard*>& cardsShifted,
                                                   std::function<void()> onComplete) {
    float lastEnd = 0;
    // The loop leaves out the last entry, which is the card dealt again; AnimateLastCardAppears
    // places that one itself.
    for (std::size_t i = 0; i + 1 < cardsShifted.size(); ++i) {
        FreePaidOfferCard* card = cardsShifted[i];
        auto slot = _slotPositions.find(card->GetTransform().GetSiblingIndex());
        if (slot == _slotPositions.end()) continue;
        // Starts are staggered by 0.01 seconds: the first card waits 0.06, the second 0.07. The
        // latest end seen decides when onComplete runs.
        const float delay = 0.05f + 0.01f * static_cast<float>(i + 1);
        card->DoLocalMove(slot->second, kMoveSeconds, delay);
        lastEnd = std::max(lastEnd, delay + kMoveSeconds);
    }
    // The moves end together with the slowest one.
    Sequence moved = Tweening::CreateSequence();
    // If no card had to move, lastEnd is 0 and the sequence still runs the callback, so the chain
    // in OnGetCard goes on.
    moved.AppendInterval(lastEnd);
    if (onComplete) moved.AppendCallback(std::move(onComplete));
    moved.SetId(TweenId(this));
}

void FreePaidOfferPopup_Default::AnimateUnlock(FreePaidOfferCard& card, std::function<void()> onComplete) {
    card.Unlock(std::move(onComplete));
}

void FreePaidOfferPopup_Default::AnimateLastCardAppears(FreePaidOfferCard& card,
                                                        std::function<void()> onComplete) {
    // The card is still squeezed to zero width from DoHide, so it can be set into the last slot
    // without being seen and then opened there.
    auto slot = _slotPositions.find(card.GetTransform().GetSiblingIndex());
    if (slot != _slotPositions.end()) card.GetTransform().SetLocalPosition(slot->second);
    card.SetAlpha(1);
    card.DoShow(std::move(onComplete));
}

// ---- screen ----

void FreePaidOfferScreen::Awake() {
    if (_touchBlocker) _blockerClick = _touchBlocker->AddOnClick([this] { Close(false); });
}

void FreePaidOfferScreen::SetInput(bool value) {
    // The blocker is switched along with the panel, since a tap on it closes the screen and must
    // not do so while the screen is appearing or closing.
    if (CanvasGroup* panel = _canvasGroup.Get()) panel->SetInteractable(value);
    if (_touchBlocker) _touchBlocker->SetInteractable(value);
}

void FreePaidOfferScreen::OnLoaded(Parameters parameters) {
    UIScreen::OnLoaded(parameters);
    _isAutoOpen = parameters.IsAutoOpen;
    // Remembers whether this screen set the tracking data. Only then does it reset them, so data
    // set by someone else stay untouched.
    _ownTrackingData = services::AnalyticsHelper::TrySetPurchaseTrackingData(
        IapSource, parameters.IsAutoOpen ? services::ActionInitiator::Game : services::ActionInitiator::User);
    Transform* parent = _popupRoot ? &_popupRoot->GetTransform() : &GetTransform();
    FreePaidOfferPopup* popup = FreePaidOfferPopup::Create(parameters.OfferData, _lockedItemPopup.Get(),
                                                           parameters.IsAutoOpen, parent);
    _fullScreenPopup.Reset(popup);
    // The popup can be null. The screen still appears then, and the touch blocker or the back
    // button can close it.
    if (popup) {
        popup->GetGameObject().SetActive(true);
        Ref<FreePaidOfferScreen> self(this);
        _popupClose = popup->OnClose.Subscribe([self] {
            if (self) self->Close(false);
        });
    } else {
        Debug::LogError("FreePaidOfferScreen: no running offer session to show.");
    }
    // Screen and input stay off until Appear has waited, so an early tap cannot close a screen
    // that is not visible yet.
    SetInput(false);
    if (Image* shade = _shade.Get()) shade->SetAlpha(0);
    if (CanvasGroup* panel = _canvasGroup.Get()) panel->SetAlpha(0);
    StopRoutine(_appear);
    _appear = StartRoutine(Appear());
}

Routine FreePaidOfferScreen::Appear() {
    co_await WaitForSecondsRealtime{kAppear};
    if (Image* shade = _shade.Get()) shade->SetAlpha(0.3f);
    if (CanvasGroup* panel = _canvasGroup.Get()) panel->SetAlpha(1);
    if (!_closed) SetInput(true);
}

void FreePaidOfferScreen::OnBackButtonPressed(ui::IBackButtonPressedEventArgs& args) {
    // Back closes the screen only while it takes input. During appearing and closing the press is
    // suppressed.
    if (_canvasGroup && _canvasGroup->Interactable() && !_closed)
        Close(false);
    else
        ui::BackButtonPressedEventArgsExtensions::Suppress(args);
}

void FreePaidOfferScreen::Close(bool purchased) {
    // Blocker, back button and popup can all ask for the close, so the flag lets only the first
    // one through.
    if (_closed) return;
    _closed = true;
    // The subscription ends here, so a later OnClose of the popup no longer reaches this screen.
    if (FreePaidOfferPopup* popup = _fullScreenPopup.Get(); popup && _popupClose)
        popup->OnClose.Unsubscribe(_popupClose);
    _popupClose = 0;
    SetInput(false);
    StopRoutine(_appear);
    if (_ownTrackingData) services::AnalyticsHelper::ResetPurchaseTrackingData();
    // Cleared after the reset, because OnDestroy checks the same flag and would otherwise reset
    // the data a second time.
    _ownTrackingData = false;
    if (!ScreenHandle()) return;
    ClosingStarted();
    if (Image* shade = _shade.Get()) shade->SetAlpha(0);
    Ref<FreePaidOfferScreen> self(this);
    Sequence closing = Tweening::CreateSequence();
    // The real close follows after kClose. The Ref covers a screen destroyed in between, and the
    // name of the base class is needed because Close here would run into the _closed check.
    closing.InsertCallback(kClose, [self, purchased] {
        if (self) self->UIScreen::Close(FreePaidOfferScreenResult{purchased});
    });
    closing.SetId(TweenId(this)).SetUpdate(true);
}

void FreePaidOfferScreen::OnDestroy() {
    StopRoutine(_appear);
    Tweening::Kill(TweenId(this));
    // Covers a screen destroyed without Close; after a normal close the flag is already false.
    if (_ownTrackingData) services::AnalyticsHelper::ResetPurchaseTrackingData();
    if (_touchBlocker && _blockerClick) _touchBlocker->RemoveOnClick(_blockerClick);
    UIScreen::OnDestroy();
}

}  // namespace wf::store

// Explicit instantiation emits the members of both factory templates in this translation unit,
// where other units can link to them.
template class wf::scene::FactoryBase<wf::store::FreePaidOfferPopupFactory, wf::store::FreePaidOfferPopup>;
template class wf::scene::TypedFactory<wf::store::FreePaidOfferPopupFactory, wf::store::FreePaidOfferPopup,
                                       wf::settings::ResourceFreePaidOfferStyle>;

WF_COMPONENT(wf::store::FreePaidRewardItem, "FreePaidRewardItem");
WF_COMPONENT(wf::store::FreePaidOfferCard, "FreePaidOfferCard");
WF_COMPONENT(wf::store::FreePaidToolTipItem, "FreePaidToolTipItem");
WF_COMPONENT(wf::store::FreePaidContainerToolTip, "FreePaidContainerToolTip");
WF_COMPONENT(wf::store::FreePaidLockedItemPopup, "FreePaidLockedItemPopup");
// Only this variant of the popup is listed; FreePaidOfferPopup itself has no entry here.
WF_COMPONENT(wf::store::FreePaidOfferPopup_Default, "FreePaidOfferPopup_Default");
WF_COMPONENT(wf::store::FreePaidOfferPopupFactory, "FreePaidOfferPopupFactory");
WF_COMPONENT(wf::store::FreePaidOfferScreen, "FreePaidOfferScreen");
