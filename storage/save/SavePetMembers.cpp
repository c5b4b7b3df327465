/*
 * Keeps the pet and princess choices of a save and fills gaps in them from the designer settings
 * when they are read. Setters store a choice and raise an event for those who follow it, while the
 * reading methods write defaults into the save without raising one. The wardrobe and building-view
 * records are likewise created by their accessors, so reading through this group can change what
 * is saved.
 */
#include "storage/save/SavePetMembers.h"

#include <algorithm>

#include "engine/serialization/DescribeOutOfLine.h"
#include "settings/GameSettings.h"

namespace wf::storage {

SavePetMembers::SavePetMembers() = default;
SavePetMembers::~SavePetMembers() = default;

namespace {

using settings::CharacterPetType;
using settings::PrincessInventoryType;

// Null while no settings are loaded; each caller has its own fallback for that.
const settings::GameSettings* Settings() {
    return settings::GameSettings::Instance();
}

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

void SavePetMembers::SetFreePetWasGotten(bool value) {
    if (value == _freePetWasGotten) return;
    if (value) FreePetGotten();
    _freePetWasGotten = value;
}

void SavePetMembers::SetPlayerCharacterPet(CharacterPetType value) {
    if (value == _playerCharacterPet) return;
    // Stored before the event, so handlers that read the pet back get the new one.
    _playerCharacterPet = value;
    PetChanged(value);
}

CharacterPetType SavePetMembers::GetNextPet() const {
    const auto* settings = Settings();
    if (!settings || settings->CharacterPetOrder().empty()) return CharacterPetType::None;
    const std::vector<CharacterPetType>& order = settings->CharacterPetOrder();
    const auto it = std::find(order.begin(), order.end(), _playerCharacterPet);
    // The end check has to come first, since stepping past end() is undefined. With the order A,
    // B, C, both C and a pet outside the list lead to A.
    if (it == order.end() || it + 1 == order.end()) return order.front();
    return *(it + 1);
}

void SavePetMembers::SetPrincessInventory(const std::string& id) {
    const auto* settings = Settings();
    const PrincessInventoryType slot =
        settings ? settings->GetPrincessInventoryType(id) : PrincessInventoryType::Dress;
    // Replaces what the slot held. Ownership is not checked here, and equipping the item already
    // worn raises the event again.
    _princessInventory[slot] = id;
    PrincessInventoryItemEquipped(slot, id);
}

std::optional<std::string> SavePetMembers::GetPrincessInventory(PrincessInventoryType type) {
    if (const auto it = _princessInventory.find(type); it != _princessInventory.end()) return it->second;
    const auto* settings = Settings();
    const std::optional<std::string> item =
        settings ? settings->GetDefaultPrincessInventoryItem(type) : std::nullopt;
    // Once stored, the default belongs to the save, and a later change of the designer default no
    // longer affects this slot.
    if (item) _princessInventory[type] = *item;
    return item;
}

const std::vector<std::string>& SavePetMembers::GetPurchasedPrincessInventoryItems() {
    if (_purchasedPrincessInventoryItems.empty()) {
        if (const auto* settings = Settings()) {
            // Dress comes before Hair in the stored list. A type without a default adds nothing,
            // and if both lack one the list stays empty and the next call tries again.
            for (PrincessInventoryType type : {PrincessInventoryType::Dress, PrincessInventoryType::Hair})
                if (const std::optional<std::string> item = settings->GetDefaultPrincessInventoryItem(type))
                    _purchasedPrincessInventoryItems.push_back(*item);
        }
    }
    return _purchasedPrincessInventoryItems;
}

std::vector<std::string> SavePetMembers::GetPurchasedPrincessInventoryItemsOfType(
    PrincessInventoryType type) {
    std::vector<std::string> items;
    const auto* settings = Settings();
    if (!settings) return items;
    // Read through the getter and not the member, so that the defaults are filled in before the
    // items are compared.
    const std::vector<std::string>& purchased = GetPurchasedPrincessInventoryItems();
    // Walking the designer list gives its order, and leaves out bought items the designer data
    // does not list for this type.
    for (const std::string& id : settings->GetPrincessInventoryItemsOfType(type))
        if (Contains(purchased, id)) items.push_back(id);
    return items;
}

void SavePetMembers::AddPurchasedPrincessInventory(const std::string& id) {
    if (Contains(_purchasedPrincessInventoryItems, id)) return;
    _purchasedPrincessInventoryItems.push_back(id);
    PrincessInventoryItemPurchased(id);
}

storage::WardrobeData& SavePetMembers::WardrobeData() {
    if (!_wardrobeData) _wardrobeData.emplace();
    return *_wardrobeData;
}

bool SavePetMembers::ForceWardrobeOffers() {
    // Reading uses the request up: the next call returns false unless the flag has been set again.
    if (!_forceWardrobeOffers) return false;
    _forceWardrobeOffers = false;
    return true;
}

storage::BuildingsViewData& SavePetMembers::BuildingsViewData() {
    if (!_buildingsViewData) _buildingsViewData.emplace();
    return *_buildingsViewData;
}

// The member list, compiled here only: every other file reads and writes these members through it.
WF_MEMBERS_OUT_OF_LINE(SavePetMembers, WF_FIELD(_freePetWasGotten), WF_FIELD(_firstPetWasGotten),
                       WF_FIELD(_playerCharacterPet), WF_FIELD(_princessInventory),
                       WF_FIELD(_purchasedPrincessInventoryItems), WF_FIELD(_wardrobeData),
                       WF_FIELD(_forceWardrobeOffers), WF_FIELD(_buildingsViewData))

}  // namespace wf::storage
