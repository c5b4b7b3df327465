#pragma once
// The save's pet companion (the pet following the player and two one-time flags), the princess's outfit
// (her worn item per slot and the items bought for her, the designer defaults filled in on first read),
// and the wardrobe and building-view records, created on first read. Main thread only.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "settings/SectionEnums.h"
#include "settings/SettingsEnums.h"
#include "storage/save/WardrobeRecords.h"

namespace wf::storage {

class GameSaveData;

class SavePetMembers {
public:
    // Out of line, so that building and destroying the group's containers is compiled once.
    SavePetMembers();
    ~SavePetMembers();

    bool FreePetWasGotten() const { return _freePetWasGotten; }
    // Turning it on raises FreePetGotten before the flag is stored; turning it off raises nothing.
    void SetFreePetWasGotten(bool value);
    bool FirstPetWasGotten() const { return _firstPetWasGotten; }
    void SetFirstPetWasGotten(bool value) { _firstPetWasGotten = value; }
    settings::CharacterPetType PlayerCharacterPet() const { return _playerCharacterPet; }
    // A different pet is stored and raises PetChanged.
    void SetPlayerCharacterPet(settings::CharacterPetType value);
    // The pet after the current one in the designer order; the first after the last or for a pet not in
    // the order; None without an order.
    settings::CharacterPetType GetNextPet() const;

    std::map<settings::PrincessInventoryType, std::string>& PrincessInventory() { return _princessInventory; }
    std::vector<std::string>& PurchasedPrincessInventoryItems() { return _purchasedPrincessInventoryItems; }
    // Wears the item in its designer slot (Dress when unlisted) and raises PrincessInventoryItemEquipped.
    void SetPrincessInventory(const std::string& id);
    // The worn item of the slot; the designer default is stored first when the slot is empty (none when
    // the designer data gives none).
    std::optional<std::string> GetPrincessInventory(settings::PrincessInventoryType type);
    // The bought items; while none are, the designer defaults of Dress and Hair count as bought.
    const std::vector<std::string>& GetPurchasedPrincessInventoryItems();
    // The designer items of the type that are bought, in designer order.
    std::vector<std::string> GetPurchasedPrincessInventoryItemsOfType(settings::PrincessInventoryType type);
    // Buys an item once and raises PrincessInventoryItemPurchased.
    void AddPurchasedPrincessInventory(const std::string& id);

    storage::WardrobeData& WardrobeData();
    // True once after the migrations asked for the wardrobe offers.
    bool ForceWardrobeOffers();
    void SetForceWardrobeOffers(bool value) { _forceWardrobeOffers = value; }
    storage::BuildingsViewData& BuildingsViewData();

    Event<> FreePetGotten;
    Event<settings::CharacterPetType> PetChanged;
    Event<settings::PrincessInventoryType, const std::string&> PrincessInventoryItemEquipped;
    Event<const std::string&> PrincessInventoryItemPurchased;

protected:
    // The whole save this group belongs to.
    GameSaveData& Self();
    const GameSaveData& Self() const;

private:
    bool _freePetWasGotten = false;
    bool _firstPetWasGotten = false;
    settings::CharacterPetType _playerCharacterPet = settings::CharacterPetType::None;
    std::map<settings::PrincessInventoryType, std::string> _princessInventory;
    std::vector<std::string> _purchasedPrincessInventoryItems;
    std::optional<storage::WardrobeData> _wardrobeData;
    bool _forceWardrobeOffers = false;
    std::optional<storage::BuildingsViewData> _buildingsViewData;

    WF_SERIALIZABLE_OUT_OF_LINE(SavePetMembers)
};

}  // namespace wf::storage
