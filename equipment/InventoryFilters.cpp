/*
 * Tests one item against exclusion lists: the rarity filter searches a list it stores, while the
 * key filter asks a callback for its list on each call. AllFiltersAllow joins the verdicts and
 * stops at the first refusal.
 */
#include "equipment/InventoryFilters.h"

#include <algorithm>

#include "engine/scene/ComponentRegistration.h"

namespace wf::equipment {

bool RarityInventoryFilter::IsItemAllowed(const storage::EquipmentItem& item) const {
    return std::find(_excludedRarities.begin(), _excludedRarities.end(), item.Rarity()) ==
           _excludedRarities.end();
}

bool GuidInventoryFilter::IsItemAllowed(const storage::EquipmentItem& item) const {
    if (!_excludedItems) return true;
    // Fetched once into a local, because both iterators of the search must come from the same
    // vector.
    const std::vector<Guid> keys = _excludedItems();
    return std::find(keys.begin(), keys.end(), item.Key()) == keys.end();
}

bool AllFiltersAllow(const std::vector<InventoryFilter*>& filters, const storage::EquipmentItem& item) {
    // A null entry counts as allowing, so it never hides an item.
    return std::all_of(filters.begin(), filters.end(),
                       [&](const InventoryFilter* filter) { return !filter || filter->IsItemAllowed(item); });
}

}  // namespace wf::equipment

WF_COMPONENT(wf::equipment::BaseItemsInventoryFilter, "BaseItemsInventoryFilter");
WF_COMPONENT(wf::equipment::EquippedItemsInventoryFilter, "EquippedItemsInventoryFilter");
WF_COMPONENT(wf::equipment::LegacyItemsInventoryFilter, "LegacyItemsInventoryFilter");
WF_COMPONENT(wf::equipment::RarityInventoryFilter, "RarityInventoryFilter");
WF_COMPONENT(wf::equipment::GuidInventoryFilter, "GuidInventoryFilter");
