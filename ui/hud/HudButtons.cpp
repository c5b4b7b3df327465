/*
 * Keeps the HUD's news marks in step with the save and with the running game events. The store and
 * hero buttons and the upgrade mark connect to the registered save when enabled, hold it weakly
 * and let go when disabled. The first two react to each event directly, while the upgrade mark
 * only notes that something changed and lets a routine do the check. The season pass button
 * listens to nothing and changes when its owner calls UpdateView.
 */
#include "ui/hud/HudButtons.h"

#include "engine/render/Sprite.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "settings/GameSettings.h"
#include "storage/save/EquipmentItem.h"
#include "storage/save/PassRecords.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"
#include "storage/save/SaveStorageMembers.h"
#include "storage/save/SaveStoreMembers.h"
#include "ui/badges/NotificationBadge.h"
#include "ui/buttons/NimboButton.h"
#include "ui/hud/IResourceIconPopups.h"

namespace wf::ui {

// ---- StoreButton ----

void StoreButton::StyleData::SetActive(bool active) const {
    // A style without an object can still be chosen; it then simply has nothing to switch on.
    if (GameObject* object = _styleObejct.Get()) object->SetActive(active);
}

void StoreButton::Setup(ButtonWithBadgeExtended* button, StyleData defaultStyle,
                        std::vector<StyleData> eventStyles) {
    _button.Reset(button);
    _defaultStyle = std::move(defaultStyle);
    _eventStyles = std::move(eventStyles);
}

void StoreButton::OnEnable() {
    auto save = storage::RegisteredSave();
    if (save) {
        auto& store = storage::SaveGroup<storage::SaveStoreMembers>(*save);
        // The first state after an enable is set without animation; changes that arrive later are
        // animated.
        SetBadgeActive(store.IsStoreHasAnyNewProduct(), false);
        _dailyConnection = store.StoreScreenDailyProductsUpdated.Connect(
            [this](settings::ResourceType type) { OnDailyProductsUpdated(type); });
        _newProductsConnection = store.StoreNewProductsStateChanged.Connect(
            [this](storage::StoreSectionType) { RefreshBadge(true); });
        _save = save;
    }
    ListenToGameEvents();
    // Events may have started or ended while the button was disabled, so the look is worked out
    // afresh. The blank id asks for the running event's look.
    SetEventStyle("");
}

void StoreButton::OnDisable() {
    _dailyConnection = {};
    _newProductsConnection = {};
    _eventStartedConnection = {};
    _eventCompletedConnection = {};
    _save.reset();
}

void StoreButton::SetGameEvents(GameEventsSource events) {
    _gameEvents = std::move(events);
    _eventStartedConnection = {};
    _eventCompletedConnection = {};
    // While disabled only the source is stored, and OnEnable does the rest.
    if (!IsActiveAndEnabled()) return;
    ListenToGameEvents();
    SetEventStyle("");
}

void StoreButton::ListenToGameEvents() {
    IGameEventsState* events = GameEvents();
    // With no events object yet, nothing is connected until the next enable or the next
    // SetGameEvents.
    if (!events) return;
    // A started event wears its look; a completed one falls back to another running event's, or the default.
    _eventStartedConnection = events->OnEventStarted([this](const std::string& id) { SetEventStyle(id); });
    _eventCompletedConnection = events->OnEventCompleted([this](const std::string&) { SetEventStyle(""); });
}

void StoreButton::OnDailyProductsUpdated(settings::ResourceType type) {
    const settings::GameSettings* gameSettings = settings::GameSettings::Instance();
    if (type != settings::ResourceType::None && gameSettings && gameSettings->ShowDailyResourcePopup())
        ShowIconPopup(type);
    // The badge is brought up to date even when no popup was due.
    RefreshBadge(true);
}

void StoreButton::ShowResourceIconPopup() {
    ShowIconPopup(settings::ResourceType::Wood);
}

void StoreButton::ShowIconPopup(settings::ResourceType type) {
    IResourceIconPopups* popups = nullptr;
    // A component that was set takes precedence. If it is of the wrong kind, the error is logged
    // and the scene is not searched in its place, so the wrong setup stays noticeable.
    if (Component* given = _iconPopups.Get()) {
        popups = dynamic_cast<IResourceIconPopups*>(given);
        if (!popups) {
            Debug::LogError("StoreButton: its icon popups component (" + given->GetGameObject().Name() +
                            ") shows no resource icons; the popup does not show.");
            return;
        }
    } else {
        popups = FindObjectOfType<IResourceIconPopups>();
        if (!popups) {
            Debug::LogWarning("StoreButton: no icon popups are loaded; the popup does not show.");
            return;
        }
    }
    popups->ShowResourceIconPopup(type, GetTransform().Position());
}

void StoreButton::RefreshBadge(bool animated) {
    auto save = _save.lock();
    // Once the save is gone, the badge keeps its last state.
    if (save)
        SetBadgeActive(storage::SaveGroup<storage::SaveStoreMembers>(*save).IsStoreHasAnyNewProduct(),
                       animated);
}

void StoreButton::SetBadgeActive(bool active, bool animated) {
    // Repeated news of the same state stops here, so neither the badge animation nor the flare
    // starts over.
    if (active == _isBadgeActive) return;
    _isBadgeActive = active;
    if (ButtonWithBadgeExtended* button = _button.Get()) button->SetBadgeActive(active, animated);
    if (UIFlareFx* flare = _flareFx.Get()) {
        if (active)
            flare->PlayFx();
        else
            flare->StopFx();
    }
}

// Chooses one look and switches the others off. For example, a blank id while event "b" runs
// becomes "b", and with styles "a" and "b" the second is chosen. An id that is given is used as it
// is, without asking whether events are on.
void StoreButton::SetEventStyle(const std::string& eventId) {
    // A blank id takes the running event's, while events are on.
    IGameEventsState* events = eventId.empty() ? GameEvents() : nullptr;
    const std::string& id =
        events && events->IsEventsEnabled() && events->IsEventActive() ? events->ActiveEventId() : eventId;
    const StyleData* chosen = &_defaultStyle;
    // The first matching style wins. The empty check keeps a style with a blank event id from
    // being taken when no event runs.
    for (const StyleData& style : _eventStyles)
        if (style.EventId() == id && !id.empty()) {
            chosen = &style;
            break;
        }
    // Everything goes off before the chosen look goes on. In the other order, a look that shares
    // its object with another style would be switched off again.
    _defaultStyle.SetActive(false);
    for (const StyleData& style : _eventStyles) style.SetActive(false);
    chosen->SetActive(true);
    // An event that has no style of its own is recorded as blank, since the default look is what
    // shows.
    _shownEventStyle = chosen == &_defaultStyle ? std::string() : chosen->EventId();
}

// ---- SeasonPassButton ----

void SeasonPassButton::Setup(Image* icon, std::shared_ptr<Sprite> freePass,
                             std::shared_ptr<Sprite> premiumPass, std::shared_ptr<Sprite> superPremiumPass) {
    _icon.Reset(icon);
    _spriteFreePass = std::move(freePass);
    _spritePremiumPass = std::move(premiumPass);
    _spriteSuperPremiumPass = std::move(superPremiumPass);
}

void SeasonPassButton::UpdateView(const storage::BattlePassSeason* season) {
    Image* icon = _icon.Get();
    if (!season || !icon) return;
    // The tiers are tested from the highest down, so a season with both purchases marked gets the
    // super premium icon.
    if (season->IsSuperPremiumPurchased())
        icon->SetSprite(_spriteSuperPremiumPass);
    else if (season->IsPremiumPurchased())
        icon->SetSprite(_spritePremiumPass);
    else
        icon->SetSprite(_spriteFreePass);
}

// ---- HeroButton ----

void HeroButton::OnEnable() {
    auto save = storage::RegisteredSave();
    if (save) {
        // This event carries only the item count, so the backpack flag is passed on from its last
        // known value.
        _countConnection =
            storage::SaveGroup<storage::SaveInventoryMembers>(*save).NewInventoryItemsCountChanged.Connect(
                [this](int count) { UpdateState(count, _haveNewBackpacks); });
        _save = save;
    }
    FollowBackpacks();
    _initRoutine = StartRoutine(InitRoutine());
}

void HeroButton::OnDisable() {
    // The routine may still be in its first delay, and it must not go on to update a disabled
    // button.
    if (_initRoutine.IsRunning()) StopRoutine(_initRoutine);
    _initRoutine = RoutineHandle();
    _countConnection = {};
    _backpacksConnection = {};
    _save.reset();
}

Routine HeroButton::InitRoutine() {
    co_await WaitForSeconds{kFirstRefreshDelay};
    // The manager is asked directly because its event may not have been raised since the button
    // connected. Without a manager the last known flag stands.
    const bool backpacks = _backpacks ? _backpacks->HaveBackpacksInterest() : _haveNewBackpacks;
    if (auto save = _save.lock())
        UpdateState(storage::SaveGroup<storage::SaveInventoryMembers>(*save).NewCollectedItemsCount(),
                    backpacks);
}

void HeroButton::SetBackpacks(IBackpacksNotifications* backpacks) {
    _backpacks = backpacks;
    _backpacksConnection = {};
    if (IsActiveAndEnabled()) FollowBackpacks();
}

void HeroButton::FollowBackpacks() {
    // The old connection is dropped first, so calls from both OnEnable and SetBackpacks still
    // leave one connection.
    _backpacksConnection = {};
    if (!_backpacks) return;
    _backpacksConnection = _backpacks->BackpacksNotificationEvent().Connect(
        [this](bool state) { UpdateState(_newEquipmentItemsCount, state); });
}

// Each event knows one of the two values and passes the stored other one, so both are kept here.
// With 0 items and backpacks waiting the badge shows; when the backpack flag then turns false it
// goes away.
void HeroButton::UpdateState(int newEquipmentItemsCount, bool haveNewBackpacks) {
    _newEquipmentItemsCount = newEquipmentItemsCount;
    _haveNewBackpacks = haveNewBackpacks;
    SetShowBadge(newEquipmentItemsCount > 0 || haveNewBackpacks);
}

// ---- InventoryUpgradeIndicator ----

void InventoryUpgradeIndicator::Setup(GameObject* upgradeIndicator) {
    _upgradeIndicator.Reset(upgradeIndicator);
}

void InventoryUpgradeIndicator::Awake() {
    // Hides whatever the scene left switched on. The dirty flag starts true, so the routine's
    // first pass sets the real state.
    if (GameObject* mark = _upgradeIndicator.Get()) mark->SetActive(false);
}

void InventoryUpgradeIndicator::Start() {
    // Started once: re-enabling after a deactivation does not start it again.
    _updateRoutine = StartRoutine(UpdateRoutine());
}

void InventoryUpgradeIndicator::OnEnable() {
    auto save = storage::RegisteredSave();
    if (!save) return;
    _save = save;
    // The callbacks only raise the flag, so many changes within one period cost a single look
    // through the equipment.
    _storageSubscription =
        storage::SaveGroup<storage::SaveStorageMembers>(*save).SubscribeResourceUpdatedEvent(
            "PlayerStorage",
            [this](settings::ResourceType, int, int, const std::string&) { _isDirty = true; });
    _equippedConnection =
        storage::SaveGroup<storage::SaveInventoryMembers>(*save).InventoryItemEquipped.Connect(
            [this](settings::EquipmentItemType, storage::EquipmentItem*) { _isDirty = true; });
}

void InventoryUpgradeIndicator::OnDisable() {
    // Unsubscribing needs the same key and the id from OnEnable. If the save no longer exists,
    // there is nothing left to unsubscribe from.
    if (auto save = _save.lock())
        storage::SaveGroup<storage::SaveStorageMembers>(*save).UnsubscribeResourceUpdatedEvent(
            "PlayerStorage", _storageSubscription);
    _equippedConnection = {};
    _save.reset();
}

void InventoryUpgradeIndicator::OnDestroy() {
    // The routine is stopped here and not in OnDisable, because Start would not run again to
    // restart it after a re-enable.
    if (_updateRoutine.IsRunning()) StopRoutine(_updateRoutine);
}

Routine InventoryUpgradeIndicator::UpdateRoutine() {
    while (true) {
        // The check comes before the wait, so the first one is not delayed. A change 0.3 s after a
        // pass is picked up about 0.7 s later.
        if (_isDirty) Refresh();
        co_await WaitForSeconds{kPollPeriod};
    }
}

void InventoryUpgradeIndicator::Refresh() {
    auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
    bool available = false;
    // Without an inventory the mark goes off.
    if (inventory)
        for (const auto& [type, key] : inventory->GetEquippedItems()) {
            const storage::SaveInventoryMembers::ItemPtr item = inventory->GetEquippedItem(type);
            // The lookup can give no item for a type. One item that can be levelled up is enough,
            // so the loop ends at the first.
            if (item && item->IsLevelUpAvailable()) {
                available = true;
                break;
            }
        }
    if (GameObject* mark = _upgradeIndicator.Get()) mark->SetActive(available);
    _isDirty = false;
}

}  // namespace wf::ui

WF_COMPONENT(wf::ui::StoreButton, "StoreButton");
WF_COMPONENT(wf::ui::SeasonPassButton, "SeasonPassButton");
WF_COMPONENT(wf::ui::HeroButton, "HeroButton");
WF_COMPONENT(wf::ui::InventoryUpgradeIndicator, "InventoryUpgradeIndicator");
