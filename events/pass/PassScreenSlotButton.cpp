/*
 * Turns one cell of the pass settings into a working reward button, pays the reward out, and runs
 * the text that counts down to the season's end. Initialize settles the reward kind, icon, colours
 * and starting state; after that state changes go through SetState, which updates the lock, shade,
 * badge and rays together. Pressing an Active button marks it Claimed, runs the callback given to
 * Initialize and then raises RewardClaimed. GetReward grants from the stored cell and kind before
 * it opens a loot screen. SetIsReached has to come before Unlock or UnlockImmediate, because both
 * leave an unreached button locked.
 */
#include "events/pass/PassScreenSlotButton.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/lark/StringExtensions.h"
#include "engine/core/Event.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/DeviceClock.h"
#include "engine/system/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweening.h"
#include "equipment/wardrobe/WardrobeController.h"
#include "screens/loot/LootScreen.h"
#include "services/localization/LocalizationService.h"
#include "settings/BackpackSettings.h"
#include "settings/GameSettings.h"
#include "settings/InventorySettings.h"
#include "settings/RewardChestsSettings.h"
#include "settings/RuneTypes.h"
#include "storage/save/EquipmentItem.h"
#include "storage/save/SaveBackpackMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "ui/alerts/AlertsService.h"
#include "ui/alerts/AlertsServiceExtensions.h"
#include "ui/animation/TweenPresetExtensions.h"
#include "ui/palette/Palette.h"
#include "ui/skins/ShiningRays.h"
#include "ui/timers/OfferTimeFormatter.h"

