#pragma once
// The save's equipment: the owned items in order of collection, which item each slot wears (by key), the
// stat boosts that worn items and bought boost products grant, the ability attack of the worn weapon and
// the ability charge, and the equipment tutorial counters and inventory sort choice. The two boost
// aggregates, the attack type and the action count are not stored: the play session's gameplay data
// rebuilds them at its start. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Guid.h"
#include "engine/serialization/Describe.h"
#include "settings/Boost.h"
#include "settings/MissionTypes.h"
#include "settings/SectionEnums.h"
#include "settings/SettingsEnums.h"
#include "storage/save/EquipmentItem.h"
#include "storage/save/LevelContainers.h"

namespace wf::storage {

class GameSaveData;

class SaveInventoryMembers {
public:
    // Out of line, so that building and destroying the group's containers is compiled once.
    SaveInventoryMembers();
    ~SaveInventoryMembers();

    using ItemPtr = std::shared_ptr<EquipmentItem>;
    using BoostMap = std::map<settings::StatType, settings::Boost>;

    // The current ability-charge bonus of the play session's gameplay data, asked once it exists; none
    // while there is no gameplay data.
    static void SetAbilityChargeBonusQuery(std::function<std::optional<float>()> query);

    // ---- inventory ----
    std::vector<ItemPtr>& GetInventory() { return _inventory; }
    // Validates the item and marks it new, advances the first-item tutorials (unless ignoreTutorial),
    // reports it, raises InventoryItemCollected before appending it, then NewInventoryItemsCountChanged.
    void CollectItem(const ItemPtr& item, const std::string& placement, bool ignoreTutorial);
    // Removes that item object (its first occurrence), reports the loss and raises
    // NewInventoryItemsCountChanged. A worn item stays in its slot by key.
    void RemoveItem(const ItemPtr& item, const std::string& placement);
    // 5 (in-app purchase) when the placement contains "iap" in any case, else 1.
    static int ParseItemSourceType(const std::string& placement);
    int NewCollectedItemsCount() const;
    void ClearNewCollectedItems();
    ItemPtr GetItemFromInventory(const Guid& key) const;
    // The item whose InventoryItemCollected is being raised (it enters the inventory right after), so
    // that a handler can wear it; null outside the event.
    const ItemPtr& ItemBeingCollected() const { return _itemBeingCollected; }
    ItemPtr GetItemFromInventory(const std::string& id, settings::ItemRarity rarity) const;
    bool ContainsInventoryItem(const std::string& id) const;
    bool ContainsInventoryItem(settings::EquipmentItemType type) const;
    int GetItemsCount(const std::string& id) const;
    int GetNewItemsCount(const std::string& id) const;
    // The highest level held (of the types given), at least 1.
    int GetInventoryMaxUpgradeLevel() const;
    int GetInventoryMaxUpgradeLevel(std::span<const settings::EquipmentItemType> types) const;

    // ---- equipment ----
    const std::map<settings::EquipmentItemType, Guid>& GetEquippedItems() const { return _equipment; }
    // The empty key when the slot has no entry.
    Guid GetEquippedItemKey(settings::EquipmentItemType type) const;
    // Null when the key is empty or no inventory item has it.
    ItemPtr GetEquippedItem(settings::EquipmentItemType type) const;
    bool IsItemTypeEquipped(settings::EquipmentItemType type) const;
    void EquipItem(const ItemPtr& item);
    void UnEquipItem(settings::EquipmentItemType type);
    // After the item's level or rarity changed: rebuilds the worn boosts when it is worn.
    void UpdateItemIfEquiped(const ItemPtr& item);
    void UpdateItemIfEquiped(const EquipmentItem& item);
    // Whether some slot wears the key (never the empty key).
    bool IsKeyEquipped(const Guid& key) const;
    // Wears the first item of that id and rarity, adding a new Common level-1 one (silently) when none.
    void EnsureItemEquipped(const std::string& id, settings::ItemRarity rarity);
    void EquipDefaultWeapon();
    // The stat of each boost the designer item gives at that rarity; empty (logged) for an unknown item.
    static std::vector<settings::StatType> GetEquipmentBoosts(const std::string& itemId,
                                                              settings::ItemRarity rarity);
    void UpgradeEquipmentEvent(EquipmentItem& item) { EquipmentWasUpgraded(item); }
    void AscendEquipmentEvent(EquipmentItem& item) { EquipmentWasAscended(item); }

    // ---- stat boosts ----
    // (1 + the multipliers of the stat) × (value + the additive bonuses of the stat) − decrement.
    float ApplyBoostStats(settings::StatType type, float value, float decrement) const;
    static const settings::Boost* GetBoost(settings::StatType type, const BoostMap& collection);
    // None is ignored (and answers 0).
    SubscriptionId SubscribeBoostRecalculationEvent(settings::StatType type, std::function<void()> callback);
    void UnsubscribeBoostRecalculationEvent(settings::StatType type, SubscriptionId id);
    void InvokeBonusRecalculationEvent(settings::StatType stat);
    // Each distinct stat once, in the order of first appearance.
    void InvokeBonusRecalculatedEvents(std::span<const settings::StatType> stats);
    void InitializeBoostRecalculationEvents();
    static void AddBoost(const settings::Boost& boostToAdd, settings::ItemRarity rarity, int level,
                         BoostMap& bonus, bool isLegacy);
    void RecalculateInventoryBonus();
    void RecalculateProductBonus();
    const BoostMap& InventoryBonus() const { return _inventoryBonus; }
    const BoostMap& ProductBonus() const { return _productBonus; }
    UpgradeLevelContainer& GetBoostProductLevelContainer(const std::string& id);
    int GetBoostProductLevelIndex(const std::string& id) {
        return GetBoostProductLevelContainer(id).LevelIndex();
    }
    bool IsBoostProductPurchased(const std::string& id) const { return _purchasedBoostProducts.contains(id); }
    // Buys a boost product once (it needs a monument descriptor) and rebuilds the product boosts.
    void AddProductBoost(const std::string& id);
    // Raises a boost product's level (it needs a monument descriptor) and rebuilds the product boosts.
    void IncrementProductBoost(const std::string& id);

