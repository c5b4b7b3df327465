/*
 * Fixes the numbers and JSON names of the settings enums. Each enum states its values explicitly
 * and is followed by a WF_ENUM_NAMES list that repeats its members, so a new member has to be
 * added in both places. Because data may refer to a kind by number or by name, changing either for
 * an existing member can make stored data point at another kind or at none. Where None is present
 * it is -1 and the real kinds start at 0; where Count is present it is one past the last kind.
 */
#pragma once
// The kinds that designer settings sections define and the save keys its records by: store bundles, pets,
// home rooms and screens, interior object sizes, farm animals, princess items, mine upgrades, island maps,
// resource collectors and ability attacks. They live apart from their sections so that the save does not
// include the sections that define the records. Read from JSON by number or by member name.

#include <cstdint>

#include "engine/serialization/Enum.h"

namespace wf::settings {

// A value-initialized AbilityAttackType is 0, which is AcidRing and not None, so a field that
// should start without an attack has to be set to None explicitly. There is no Count; the range
// ends at ArrowRain, 29.
enum class AbilityAttackType : std::int32_t {
    None = -1,
    AcidRing = 0,
    AcidRain = 1,
    PoisonSplash = 2,
    Poison = 3,
    PoisonStrike = 4,
    Curse = 5,
    Iceberg = 6,
    Frozen = 7,
    FrozenStorm = 8,
    FrozenRain = 9,
    FrostTrinity = 10,
    Spikes = 11,
    FireRing = 12,
    FireRain = 13,
    LavaLake = 14,
    Armageddon = 15,
    Quake = 16,
    Tremors = 17,
    DarkLight = 18,
    Laser = 19,
    LightingStrike = 20,
    Judgment = 21,
    LightRing = 22,
    Blessing = 23,
    BloodySplash = 24,
    BloodArrows = 25,
    BloodRing = 26,
    Doom = 27,
    DeathTurn = 28,
    ArrowRain = 29,
};
// These names are the text that JSON values use, so their spelling, LightingStrike for instance,
// is part of the data format.
WF_ENUM_NAMES(AbilityAttackType, None, AcidRing, AcidRain, PoisonSplash, Poison, PoisonStrike, Curse, Iceberg,
              Frozen, FrozenStorm, FrozenRain, FrostTrinity, Spikes, FireRing, FireRain, LavaLake, Armageddon,
              Quake, Tremors, DarkLight, Laser, LightingStrike, Judgment, LightRing, Blessing, BloodySplash,
              BloodArrows, BloodRing, Doom, DeathTurn, ArrowRain)

enum class AIAnimalType : std::int32_t {
    // There is no None: a zeroed value is a Boar, so absence has to be expressed outside the enum,
    // for example by an empty optional.
    Boar = 0,
    Sheep = 1,
    Chicken = 2,
    Alpaca = 3,
    BlackChicken = 4,
    WildBoar = 5,
    Fluffy = 6,
};
WF_ENUM_NAMES(AIAnimalType, Boar, Sheep, Chicken, Alpaca, BlackChicken, WildBoar, Fluffy)

enum class PrincessInventoryType : std::int32_t { Dress = 0, Hair = 1, Count = 2 };
// Count is listed as a name too, so the text Count can be read as a value; code that indexes a
// table of two entries has to rule out 2 first.
WF_ENUM_NAMES(PrincessInventoryType, Dress, Hair, Count)

// The kind of a gem-mine or trade-ship upgrade: which of the three level tables it climbs.
enum class UpgradeMineType : std::int32_t { None = -1, Production = 0, Speed = 1, Capacity = 2, Count = 3 };
// Only 0 to 2 can index the three tables; None, -1, turns into a huge number when cast to an
// unsigned index.
WF_ENUM_NAMES(UpgradeMineType, None, Production, Speed, Capacity, Count)

enum class HomeRoomType : std::int32_t {
    DefaultRoom = 0,
    RightRoom = 1,
    LeftRoom = 2,
    FrontRoom = 3,
    SideRightRoom = 4,
    SideLeftRoom = 5,
    FarRoom = 6,
    FarRightRoom = 7,
    FarLeftRoom = 8,
};
WF_ENUM_NAMES(HomeRoomType, DefaultRoom, RightRoom, LeftRoom, FrontRoom, SideRightRoom, SideLeftRoom, FarRoom,
              FarRightRoom, FarLeftRoom)

// The tab of the interior editor that lists a part.
enum class HomeScreenType : std::int32_t {
    None = -1,
    Interior = 0,
    Floor = 1,
    Wall = 2,
    Decor = 3,
    Count = 4
};
WF_ENUM_NAMES(HomeScreenType, None, Interior, Floor, Wall, Decor, Count)

// The size class of an object and of a shop place.
enum class InteriorObjectType : std::int32_t {
    // The numbers do not match HomeScreenType: Wall is 4 here and 2 there. Converting between the
    // two needs a mapping, not a cast.
    BigFurniture = 0,
    MiddleFurniture = 1,
    SmallFurniture = 2,
    Decore = 3,
    Wall = 4,
};
WF_ENUM_NAMES(InteriorObjectType, BigFurniture, MiddleFurniture, SmallFurniture, Decore, Wall)

// One value per store bundle (pack).
enum class IAPStoreBundleType : std::int32_t {
    // A sale or renewed pack is a kind of its own: BreederPack is 14 and BreederPackSale 16, so a
    // record keyed by one is not found under the other. A new pack takes 26 and moves Count to 27;
    // inserting it earlier would renumber existing packs.
    None = -1,
    StarterPack = 0,
    FactoryPack = 1,
    WinterPack = 2,
    DesertPack = 3,
    SwampPack = 4,
    StonePack = 5,
    SakuraPack = 6,
    StarterPackNew = 7,
    MiddleEarthPack = 8,
    StoneIslandPack = 9,
    FoodPack = 10,
    TreesPack = 11,
    FarmerPack = 12,
    MinerPack = 13,
    BreederPack = 14,
    GemsPack = 15,
    BreederPackSale = 16,
    MinerPackSale = 17,
    GemsPack2 = 18,
    GemsPack3 = 19,
    RaidStarterPack = 20,
    GlifsPack = 21,
    DamageCrafterPack = 22,
    HealthCrafterPack = 23,
    PinkOutfitPack = 24,
    PunkOutfitPack = 25,
    Count = 26,
};
WF_ENUM_NAMES(IAPStoreBundleType, None, StarterPack, FactoryPack, WinterPack, DesertPack, SwampPack,
              StonePack, SakuraPack, StarterPackNew, MiddleEarthPack, StoneIslandPack, FoodPack, TreesPack,
              FarmerPack, MinerPack, BreederPack, GemsPack, BreederPackSale, MinerPackSale, GemsPack2,
              GemsPack3, RaidStarterPack, GlifsPack, DamageCrafterPack, HealthCrafterPack, PinkOutfitPack,
              PunkOutfitPack, Count)

// The pets that follow the hero.
enum class CharacterPetType : std::int32_t {
    None = -1,
    Pig = 0,
    Unicorn = 1,
    Donkey = 2,
    Wolf = 3,
    Seal = 4,
    Snail = 5,
    Goat = 6,
    Lion = 7,
    Dragon = 8,
    Lama = 9,
    Griffin = 10,
    Hand = 11,
};
WF_ENUM_NAMES(CharacterPetType, None, Pig, Unicorn, Donkey, Wolf, Seal, Snail, Goat, Lion, Dragon, Lama,
              Griffin, Hand)

enum class AIResourceCollectorType : std::int32_t {
    // The numbers have gaps: 4 to 9, 14 to 19, 21 to 29, 34 to 39, 47 and 67 to 69 name no
    // collector. A loop from -1 to 70 would meet these unnamed values, so use the number as a key,
    // not as a position in a dense table.
    UnemployedCollector = -1,
    WoodCollector = 0,
    StoneCollector = 1,
    IronOreCollector = 2,
    WaterCollector = 3,
    DynamicWoodCollector = 10,
    WinterWoodCollector = 11,
    CactusCollector = 12,
    DeadWoodCollector = 13,
    DynamicStoneCollector = 20,
    EmeraldCollector = 30,
    RubyCollector = 31,
    AgateCollector = 32,
    DiamondCollector = 33,
    ApplesCollector = 40,
    FishCollector = 41,
    VegetableCollector = 42,
    CabbageCollector = 43,
    CarrotCollector = 44,
    TomatoCollector = 45,
    TurnipCollector = 46,
    WatermelonCollector = 48,
    BananaCollector = 49,
    CherryCollector = 50,
    OrangeCollector = 51,
    StalagmiteCollector = 52,
    MalachiteCollector = 53,
    AlienFruitCollector = 54,
    MushroomCollector = 55,
    WoodYellowCollector = 56,
    WoodPinkCollector = 57,
    WoodGreyCollector = 58,
    IronOreBlueCollector = 59,
    IronOrePinkCollector = 60,
    IronOreWhiteCollector = 61,
    IronOreYellowCollector = 62,
    CornCollector = 63,
    AvocadoCollector = 64,
    SunflowerCollector = 65,
    RoseCollector = 66,
    DynamicIronOreCollector = 70,
};
WF_ENUM_NAMES(AIResourceCollectorType, UnemployedCollector, WoodCollector, StoneCollector, IronOreCollector,
              WaterCollector, DynamicWoodCollector, WinterWoodCollector, CactusCollector, DeadWoodCollector,
              DynamicStoneCollector, EmeraldCollector, RubyCollector, AgateCollector, DiamondCollector,
              ApplesCollector, FishCollector, VegetableCollector, CabbageCollector, CarrotCollector,
              TomatoCollector, TurnipCollector, WatermelonCollector, BananaCollector, CherryCollector,
              OrangeCollector, StalagmiteCollector, MalachiteCollector, AlienFruitCollector,
              MushroomCollector, WoodYellowCollector, WoodPinkCollector, WoodGreyCollector,
              IronOreBlueCollector, IronOrePinkCollector, IronOreWhiteCollector, IronOreYellowCollector,
              CornCollector, AvocadoCollector, SunflowerCollector, RoseCollector, DynamicIronOreCollector)

// The island kinds of the islands map.
enum class IslandMapType : std::int32_t {
    // The islands run without gaps from 0 to 18, so a table of Count entries can be indexed by any
    // island once None is excluded.
    None = -1,
    Wood = 0,
    Winter = 1,
    Cactus = 2,
    Dead = 3,
    Bamboo = 4,
    Sakura = 5,
    Grain = 6,
    Fish = 7,
    Hunt = 8,
    Farm = 9,
    Cane = 10,
    Olive = 11,
    Cocoa = 12,
    Jam = 13,
    Monument = 14,
    Quest = 15,
    Potato = 16,
    BigHunting = 17,
    BigDiving = 18,
    Count = 19,
};
WF_ENUM_NAMES(IslandMapType, None, Wood, Winter, Cactus, Dead, Bamboo, Sakura, Grain, Fish, Hunt, Farm, Cane,
              Olive, Cocoa, Jam, Monument, Quest, Potato, BigHunting, BigDiving, Count)

}  // namespace wf::settings
