#include "storage/save/SavePetMembers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/serialization/Serialization.h"
#include "storage/save/GameSaveData.h"
#include "storage/save/SaveDesignerTestSupport.h"

namespace wf::storage {
namespace {

using settings::CharacterPetType;
using settings::PrincessInventoryType;

// Pets in the order wolf, seal, pig; the princess wears "dress_white" and "hair_short" by default and may
// buy "dress_red" and "hair_long".
constexpr const char* PetSettingsJson = R"({
    "_petSettings": {"_characterPetOrder": [3, 4, 0]},
    "_settlementSettings": {
        "_defaultPrincessInventorySet": [{"_type": 0, "_id": "dress_white"}, {"_type": 1, "_id": "hair_short"}],
        "_princessInventorySet": [{"_type": 0, "_id": "dress_white"}, {"_type": 0, "_id": "dress_red"},
                                  {"_type": 1, "_id": "hair_short"}, {"_type": 1, "_id": "hair_long"}]}
})";

class SavePetMembersTest : public testing::DesignerSaveTest {
protected:
    std::string SettingsJson() const override { return PetSettingsJson; }
};

TEST_F(SavePetMembersTest, PetsChangeWithOneEventAndFollowTheDesignerOrder) {
    std::vector<CharacterPetType> changes;
    int freePets = 0;
    _save->PetChanged.Subscribe([&](CharacterPetType pet) { changes.push_back(pet); });
    _save->FreePetGotten.Subscribe([&] {
        EXPECT_FALSE(_save->FreePetWasGotten());  // raised before the flag is stored
        ++freePets;
    });
    const struct {
        CharacterPetType current, next;
    } order[] = {{CharacterPetType::None, CharacterPetType::Wolf},
                 {CharacterPetType::Wolf, CharacterPetType::Seal},
                 {CharacterPetType::Pig, CharacterPetType::Wolf},
                 {CharacterPetType::Dragon, CharacterPetType::Wolf}};
    for (const auto& step : order) {
        _save->SetPlayerCharacterPet(step.current);
        EXPECT_EQ(_save->GetNextPet(), step.next) << static_cast<int>(step.current);
    }
    _save->SetPlayerCharacterPet(CharacterPetType::Dragon);
    _save->SetPlayerCharacterPet(CharacterPetType::None);
    EXPECT_EQ(changes, (std::vector<CharacterPetType>{CharacterPetType::Wolf, CharacterPetType::Pig,
                                                      CharacterPetType::Dragon, CharacterPetType::None}));
    _save->SetFreePetWasGotten(true);
    _save->SetFreePetWasGotten(true);
    _save->SetFreePetWasGotten(false);
    EXPECT_EQ(freePets, 1);
}

TEST_F(SavePetMembersTest, ThePrincessWearsAndOwnsTheDesignerDefaultsUntilShoppingStarts) {
    std::vector<std::string> events;
    _save->PrincessInventoryItemEquipped.Subscribe([&](PrincessInventoryType slot, const std::string& id) {
        events.push_back(ser::NameOrNumber(slot) + " " + id);
    });
    _save->PrincessInventoryItemPurchased.Subscribe(
        [&](const std::string& id) { events.push_back("bought " + id); });

    EXPECT_EQ(_save->GetPrincessInventory(PrincessInventoryType::Hair), "hair_short");
    EXPECT_EQ(_save->PrincessInventory().size(), 1u);
    EXPECT_EQ(_save->GetPurchasedPrincessInventoryItems(),
              (std::vector<std::string>{"dress_white", "hair_short"}));
    _save->AddPurchasedPrincessInventory("hair_long");
    _save->AddPurchasedPrincessInventory("hair_long");
    EXPECT_EQ(_save->GetPurchasedPrincessInventoryItemsOfType(PrincessInventoryType::Hair),
              (std::vector<std::string>{"hair_short", "hair_long"}));
    _save->SetPrincessInventory("hair_long");
    _save->SetPrincessInventory("hat_unknown");  // not listed: a dress
    EXPECT_EQ(_save->GetPrincessInventory(PrincessInventoryType::Dress), "hat_unknown");
    EXPECT_EQ(events, (std::vector<std::string>{"bought hair_long", "Hair hair_long", "Dress hat_unknown"}));
}

TEST_F(SavePetMembersTest, RecordsOfOtherSubsystemsExistFromTheirFirstRead) {
    GameSaveData fresh;
    EXPECT_TRUE(ser::ToJson(fresh)["_wardrobeData"].is_null());
    EXPECT_TRUE(_save->WardrobeData().IsOpenScreenTutorialEnabled);
    EXPECT_TRUE(_save->BuildingsViewData().Buildings().empty());
    const auto document = ser::ToJson(*_save);
    EXPECT_TRUE(document["_wardrobeData"].is_object());
    EXPECT_TRUE(document["_buildingsViewData"].is_object());

    // What the wardrobe and building views keep is written back unchanged.
    ser::FromJsonText(R"({"_wardrobeData": {"_charactersOutfitData": {"Hero": {"_items": ["cap"]}}},
                          "_buildingsViewData": {"_buildings": {"mill": {"_skin": "red"}}},
                          "_forceWardrobeOffers": true})",
                      *_save);
    const auto reread = ser::ToJson(*_save);
    EXPECT_EQ(reread["_wardrobeData"]["_charactersOutfitData"]["Hero"]["_items"][0], "cap");
    EXPECT_EQ(reread["_buildingsViewData"]["_buildings"]["mill"]["_skin"], "red");
    EXPECT_TRUE(_save->ForceWardrobeOffers());
    EXPECT_FALSE(_save->ForceWardrobeOffers());
}

}  // namespace
}  // namespace wf::storage
