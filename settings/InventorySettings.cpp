/*
 * Answers questions about equipment from the loaded lists: what an item is, what its upgrades
 * cost, what its destruction yields, how strong a boost is and which item the shop offers next.
 * Many lookups scan a list for the first match and return a pointer into the section's own data,
 * so such a pointer must not be kept across a load that replaces the list. InitializeInventoryMaps
 * fills the caches behind two of the item lookups. The shop pickers scan the live list instead and
 * keep their progress in the save object the caller passes in.
 */
#include "settings/InventorySettings.h"

#include <algorithm>

#include "app/lark/ArrayExtensions.h"
#include "engine/core/Format.h"
#include "engine/serialization/Serialization.h"
#include "engine/system/Log.h"
#include "settings/GameSettings.h"
#include "settings/PlayerCharacterSettings.h"
#include "settings/RuneTypes.h"
#include "storage/save/EquipmentItem.h"

namespace wf::settings {

namespace {

// The entry at the rarity, clamped to the last one; the fallback (logged) for an empty table.
float AtRarity(const std::vector<float>& table, ItemRarity rarity, float fallback, const char* message) {
    return AtClamped(table, static_cast<int>(rarity), fallback, message);
}

// Null means the list has no entry for the rarity. An entry with no prices gives a pointer to an
// empty list instead, so callers can tell "not defined" from "costs nothing". The pointer goes
// into the list passed in, so that list must outlive it.
const std::vector<ResourcePrice>* PricesOfRarity(const std::vector<AscensionPrice>& prices,
                                                 ItemRarity rarity) {
    const AscensionPrice* price =
        FirstOf(prices, [&](const AscensionPrice& p) { return p._rarity == rarity; });
    return price ? &price->_prices : nullptr;
}

void AppendTypes(std::vector<ResourceType>& types, const std::vector<ResourcePrice>& prices) {
    for (const ResourcePrice& price : prices) types.push_back(price.Type());
}

// A uniformly random element of a non-empty list of records' ids.
std::string RandomId(const std::vector<const InventoryItemEconomyDescriptor*>& records) {
    return lark::GetRandom(records)->Id();
}

}  // namespace

// ---- records ----

std::vector<RarityBoost> InventoryItemEconomyDescriptor::GetBoosts(ItemRarity itemRarity) const {
    // The comparison relies on the enum values rising with rarity. An item at Rare with boosts
    // from Common and from Epic gets only the Common one.
    std::vector<RarityBoost> boosts;
    for (const RarityBoost& boost : _rarityBoosts)
        if (boost.Rarity() <= itemRarity) boosts.push_back(boost);
    return boosts;
}

// The record does not know the section it belongs to, so the rate comes from the global settings
// object. A record in a separately built section is therefore still rated by the global table.
float InventoryItemEconomyDescriptor::DropChance() const {
    const GameSettings* settings = GameSettings::Instance();
    return settings ? settings->GetItemTierDropRate(_tier) : 0.0f;
}

int TimeLimitedResourceStoreData::GetSellTime() const {
    switch (_period) {
        case TimePeriod::Day:
            return 86400;
        case TimePeriod::Week:
            return 604800;
        case TimePeriod::Month:
            return 2592000;
        default:
            // 360 × 86400, twelve of the 30-day months above. Unlimited ends up here too, so
            // callers get a finite length for it.
            return 31104000;
    }
}

// ---- the section ----

const std::map<ItemRarity, float>& InventorySettings::LegacyRarityMultiplier() {
    // Built once, on the first call, and shared from then on, which is why a reference can be
    // returned. RecalculateValue uses 1 for a rarity that is not listed here.
    static const std::map<ItemRarity, float> multipliers{
        {ItemRarity::Common, 1.0f},       {ItemRarity::Uncommon, 1.2f}, {ItemRarity::Rare, 1.5f},
        {ItemRarity::Epic, 2.0f},         {ItemRarity::EpicPlus, 2.5f}, {ItemRarity::Legendary, 4.0f},
        {ItemRarity::LegendaryPlus, 4.5f}};
    return multipliers;
}

int InventorySettings::ArenaHubStoreProductSlots() const {
    // With 5 slots and 3 goods the result is 3, so an index below it is valid in the goods list.
    // The cast gives std::min two arguments of one type.
    return std::min(_arenaHubStoreProductSlots, static_cast<int>(_arenaHubStoreData.size()));
}

// Fills whichever cache has no value yet. An empty item list still leaves the caches set, so the
// list has to be loaded before the first call of GetInventoryItemsOfType or GetInventoryItemType.
// The method is const but writes mutable members without a lock, so first calls must not run in
// parallel. Of two records with one id, the list by slot and the list of names keep both, while
// the map from id to slot keeps the later one.
void InventorySettings::InitializeInventoryMaps() const {
    if (!_inventoryItemsByType) {
        _inventoryItemsByType.emplace();
        for (const InventoryItemEconomyDescriptor& item : _inventoryItemEconomyDescriptors)
            (*_inventoryItemsByType)[item.Type()].push_back(item.Id());
    }
    if (!_inventoryItemTypes) {
        _inventoryItemTypes.emplace();
        for (const InventoryItemEconomyDescriptor& item : _inventoryItemEconomyDescriptors)
            (*_inventoryItemTypes)[item.Id()] = item.Type();
    }
    if (!_inventoryItemNames) {
        _inventoryItemNames.emplace();
        for (const InventoryItemEconomyDescriptor& item : _inventoryItemEconomyDescriptors)
            _inventoryItemNames->push_back(item.Id());
    }
}

float InventorySettings::GetItemTierDropRate(int tier) const {
    // The tier is passed on as the index with no 1 subtracted, so tier 1 reads the second entry
    // where the table has one.
    return AtClamped(_itemsTierDropRates, tier, 0.0f,
                     "The equipment's tier drop rates are empty: every tier drops at the rate 0.");
}

const BoostTypeDescriptor* InventorySettings::GetBoostTypeDescriptor(StatType type) const {
    return FirstOf(_designer._boostTypeDescriptor,
                   [&](const BoostTypeDescriptor& d) { return d._type == type; });
}

std::string InventorySettings::GetBoostTypeDescriptionKey(StatType type) const {
    const BoostTypeDescriptor* descriptor = GetBoostTypeDescriptor(type);
    return descriptor ? descriptor->_descriptionKey : std::string();
}

const std::string* InventorySettings::GetBoostIcon(StatType type) const {
    const BoostTypeDescriptor* descriptor = GetBoostTypeDescriptor(type);
    // A missing descriptor and a blank icon key both give null, so a caller needs one check. The
    // pointer refers to the designer record and lasts until those records are replaced.
    return descriptor && !descriptor->_icon.empty() ? &descriptor->_icon : nullptr;
}

const std::string* InventorySettings::GetBoostIconSmall(StatType type) const {
    const BoostTypeDescriptor* descriptor = GetBoostTypeDescriptor(type);
    return descriptor && !descriptor->_iconSmall.empty() ? &descriptor->_iconSmall : nullptr;
}

float InventorySettings::GetItemPriceMultiplier(ItemRarity rarity) const {
    const int index = static_cast<int>(rarity);
    // Unlike the tables read through AtRarity, this one is not clamped: with 3 entries, a rarity
    // of value 5 gives 1 and not the third multiplier. The test for negatives has to come before
    // the cast to an unsigned index.
    if (index < 0 || index >= static_cast<int>(_itemsPriceMultiplier.size())) return 1.0f;
    return _itemsPriceMultiplier[static_cast<std::size_t>(index)];
}

// Returns a copy of the cached ids. After an overlay replaces the item list, this still gives the
// old ids, while GetInventoryItemDescriptorsByType scans the current list, so the two can differ.
std::vector<std::string> InventorySettings::GetInventoryItemsOfType(EquipmentItemType type) const {
    InitializeInventoryMaps();
    auto it = _inventoryItemsByType->find(type);
    if (it != _inventoryItemsByType->end()) return it->second;
    Debug::LogError(Format("Inventory items with type {0} was not found.", ser::NameOrNumber(type)));
    return {};
}

// The id is not looked up among the items, so an unknown one still gives a sprite reference.
std::optional<AtlasSprite> InventorySettings::GetInventoryItemSprite(std::string_view id) const {
    if (_designer._inventoryItemSpriteAtlas.empty()) return std::nullopt;
    return AtlasSprite{_designer._inventoryItemSpriteAtlas, std::string(id)};
}

const InventoryItemEconomyDescriptor* InventorySettings::GetEquipmentItemEconomyDescriptor(
    std::string_view id) const {
    // Takes the first record of an id, whereas the cache behind GetInventoryItemType keeps the
    // slot of the last. The two agree as long as ids are unique.
    return FirstOf(_inventoryItemEconomyDescriptors,
                   [&](const InventoryItemEconomyDescriptor& item) { return item.Id() == id; });
}

std::vector<InventoryItemEconomyDescriptor> InventorySettings::GetInventoryItemDescriptorsByType(
    EquipmentItemType type) const {
    std::vector<InventoryItemEconomyDescriptor> items;
    for (const InventoryItemEconomyDescriptor& item : _inventoryItemEconomyDescriptors)
        if (item.Type() == type) items.push_back(item);
    return items;
}

EquipmentItemType InventorySettings::GetInventoryItemType(std::string_view id) const {
    InitializeInventoryMaps();
    // The map's std::less<> comparator lets find take the string_view directly, without building a
    // std::string for each lookup.
    auto it = _inventoryItemTypes->find(id);
    if (it != _inventoryItemTypes->end()) return it->second;
    Debug::LogError("Inventory item with id " + std::string(id) + " was not found.");
    // Callers can't tell this from a real helmet. GetAscensionPrice, for instance, goes on to
    // return the helmet price for an unknown id.
    return EquipmentItemType::Helmet;
}

int InventorySettings::GetItemLevelCap(ItemRarity rarity) const {
    const RarityIntPair* cap =
        FirstOf(_rarityLevelCaps, [&](const RarityIntPair& p) { return p._type == rarity; });
    // A rarity without an entry counts as 0 and is raised to 1, as is a configured cap of 0 or
    // less.
    return std::max(cap ? cap->_value : 0, 1);
}

std::vector<ResourcePrice> InventorySettings::LevelUpPriceFrom(const std::vector<LevelUpPrice>& bands,
                                                               ResourceType rune, int level,
                                                               const char* list) const {
    if (bands.empty()) {
        Debug::LogError(
            Format("The equipment's level-up price list {0} is empty: the level-up has no price.", list));
        return {};
    }
    // Takes the first band in list order that reaches the level, so bands have to be listed by
    // rising _maxLevel. With bands up to 10, 20 and 30, level 10 uses the first and level 11 the
    // second. Were the band up to 30 listed first, it would also price level 5.
    const LevelUpPrice* band = FirstOf(bands, [&](const LevelUpPrice& b) { return b._maxLevel >= level; });
    if (!band) {
        // The level lies above all bands, so the one with the highest _maxLevel applies: level 45
        // pays the price of the band up to 30. The strict comparison keeps the earlier of two
        // equal bands.
        band = &bands.front();
        for (const LevelUpPrice& candidate : bands)
            if (candidate._maxLevel > band->_maxLevel) band = &candidate;
    }
    // The rune entry is added even when its count is 0 or its type is None, so a non-empty result
    // has the runes at index 0 and the band's other prices after them.
    std::vector<ResourcePrice> prices{ResourcePrice(rune, band->_runes)};
    prices.insert(prices.end(), band->_prices.begin(), band->_prices.end());
    return prices;
}

std::vector<ResourcePrice> InventorySettings::GetWeaponLevelUpPrice(WeaponType weaponType, int level) const {
    return LevelUpPriceFrom(_weaponLevelUpPrices, RuneTypes::ToRuneType(weaponType), level,
                            "_weaponLevelUpPrices");
}

std::vector<ResourcePrice> InventorySettings::GetEquipmentLevelUpPrice(EquipmentItemType type,
                                                                       int level) const {
    return LevelUpPriceFrom(_equipmentLevelUpPrices, RuneTypes::ToRuneType(type), level,
                            "_equipmentLevelUpPrices");
}

const std::vector<ResourcePrice>* InventorySettings::GetAscensionPrice(
    std::string_view itemID, ItemRarity rarity, const PlayerCharacterSettings& hero) const {
    const EquipmentItemType slot = GetInventoryItemType(itemID);
    // Only weapons need the hero's data. For other slots the price follows from slot and rarity
    // alone.
    if (slot != EquipmentItemType::Weapon) return GetEquipmentAscensionPrice(slot, rarity);
    const WeaponDescriptor* weapon = hero.GetWeaponDescriptor(itemID);
    if (!weapon) return nullptr;
    const AbilityAttackDescriptor* ability = hero.GetAbilityDescriptor(weapon->GetAbilityAttackType());
    // Both the ability and its debuff may be null, and either case prices the weapon as Default. A
    // damage type that is set but has no price entry gives null in the next call; it does not fall
    // back to Default.
    const DamageType damageType =
        ability && ability->Debuf() ? ability->Debuf()->_damageType : DamageType::Default;
    return GetWeaponAscensionPrice(damageType, rarity);
}

const std::vector<ResourcePrice>* InventorySettings::GetAscensionPrice(
    const storage::EquipmentItem& item, const PlayerCharacterSettings& hero) const {
    // Has to come before the increment below, which would otherwise produce a value past the last
    // rarity. The increment also relies on the rarities having consecutive values.
    if (item.Rarity() >= ItemRarity::Mythic) return nullptr;  // no rarity to ascend to
    return GetAscensionPrice(item.ID(), static_cast<ItemRarity>(static_cast<int>(item.Rarity()) + 1), hero);
}

const std::vector<ResourcePrice>* InventorySettings::GetWeaponAscensionPrice(DamageType damageType,
                                                                             ItemRarity rarity) const {
    // The first entry of the damage type settles the search: if it lacks the rarity, a later entry
    // of the same type is not tried. GetEquipmentAscensionPrice works the same way by slot.
    const WeaponAscensionPrices* entry = FirstOf(
        _weaponAscensionPrices, [&](const WeaponAscensionPrices& e) { return e._damageType == damageType; });
    return entry ? PricesOfRarity(entry->_prices, rarity) : nullptr;
}

const std::vector<ResourcePrice>* InventorySettings::GetEquipmentAscensionPrice(EquipmentItemType type,
                                                                                ItemRarity rarity) const {
    const EquipmentAscensionPrices* entry =
        FirstOf(_equipmentAscensionPrices,
                [&](const EquipmentAscensionPrices& e) { return e._equipmentType == type; });
    return entry ? PricesOfRarity(entry->_prices, rarity) : nullptr;
}

std::optional<std::vector<ResourcePrice>> InventorySettings::GetWeaponDestructionResult(
    WeaponType weaponType, bool haveAbility) const {
    const ResourceType rune = RuneTypes::ToRuneType(weaponType);
    // Level-up prices keep a None rune entry, but here a kind without a rune yields no result at
    // all, add-ons included.
    if (rune == ResourceType::None) return std::nullopt;
    std::vector<ResourcePrice> result{ResourcePrice(rune, _weaponDestructionRunes)};
    if (_useAdditionalResources) {
        // haveAbility picks which add-on list is used but leaves the rune count alone. With the
        // default settings the result is one entry of 10 runes for either value.
        const auto& addons = haveAbility ? _coolWeaponDestructionAddons : _weaponDestructionAddons;
        result.insert(result.end(), addons.begin(), addons.end());
    }
    return result;
}

std::optional<std::vector<ResourcePrice>> InventorySettings::GetEquipmentDestructionResult(
    EquipmentItemType type) const {
    const ResourceType rune = RuneTypes::ToRuneType(type);
    if (rune == ResourceType::None) return std::nullopt;
    std::vector<ResourcePrice> result{ResourcePrice(rune, _equipmentDestructionRunes)};
    // Equipment has a single add-on list, so nothing but the slot's rune differs between slots.
    if (_useAdditionalResources)
        result.insert(result.end(), _equipmentDestructionAddons.begin(), _equipmentDestructionAddons.end());
    return result;
}

const std::vector<ResourcePrice>* InventorySettings::GetLegacyItemShatterResult(ItemRarity rarity) const {
    if (_legacyItemsShatterResources.empty()) {
        Debug::LogError("The legacy items' shatter list is empty: shattering a legacy item yields nothing.");
        return nullptr;
    }
    const std::vector<ResourcePrice>* prices = PricesOfRarity(_legacyItemsShatterResources, rarity);
    // A rarity without an entry takes the first entry's prices, so null is returned only for an
    // empty list. The order of the list therefore matters: its first entry doubles as the default.
    return prices ? prices : &_legacyItemsShatterResources.front()._prices;
}

// Reads only the _prices lists. The runes of a band are stored as a bare count, and their type
// follows from the weapon kind or slot, so they do not appear here.
std::vector<ResourceType> InventorySettings::GetLevelUpResources() const {
    std::vector<ResourceType> types;
    for (const LevelUpPrice& band : _weaponLevelUpPrices) AppendTypes(types, band._prices);
    for (const LevelUpPrice& band : _equipmentLevelUpPrices) AppendTypes(types, band._prices);
    return types;
}

// Walks two levels, first each damage type or slot and then each rarity. A resource used at
// several rarities appears once per use, so callers that need a set have to remove duplicates.
std::vector<ResourceType> InventorySettings::GetAscensionResources() const {
    std::vector<ResourceType> types;
    for (const WeaponAscensionPrices& entry : _weaponAscensionPrices)
        for (const AscensionPrice& price : entry._prices) AppendTypes(types, price._prices);
    for (const EquipmentAscensionPrices& entry : _equipmentAscensionPrices)
        for (const AscensionPrice& price : entry._prices) AppendTypes(types, price._prices);
    return types;
}

std::vector<ResourceType> InventorySettings::GetLegacyItemsShatterResources() const {
    std::vector<ResourceType> types;
    for (const AscensionPrice& price : _legacyItemsShatterResources) AppendTypes(types, price._prices);
    return types;
}

float InventorySettings::RecalculateValue(float value, ItemRarity rarity, int level, bool isLegacy) const {
    if (isLegacy) {
        const auto& legacy = LegacyRarityMultiplier();
        auto it = legacy.find(rarity);
        const float multiplier = it == legacy.end() || it->second == 0.0f ? 1.0f : it->second;
        // The full level counts here, so a legacy item has grown by 2% at level 1 already. A value
        // of 100 at Rare and level 10 gives 100 × 1.5 × 1.2 = 180.
        return value * multiplier * (static_cast<float>(level) * LegacyLevelMultiplier + 1.0f);
    }
    const float multiplier =
        AtRarity(_itemsRarityMultipliers, rarity, 1.0f,
                 "The equipment's rarity multipliers are empty: a boost keeps its value for every rarity.");
    const float growth =
        AtRarity(_itemsRarityLevelMultipliers, rarity, 0.0f,
                 "The equipment's rarity level multipliers are empty: a boost does not grow with the level.");
    // Level 1 is the base without growth, hence level - 1. With a multiplier of 2 and a growth of
    // 0.1, a value of 100 at level 6 gives 2 × 100 × 1.5 = 300.
    return multiplier * value * (growth * static_cast<float>(level - 1) + 1.0f);
}

// ---- shop item pickers ----

std::vector<const InventoryItemEconomyDescriptor*> InventorySettings::RecordsOfTier(EquipmentItemType type,
                                                                                    int tier) const {
    std::vector<const InventoryItemEconomyDescriptor*> records;
    for (const InventoryItemEconomyDescriptor& item : _inventoryItemEconomyDescriptors)
        if (item.Type() == type && item.Tier() == tier) records.push_back(&item);
    return records;
}

std::optional<std::string> InventorySettings::GenerateOfferItem(EquipmentItemType type, bool upgrade,
                                                                IShopOfferProgress& save) const {
    // Runs at most twice. The second pass comes from the continue below, which clears upgrade
    // first, so the loop ends even if the save does not report the slot as random.
    for (;;) {
        std::vector<const InventoryItemEconomyDescriptor*> items;
        for (const InventoryItemEconomyDescriptor& item : _inventoryItemEconomyDescriptors)
            if (item.Type() == type) items.push_back(&item);
        const std::optional<std::string> last = save.GetLastOfferedShopItem(type);
        const InventoryItemEconomyDescriptor* lastRecord =
            last ? GetEquipmentItemEconomyDescriptor(*last) : nullptr;
        // Without a last item, or when its id has no record any more, the search starts at tier 1
        // whether or not an upgrade is asked for. A last item of tier 2 gives 3 with upgrade and 2
        // without.
        const int tier = lastRecord ? lastRecord->Tier() + (upgrade ? 1 : 0) : 1;
        auto remember = [&](std::string id) {
            // The save has to get the id before the next line moves it away.
            save.SetLastOfferedShopItem(type, id);
            return std::optional<std::string>(std::move(id));
        };

        if (save.IsRandomOfferedShopItem(type)) {
            if (items.empty()) return std::nullopt;
            return remember(RandomId(items));
        }
        if (upgrade) {
            // From tier 3, an empty tier 3 is skipped and an item of tier 4 is taken. After a tier
            // 4 item the start is 5, so the loop does not run and the slot turns random.
            for (int t = tier; t <= MaxTier; ++t) {
                const auto records = RecordsOfTier(type, t);
                if (!records.empty()) return remember(RandomId(records));
            }
            save.SetRandomOfferedShopItem(type);
            upgrade = false;
            continue;
        }
        std::vector<const InventoryItemEconomyDescriptor*> others;
        for (const InventoryItemEconomyDescriptor* record : RecordsOfTier(type, tier))
            if (!last || record->Id() != *last) others.push_back(record);
        // Nothing else in the tier: the last offer is repeated and the save stays unchanged. If
        // nothing was ever offered, last is empty and so is the result.
        if (others.empty()) return last;
        return remember(RandomId(others));
    }
}

std::optional<std::string> InventorySettings::GenerateItemOffer(EquipmentItemType type, bool upgrade,
                                                                IShopOfferProgress& save) const {
    const std::optional<std::string> last = save.GetLastOfferedShopItem(type);
    std::vector<const InventoryItemEconomyDescriptor*> items;
    for (const InventoryItemEconomyDescriptor& item : _inventoryItemEconomyDescriptors)
        if (item.Type() == type) items.push_back(&item);

    // The picked id is not saved, because it would overwrite the "random" marker and end the
    // random offers for the slot. With no items for the slot the marker falls through to the
    // record lookup below.
    if (last && *last == RandomOfferedItem && !items.empty()) return RandomId(items);

    std::vector<const InventoryItemEconomyDescriptor*> candidates;
    if (!last) {
        // Stops at the first tier that has items. The upgrade flag plays no part in a first offer.
        for (int t = 1; t <= MaxTier && candidates.empty(); ++t) candidates = RecordsOfTier(type, t);
        if (candidates.empty()) return std::nullopt;
    } else {
        const InventoryItemEconomyDescriptor* lastRecord = GetEquipmentItemEconomyDescriptor(*last);
        if (!lastRecord) return std::nullopt;
        const int tier = lastRecord->Tier();
        if (upgrade) {
            std::optional<std::string> kept;
            bool keptComputed = false;
            for (int t = tier + 1; t <= MaxTier && candidates.empty(); ++t) {
                candidates = RecordsOfTier(type, t);
                // The first empty tier writes the "random" marker and draws a random item through
                // a recursive call, which goes no deeper since upgrade is false; keptComputed
                // limits this to one draw. From tier 1 with tier 2 empty and items in tier 3, the
                // search goes on, and the save at the end replaces the marker with the tier 3 id.
                // If tiers 2 to 4 are all empty, the marker stays and the drawn item is returned.
                if (candidates.empty() && !keptComputed) {
                    save.SetLastOfferedShopItem(type, std::string(RandomOfferedItem));
                    kept = GenerateItemOffer(type, false, save);
                    keptComputed = true;
                }
            }
            if (candidates.empty()) return kept;
        } else {
            const auto tierRecords = RecordsOfTier(type, tier);
            if (tierRecords.size() < 2) return last;
            for (const InventoryItemEconomyDescriptor* record : tierRecords)
                if (record->Id() != *last) candidates.push_back(record);
            // Reached when the tier has two or more records but all carry the last item's id, so
            // there is no other item to switch to.
            if (candidates.empty()) return last;
        }
    }
    // The branches above have returned if there was nothing to choose from, so candidates is not
    // empty here, as RandomId needs.
    std::string id = RandomId(candidates);
    save.SetLastOfferedShopItem(type, id);
    return id;
}

// Reads into _designer alone, so prices, rates and item records from the regular load are left as
// they are, and the item caches are not affected.
void InventorySettings::ReadDesignerFields(const ser::Reader& section) {
    ser::Serializer<DesignerFields>::Read(section, _designer);
}

}  // namespace wf::settings
