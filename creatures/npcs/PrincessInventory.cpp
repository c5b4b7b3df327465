/*
 * Chooses an item id for each kind of outfit part and passes it to the model parts, which show or
 * hide themselves by it. Enabling first listens for the player's equips, then dresses every set
 * once with the selector that the settings name. Later equips go straight to the sets of their
 * kind, and disabling ends the listening.
 */
#include "creatures/npcs/PrincessInventory.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "app/lark/ArrayExtensions.h"
#include "engine/scene/ComponentRegistration.h"
#include "settings/FarmSettings.h"
#include "settings/GameSettings.h"
#include "storage/save/BlankText.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SavePetMembers.h"

namespace wf::creatures {

using settings::PrincessInventorySelectType;

void PrincessInventory::InventoryItemSet::Select(const std::string& id) const {
    // An id of nothing but spaces is passed on as the empty string, so parts have one form of
    // "none" to compare with.
    const std::string shown = storage::IsBlank(id) ? std::string() : id;
    for (const Ref<IModelPart>& item : _inventoryItems)
        if (IModelPart* part = item.Get()) part->SwitchActive(shown);
}

std::string PrincessInventory::SelectRandom(PrincessInventoryType type, bool notDefault) {
    auto pets = storage::SaveGroup<storage::SavePetMembers>();
    std::vector<std::string> owned;
    if (pets) owned = pets->GetPurchasedPrincessInventoryItemsOfType(type);
    const auto* settings = settings::GameSettings::Instance();
    const std::string fallback = settings ? settings->GetDefaultPrincessInventoryItem(type).value_or("") : "";
    // With white as the default, owning white and pink leaves pink to draw from, while owning
    // white alone keeps it, since the size test fails.
    if (notDefault && owned.size() > 1) std::erase(owned, fallback);
    if (owned.empty()) return fallback;
    return lark::GetRandom(owned);
}

void PrincessInventory::OnEnable() {
    auto pets = storage::SaveGroup<storage::SavePetMembers>();
    // Connected before the settings are looked at, so the model follows equips even when the
    // returns below leave it undressed.
    if (pets)
        _equipped = pets->PrincessInventoryItemEquipped.Connect(
            [this](PrincessInventoryType type, const std::string& id) { OnInventoryItemEquipped(type, id); });
    const auto* settings = settings::GameSettings::Instance();
    if (!settings) return;
    std::function<std::string(PrincessInventoryType)> selector;
    switch (settings->PrincessInventorySelectType()) {
        case PrincessInventorySelectType::Selected:
            selector = [](PrincessInventoryType type) {
                auto save = storage::SaveGroup<storage::SavePetMembers>();
                return save ? save->GetPrincessInventory(type).value_or("") : std::string();
            };
            break;
        case PrincessInventorySelectType::Random:
            selector = [](PrincessInventoryType type) { return SelectRandom(type, false); };
            break;
        case PrincessInventorySelectType::RandomNotDefault:
            selector = [](PrincessInventoryType type) { return SelectRandom(type, true); };
            break;
        default:
            return;
    }
    // The selector runs anew for each set, so two sets of one kind would draw separately.
    for (const InventoryItemSet& set : _inventoryItemSets) set.Select(selector(set.Type()));
}

void PrincessInventory::OnDisable() {
    _equipped.Disconnect();
}

void PrincessInventory::OnInventoryItemEquipped(PrincessInventoryType type, const std::string& id) {
    for (const InventoryItemSet& set : _inventoryItemSets)
        if (set.Type() == type) set.Select(id);
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::PrincessInventory, "PrincessInventory");