    // ---- ability and plain values ----
    settings::AbilityAttackType CurrentAbilityAttackType() const { return _currentAbilityAttackType; }
    void SetCurrentAbilityAttackType(settings::AbilityAttackType value);
    float AbilityCharge() const { return _abilityCharge; }
    // Moves the charge towards the value scaled by 1 + the gameplay data's ability-charge bonus.
    void SetAbilityCharge(float value);
    int CurrentWeaponItemRarityActionCount() const { return _currentWeaponItemRarityActionCount; }
    void SetCurrentWeaponItemRarityActionCount(int value) { _currentWeaponItemRarityActionCount = value; }
    bool IsFirstEquippedItemWasCollected() const { return _isFirstEquippedItemWasCollected; }
    bool IsFirstEquippedItemWasSpawned() const { return _isFirstEquippedItemWasSpawned; }
    void SetIsFirstEquippedItemWasSpawned(bool value) { _isFirstEquippedItemWasSpawned = value; }
    std::int32_t FirstEquippedItemTutorialStep() const { return _firstEquippedItemTutorialStep; }
    void SetFirstEquippedItemTutorialStep(std::int32_t value) { _firstEquippedItemTutorialStep = value; }
    std::int32_t FirstSwordTutorialStep() const { return _firstSwordTutorialStep; }
    void SetFirstSwordTutorialStep(std::int32_t value) { _firstSwordTutorialStep = value; }
    bool IsAscensionTutorialPrepared() const { return _isAscensionTutorialPrepared; }
    void SetIsAscensionTutorialPrepared(bool value) { _isAscensionTutorialPrepared = value; }
    bool IsFirstAscensionTutorial() const { return _isFirstAscensionTutorial; }
    void SetIsFirstAscensionTutorial(bool value) { _isFirstAscensionTutorial = value; }
    bool InventorySortedDescending() const { return _inventorySortedDescending; }
    void SetInventorySortedDescending(bool value) { _inventorySortedDescending = value; }
    std::int32_t SelectedInventorySorter() const { return _selectedInventorySorter; }
    // Also sorts descending.
    void SetSelectedInventorySorter(std::int32_t value) {
        _selectedInventorySorter = value;
        _inventorySortedDescending = true;
    }
    // Read only by the migrations.
    const std::map<std::string, std::int32_t>& CollectedItems() const { return _collectedItems; }
    const std::map<settings::EquipmentItemType, std::string>& EquippedItems() const { return _equippedItems; }

    // ---- events ----
    Event<EquipmentItem&, const std::string&> InventoryItemCollected;
    Event<int> NewInventoryItemsCountChanged;
    // The item, or null when the slot was emptied.
    Event<settings::EquipmentItemType, EquipmentItem*> InventoryItemEquipped;
    Event<EquipmentItem&> EquipmentWasUpgraded;
    Event<EquipmentItem&> EquipmentWasAscended;
    Event<settings::AbilityAttackType> CurrentAbilityAttackTypeChanged;
    Event<float> AbilityChargeChanged;

protected:
    // The whole save this group belongs to.
    GameSaveData& Self();
    const GameSaveData& Self() const;

private:
    // Reports an item gain or loss with the placement and the current location.
    void ReportItem(bool gained, const std::string& id, int count, const std::string& placement);
    void AppendBoosts(const ItemPtr& item, std::vector<settings::StatType>& stats) const;
    // The inventory item of a worn key, or the item being collected when it has the key.
    ItemPtr FindWornItem(const Guid& key) const;

    float _abilityCharge = 0.0f;
    std::map<std::string, UpgradeLevelContainer> _boostProductLevelContainers;
    std::set<std::string> _purchasedBoostProducts;
    bool _isFirstEquippedItemWasCollected = false;
    bool _isFirstEquippedItemWasSpawned = false;
    std::int32_t _firstEquippedItemTutorialStep = -1;
    std::int32_t _firstSwordTutorialStep = -1;
    bool _isAscensionTutorialPrepared = false;
    bool _isFirstAscensionTutorial = true;
    std::int32_t _selectedInventorySorter = 0;
    bool _inventorySortedDescending = true;
    std::map<std::string, std::int32_t> _newCollectedItems;
    std::map<std::string, std::int32_t> _collectedItems;
    std::map<settings::EquipmentItemType, std::string> _equippedItems;
    std::vector<ItemPtr> _inventory;
    std::map<settings::EquipmentItemType, Guid> _equipment;
    std::map<std::string, settings::ItemRarity> _upgradedItems;

    // Not stored.
    BoostMap _inventoryBonus;
    BoostMap _productBonus;
    std::optional<std::map<settings::StatType, Event<>>> _boostRecalculationEvents;
    settings::AbilityAttackType _currentAbilityAttackType = settings::AbilityAttackType::None;
    int _currentWeaponItemRarityActionCount = 2;
    ItemPtr _itemBeingCollected;

    // The three obsolete members are kept for the migrations only.
    WF_SERIALIZABLE_OUT_OF_LINE(SaveInventoryMembers)
};

}  // namespace wf::storage
