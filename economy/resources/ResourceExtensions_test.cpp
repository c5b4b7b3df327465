/*
 * Pins the names and numbers of the resource types as serialization sees them, then the kinds and
 * mappings built on them. Most tests run a table of cases through one loop, so covering another
 * type usually means adding a row. The expected numbers, spellings and totals are written out by
 * hand instead of being computed from the code under test, so renumbering or renaming a value
 * fails here before it can misread stored data.
 */
#include "economy/resources/ResourceExtensions.h"

#include <gtest/gtest.h>

#include "engine/serialization/Serialization.h"

namespace wf::economy {
namespace {

using enum ResourceType;
using settings::ItemRarity;

// The smallest serializable object with a resource type in it, so that the alias test goes through
// the JSON reader and writer and not just the name table. The field is written as a name, not as a
// number.
struct Holder {
    ResourceType _type = None;
    WF_SERIALIZABLE(Holder, WF_FIELD(_type, ser::EnumAsName()))
};

// Looks a spelling up in the same name table that serialization uses. An unknown name is reported
// but does not stop the test: the helper falls back to None and the remaining cases still run. An
// ASSERT would not compile here, because it needs a function returning void.
ResourceType Named(const char* name) {
    auto value = ser::EnumNames<ResourceType>().Parse(name);
    EXPECT_TRUE(value.has_value()) << name;
    return value.value_or(None);
}

// Stored data names resource types by these exact spellings and numbers.
TEST(ResourceTypes, EveryValueFromMinusOneTo313HasItsStoredName) {
    const auto& entries = ser::EnumNames<ResourceType>().Entries();
    // The values -1 to 313 are 315 numbers. The other five entries are second names for a number
    // that already has one: FossilStart (52), FossilEnd (107), Gear or TradeCoin (193), and the
    // two shell names with a Cyrillic letter (10 and 11).
    EXPECT_EQ(entries.size(), 320u);
    for (int value = -1; value <= 313; ++value)
        EXPECT_TRUE(ser::EnumNames<ResourceType>().NameOf(static_cast<ResourceType>(value))) << value;

    struct Case {
        const char* name;
        int value;
    };
    // Where two names stand for one number, both are listed, as with FossilArmor1 and FossilStart
    // at 52. Odd spellings such as Shrims, Marshmello and FossliEgg1 are part of the stored format
    // and must match letter for letter.
    const Case cases[] = {
        {"WoodenPlank", 16},
        {"SakuraPlank", 32},
        {"Map", 51},
        {"FossilArmor1", 52},
        {"FossilStart", 52},
        {"FossilGear3", 74},
        {"FossilColumn4", 107},
        {"FossilEnd", 107},
        {"FossilCommon", 108},
        {"Shrims", 115},
        {"BlueCrab", 142},
        {"RuneUnspecified", 157},
        {"Gear", 193},
        {"TradeCoin", 193},
        {"KtulhuCoin", 221},
        {"FossilShell1", 222},
        {"FossliEgg1", 234},
        {"FossliEgg4", 237},
        {"FossilCow4", 281},
        {"Marshmello", 292},
        {"Caramel", 297},
        {"FossilBamboo1", 298},
        {"FossilSugarcane4", 313},
        // The Cyrillic Es (U+0421) in the second letter.
        {"Shell\xD0\xA1onch", 10},
        {"Shell\xD0\xA1oral", 11},
    };
    for (const Case& c : cases) EXPECT_EQ(static_cast<int>(Named(c.name)), c.value) << c.name;
    // The left-hand names contain the Cyrillic letter, which looks just like the Latin C. Retyped
    // in Latin, these lines would compare a value with itself and prove nothing.
    EXPECT_EQ(ResourceType::ShellСonch, ShellConch);
    EXPECT_EQ(ResourceType::ShellСoral, ShellCoral);
}

TEST(ResourceTypes, AliasesReadAndTheFirstNameIsWritten) {
    struct Case {
        const char* text;
        const char* written;
    };
    const Case cases[] = {
        {R"({"_type":"Shell\u0421onch"})", R"({"_type":"ShellConch"})"},
        {R"({"_type":"FossilStart"})", R"({"_type":"FossilArmor1"})"},
        {R"({"_type":"FossilEnd"})", R"({"_type":"FossilColumn4"})"},
        {R"({"_type":"Gear"})", R"({"_type":"TradeCoin"})"},
        {R"({"_type":234})", R"({"_type":"FossliEgg1"})"},
        {R"({"_type":400})", R"({"_type":400})"},
    };
    for (const Case& c : cases) {
        // A fresh holder for each case starts at None, so a read that does nothing cannot pass on
        // the value left by the case before.
        Holder holder;
        ser::FromJsonText(c.text, holder);
        EXPECT_EQ(ser::ToJsonText(holder), c.written) << c.text;
    }
}

TEST(ResourceExtensions, KindTests) {
    struct Case {
        ResourceType type;
        bool shell, gem, sphere, glyph, rune, fossil, fish;
    };
    // The range kinds are tested at both ends, where an off-by-one or a renumbering would show.
    // Other rows hold types that a name or a neighbour might suggest but that do not count:
    // Diamond is no gem, RuneWeaponKatana and RuneUnspecified are no runes, and the plain Fish is
    // no fish. 314 lies just past the last named value and belongs to no kind.
    const Case cases[] = {
        {Shell, true, false, false, false, false, false, false},
        {ShellStar, true, false, false, false, false, false, false},
        {Fish2, false, false, false, false, false, false, true},
        {Diamond, false, false, false, false, false, false, false},
        {Sapphire, false, true, false, false, false, false, false},
        {Crystal, false, true, false, false, false, false, false},
        {Scroll, false, false, false, false, false, false, false},
        {FossilStart, false, false, false, false, false, true, false},
        {FossilEnd, false, false, false, false, false, true, false},
        {FossilCommon, false, false, false, false, false, true, false},
        {BasketChicken, false, false, false, false, false, false, false},
        {OrbUncommon, false, false, true, false, false, false, false},
        {OrbLegend, false, false, true, false, false, false, false},
        {RuneHelmet, false, false, false, false, true, false, false},
        {RuneWeaponArrow, false, false, false, false, true, false, false},
        {RuneWeaponKatana, false, false, false, false, false, false, false},
        {RuneWeaponHummer, false, false, false, false, false, false, false},
        {RuneUnspecified, false, false, false, false, false, false, false},
        {GlyphCommon, false, false, false, true, false, false, false},
        {GlyphSpecial, false, false, false, true, false, false, false},
        {OrbsShards, false, false, false, false, false, false, false},
        {KtulhuCoin, false, false, false, false, false, false, false},
        {FossilShell1, false, false, false, false, false, true, false},
        {FossilCow4, false, false, false, false, false, true, false},
        {MineMiniGameToolDrill, false, false, false, false, false, false, false},
        {FossilBamboo1, false, false, false, false, false, true, false},
        {FossilSugarcane4, false, false, false, false, false, true, false},
        {BlueCrab, false, false, false, false, false, false, true},
        {Fish, false, false, false, false, false, false, false},
        {None, false, false, false, false, false, false, false},
        {static_cast<ResourceType>(314), false, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        // The checks below compare bare booleans, so the trace adds the number of the type that
        // failed.
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(ResourceExtensions::IsShell(c.type), c.shell);
        EXPECT_EQ(ResourceExtensions::IsGem(c.type), c.gem);
        EXPECT_EQ(ResourceExtensions::IsAscensionSphere(c.type), c.sphere);
        EXPECT_EQ(ResourceExtensions::IsGlyph(c.type), c.glyph);
        EXPECT_EQ(ResourceExtensions::IsRune(c.type), c.rune);
        EXPECT_EQ(ResourceExtensions::IsFossil(c.type), c.fossil);
        EXPECT_EQ(ResourceExtensions::IsFish(c.type), c.fish);
    }
}

TEST(ResourceExtensions, FossilAndFishListsHaveTheirExactSizes) {
    int fossils = 0;
    int fish = 0;
    // The scan runs on past 313, so unnamed numbers that were wrongly counted would raise the
    // totals too. Each bool adds 0 or 1.
    for (int value = -1; value <= 400; ++value) {
        fossils += ResourceExtensions::IsFossil(static_cast<ResourceType>(value));
        fish += ResourceExtensions::IsFish(static_cast<ResourceType>(value));
    }
    // This fits the fossil runs 52 to 107 (56 values), 108 alone (1), 222 to 281 (60) and 298 to
    // 313 (16): 56 + 1 + 60 + 16 = 133.
    EXPECT_EQ(fossils, 133);
    // One for each case in ToFishResourceType, from Fish2 to BlueCrab. A new fish kind has to
    // raise this number.
    EXPECT_EQ(fish, 11);
}

TEST(ResourceExtensions, CurrenciesMapBothWays) {
    struct Case {
        Currency currency;
        ResourceType type;
    };
    const Case cases[] = {{Currency::Money, Money},
                          {Currency::Ticket, Ticket},
                          {Currency::Gold, Gold},
                          {Currency::Scroll, Scroll}};
    for (const Case& c : cases) {
        // An empty optional never equals a plain value, so a missing mapping fails here without a
        // separate check.
        EXPECT_EQ(ResourceExtensions::ToResource(c.currency), c.type);
        EXPECT_EQ(ResourceExtensions::ToCurrency(c.type), c.currency);
    }
    EXPECT_EQ(ResourceExtensions::ToCurrency(Diamond), std::nullopt);
    EXPECT_EQ(ResourceExtensions::ToCurrency(None), std::nullopt);
    // 4 and -1 lie just outside the four currencies, one on each side.
    EXPECT_EQ(ResourceExtensions::ToResource(static_cast<Currency>(4)), std::nullopt);
    EXPECT_EQ(ResourceExtensions::ToResource(static_cast<Currency>(-1)), std::nullopt);
}

TEST(ResourceExtensions, RarityAndFishMappings) {
    const std::pair<ResourceType, ItemRarity> rarities[] = {
        {OrbUncommon, ItemRarity::Uncommon}, {OrbRare, ItemRarity::Rare},      {OrbEpic, ItemRarity::Epic},
        {OrbLegend, ItemRarity::Legendary},  {OrbsShards, ItemRarity::Common}, {Wood, ItemRarity::Common},
    };
    for (auto [type, rarity] : rarities) EXPECT_EQ(ResourceExtensions::ToRarity(type), rarity);

    // The first row and the last two share Fish1: the plain fish, a sea creature without a kind of
    // its own, and no resource at all. Fish1 alone therefore does not tell a caller that the type
    // is a fish.
    const std::pair<ResourceType, FishResourceType> fish[] = {
        {Fish, FishResourceType::Fish1},      {Fish2, FishResourceType::Fish2},
        {Fish3, FishResourceType::Fish3},     {Crab, FishResourceType::Crab},
        {Octopus, FishResourceType::Octopus}, {Salmon, FishResourceType::Salmon},
        {Shrims, FishResourceType::Shrims},   {Squid, FishResourceType::Squid},
        {Tuna, FishResourceType::Tuna},       {FireFish, FishResourceType::FireFish},
        {Herring, FishResourceType::Herring}, {BlueCrab, FishResourceType::BlueCrab},
        {Oyster, FishResourceType::Fish1},    {None, FishResourceType::Fish1},
    };
    for (auto [type, kind] : fish) EXPECT_EQ(ResourceExtensions::ToFishResourceType(type), kind);
    EXPECT_EQ(ResourceExtensions::EventResourceType(), HalloweenHat);
}

TEST(ResourceExtensions, LocalizationKeyIsTheLowerCaseNameAndSuffix) {
    // The aliases must give the key of the first name, so the Cyrillic spelling ends up as plain
    // "shellconch" and FossilEnd as "fossilcolumn4". For 500, which has no name, the digits pass
    // through the lower-casing unchanged.
    const std::pair<ResourceType, const char*> cases[] = {
        {IronOre, "ironore_name_key"},
        {MineMiniGameToolDrill, "mineminigametooldrill_name_key"},
        {ShellСonch, "shellconch_name_key"},
        {FossilEnd, "fossilcolumn4_name_key"},
        {None, "none_name_key"},
        {static_cast<ResourceType>(500), "500_name_key"},
    };
    for (auto [type, key] : cases) EXPECT_EQ(ResourceExtensions::ToLocalizationKey(type), key);
}

}  // namespace
}  // namespace wf::economy
