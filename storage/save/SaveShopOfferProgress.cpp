/*
 * Every method locks the weak save for the length of one call and forwards to the save's
 * SaveArenaMembers group, so no state is kept here and the save is not kept alive between calls.
 */
#include "storage/save/SaveShopOfferProgress.h"

#include "storage/save/SaveArenaMembers.h"
#include "storage/save/SaveGroups.h"

namespace wf::storage {

std::optional<std::string> SaveShopOfferProgress::GetLastOfferedShopItem(
    settings::EquipmentItemType type) const {
    auto save = _save.lock();
    if (!save) return std::nullopt;
    return SaveGroup<SaveArenaMembers>(*save).GetLastOfferedShopItem(type);
}

void SaveShopOfferProgress::SetLastOfferedShopItem(settings::EquipmentItemType type, const std::string& id) {
    if (auto save = _save.lock()) SaveGroup<SaveArenaMembers>(*save).SetLastOfferedShopItem(type, id);
}

bool SaveShopOfferProgress::IsRandomOfferedShopItem(settings::EquipmentItemType type) const {
    auto save = _save.lock();
    return save && SaveGroup<SaveArenaMembers>(*save).IsRandomOfferedShopItem(type);
}

// Passes only true: through this class a slot can turn random but never back.
void SaveShopOfferProgress::SetRandomOfferedShopItem(settings::EquipmentItemType type) {
    if (auto save = _save.lock()) SaveGroup<SaveArenaMembers>(*save).SetRandomOfferedShopItem(type, true);
}

}  // namespace wf::storage