namespace wf::events {

namespace {

// Falls back to the key itself when the text is missing or the service throws, so callers get
// something to display and need no error handling of their own.
std::string Localized(const std::string& key) {
    try {
        services::LocalizationService& localization = services::LocalizationService::Instance();
        if (localization.HasLocalizedString(key)) return localization.GetLocalizedString(key);
    } catch (const std::exception&) {
        // The key stands in for a text the service cannot give.
    }
    return key;
}

// Null is accepted, so a prefab may leave parts out. This overload takes game objects; a Ref to a
// game object is passed with Get() to reach it, since the template below asks its argument for an
// owning object.
void SetShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

template <class T>
void SetShown(const Ref<T>& component, bool shown) {
    if (component) component->GetGameObject().SetActive(shown);
}

// A null pointer or an empty name clears the sprite, so a button that is set up again does not
// keep the icon of its previous reward.
void SetIcon(Image* image, const std::string* sprite) {
    if (image) image->SetSprite(sprite && !sprite->empty() ? Sprite::Named(*sprite) : nullptr);
}

void SetIcon(Image* image, const std::optional<settings::AtlasSprite>& sprite) {
    if (image) image->SetSprite(sprite && !sprite->name.empty() ? Sprite::Named(sprite->name) : nullptr);
}

equipment::WardrobeController* Wardrobe() {
    return equipment::WardrobeController::FromGameManager();
}

// While a wardrobe controller exists its answer is final, even when it is no. The settings are
// asked only without one, and there an item counts as an outfit if it has an icon.
bool IsOutfitItem(const std::string& id) {
    if (id.empty()) return false;
    if (const equipment::WardrobeController* wardrobe = Wardrobe())
        return wardrobe->GetOutfitItemSet(id) != nullptr;
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    return settings && settings->WardrobeSettings().GetItemIcon(id).has_value();
}

}  // namespace

std::string_view ToString(SlotButtonState state) {
    switch (state) {
        case SlotButtonState::None:
            return "None";
        case SlotButtonState::Active:
            return "Active";
        case SlotButtonState::Claimed:
            return "Claimed";
        case SlotButtonState::Locked:
            return "Locked";
    }
    // Reached only by a value outside the enumerators. With no default case in the switch, a
    // compiler can warn when a new state is added but not named here.
    return "?";
}

// ---- the owner icon ----

void OutfitOwnerIconSelector::UpdateIcon(settings::WardrobeCharacterType type) {
    // All three icons are hidden first, so exactly one is left on for a known type whatever was
    // shown before. None counts as wearable by both, which is also what Initialize passes when no
    // wardrobe runs.
    SetShown(_heroTypeIcon, false);
    SetShown(_princessTypeIcon, false);
    SetShown(_bothTypesIcon, false);
    switch (type) {
        case settings::WardrobeCharacterType::None:
            SetShown(_bothTypesIcon, true);
            break;
        case settings::WardrobeCharacterType::Hero:
            SetShown(_heroTypeIcon, true);
            break;
        case settings::WardrobeCharacterType::Princess:
            SetShown(_princessTypeIcon, true);
            break;
    }
}

// ---- the button ----

PassScreenSlotButton::Skin::Skin(settings::ItemRarity rarity) {
    const ui::Palette* palette = ui::Palette::Instance();
    // A named local and not a temporary, because scheme may refer into it until the constructor
    // ends. It is const so that both arms of the conditional have the same type and no palette is
    // copied.
    const ui::Palette fallback;
    const lark::ColorScheme& scheme = (palette ? *palette : fallback).GetRarityColors(rarity);
    _side = ui::RarityPalette::Dark(scheme);
    _top = ui::RarityPalette::Base(scheme);
    _outline = _glow = _raysColor = ui::RarityPalette::Light(scheme);
}

void PassScreenSlotButton::Awake() {
    // The handler reads the state at the moment of the press, so it can be attached before
    // Initialize has run.
    if (_button) _button->AddOnClick([this] { OnPressed(); });
}

void PassScreenSlotButton::OnDestroy() {
    KillTweens();
}

// Picks one reward kind by fixed precedence: resource, chest, equipment, backpack, outfit, then
// the default reward. A cell with a resource count of 50 and a chest id is therefore a Resource,
// and its chest is ignored. Colours and outlines follow from the kind, and the state comes last.
void PassScreenSlotButton::Initialize(const settings::PremiumPassEntryCell& cell, int index, int rewardIndex,
                                      bool availableReward, bool isReached, bool isPremium,
                                      bool isRewardTaken, TakeReward takeReward,
                                      const std::optional<SlotButtonColorScheme>& colorScheme,
                                      const settings::PremiumPassEntryCell& defaultReward) {
    _index = index;
    _rewardIndex = rewardIndex;
    _cell = cell;
    _takeReward = std::move(takeReward);
    _isReached = isReached;
    _isPremium = isPremium;
    // The badge's resting height, read ahead of the PlayClaimAnimation call below, which moves the
    // badge 10 units down from this value and back.
    if (_claimBadge) _claimBadgeY = _claimBadge->GetTransform().LocalPosition().y;

    const settings::GameSettings* settings = settings::GameSettings::Instance();
    const settings::ResourceSet& resource = cell.Resource();
    // Looked up once, for both the choice of kind and the skin's rarity. Without settings, or with
    // an id they do not know, the pointer is null and the chain below moves on to the next kind.
    const settings::InventoryItemEconomyDescriptor* equipment =
        settings && !cell.InventoryItem().empty() ? settings->GetEquipmentDescriptor(cell.InventoryItem())
                                                  : nullptr;
    const settings::BackpackDescriptor* backpack =
        settings && !cell.Backpack().empty() ? settings->Backpacks().GetDescriptor(cell.Backpack()) : nullptr;
    auto hideAmount = [this] { SetShown(_amountText, false); };
    if (resource.Type() != settings::ResourceType::None && resource.Count() > 0) {
        _lootType = events::LootType::Resource;
        SetShown(_amountText, true);
        if (_amountText) _amountText->SetValue(resource.Count());
        SetIcon(_rewardIcon.Get(), settings ? settings->GetResourceIcon(resource.Type()) : nullptr);
    } else if (settings && !cell.ChestID().empty() && settings->RewardChests().IsChestExist(cell.ChestID())) {
        _lootType = events::LootType::RewardChest;
        hideAmount();
        SetIcon(_rewardIcon.Get(), settings->RewardChests().GetChestIcon(cell.ChestID()));
    } else if (equipment) {
        _lootType = events::LootType::Equipment;
        hideAmount();
        SetIcon(_rewardIcon.Get(), settings->GetEquipmentIcon(cell.InventoryItem()));
    } else if (backpack) {
        _lootType = events::LootType::Backpack;
        hideAmount();
        SetIcon(_rewardIcon.Get(), settings->Backpacks().GetIcon(cell.Backpack()));
        // A pass reward on show reveals its backpack in the collection.
        if (auto backpacks = storage::SaveGroup<storage::SaveBackpackMembers>())
            backpacks->MarkBackpackSeen(cell.Backpack(), true);
    } else if (IsOutfitItem(cell.WardrobeItem())) {
        _lootType = events::LootType::WardrobeItem;
        hideAmount();
        const equipment::WardrobeController* wardrobe = Wardrobe();
        // The second arm may use settings without a check: with no wardrobe, IsOutfitItem can
        // answer true only through non-null settings.
        SetIcon(_rewardIcon.Get(), wardrobe ? wardrobe->GetItemIcon(cell.WardrobeItem())
                                            : settings->WardrobeSettings().GetItemIcon(cell.WardrobeItem()));
        if (_outfitOwnerIconSelector) {
            SetShown(_outfitOwnerIconSelector, true);
            _outfitOwnerIconSelector->UpdateIcon(wardrobe ? wardrobe->GetItemOwnerType(cell.WardrobeItem())
                                                          : settings::WardrobeCharacterType::None);
        }
    } else {
        // Nothing the settings know: the pass's default reward stands in; the kind stays as it was.
        Debug::LogWarning("PassScreenSlotButton: day " + std::to_string(index + 1) + ", tier " +
                          std::to_string(rewardIndex) +
                          " names no known reward; the default reward stands in.");
        _cell = defaultReward;
    }

    // The descriptor is tested along with the kind because the fallback above keeps the old kind,
    // which may say Equipment while the pointer is null. Kinds with a skin of their own ignore the
    // tier's colour scheme; resources and chests take it.
    if (_lootType == events::LootType::Equipment && equipment)
        ApplySkin(Skin(equipment->MinRarity()));
    else if (_lootType == events::LootType::Backpack && backpack)
        ApplySkin(Skin(backpack->Rarity()));
    else if (_lootType == events::LootType::WardrobeItem)
        ApplySkin(_princessOutfitSkin);
    else if (colorScheme)
        ApplyColorScheme(*colorScheme);

    const bool chestOrOutfit =
        _lootType == events::LootType::RewardChest || _lootType == events::LootType::WardrobeItem;
    // Both outlines are on for chests and outfits, only the base one for equipment, and neither
    // for resources and backpacks.
    if (_baseOutline) _baseOutline->SetEnabled(chestOrOutfit || _lootType == events::LootType::Equipment);
    if (_secondOutline) _secondOutline->SetEnabled(chestOrOutfit);

    // Being reached is not enough: on a reached day whose tier is not available the button is
    // Locked, even if isRewardTaken is true.
    const bool claimable = availableReward && isReached;
    SetState(claimable ? (isRewardTaken ? SlotButtonState::Claimed : SlotButtonState::Active)
                       : SlotButtonState::Locked);
    // Has to follow SetState, which stops the claim animation for states other than Active. It
    // also runs for a reached button that is still Locked, since SetState shows the badge on
    // unlocking but does not start its movement.
    if (isReached && !isRewardTaken) PlayClaimAnimation();
}

void PassScreenSlotButton::ApplySkin(const Skin& skin) {
    if (_side) _side->SetColor(skin.Side());
    // The names cross here: _top is painted with the skin's outline colour, and _top2 with its top
    // colour.
    if (_top) _top->SetColor(skin.Outline());
    if (_top2) _top2->SetColor(skin.Top());
    if (_shine) {
        _shine->SetColor(skin.Glow());
        _shine->GetGameObject().SetActive(true);
    }
    if (_shiningRays)
        for (Graphic* graphic : _shiningRays->GetComponentsInChildren<Graphic>(true))
            graphic->SetColor(skin.RaysColor());
}

void PassScreenSlotButton::ApplyColorScheme(const SlotButtonColorScheme& scheme) {
    if (_side) _side->SetColor(scheme.sideColor0);
    if (_top) _top->SetColor(scheme.topColor0);
    if (_top2) _top2->SetColor(scheme.topColor1);
    // A glow with zero alpha means the scheme has none, and the shine then keeps both its colour
    // and its visibility. Unlike a skin, a scheme does not recolour the rays.
    if (scheme.glowColor.a > 0 && _shine) {
        _shine->SetColor(scheme.glowColor);
        _shine->GetGameObject().SetActive(true);
    }
}

// Brings the parts that depend on the state into line with it. Setting the current state again
// does nothing, so a caller that needs the lock refreshed without a change has to do that itself,
// as UnlockImmediate does. None is the one state that disables the button; Locked and Claimed stay
// pressable so that a press can explain itself.
void PassScreenSlotButton::SetState(SlotButtonState value) {
    if (value == _state) return;
    _state = value;
    SetShown(_lock.Get(), IsLockActive());
    const bool claimed = _state == SlotButtonState::Claimed;
    SetShown(_shade.Get(), claimed);
    SetShown(_claimedText, claimed);
    SetShown(_claimBadge, _state == SlotButtonState::Active);
    if (_state != SlotButtonState::Active) StopClaimAnimation();
    RefreshRays();
    if (_button) _button->SetEnabled(_state != SlotButtonState::None);
}

void PassScreenSlotButton::RefreshRays() {
    if (!_isShiningRaysEnabled) return;
    // Rays depend on being reached, not on being claimable: a reached but Locked premium button
    // shines as well, and the rays go out once the reward is claimed.
    SetShown(_shiningRays.Get(), _isReached && _state != SlotButtonState::Claimed);
}

// Leaves the state alone, so a Locked button stays locked until Unlock or UnlockImmediate is
// called. Passing false hides the rays but does not stop a claim animation already running.
void PassScreenSlotButton::SetIsReached(bool isReached) {
    _isReached = isReached;
    if (isReached) PlayClaimAnimation();
    RefreshRays();
}

void PassScreenSlotButton::UnlockImmediate() {
    // Refreshed separately because SetState is skipped when the day is not reached or the button
    // is no longer Locked.
    SetShown(_lock.Get(), IsLockActive());
    if (_isReached && _state == SlotButtonState::Locked) SetState(SlotButtonState::Active);
}

// Sweeps a flare up across the button while the lock swells, rises and fades, then turns the
// button Active. With a delay of 0.5 and a duration of 1, the flare moves from 0.5 to 1.5 s, the
// lock starts at 1.2 s and the state changes at 1.4 s. Without a flare the change is immediate and
// delay is ignored.
void PassScreenSlotButton::Unlock(float delay, float duration) {
    if (!_fxFlare) {
        if (_isReached && _state == SlotButtonState::Locked) SetState(SlotButtonState::Active);
        return;
    }
    RectTransform& flare = *_fxFlare;
    const float flareWidth = flare.Size().x;
    const float rootHeight = _fxRoot ? _fxRoot->Size().y : 0.0f;
    // Starts below the visible area: with a flare 100 wide and a root 200 high, y runs from -250
    // up to +50, the target given to the tween further down.
    flare.SetAnchoredPosition(Vector2(flare.AnchoredPosition().x, -(flareWidth / 2) - rootHeight));
    flare.GetGameObject().SetActive(true);
    // A sweep still running from an earlier call would fight over the same position and could hide
    // the flare early.
    Tweening::Kill(TweenId(&flare));

    // The callbacks run later, when the button may be gone, so they hold a Ref and test it before
    // use instead of capturing this.
    Ref<PassScreenSlotButton> self(this);
    Sequence lockSequence = Tweening::CreateSequence();
    lockSequence.SetId(TweenId(_claimBadge.Get())).SetUpdate(true);
    lockSequence.AppendInterval(0.7f * duration);
    if (_lock) {
        Transform& lock = _lock->GetTransform();
        lockSequence.Append(DOScale(lock, 1.5f, 0.2f).SetEase(Ease::OutSine));
        if (RectTransform* rect = _lock->GetComponent<RectTransform>()) {
            Ref<RectTransform> ref(rect);
            // Read once while the sequence is built, so the target is a fixed height: a lock at y
            // 10 rises to 40.
            const float from = rect->AnchoredPosition().y;
            lockSequence.Join(Tweening::To([ref] { return ref ? ref->AnchoredPosition().y : 0.0f; },
                                           [ref](float y) {
                                               if (ref)
                                                   ref->SetAnchoredPosition(
                                                       Vector2(ref->AnchoredPosition().x, y));
                                           },
                                           from + 30, 0.2f)
                                  .SetEase(Ease::OutSine));
        }
        if (Graphic* graphic = _lock->GetComponent<Graphic>())
            lockSequence.Join(ui::TweenPresetExtensions::DOFade(*graphic, 0, 0.2f).SetEase(Ease::InQuad));
    }
    // Reached and Locked are tested again when the lock has faded, not when Unlock was called, so
    // a state set in the meantime is not overwritten.
    lockSequence.AppendCallback([self] {
        if (self && self->_isReached && self->_state == SlotButtonState::Locked)
            self->SetState(SlotButtonState::Active);
    });

    Ref<RectTransform> flareRef(&flare);
    Sequence flareSequence = Tweening::CreateSequence();
    flareSequence.SetId(TweenId(&flare)).SetUpdate(true);
    flareSequence.AppendInterval(delay);
    flareSequence.Append(Tweening::To([flareRef] { return flareRef ? flareRef->AnchoredPosition().y : 0.0f; },
                                      [flareRef](float y) {
                                          if (flareRef)
                                              flareRef->SetAnchoredPosition(
                                                  Vector2(flareRef->AnchoredPosition().x, y));
                                      },
                                      flareWidth / 2, duration));
    // Joined to the flare's movement, so the lock's wait of 0.7 of the duration counts from the
    // end of the delay. The flare is hidden after the longer of the two: with a duration of 0.5
    // the lock part lasts 0.55 s.
    flareSequence.Join(lockSequence);
    flareSequence.AppendCallback([flareRef] {
        if (flareRef) flareRef->GetGameObject().SetActive(false);
    });
}

// Restarts a bounce that is already running, so that buttons synced in the same frame move in
// step. It does not start one on a button that is still.
void PassScreenSlotButton::SyncBounceAnimation() {
    if (_state == SlotButtonState::Claimed || !_isRewardBouncing || !_bouncingTween ||
        !_bouncingTween->IsActive())
        return;
    PlayClaimAnimation();
}

// Two separate looks: with _isRewardBouncing the bouncing element pulses and the badge is left
// still, otherwise the badge breathes. Both restart from the beginning when called again.
void PassScreenSlotButton::PlayClaimAnimation() {
    _claimAnimating = true;
    if (_isRewardBouncing) {
        if (_bouncingTween) _bouncingTween->Kill();
        if (Transform* root = BouncingElement()) {
            // A killed bounce leaves the element at whatever scale it had reached, and the new
            // bounce would start from that size.
            root->SetLocalScale(Vector3(1, 1, 1));
            _bouncingTween = ui::TweenPresetExtensions::DOBounceInfinite(*root, 0.04f, 0.2f);
        }
        return;
    }
    if (!_claimBadge) return;
    Transform& badge = _claimBadge->GetTransform();
    const TweenId id(_claimBadge.Get());
    Tweening::Kill(id);
    // Equal to the scale at the end of the cycle, so the endless loop has no jump. One cycle lasts
    // 1.23 s: 0.6 s to narrow and stretch, a 0.03 s pause, and 0.6 s back.
    badge.SetLocalScale(Vector3(1.06f, 1, 1));
    Sequence breathe = Tweening::CreateSequence();
    breathe.SetId(id).SetUpdate(true).SetLoops(-1);
    breathe.Append(DOScale(badge, Vector3(0.96f, 1.1f, 1), 0.6f).SetEase(Ease::OutSine));
    breathe.Join(DOLocalMoveY(badge, _claimBadgeY - 10, 0.55f).SetEase(Ease::OutSine));
    breathe.AppendInterval(0.03f);
    breathe.Append(DOScale(badge, Vector3(1.06f, 1, 1), 0.6f).SetEase(Ease::OutSine));
    breathe.Join(DOLocalMoveY(badge, _claimBadgeY, 0.55f).SetEase(Ease::OutSine));
}

void PassScreenSlotButton::StopClaimAnimation() {
    _claimAnimating = false;
    if (!_isRewardBouncing) return;
    if (_bouncingTween) _bouncingTween->Kill();
    _bouncingTween.reset();
    // Eases back to full size over 0.1 s instead of snapping. The tween carries the element's id,
    // which lets KillTweens end it.
    if (Transform* root = BouncingElement())
        DOScale(*root, 1.0f, 0.1f).SetEase(Ease::OutSine).SetUpdate(true).SetId(TweenId(root));
}

// Works by id: the bouncing element's, the badge's, which the breathing and the lock sequence
// share, and the flare's. A tween added under another id has to be killed here too, since
// OnDestroy relies on this method.
void PassScreenSlotButton::KillTweens() {
    if (Transform* root = BouncingElement()) Tweening::Kill(TweenId(root));
    if (_claimBadge) Tweening::Kill(TweenId(_claimBadge.Get()));
    if (_fxFlare) Tweening::Kill(TweenId(_fxFlare.Get()));
    _bouncingTween.reset();
}

void PassScreenSlotButton::ShowMessage(const std::string& key) {
    // Key and count are recorded before the alerts service is looked up, so they tell of messages
    // asked for, including those that could not be shown.
    _lastMessageKey = key;
    ++_messagesShown;
    // Holds the shared service for as long as the raw pointer below is in use. A service set in
    // _alerts takes precedence over the registered one.
    std::shared_ptr<ui::IAlertsService> registered;
    ui::IAlertsService* alerts = _alerts;
    if (!alerts) {
        registered = ui::AlertsService::Instance();
        alerts = registered.get();
    }
    if (!alerts) return;
    try {
        ui::AlertsServiceExtensions::ShowMessage(*alerts, Localized(key), key, kMessageSeconds);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("PassScreenSlotButton: the message '") + key +
                        "' cannot show: " + e.what());
    }
}

