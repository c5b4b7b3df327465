/*
 * Checks the backpack, pet and zone sections by parsing small JSON texts into them and comparing
 * the answers of their queries with values worked out by hand. The backpack tests on ordering and
 * purchase share one JSON fixture, which a second text can overlay; the pet and zone tests bring
 * their own. Designer fields are loaded by a separate ReadDesignerFields call, so icon lookups are
 * tested before and after it. Random amounts are tested by their bounds.
 */
#include "settings/BackpackSettings.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/serialization/JsonReader.h"
#include "engine/serialization/Serialization.h"

namespace wf::settings {
namespace {

using Ids = std::vector<std::string>;

// Each backpack stands for one case: "a" has a product, "b" a price of 0, "c" a mission lock and a
// real price, and "d" nothing but its place in the rotation. The collection order leaves out "c"
// and "d" to exercise the unlisted case. "x" and "y" name no backpack, as the rotation is walked
// by id alone.
constexpr const char* kBackpacks = R"({
    "_backpacks": [{"_id": "a", "_knownFromStart": true, "_iap": "bag_pack"},
                   {"_id": "b", "_knownFromStart": true, "_price": {"Type": "Gold", "Value": 0}},
                   {"_id": "c", "_missionLock": "Level_1_mission_3", "_price": {"Type": "Gold", "Value": 20}},
                   {"_id": "d"}],
    "_collectionOrder": ["b", "a"],
    "_cantBeOwned": ["d"],
    "_extendedCapacityLevels": [{"_level": 5, "_capacity": 10}, {"_level": 10, "_capacity": 25}],
    "_adsOrder": ["x", "y", "d"]
})";

BackpackSettings Backpacks(const std::string& extra = "") {
    BackpackSettings backpacks;
    ser::FromJsonText(kBackpacks, backpacks);
    // Reads the second text into the same object. An empty "_adsOrder" there has to replace the
    // three fixture entries, or the empty rotation check below would fail.
    if (!extra.empty()) ser::FromJsonText(extra, backpacks);
    return backpacks;
}

TEST(BackpackSettings, OrderCapacityAndRotation) {
    const BackpackSettings backpacks = Backpacks();
    Ids order;
    for (const BackpackDescriptor* backpack : backpacks.Descriptors()) order.push_back(backpack->Id());
    EXPECT_EQ(order, (Ids{"b", "a", "c", "d"}));
    EXPECT_EQ(backpacks.GetBackpackOrder("c"), 2147483647);

    // Covers a level below the first step, one exactly on it, one between the steps and one past
    // the last.
    const std::map<int, int> steps{{4, 0}, {5, 10}, {7, 10}, {12, 25}};
    for (const auto& [level, capacity] : steps)
        EXPECT_EQ(backpacks.GetExtendedCapacityStep(level), capacity) << level;
    const BackpackSettings reversed = Backpacks(
        R"({"_extendedCapacityLevels": [{"_level": 10, "_capacity": 25}, {"_level": 5, "_capacity": 10}]})");
    // Both entries match level 12; the loop sets 25 first and then overwrites it with 10.
    EXPECT_EQ(reversed.GetExtendedCapacityStep(12), 10) << "the last matching entry wins";

    // "d" is last and wraps to "x"; an unlisted id starts the rotation at "x" too.
    const std::map<std::string, std::string> next{{"x", "y"}, {"y", "d"}, {"d", "x"}, {"unlisted", "x"}};
    for (const auto& [current, after] : next)
        EXPECT_EQ(backpacks.GetNextOfferAfter(current), after) << current;
    EXPECT_EQ(Backpacks(R"({"_adsOrder": []})").GetNextOfferAfter("x"), "");

    EXPECT_TRUE(backpacks.CantBeOwned("d"));
    EXPECT_FALSE(backpacks.CantBeOwned("a"));
    EXPECT_EQ(backpacks.GetDescriptor("e"), nullptr);
    // The fixture sets no atlas, so even a known id has no icon until the designer read below.
    EXPECT_EQ(backpacks.GetIcon("a"), std::nullopt);
    BackpackSettings withAtlas = Backpacks();
    const nlohmann::json designer = nlohmann::json::parse(R"({"_iconsAtlas": "Backpacks"})");
    withAtlas.ReadDesignerFields(ser::JsonReader(designer, nullptr));
    EXPECT_EQ(withAtlas.GetIcon("a"), (AtlasSprite{"Backpacks", "a"}));
}

