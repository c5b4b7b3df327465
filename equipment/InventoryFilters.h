#pragma once
// Which equipment items an inventory tab lets the player pick. A tab applies every filter component on
// its own object; an item is allowed only when each of them allows it. Filters hold nothing but their
// settings. Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Guid.h"
#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"
#include "settings/SettingsEnums.h"
#include "storage/save/EquipmentItem.h"

namespace wf::equipment {

class InventoryFilter : public Component {
public:
    virtual bool IsItemAllowed(const storage::EquipmentItem& item) const = 0;

protected:
    bool WantsFrameCallbacks() const override { return false; }
};

// Refuses the basic items: Common rarity at level 1.
class BaseItemsInventoryFilter : public InventoryFilter {
public:
    bool IsItemAllowed(const storage::EquipmentItem& item) const override { return !item.IsBasic(); }
    WF_SERIALIZABLE(BaseItemsInventoryFilter)
};

// Refuses the items worn in any slot.
class EquippedItemsInventoryFilter : public InventoryFilter {
public:
    bool IsItemAllowed(const storage::EquipmentItem& item) const override { return !item.IsEquipped(); }
    WF_SERIALIZABLE(EquippedItemsInventoryFilter)
};

// Refuses the first-generation items.
class LegacyItemsInventoryFilter : public InventoryFilter {
public:
    bool IsItemAllowed(const storage::EquipmentItem& item) const override { return !item.IsLegacy(); }
    WF_SERIALIZABLE(LegacyItemsInventoryFilter)
};

// Refuses the listed rarities; an empty list allows everything.
class RarityInventoryFilter : public InventoryFilter {
public:
    bool IsItemAllowed(const storage::EquipmentItem& item) const override;
    void SetExcludedRarities(std::vector<settings::ItemRarity> rarities) {
        _excludedRarities = std::move(rarities);
    }

private:
    std::vector<settings::ItemRarity> _excludedRarities;

public:
    WF_SERIALIZABLE(RarityInventoryFilter, WF_FIELD(_excludedRarities))
};

// Refuses the items whose key is in the sequence. The sequence may be live (re-read at every test, as the
// hero screen's projection of its slot cards); without one every item is allowed.
class GuidInventoryFilter : public InventoryFilter {
public:
    using KeySequence = std::function<std::vector<Guid>()>;

    bool IsItemAllowed(const storage::EquipmentItem& item) const override;
    void SetExcludedItems(KeySequence keys) { _excludedItems = std::move(keys); }
    void SetExcludedItems(std::vector<Guid> keys) {
        _excludedItems = [keys = std::move(keys)] { return keys; };
    }

private:
    KeySequence _excludedItems;

public:
    WF_SERIALIZABLE(GuidInventoryFilter)
};

// Whether every filter allows the item (true without filters).
bool AllFiltersAllow(const std::vector<InventoryFilter*>& filters, const storage::EquipmentItem& item);

}  // namespace wf::equipment
