/*
 * Checks the pet order, the princess's worn and bought items, and the records that appear on first
 * read, using a small set of designer defaults. The event handlers collect what they receive into
 * lists, so the tests compare the exact sequence of events as well as the resulting state. Several
 * steps depend on what earlier lines left in the save, above all on which reads have already
 * stored defaults. The last test also passes records through JSON to see that they survive.
 */
#include "storage/save/SavePetMembers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/serialization/Serialization.h"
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

// Supplies the pet order and the princess's items as designer settings, which the lookups under
// test fall back on.
class SavePetMembersTest : public testing::DesignerSaveTest {
protected:
    std::string SettingsJson() const override { return PetSettingsJson; }
};

TEST_F(SavePetMembersTest, PetsChangeWithOneEventAndFollowTheDesignerOrder) {
    std::vector<CharacterPetType> changes;
    int freePets = 0;
    Pets().PetChanged.Subscribe([&](CharacterPetType pet) { changes.push_back(pet); });
    Pets().FreePetGotten.Subscribe([&] {
        EXPECT_FALSE(Pets().FreePetWasGotten());  // raised before the flag is stored
        ++freePets;
    });
    // Covers a pet before the start, one in the middle, the last one and one outside the order;
    // only Wolf has a successor other than the first pet.
    const struct {
        CharacterPetType current, next;
    } order[] = {{CharacterPetType::None, CharacterPetType::Wolf},
                 {CharacterPetType::Wolf, CharacterPetType::Seal},
                 {CharacterPetType::Pig, CharacterPetType::Wolf},
                 {CharacterPetType::Dragon, CharacterPetType::Wolf}};
    for (const auto& step : order) {
        Pets().SetPlayerCharacterPet(step.current);
        EXPECT_EQ(Pets().GetNextPet(), step.next) << static_cast<int>(step.current);
    }
    // Dragon is still the current pet from the loop, so this call must raise nothing.
    Pets().SetPlayerCharacterPet(CharacterPetType::Dragon);
    Pets().SetPlayerCharacterPet(CharacterPetType::None);
    // Six calls give four events: setting None at the start and Dragon the second time changed
    // nothing.
    EXPECT_EQ(changes, (std::vector<CharacterPetType>{CharacterPetType::Wolf, CharacterPetType::Pig,
                                                      CharacterPetType::Dragon, CharacterPetType::None}));
    Pets().SetFreePetWasGotten(true);
    Pets().SetFreePetWasGotten(true);
    Pets().SetFreePetWasGotten(false);
    // Of the three calls only the first turns the flag on; the repeat and the switch back raise
    // nothing.
    EXPECT_EQ(freePets, 1);
}

TEST_F(SavePetMembersTest, ThePrincessWearsAndOwnsTheDesignerDefaultsUntilShoppingStarts) {
    std::vector<std::string> events;
    Pets().PrincessInventoryItemEquipped.Subscribe([&](PrincessInventoryType slot, const std::string& id) {
        events.push_back(ser::NameOrNumber(slot) + " " + id);
    });
    Pets().PrincessInventoryItemPurchased.Subscribe(
        [&](const std::string& id) { events.push_back("bought " + id); });

    EXPECT_EQ(Pets().GetPrincessInventory(PrincessInventoryType::Hair), "hair_short");
    // Only the slot that was asked for has been filled; the dress default is not stored yet.
    EXPECT_EQ(Pets().PrincessInventory().size(), 1u);
    // This read also stores the two defaults, so they stay in the list when the first purchase
    // follows.
    EXPECT_EQ(Pets().GetPurchasedPrincessInventoryItems(),
              (std::vector<std::string>{"dress_white", "hair_short"}));
    Pets().AddPurchasedPrincessInventory("hair_long");
    // A repeated purchase leaves one entry in the list and one event.
    Pets().AddPurchasedPrincessInventory("hair_long");
    EXPECT_EQ(Pets().GetPurchasedPrincessInventoryItemsOfType(PrincessInventoryType::Hair),
              (std::vector<std::string>{"hair_short", "hair_long"}));
    Pets().SetPrincessInventory("hair_long");
    Pets().SetPrincessInventory("hat_unknown");  // not listed: a dress
    // The slot already holds an item, so the stored id is returned and the default "dress_white"
    // does not come into play.
    EXPECT_EQ(Pets().GetPrincessInventory(PrincessInventoryType::Dress), "hat_unknown");
    // Filling in defaults left no trace here, so reading an outfit cannot be mistaken for
    // equipping or buying.
    EXPECT_EQ(events, (std::vector<std::string>{"bought hair_long", "Hair hair_long", "Dress hat_unknown"}));
}

TEST_F(SavePetMembersTest, RecordsOfOtherSubsystemsExistFromTheirFirstRead) {
    // A save that no accessor has touched, since the reads below would create the records.
    testing::FreshSave fresh;
    EXPECT_TRUE(testing::SaveJson(fresh)["_wardrobeData"].is_null());
    EXPECT_TRUE(Pets().WardrobeData().IsOpenScreenTutorialEnabled);
    EXPECT_TRUE(Pets().BuildingsViewData().Buildings().empty());
    // Taken after both accessors ran, so both records are now written as objects instead of null.
    const auto document = testing::SaveJson(*_save);
    EXPECT_TRUE(document["_wardrobeData"].is_object());
    EXPECT_TRUE(document["_buildingsViewData"].is_object());

    // The wardrobe's outfits are read by character name; what the building views keep is written back
    // unchanged.
    testing::ReadSaveJsonText(
        R"({"_wardrobeData": {"_charactersOutfitData": {"Hero": {"_selectedItems": ["cap"],
                              "_purchasedItems": ["cap", "hood"], "IsOldDataMigrated": true}}},
                          "_buildingsViewData": {"_buildings": {"mill": {"_skin": "red"}}},
                          "_forceWardrobeOffers": true})",
        *_save);
    // The JSON key "Hero" has to match the enum value's name for this lookup to find the outfit.
    const CharacterOutfitData* hero =
        Pets().WardrobeData().GetCharacterOutfitData(settings::WardrobeCharacterType::Hero);
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->IsItemPurchased("hood"));
    EXPECT_TRUE(hero->IsOldDataMigrated);
    // A character without an entry gives null; the lookup does not create an empty outfit.
    EXPECT_EQ(Pets().WardrobeData().GetCharacterOutfitData(settings::WardrobeCharacterType::Princess),
              nullptr);
    const auto reread = testing::SaveJson(*_save);
    EXPECT_EQ(reread["_wardrobeData"]["_charactersOutfitData"]["Hero"]["_selectedItems"][0], "cap");
    // The skin of a building comes back as it was read, though nothing here interprets it.
    EXPECT_EQ(reread["_buildingsViewData"]["_buildings"]["mill"]["_skin"], "red");
    // The flag came from the JSON as true; the first call uses it up and the second finds it off.
    EXPECT_TRUE(Pets().ForceWardrobeOffers());
    EXPECT_FALSE(Pets().ForceWardrobeOffers());
}

}  // namespace
}  // namespace wf::storage