TEST(BackpackSettings, HowABackpackIsObtained) {
    const BackpackSettings backpacks = Backpacks();
    // These references point into the local settings object, which must outlive them. A lookup
    // that found nothing would return null, so the four ids have to stay in the fixture.
    const BackpackDescriptor& a = *backpacks.GetDescriptor("a");
    const BackpackDescriptor& b = *backpacks.GetDescriptor("b");
    const BackpackDescriptor& c = *backpacks.GetDescriptor("c");
    const BackpackDescriptor& d = *backpacks.GetDescriptor("d");
    EXPECT_TRUE(a.PurchasableFromStart(backpacks));
    EXPECT_FALSE(b.IsAvailableForPurchase(backpacks)) << "no product, no video, not in rotation, price of 0";
    // "b" is known from the start, so this shows that the flag alone does not make a backpack
    // purchasable.
    EXPECT_FALSE(b.PurchasableFromStart(backpacks));
    // "c" counts as available through its price although it has a mission lock: the two checks are
    // independent.
    EXPECT_TRUE(c.IsAvailableForPurchase(backpacks));
    EXPECT_TRUE(d.FromADsRotation(backpacks));
    // "d" does not set _availableForVideo, so the rotation alone makes this true.
    EXPECT_TRUE(d.AvailableForVideo(backpacks));
    EXPECT_FALSE(a.AvailableForVideo(backpacks));

    EXPECT_TRUE(c.IsMissionLocked([](const std::string&) { return false; }));
    EXPECT_FALSE(c.IsMissionLocked([](const std::string& id) { return id == "Level_1_mission_3"; }));
    EXPECT_TRUE(c.IsMissionLocked(nullptr)) << "without a save nothing is completed";
    // "a" has no lock, so the answer is false before the callback is looked at.
    EXPECT_FALSE(a.IsMissionLocked(nullptr));
}

TEST(BackpackSettings, NameKeys) {
    const std::map<std::string, std::string> keys{{"bag_Blue", "bag_blue_name_key"},
                                                  {"Blue", "bag_blue_name_key"},
                                                  {"BAG_red", "bag_bag_red_name_key"}};
    for (const auto& [id, key] : keys) {
        BackpackDescriptor backpack;
        // The id is pasted into the JSON text unescaped, so test ids must not hold quotes or
        // backslashes.
        ser::FromJsonText(R"({"_id": ")" + id + R"("})", backpack);
        EXPECT_EQ(backpack.NameKey(), key) << id;
    }
}

TEST(PetSettings, OffersSpeedsAndOverrides) {
    PetSettings pets;
    // The second Wolf record checks that the first one wins, and the Pig record omits its speed to
    // keep the default of 5. Lion has no record at all.
    ser::FromJsonText(R"({"_petOfferTime": 30, "_petCooldownTime": 90, "_petInCaveSpeed": 12,
        "_petDescriptors": [{"_type": "Wolf", "_speed": 7}, {"_type": "Wolf", "_speed": 1}, {"_type": "Pig"}],
        "_petOverrides": [{"_id": 3, "_type": "Dragon"}]})",
                      pets);
    EXPECT_FLOAT_EQ(pets.PetOfferTime(false), 30.0f);
    EXPECT_FLOAT_EQ(pets.PetOfferTime(true), 31536000.0f);
    EXPECT_FLOAT_EQ(pets.PetCooldownTime(false), 90.0f);
    EXPECT_FLOAT_EQ(pets.PetCooldownTime(true), 0.0f);

    PlayerCharacterDescriptor hero;
    struct Case {
        CharacterPetType type;
        bool inBattleZone;
        float speed;
    };
    // Lion gets the in-cave 12 in both zones because it has no record. None gets the hero's
    // default speed even in a battle zone, as that test comes before the others; its 5 is
    // unrelated to the Pig's 5.
    for (const Case& c :
         {Case{CharacterPetType::Wolf, false, 7.0f}, Case{CharacterPetType::Wolf, true, 12.0f},
          Case{CharacterPetType::Pig, false, 5.0f}, Case{CharacterPetType::Lion, false, 12.0f},
          Case{CharacterPetType::Lion, true, 12.0f}, Case{CharacterPetType::None, true, 5.0f}})
        EXPECT_FLOAT_EQ(pets.GetPetSpeed(c.type, c.inBattleZone, hero), c.speed)
            << static_cast<int>(c.type) << c.inBattleZone;

    EXPECT_EQ(pets.GetPetOverride(CharacterPetType::Pig, 3), CharacterPetType::Dragon);
    EXPECT_EQ(pets.GetPetOverride(CharacterPetType::Pig, 4), CharacterPetType::Pig);
    EXPECT_EQ(pets.GetPetContentDescriptor(CharacterPetType::Pig), nullptr);
    const nlohmann::json designer =
        nlohmann::json::parse(R"({"_petContentDescriptors": [{"_type": "Pig", "_icon": "Pets/Pig"}]})");
    pets.ReadDesignerFields(ser::JsonReader(designer, nullptr));
    // ASSERT ends the test here on a null result, before the next line dereferences it.
    ASSERT_NE(pets.GetPetContentDescriptor(CharacterPetType::Pig), nullptr);
    EXPECT_EQ(pets.GetPetContentDescriptor(CharacterPetType::Pig)->_icon, "Pets/Pig");
}