void PassScreenSlotButton::OnPressed() {
    switch (_state) {
        case SlotButtonState::Locked:
            // On a reached day the missing piece is the tier, so the message is about buying it;
            // otherwise the day itself has not come yet.
            ShowMessage(_isReached ? BuyPremKey() : NotAvailableKey());
            return;
        case SlotButtonState::Claimed:
            ShowMessage(RewardAlreadyClaimedKey);
            return;
        case SlotButtonState::Active:
            // Changed before the callback runs, so a second press arriving while the reward is
            // being handed over finds Claimed and gets a message, not another reward. Listeners of
            // RewardClaimed run after the callback has returned.
            SetState(SlotButtonState::Claimed);
            if (_takeReward) _takeReward(*this);
            RewardClaimed(*this);
            return;
        case SlotButtonState::None:
            return;
    }
}

// Adds the reward to the save and returns what a loot screen needs to present it, without opening
// one. The button's state is not looked at, so calling this twice adds resources twice; the limit
// of one claim per button lies in OnPressed.
caves::LootScreenParameters PassScreenSlotButton::GrantReward(const PassScreenSlotButton& slotButton) {
    caves::LootScreenParameters parameters;
    const settings::PremiumPassEntryCell& cell = slotButton.Cell();
    const settings::GameSettings* settings = settings::GameSettings::Instance();
    const std::string placement = slotButton.ResourceReceivedPlacement();
    std::vector<std::pair<settings::ResourceType, int>> granted;
    auto storages = storage::SaveGroup<storage::SaveStorageMembers>();

    switch (slotButton.LootType()) {
        case events::LootType::Resource: {
            const settings::ResourceSet& resource = cell.Resource();
            if (resource.Type() == settings::ResourceType::RuneUnspecified) {
                // An unspecified rune reward is split at random into concrete runes, and entries
                // below 1 are dropped. The draw is made once, so storage and loot screen work from
                // the same list.
                for (const auto& [rune, count] : settings::RuneTypes::GetRandomRunesSet(resource.Count()))
                    if (count >= 1) granted.emplace_back(rune, count);
            } else if (resource.Type() != settings::ResourceType::None && resource.Count() > 0) {
                granted.emplace_back(resource.Type(), resource.Count());
            }
            break;
        }
        case events::LootType::RewardChest: {
            const settings::RewardChest* chest =
                settings ? settings->RewardChests().GetChest(cell.ChestID()) : nullptr;
            if (chest) {
                // The chest's content is drawn with regard to the resources the player already
                // knows; without a storage group the list passed is empty.
                std::vector<settings::ResourceType> known;
                if (storages) known = storages->GetKnownResources();
                for (const auto& entry : chest->GetContent(known)) granted.push_back(entry);
            }
            break;
        }
        case events::LootType::Equipment: {
            const settings::InventoryItemEconomyDescriptor* descriptor =
                settings ? settings->GetEquipmentDescriptor(cell.InventoryItem()) : nullptr;
            auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
            if (descriptor && inventory) {
                auto item = std::make_shared<storage::EquipmentItem>(cell.InventoryItem(),
                                                                     descriptor->MinRarity(), 1);
                inventory->CollectItem(item, placement, false);
                // The same shared item goes to the inventory and to the loot screen, so the screen
                // presents the very item that was collected.
                parameters.EquipmentItems.push_back(item);
            } else {
                Debug::LogError("PassScreenSlotButton: the equipment '" + cell.InventoryItem() +
                                "' is not in the settings; nothing is granted.");
            }
            break;
        }
        case events::LootType::Backpack:
            if (auto backpacks = storage::SaveGroup<storage::SaveBackpackMembers>())
                backpacks->TryCollectBackpack(cell.Backpack(), true);
            break;
        case events::LootType::WardrobeItem:
            if (equipment::WardrobeController* wardrobe = Wardrobe())
                wardrobe->PurchaseItem(cell.WardrobeItem());
            else
                Debug::LogError("PassScreenSlotButton: no wardrobe runs; the outfit '" + cell.WardrobeItem() +
                                "' is not granted.");
            break;
    }
    // Resources from the first two cases are stored here in one place. This has to come before
    // granted is moved into the parameters below, which leaves the vector unspecified.
    for (const auto& [type, count] : granted)
        if (storages) storages->AddResource(kPlayerStorage, type, count, placement, true);

    const ui::Palette* palette = ui::Palette::Instance();
    parameters.Title = lark::ColorizeRich(Localized(RewardsTitleKey),
                                          palette ? palette->LootYellow : ui::Palette().LootYellow);
    parameters.Resources = std::move(granted);
    if (!cell.WardrobeItem().empty()) parameters.WardrobeItems.push_back(cell.WardrobeItem());
    if (!cell.Backpack().empty()) parameters.Backpacks.push_back(cell.Backpack());
    return parameters;
}

