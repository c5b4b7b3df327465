/*
 * Shows the worn equipment on a character model by switching the items of each type's set. On a
 * hero's model, OnEnable first selects from WornIds and then connects to the save, so later equips
 * arrive through OnItemEquipped and new finds through OnItemCollected. OnDisable drops both
 * connections, and the next enable rebuilds everything, which covers changes made in between.
 * Without a player character nothing is read or connected, and only direct calls change the model.
 */
#include "equipment/CharacterInventory.h"

#include <algorithm>
#include <cctype>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "session/location/Location.h"
#include "session/player/PlayerCharacter.h"
#include "settings/GameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveInventoryMembers.h"

namespace wf::equipment {

namespace {

// True for an empty id too, as all_of holds on an empty range. The unsigned char parameter
// matters: isspace is undefined for negative values, which bytes above 127 could give as plain
// char.
bool IsBlank(const std::string& id) {
    return std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isspace(c); });
}

// Without settings every item is None, which OnItemCollected then ignores.
EquipmentItemType TypeOf(const std::string& id) {
    const auto* settings = settings::GameSettings::Instance();
    return settings ? settings->GetEquipmentType(id) : EquipmentItemType::None;
}

}  // namespace

const std::map<EquipmentItemType, std::string>& CharacterInventory::IntroItems() {
    static const std::map<EquipmentItemType, std::string> items{
        {EquipmentItemType::Armor, "golden_armor"},     {EquipmentItemType::Artifact, "health_bottle"},
        {EquipmentItemType::Cape, "mantle_blue"},       {EquipmentItemType::Helmet, "golden_helmet"},
        {EquipmentItemType::Shield, "steel_shield_03"}, {EquipmentItemType::Weapon, "wooden_bow"}};
    return items;
}

void CharacterInventory::InventoryItemSet::Select(const std::string& id) const {
    // A blank id becomes empty, so "  " hides the named items and brings up the second default
    // just as "" does.
    const std::string shown = IsBlank(id) ? std::string() : id;
    for (const Ref<CharacterInventoryItem>& item : _inventoryItems)
        if (item) item->SwitchActive(shown);
    if (_defaultItem) _defaultItem->SetActive(false);
    if (_defaultItem2) _defaultItem2->SetActive(shown.empty());
}

// Only stores the values; nothing on the model switches until the next OnEnable or equip call.
void CharacterInventory::Setup(std::vector<InventoryItemSet> sets, session::PlayerCharacter* playerCharacter,
                               bool dontUseWeapon) {
    _inventoryItemSets = std::move(sets);
    _playerCharacter.Reset(playerCharacter);
    _dontUseWeapon = dontUseWeapon;
}

const CharacterInventory::InventoryItemSet* CharacterInventory::FindSet(EquipmentItemType type) const {
    // The first set wins, so a second set of the same type is reached only by OnEnable, which goes
    // through all of them.
    for (const InventoryItemSet& set : _inventoryItemSets)
        if (set._itemType == type) return &set;
    return nullptr;
}

void CharacterInventory::EquipInventoryItem(EquipmentItemType itemType, const std::string& itemId) {
    if (const InventoryItemSet* set = FindSet(itemType)) set->Select(itemId);
}

void CharacterInventory::HideInventoryItems(const std::vector<EquipmentItemType>& items) {
    for (EquipmentItemType type : items) {
        EquipInventoryItem(type, {});
        // Nothing takes a type out again, so OnEnable selects the empty id for it for the rest of
        // this component's life.
        _hiddenItems.insert(type);
    }
}

bool CharacterInventory::IsPlayerAndFisher() const {
    const session::PlayerCharacter* hero = _playerCharacter.Get();
    return hero && hero->IsFishing();
}

// Though const, this can change the save: a slot whose key finds no item is unequipped on the way.
// With a helmet key that resolves and a cape key that doesn't, the result holds only the helmet
// and the cape slot is cleared.
std::map<EquipmentItemType, std::string> CharacterInventory::WornIds() const {
    const session::Location* location = session::Location::Instance();
    // Intro scenes return before the save is touched, so stale slots stay as they are.
    if (location && location->IsIntroScene()) return IntroItems();
    std::map<EquipmentItemType, std::string> ids;
    auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
    if (!inventory) return ids;
    // A copy: removing a stale slot changes the save's map.
    const std::map<EquipmentItemType, Guid> slots = inventory->GetEquippedItems();
    for (const auto& [type, key] : slots) {
        if (key == Guid::Empty()) continue;
        if (const auto item = inventory->GetItemFromInventory(key))
            ids[type] = item->ID();
        else
            inventory->UnEquipItem(type);
    }
    return ids;
}

void CharacterInventory::OnEnable() {
    if (!_playerCharacter) return;
    // Runs before the connections below are made, so slots cleared in WornIds don't call back into
    // OnItemEquipped during the rebuild.
    const std::map<EquipmentItemType, std::string> ids = WornIds();
    for (const InventoryItemSet& set : _inventoryItemSets) {
        // The weapon set is skipped, not emptied, so it keeps whatever it shows.
        if (set._itemType == EquipmentItemType::Weapon && _dontUseWeapon) continue;
        const auto worn = ids.find(set._itemType);
        const bool hidden = _hiddenItems.contains(set._itemType);
        // Types with nothing worn are selected too, with an empty id; skipping them would leave an
        // item from before the disable on the model.
        set.Select(worn == ids.end() || hidden ? std::string() : worn->second);
    }
    auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
    if (!inventory) return;
    _equippedConnection = inventory->InventoryItemEquipped.Connect(
        [this](EquipmentItemType type, storage::EquipmentItem* item) { OnItemEquipped(type, item); });
    const auto* settings = settings::GameSettings::Instance();
    // Read only here, so a change of the setting takes effect at the next enable.
    if (settings && settings->AutoEquipInventory())
        _collectedConnection = inventory->InventoryItemCollected.Connect(
            [this](storage::EquipmentItem& item, const std::string&) { OnItemCollected(item); });
}

void CharacterInventory::OnDisable() {
    _equippedConnection.Disconnect();
    _collectedConnection.Disconnect();
}

void CharacterInventory::OnItemEquipped(EquipmentItemType type, storage::EquipmentItem* item) {
    // The fishing rod stays in hand while the hero fishes.
    if ((type == EquipmentItemType::Shield || type == EquipmentItemType::Weapon) && IsPlayerAndFisher())
        return;
    // A null item means the slot was emptied, and the empty id hides the type's items.
    EquipInventoryItem(type, item ? item->ID() : std::string());
}

void CharacterInventory::OnItemCollected(storage::EquipmentItem& item) {
    const EquipmentItemType type = TypeOf(item.ID());
    const bool wearable = type == EquipmentItemType::Helmet || type == EquipmentItemType::Armor ||
                          type == EquipmentItemType::Shield || type == EquipmentItemType::Cape;
    if (!wearable) return;
    auto inventory = storage::SaveGroup<storage::SaveInventoryMembers>();
    // An occupied slot is left alone, so a later find never replaces what the hero wears.
    if (!inventory || inventory->IsItemTypeEquipped(type)) return;
    // The save raises the collection just before the item enters its list.
    const auto& collected = inventory->ItemBeingCollected();
    // The event hands over a plain reference, while EquipItem is given the save's own pointer.
    // Comparing addresses makes sure that pointer is to this very item and not to another one
    // being collected.
    if (collected && collected.get() == &item) inventory->EquipItem(collected);
}

}  // namespace wf::equipment

WF_COMPONENT(wf::equipment::CharacterInventory, "CharacterInventory");