TEST(ZoneSetting, SpawnChancesAndAmounts) {
    ZoneSetting zone;
    ser::FromJsonText(R"({
        "_enemyResourceSpawnChances": [{"_type": "Money", "_chance": 0.5}, {"_type": "Wood", "_chance": 0.25}],
        "_resourceChestSpawnPresets": [{"_type": "Gold", "_chance": 0.4, "_minValue": 3, "_maxValue": 3}],
        "_holeSpawnAmounts": [{"_resourceType": "Stone", "_minValue": 2, "_maxValue": 4}],
        "_startResourceHoleDropChances": [{"_type": "FossilArmor1", "_weight": 3}]})",
                      zone);
    // References into the zone's vector, valid only while the zone is not read again or changed.
    const ResourceSpawnChance& money = zone.EnemyResourceSpawnChances()[0];
    const ResourceSpawnChance& wood = zone.EnemyResourceSpawnChances()[1];
    struct Case {
        const ResourceSpawnChance* chance;
        std::optional<float> boost;
        float expected;
    };
    for (const Case& c : {Case{&money, 3.0f, 0.5f}, Case{&money, std::nullopt, 0.5f},
                          Case{&wood, 3.0f, 0.75f}, Case{&wood, std::nullopt, 0.25f}})
        EXPECT_FLOAT_EQ(c.chance->Chance(c.boost), c.expected) << static_cast<int>(c.chance->Type());
    // Called through the base type to go through the virtual Chance. The preset class does not
    // override it, so the boost of 3 leaves 0.4 rather than giving 1.2.
    const BaseSpawnChance& preset = zone.ResourceChestSpawnPresets()[0];
    EXPECT_FLOAT_EQ(preset.Chance(3.0f), 0.4f) << "chest presets are never boosted";

    // Seeding makes the draws below repeatable from run to run.
    Random::InitState(11);
    for (int i = 0; i < 20; ++i) {
        // Equal bounds leave a single possible value.
        EXPECT_EQ(zone.ResourceChestSpawnPresets()[0].GetAmount(), 3);
        const int amount = zone.HoleSpawnAmounts()[0].GetAmount();
        EXPECT_GE(amount, 2);
        EXPECT_LE(amount, 4);
    }
    EXPECT_FLOAT_EQ(zone.StartResourceHoleDropChances()[0].Weight(), 3.0f);
    EXPECT_EQ(ResourceDropChance::Create(ResourceType::Wood, 2).Type(), ResourceType::Wood);
    // The JSON above names neither this field nor the first fossils, so both checks see the
    // defaults of the class.
    EXPECT_FLOAT_EQ(zone.EquipmentDropChance(), 0.025f);
    EXPECT_TRUE(zone.FirstFossils().empty());
}

}  // namespace
}  // namespace wf::settings