// Grants first and shows afterwards, so the reward does not depend on the loot screen opening. The
// screen passed in is preferred, then the one set on the button, and last a newly made opener.
void PassScreenSlotButton::GetReward(const PassScreenSlotButton& slotButton, caves::ILootScreen* lootScreen) {
    const caves::LootScreenParameters parameters = GrantReward(slotButton);
    if (!lootScreen) lootScreen = slotButton._lootScreen;
    if (lootScreen) {
        lootScreen->Show(parameters, {});
        return;
    }
    screens::LootScreenOpener().Show(parameters, {});
}

// ---- the season countdown ----

void PassSeasonTimer::InitializeTimer(DateTime startTime, int daysDuration) {
    _startTime = startTime;
    _daysDuration = daysDuration;
}

void PassSeasonTimer::StartTimerUpdate() {
    // Repeated calls keep the running countdown. Once it has reached the end, a call can start it
    // again.
    if (_timerRoutine.IsRunning()) return;
    _timerRoutine = StartRoutine(Countdown());
}

Routine PassSeasonTimer::Countdown() {
    const DateTime end = _startTime.AddDays(_daysDuration);
    // The text names whole days and hours in the current language: it is formatted again only when one
    // of them changes, when the texts become ready or when the language changes, not on every frame the
    // screen is open. It is still set every frame, so that a text someone else wrote over is put back.
    services::LocalizationService& localization = services::LocalizationService::Instance();
    bool languageChanged = false;
    // The callback writes to a local of this coroutine. The connection is declared after that flag
    // and is therefore destroyed before it.
    const EventConnection cultureChanges =
        localization.ChangedCurrentCulture.Connect([&languageChanged] { languageChanged = true; });
    struct Shown {
        int days = 0;
        int hours = 0;
        bool localized = false;
        bool operator==(const Shown&) const = default;
    };
    // Empty at first, so the first pass differs from any value and formats the text.
    std::optional<Shown> shown;
    std::string text;
    while (true) {
        const TimeSpan remaining = end - DeviceClock::UtcNow();
        const bool over = remaining.Ticks() <= 0;
        if (_leftTime) {
            // Clamped to zero, so the last text does not show negative time. It is set before the
            // loop ends, and so stays on screen once the season is over.
            const TimeSpan left = over ? TimeSpan() : remaining;
            // Minutes are left out on purpose of the comparison: 2 days 5 h 59 min and 2 days 5 h
            // 1 min count as equal, and the text is rebuilt when the hours drop to 4.
            const Shown now{left.Days(), left.Hours(), localization.IsReady()};
            if (shown != now || languageChanged) {
                text = ui::OfferTimeFormatter::GetDaysHoursString(left);
                shown = now;
                languageChanged = false;
            }
            _leftTime->SetText(text);
        }
        if (over) break;
        co_await NextFrame{};
    }
}

