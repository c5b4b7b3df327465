/*
 * Keeps the player's items, which of them are worn, and the stat boosts that worn items and
 * purchased products give. A slot in _equipment holds only an item's key; the rebuild methods turn
 * keys and product ids into two maps of summed boosts, which ApplyBoostStats then combines for a
 * caller's value. The boost maps are derived and are not in the member list at the end, so a
 * change to a worn item or a product has to be followed by a rebuild. Boost events are raised
 * after the rebuild, so that handlers read the new sums.
 */
#include "storage/save/SaveInventoryMembers.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/serialization/DescribeOutOfLine.h"
#include "engine/system/Log.h"
#include "platform/corvkit/CorvKit.h"
#include "settings/GameSettings.h"
#include "settings/InventorySettings.h"
#include "settings/MonumentSettings.h"
#include "settings/PlayerCharacterSettings.h"
#include "storage/save/ISaveServices.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"

namespace wf::storage {

SaveInventoryMembers::SaveInventoryMembers() = default;
SaveInventoryMembers::~SaveInventoryMembers() = default;

namespace {

using settings::AbilityAttackType;
using settings::EquipmentItemType;
using settings::ItemRarity;
using settings::StatType;

// Can be null, so the callers test it. Without settings, item types resolve to None and boosts to
// nothing.
const settings::GameSettings* Settings() {
    return settings::GameSettings::Instance();
}

// One query for the whole process, shared by every save object and made on first use. It is
// returned by reference so that the setter can replace it in place.
std::function<std::optional<float>()>& AbilityChargeBonusQuery() {
    static std::function<std::optional<float>()> query;
    return query;
}

// The type is looked up by id in the settings each time and not read from the item, so it follows
// the loaded catalogue.
EquipmentItemType SettingsTypeOf(const std::string& id) {
    const auto* settings = Settings();
    return settings ? settings->GetEquipmentType(id) : EquipmentItemType::None;
}

// The actions of a worn weapon by its rarity.
int ActionCountOf(ItemRarity rarity) {
    switch (rarity) {
        case ItemRarity::Uncommon:
            return 3;
        case ItemRarity::Rare:
            return 4;
        case ItemRarity::Epic:
        case ItemRarity::EpicPlus:
            return 5;
        case ItemRarity::Legendary:
        case ItemRarity::LegendaryPlus:
        case ItemRarity::Mythic:
            return 6;
        // Common and every rarity not named above get 2.
        default:
            return 2;
    }
}

constexpr int FirstStat = 0;
// Inclusive end of the stat loop: one below Count, so a stat added before Count gets its event
// without a change here.
constexpr int LastStat = static_cast<int>(StatType::Count) - 1;

}  // namespace

// ---- the group ----

void SaveInventoryMembers::SetAbilityChargeBonusQuery(std::function<std::optional<float>()> query) {
    // Replaces the earlier query. An empty function switches the bonus off, since SetAbilityCharge
    // tests the query before calling it.
    AbilityChargeBonusQuery() = std::move(query);
}

// ---- inventory ----

int SaveInventoryMembers::ParseItemSourceType(const std::string& placement) {
    // Works on a lower-case copy and matches anywhere in the text: "ShopIAP" gives 5 and "chest"
    // gives 1. The lambda takes unsigned char because std::tolower is undefined for negative char
    // values.
    std::string lower(placement);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("iap") != std::string::npos ? 5 : 1;
}

void SaveInventoryMembers::ReportItem(bool gained, const std::string& id, int count,
                                      const std::string& placement) {
    const platform::KitEventParameters customData{
        {"placement", placement}, {"location", SaveGroup<SaveLocationMembers>(Self()).CurrentLocation()}};
    const auto source = static_cast<platform::CorvKitItemSource>(ParseItemSourceType(placement));
    auto* services = SaveServices();
    // Without services the report is dropped quietly; collecting and removing items go on as
    // usual.
    if (!services) return;
    if (gained)
        services->TrackItem(id, count, source, customData);
    else
        services->TrackItemLoss(id, count, source, customData);
}

// Marks the item new, moves the tutorial steps, reports it, lets handlers react and only then adds
// it to the inventory. Handlers of InventoryItemCollected therefore run while the list does not
// hold the item yet, and a null item changes nothing.
void SaveInventoryMembers::CollectItem(const ItemPtr& item, const std::string& placement,
                                       bool ignoreTutorial) {
    if (!item) return;
    item->Validate();
    item->SetIsNew(true);
    _isFirstEquippedItemWasCollected = true;
    if (!ignoreTutorial) {
        const EquipmentItemType type = SettingsTypeOf(item->ID());
        // A negative step means not started. If the first item is a weapon, the steps become 0 and
        // 10, so the sword branch never starts. If it is something else, only the first step
        // becomes 0, and the first weapon collected later sets the sword step to 0.
        if (_firstEquippedItemTutorialStep < 0 && type != EquipmentItemType::None) {
            _firstEquippedItemTutorialStep = 0;
            if (type == EquipmentItemType::Weapon) _firstSwordTutorialStep = 10;
        } else if (_firstSwordTutorialStep < 0 && type == EquipmentItemType::Weapon) {
            _firstSwordTutorialStep = 0;
        }
    }
    // Counted before the item is added, and by id and rarity together: a third equal sword reports
    // 2. RemoveItem counts differently, by id alone and after the erase.
    const int count =
        static_cast<int>(std::count_if(_inventory.begin(), _inventory.end(), [&](const ItemPtr& held) {
            return held->ID() == item->ID() && held->Rarity() == item->Rarity();
        }));
    ReportItem(true, item->ID(), count, placement);
    // A handler that wears the item (auto-equip) rebuilds the worn boosts before the item is in the list.
    _itemBeingCollected = item;
    // An auto-equipping handler calls EquipItem from inside this event, and the rebuild there
    // finds the item through FindWornItem, not through the list.
    InventoryItemCollected(*item, placement);
    _itemBeingCollected.reset();
    _inventory.push_back(item);
    // Raised after the item joined the list, so the number includes it.
    NewInventoryItemsCountChanged(NewCollectedItemsCount());
}

void SaveInventoryMembers::RemoveItem(const ItemPtr& item, const std::string& placement) {
    if (!item) return;
    // Compares pointers, not ids: another item with the same id and rarity is left alone. When the
    // item is not held, nothing is erased, but the loss is still reported and the count event
    // raised.
    if (const auto it = std::find(_inventory.begin(), _inventory.end(), item); it != _inventory.end())
        _inventory.erase(it);
    const int count = GetItemsCount(item->ID());
    ReportItem(false, item->ID(), count, placement);
    NewInventoryItemsCountChanged(NewCollectedItemsCount());
}

int SaveInventoryMembers::NewCollectedItemsCount() const {
    return static_cast<int>(std::count_if(_inventory.begin(), _inventory.end(),
                                          [](const ItemPtr& item) { return item->IsNew(); }));
}

// Raises 0 even when no item was new.
void SaveInventoryMembers::ClearNewCollectedItems() {
    for (const ItemPtr& item : _inventory) item->SetIsNew(false);
    NewInventoryItemsCountChanged(0);
}

SaveInventoryMembers::ItemPtr SaveInventoryMembers::GetItemFromInventory(const Guid& key) const {
    for (const ItemPtr& item : _inventory)
        if (item->Key() == key) return item;
    return nullptr;
}

// Level is not compared: with several items of the same id and rarity, the one earliest in the
// list is returned.
SaveInventoryMembers::ItemPtr SaveInventoryMembers::GetItemFromInventory(const std::string& id,
                                                                         ItemRarity rarity) const {
    for (const ItemPtr& item : _inventory)
        if (item->ID() == id && item->Rarity() == rarity) return item;
    return nullptr;
}

bool SaveInventoryMembers::ContainsInventoryItem(const std::string& id) const {
    return GetItemsCount(id) > 0;
}

bool SaveInventoryMembers::ContainsInventoryItem(EquipmentItemType type) const {
    return std::any_of(_inventory.begin(), _inventory.end(),
                       [type](const ItemPtr& item) { return SettingsTypeOf(item->ID()) == type; });
}

int SaveInventoryMembers::GetItemsCount(const std::string& id) const {
    return static_cast<int>(std::count_if(_inventory.begin(), _inventory.end(),
                                          [&](const ItemPtr& item) { return item->ID() == id; }));
}

int SaveInventoryMembers::GetNewItemsCount(const std::string& id) const {
    return static_cast<int>(std::count_if(_inventory.begin(), _inventory.end(), [&](const ItemPtr& item) {
        return item->ID() == id && item->IsNew();
    }));
}

int SaveInventoryMembers::GetInventoryMaxUpgradeLevel() const {
    // The result starts at 1, so an empty inventory gives 1, not 0.
    int level = 1;
    for (const ItemPtr& item : _inventory) level = std::max(level, item->Level());
    return level;
}

// Also 1 when no held item is of the given types, or when the span is empty.
int SaveInventoryMembers::GetInventoryMaxUpgradeLevel(std::span<const EquipmentItemType> types) const {
    int level = 1;
    for (const ItemPtr& item : _inventory)
        if (std::find(types.begin(), types.end(), SettingsTypeOf(item->ID())) != types.end())
            level = std::max(level, item->Level());
    return level;
}

// ---- equipment ----

Guid SaveInventoryMembers::GetEquippedItemKey(EquipmentItemType type) const {
    const auto it = _equipment.find(type);
    // The empty key stands for nothing worn, so callers need not tell a missing slot from one
    // holding an empty key.
    return it == _equipment.end() ? Guid::Empty() : it->second;
}

SaveInventoryMembers::ItemPtr SaveInventoryMembers::GetEquippedItem(EquipmentItemType type) const {
    const Guid key = GetEquippedItemKey(type);
    // Looks in the inventory only, so the result is also null for an item worn while it is still
    // being collected.
    return key == Guid::Empty() ? nullptr : GetItemFromInventory(key);
}

bool SaveInventoryMembers::IsItemTypeEquipped(EquipmentItemType type) const {
    return GetEquippedItemKey(type) != Guid::Empty();
}

// Gives the stats touched, without amounts, for choosing which events to raise. A stat can appear
// more than once, and an unknown id is logged and gives an empty list.
std::vector<StatType> SaveInventoryMembers::GetEquipmentBoosts(const std::string& itemId, ItemRarity rarity) {
    std::vector<StatType> stats;
    const auto* settings = Settings();
    const settings::InventoryItemEconomyDescriptor* descriptor =
        settings ? settings->GetEquipmentDescriptor(itemId) : nullptr;
    if (!descriptor) {
        Debug::LogError("Equipment item with Id " + itemId + " was not found.");
        return stats;
    }
    for (const settings::RarityBoost& boost : descriptor->GetBoosts(rarity))
        stats.push_back(boost.Boost().Stat());
    return stats;
}

void SaveInventoryMembers::AppendBoosts(const ItemPtr& item, std::vector<StatType>& stats) const {
    const std::vector<StatType> boosts = GetEquipmentBoosts(item->ID(), item->Rarity());
    stats.insert(stats.end(), boosts.begin(), boosts.end());
}

// Puts the item in the slot of its type and tells both the stats the old item boosted and those
// the new one boosts. If the old item boosts A and B and the new one B and C, the events are A, B
// and C, once each.
void SaveInventoryMembers::EquipItem(const ItemPtr& item) {
    if (!item) return;
    const EquipmentItemType type = SettingsTypeOf(item->ID());
    std::vector<StatType> stats;
    const Guid previousKey = GetEquippedItemKey(type);
    // Collected before the slot is overwritten; afterwards the old key is gone, and listeners of a
    // stat that only the old item boosted would not hear of its loss.
    if (previousKey != Guid::Empty())
        if (const ItemPtr previous = GetItemFromInventory(previousKey)) AppendBoosts(previous, stats);
    _equipment[type] = item->Key();
    // Must come before both kinds of event, whose handlers may read the boosted values.
    RecalculateInventoryBonus();
    InventoryItemEquipped(type, item.get());
    AppendBoosts(item, stats);
    InvokeBonusRecalculatedEvents(stats);
}

void SaveInventoryMembers::UnEquipItem(EquipmentItemType type) {
    const Guid key = GetEquippedItemKey(type);
    // An empty slot ends here, without a rebuild or an event.
    if (key == Guid::Empty()) return;
    const ItemPtr item = GetItemFromInventory(key);
    _equipment.erase(type);
    RecalculateInventoryBonus();
    InventoryItemEquipped(type, nullptr);
    // If the item has left the inventory, the slot is still cleared and the sums rebuilt, but its
    // stats are unknown here and get no events.
    if (item) InvokeBonusRecalculatedEvents(GetEquipmentBoosts(item->ID(), item->Rarity()));
}

void SaveInventoryMembers::UpdateItemIfEquiped(const ItemPtr& item) {
    if (item) UpdateItemIfEquiped(*item);
}

// For an item whose level or rarity changed: the sums were built from its earlier values. The keys
// are compared, so another item of the same type does not cause a rebuild.
void SaveInventoryMembers::UpdateItemIfEquiped(const EquipmentItem& item) {
    const auto it = _equipment.find(SettingsTypeOf(item.ID()));
    if (it == _equipment.end() || it->second != item.Key()) return;
    RecalculateInventoryBonus();
    InvokeBonusRecalculatedEvents(GetEquipmentBoosts(item.ID(), item.Rarity()));
}

bool SaveInventoryMembers::IsKeyEquipped(const Guid& key) const {
    // Tested first because a slot may itself hold the empty key, which would then count as a
    // match.
    if (key == Guid::Empty()) return false;
    return std::any_of(_equipment.begin(), _equipment.end(),
                       [&](const auto& slot) { return slot.second == key; });
}

void SaveInventoryMembers::EnsureItemEquipped(const std::string& id, ItemRarity rarity) {
    ItemPtr item = GetItemFromInventory(id, rarity);
    if (!item) {
        item = std::make_shared<EquipmentItem>(id, ItemRarity::Common, 1);
        // Added straight to the list, without the report, new mark, tutorial steps or event of
        // CollectItem. It has to be there before EquipItem, whose rebuild resolves the key through
        // the list.
        _inventory.push_back(item);
    }
    EquipItem(item);
}

void SaveInventoryMembers::EquipDefaultWeapon() {
    const auto* settings = Settings();
    if (!settings) return;
    EnsureItemEquipped(settings->DefaultArenaWeapon(), ItemRarity::Common);
}

// ---- stat boosts ----

const settings::Boost* SaveInventoryMembers::GetBoost(StatType type, const BoostMap& collection) {
    const auto it = collection.find(type);
    return it == collection.end() ? nullptr : &it->second;
}

float SaveInventoryMembers::ApplyBoostStats(StatType type, float value, float decrement) const {
    float multiplier = 0.0f;
    for (const BoostMap* bonus : {&_inventoryBonus, &_productBonus}) {
        if (const settings::Boost* boost = GetBoost(type, *bonus)) {
            value += boost->GetBonusValue();
            multiplier += boost->GetMultiplier();
        }
    }
    return (1.0f + multiplier) * value - decrement;
}

// Makes an event for each stat on first need; later calls return at once, so existing
// subscriptions survive. The events are constructed in place inside the map.
void SaveInventoryMembers::InitializeBoostRecalculationEvents() {
    if (_boostRecalculationEvents) return;
    _boostRecalculationEvents.emplace();
    for (int stat = FirstStat; stat <= LastStat; ++stat)
        _boostRecalculationEvents->try_emplace(static_cast<StatType>(stat));
}

SubscriptionId SaveInventoryMembers::SubscribeBoostRecalculationEvent(StatType type,
                                                                      std::function<void()> callback) {
    InitializeBoostRecalculationEvents();
    // None has no changes to hear of: nothing is subscribed and the callback is dropped.
    if (type == StatType::None) return 0;
    return (*_boostRecalculationEvents)[type].Subscribe(std::move(callback));
}

void SaveInventoryMembers::UnsubscribeBoostRecalculationEvent(StatType type, SubscriptionId id) {
    InitializeBoostRecalculationEvents();
    if (type == StatType::None) return;
    if (const auto it = _boostRecalculationEvents->find(type); it != _boostRecalculationEvents->end())
        it->second.Unsubscribe(id);
}

void SaveInventoryMembers::InvokeBonusRecalculationEvent(StatType stat) {
    InitializeBoostRecalculationEvents();
    if (stat == StatType::None) return;
    if (const auto it = _boostRecalculationEvents->find(stat); it != _boostRecalculationEvents->end())
        it->second.Invoke();
}

// Raises each stat once, in order of first appearance: A, B, A, C gives A, B, C. Items often share
// stats, and a listener would otherwise run again for the same rebuild.
void SaveInventoryMembers::InvokeBonusRecalculatedEvents(std::span<const StatType> stats) {
    std::vector<StatType> seen;
    for (StatType stat : stats) {
        if (std::find(seen.begin(), seen.end(), stat) != seen.end()) continue;
        seen.push_back(stat);
        InvokeBonusRecalculationEvent(stat);
    }
}

// Adds onto the stat's entry, starting one if there is none, so several sources add up: two
// multipliers of 0.1 become 0.2. Rarity, level and the legacy flag are passed for the flat bonus
// only, not for the multiplier.
void SaveInventoryMembers::AddBoost(const settings::Boost& boostToAdd, ItemRarity rarity, int level,
                                    BoostMap& bonus, bool isLegacy) {
    auto it = bonus.find(boostToAdd.Stat());
    if (it == bonus.end()) it = bonus.emplace(boostToAdd.Stat(), settings::Boost(boostToAdd.Stat())).first;
    it->second.AddBonusValue(boostToAdd.GetBonusValue(rarity, level, isLegacy));
    it->second.AddMultiplier(boostToAdd.GetMultiplier());
}

// The inventory comes first; the second place matters only while InventoryItemCollected runs, when
// a handler may already have put the new item's key in a slot.
SaveInventoryMembers::ItemPtr SaveInventoryMembers::FindWornItem(const Guid& key) const {
    if (ItemPtr item = GetItemFromInventory(key)) return item;
    return _itemBeingCollected && _itemBeingCollected->Key() == key ? _itemBeingCollected : nullptr;
}

// Rebuilds the sums from the worn items instead of adjusting them, so repeated calls do not add a
// boost twice. It also derives the attack type and action count from the worn weapon.
void SaveInventoryMembers::RecalculateInventoryBonus() {
    _inventoryBonus.clear();
    // Stays None when no weapon is worn, so taking the weapon off changes the current type and
    // raises the event below.
    AbilityAttackType attackType = AbilityAttackType::None;
    const auto* settings = Settings();
    for (const auto& [type, key] : _equipment) {
        const ItemPtr item = FindWornItem(key);
        if (!item) continue;
        const settings::InventoryItemEconomyDescriptor* descriptor =
            settings ? settings->GetEquipmentDescriptor(item->ID()) : nullptr;
        if (!descriptor) {
            Debug::LogError("Can't find Inventory Item with id " + item->ID());
            continue;
        }
        for (const settings::RarityBoost& boost : descriptor->GetBoosts(item->Rarity()))
            AddBoost(boost.Boost(), item->Rarity(), item->Level(), _inventoryBonus, item->IsLegacy());
        if (type != EquipmentItemType::Weapon) continue;
        // The settings need no test here: a descriptor was found, and it can only have come from
        // them.
        if (const settings::WeaponDescriptor* weapon = settings->GetWeaponDescriptor(item->ID())) {
            attackType = weapon->GetAbilityAttackType();
            _currentWeaponItemRarityActionCount = ActionCountOf(item->Rarity());
        } else {
            Debug::LogError("Can't find Weapon Item with id " + item->ID());
        }
    }
    // Compared after the loop, when the sums are complete. Swapping one weapon for another of the
    // same attack type raises nothing.
    if (attackType != _currentAbilityAttackType) {
        _currentAbilityAttackType = attackType;
        CurrentAbilityAttackTypeChanged(attackType);
    }
}

void SaveInventoryMembers::RecalculateProductBonus() {
    // Cleared before the settings are tested, so without settings no old product bonus remains.
    _productBonus.clear();
    const auto* settings = Settings();
    if (!settings) return;
    for (const std::string& id : _purchasedBoostProducts) {
        const settings::MonumentDescriptor* descriptor = settings->GetMonumentDescriptor(id);
        if (!descriptor) continue;
        const settings::Boost boost = descriptor->GetBoost(GetBoostProductLevelIndex(id)).Clone();
        // A product's level is already accounted for by choosing the boost at its level index, so
        // the rarity and level passed here are fixed.
        AddBoost(boost, ItemRarity::Common, 1, _productBonus, false);
    }
}

UpgradeLevelContainer& SaveInventoryMembers::GetBoostProductLevelContainer(const std::string& id) {
    // Made on first lookup, and stored with the save from then on.
    return _boostProductLevelContainers[id];
}

void SaveInventoryMembers::AddProductBoost(const std::string& id) {
    const auto* settings = Settings();
    const settings::MonumentDescriptor* descriptor = settings ? settings->GetMonumentDescriptor(id) : nullptr;
    // Each product counts once: a second call for the same id neither rebuilds nor raises an
    // event, and an id without a descriptor is not recorded.
    if (!descriptor || _purchasedBoostProducts.contains(id)) return;
    // Recorded before the rebuild, which walks this set and would otherwise miss the new product.
    _purchasedBoostProducts.insert(id);
    RecalculateProductBonus();
    InvokeBonusRecalculationEvent(descriptor->GetBoost(GetBoostProductLevelIndex(id)).Stat());
}

// Raises the level whether or not the product is purchased. The rebuild walks purchased products
// only, so for others the level is kept but gives no bonus until AddProductBoost.
void SaveInventoryMembers::IncrementProductBoost(const std::string& id) {
    const auto* settings = Settings();
    const settings::MonumentDescriptor* descriptor = settings ? settings->GetMonumentDescriptor(id) : nullptr;
    if (!descriptor) return;
    UpgradeLevelContainer& container = GetBoostProductLevelContainer(id);
    container.SetLevelIndex(container.LevelIndex() + 1);
    RecalculateProductBonus();
    // Goes to the stat of the boost at the new level.
    InvokeBonusRecalculationEvent(descriptor->GetBoost(container.LevelIndex()).Stat());
}

// ---- ability ----

void SaveInventoryMembers::SetCurrentAbilityAttackType(AbilityAttackType value) {
    if (value == _currentAbilityAttackType) return;
    _currentAbilityAttackType = value;
    CurrentAbilityAttackTypeChanged(value);
}

void SaveInventoryMembers::SetAbilityCharge(float value) {
    if (value == _abilityCharge) return;
    float factor = 1.0f;
    if (AbilityChargeBonusQuery())
        if (const std::optional<float> bonus = AbilityChargeBonusQuery()()) factor = 1.0f + *bonus;
    _abilityCharge = _abilityCharge + factor * (value - _abilityCharge);
    // Carries the charge as stored, after the bonus, and not the requested value.
    AbilityChargeChanged(_abilityCharge);
}

// The member list, compiled here only: every other file reads and writes these members through it.
WF_MEMBERS_OUT_OF_LINE(SaveInventoryMembers, WF_FIELD(_abilityCharge), WF_FIELD(_boostProductLevelContainers),
                       WF_FIELD(_purchasedBoostProducts), WF_FIELD(_isFirstEquippedItemWasCollected),
                       WF_FIELD(_isFirstEquippedItemWasSpawned), WF_FIELD(_firstEquippedItemTutorialStep),
                       WF_FIELD(_firstSwordTutorialStep), WF_FIELD(_isAscensionTutorialPrepared),
                       WF_FIELD(_isFirstAscensionTutorial), WF_FIELD(_selectedInventorySorter),
                       WF_FIELD(_inventorySortedDescending), WF_FIELD(_newCollectedItems),
                       WF_FIELD(_collectedItems), WF_FIELD(_equippedItems), WF_FIELD(_inventory),
                       WF_FIELD(_equipment), WF_FIELD(_upgradedItems))

}  // namespace wf::storage