// Activates the counter and makes it swell for 0.05 s, then settle for 0.3 s with a slight
// overshoot. A punch still running is killed first, so quick repeats do not pull on the same
// scale.
void PlayNumberSlotActive(ui::SkinnedCounter& numberSlot) {
    Transform& number = numberSlot.GetTransform();
    Tweening::Kill(TweenId(&number));
    Ref<ui::SkinnedCounter> counter(&numberSlot);
    Sequence punch = Tweening::CreateSequence();
    punch.SetId(TweenId(&number)).SetUpdate(true);
    punch.AppendCallback([counter] {
        if (counter) counter->SetActive();
    });
    punch.Append(DOScale(number, kNumberPunchScale, 0.05f));
    punch.Append(DOScale(number, 1.0f, 0.3f).SetEase(Ease::OutBack));
}

// The end state of PlayNumberSlotActive without the movement. Killing a punch halfway would leave
// the number enlarged, hence the reset to full scale.
void ShowNumberSlotActive(ui::SkinnedCounter& numberSlot) {
    Tweening::Kill(TweenId(&numberSlot.GetTransform()));
    numberSlot.GetTransform().SetLocalScale(Vector3(1, 1, 1));
    numberSlot.SetActive();
}

}  // namespace wf::events

WF_COMPONENT(wf::events::OutfitOwnerIconSelector, "OutfitOwnerIconSelector");
WF_COMPONENT(wf::events::BattlePassScreenSlotButton, "BattlePassScreenSlotButton");
WF_COMPONENT(wf::events::PassSeasonTimer, "PassSeasonTimer");
