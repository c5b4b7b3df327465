/*
 * Rewrites a GameSaveData in place so that progress kept in older shapes ends up in records that
 * belong to one factory, well, house or farm, and so that storages and mine timers sit under ids
 * free of decimal marks. The Migrate functions outside the unnamed namespace are separate steps,
 * and the save passed to them is the only changing state they share. Fixed tables decide which
 * purchases and position ids are looked for, so one that is not listed is left alone. Nothing here
 * records that a step has run, so calling each one once per save is left to the caller.
 */
#include "storage/save/SaveMigrations13To16.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "storage/save/GameSaveData.h"

namespace wf::storage {
namespace {

using settings::UpgradeType;

// The products that bought a water well, in the order their records are set.
constexpr std::array<std::string_view, 49> WaterWellProductIds = {
    "d102c79a-a936-46d1-adae-04bd9900b06e",
    "bf0ccc2c-a289-4887-b9c1-ddc9b382761b",
    "655ebaba-4ad8-4c68-9c4a-33f04780697b",
    "c3a1cbc3-6d93-456e-bf81-0e48e9de5505",
    "282698ac-409b-4572-8a12-c0365a8eca42",
    "eb07d2ce-c206-46ef-bd1b-0197e86ec849",
    "f2a6bbde-45b5-4000-84c2-dc4cb1f7a814",
    "47417acf-8fb4-4236-8edc-e442333a3da2",
    "9b8514e2-5802-49fd-98dd-5d004fb6ddd5",
    "e9907f1c-ea11-4165-a89c-0025377252e2",
    "f64755de-935d-460d-8996-3676f3f27f2e",
    "86ca2ef2-5c76-4ea5-a0fd-e873c1db208d",
    "1bbe787a-40b4-4f36-b421-004247cf942b",
    "ff5b4263-e7b2-4f36-b18d-f54f1b6d4c2c",
    "3fbf696b-0811-4c26-89e0-13bdd726ce5a",
    "4ede3d9b-632a-44f9-a6a7-f6c0316a9132",
    "c1adb2ea-21af-4e73-9e71-26e66a5f2677",
    "030fa079-536a-4ea0-8c94-dd504f63272e",
    "873f95c8-ec68-45e3-8a3d-890f28798194",
    "b2d53f2e-ff10-4fa7-8a5f-1e7a3271f234",
    "ece6f807-66f5-4b49-9157-af31cec5bdfe",
    "05420a97-96f1-4cfb-80d6-3291b0f37e4d",
    "a8c767de-3624-41a3-869e-bce60b205684",
    "7de8c2b1-7547-4568-ae58-ddc7e8a15e56",
    "97df2843-cb1e-4923-a1c1-d38e3892b186",
    "3c1b6092-940a-4234-ac71-afc52cd0ff82",
    "07a13e74-5a4d-4838-a6d9-b813a5139a4d",
    "WaterWell2Purchase",
    "WaterWell1Purchase",
    "DI50_WaterWell1Purchase",
    "DI50_WaterWell2Purchase",
    "7dd2990d-18e8-4b95-84f7-6f72e0150986",
    "281c5c97-029c-4ca6-90bd-1ae30d7aa776",
    "4771e208-61a8-4d71-a962-5d2993d83f1b",
    "06d8204b-cf68-45bf-bc22-40bc48bb6633",
    "2427fa56-caca-402e-b1fc-0419a9be46b4",
    "DI53_WaterWell1Purchase",
    "DI53_WaterWell2Purchase",
    "3e620866-6e92-48b0-ad1d-db0d31e6e669",
    "0fa28e5b-d60a-4550-be51-80c91b27c07d",
    "dfcb816b-c480-49ad-87a6-fcac5d162d2a",
    "f3c84d31-3433-4817-ad60-c0320a4a55b2",
    "d3f18499-08b6-4242-92b4-9b9259f51959",
    "53003cea-d0d9-424c-881d-d3ccd4a420c4",
    "cee73361-746d-4762-93bd-95e7b5f98b02",
    "aa80fbdb-13d8-4d49-93b3-d1089feb7169",
    "f974a17d-9512-4710-9b1c-eba571d95631",
    "d0362690-7c6f-4dc8-933c-33e40846018d",
    "DI60_WaterWell1Purchase",
};

// The product that bought each workers' house, and the house.
constexpr std::array<std::pair<std::string_view, std::string_view>, 15> WorkerHouseProducts = {{
    {"fde960c8-163b-4369-85f4-f4a00c2b991a", "WorkersHouse_6"},
    {"5f0450c0-afd7-40a3-acab-46082c0a64bf", "WorkersHouse_5"},
    {"235fcb77-30ed-4219-a406-707220dd9f09", "WorkersHouse_3"},
    {"SettlementHousePurchase", "WorkersHouse_4"},
    {"42e3304b-12d4-44f8-9ac0-bc9198139e9e", "WorkersHouse_2"},
    {"SettlementHouseZ1_1_Purchase", "WorkersHouse_1"},
    {"4540e892-1c5d-4bde-91e7-b158597de253", "WorkersHouse_8"},
    {"e7c35700-7ce8-42a1-8777-a800a61041f8", "WorkersHouse_7"},
    {"c921b1ea-96ca-417d-a55b-0a0a859eb7f1", "WorkersHouse_9"},
    {"SettlementHouse_Under_01_Purchase", "UndergroundWorkersHouse_1"},
    {"SettlementHouse_Under_02_Purchase", "UndergroundWorkersHouse_2"},
    {"SettlementHouse_Under_03_Purchase", "UndergroundWorkersHouse_3"},
    {"SettlementHouse_Under_04_Purchase", "UndergroundWorkersHouse_4"},
    {"SettlementHouse_Under_06_Purchase", "UndergroundWorkersHouse_6"},
    {"SettlementHouse_Under_05_Purchase", "UndergroundWorkersHouse_5"},
}};

// An id of a factory buffer or an animal path as older builds wrote it: the role, the object's name and
// its position with one decimal: role + middle + "(" + position + ")".
struct OldPositionKey {
    // Starts the id. It has to differ wherever two ids share a name and a position: To10 and To11
    // of _Chicken_Level_ both stand at 58.3, 3.1, 92.4, and only the role keeps them apart. A
    // trailing number is therefore part of the id and must not be dropped.
    std::string_view role;
    // Carries its own underscore at both ends, because the key is built by plain concatenation
    // with no separator added. No entry has a dot or a comma here, so swapping or deleting decimal
    // marks in the finished key touches only the position.
    std::string_view middle;
    // Three numbers separated by a comma and a space, without the parentheses, which are added
    // when the key is built. The text must match the old id character for character, minus signs
    // and trailing .0 included, since it is used as a string and never parsed. It also tells apart
    // buildings that share a name: the four groups of _EnergyProcessingFactory_Level_ differ here
    // alone.
    std::string_view position;
};

// The ids older builds wrote with "." as decimal mark (the same ids were also written with ","). Some
// appear twice; the second visit finds nothing left to move.
constexpr OldPositionKey OldPositionKeys[] = {
    {"From", "_WinterTreeProcessingFactory_DistantIsland_6_", "24.4, 0.7, 44.5"},
    {"Buffer", "_WinterTreeProcessingFactory_DistantIsland_6_", "26.7, 0.0, 43.4"},
    {"To", "_WinterTreeProcessingFactory_DistantIsland_6_", "28.2, 0.1, 40.6"},
    {"From", "_GoldProcessingFactory_DistantIsland_6_", "0.0, 0.0, 0.0"},
    {"Buffer", "_GoldProcessingFactory_DistantIsland_6_", "0.0, 0.0, 0.0"},
    {"To", "_GoldProcessingFactory_DistantIsland_6_", "0.0, 0.0, 0.0"},
    {"From", "_DeadTreeProcessingFactory_DistantIsland_9_", "-14.7, 0.8, 59.9"},
    {"Buffer", "_DeadTreeProcessingFactory_DistantIsland_9_", "-12.5, 0.1, 58.9"},
    {"To", "_DeadTreeProcessingFactory_DistantIsland_9_", "-11.6, 0.2, 56.6"},
    {"From", "_GoldProcessingFactory_DistantIsland_9_", "0.0, 0.0, 0.0"},
    {"Buffer", "_GoldProcessingFactory_DistantIsland_9_", "0.0, 0.0, 0.0"},
    {"To", "_GoldProcessingFactory_DistantIsland_9_", "0.0, 0.0, 0.0"},
    {"From", "_CactusProcessingFactory_DistantIsland_12_", "-31.5, 0.7, 29.9"},
    {"Buffer", "_CactusProcessingFactory_DistantIsland_12_", "-29.3, 0.0, 29.0"},
    {"To", "_CactusProcessingFactory_DistantIsland_12_", "-28.2, 0.1, 26.7"},
    {"From", "_GoldProcessingFactory_DistantIsland_12_", "0.0, 0.0, 0.0"},
    {"Buffer", "_GoldProcessingFactory_DistantIsland_12_", "0.0, 0.0, 0.0"},
    {"To", "_GoldProcessingFactory_DistantIsland_12_", "0.0, 0.0, 0.0"},
    {"From", "_BambooFactoryFactory_DistantIsland_13_", "47.1, 0.7, 19.1"},
    {"Buffer", "_BambooFactoryFactory_DistantIsland_13_", "49.3, 0.0, 18.2"},
    {"To", "_BambooFactoryFactory_DistantIsland_13_", "51.0, 0.1, 15.8"},
    {"From", "_GoldProcessingFactory_DistantIsland_13_", "0.0, 0.0, 0.0"},
    {"Buffer", "_GoldProcessingFactory_DistantIsland_13_", "0.0, 0.0, 0.0"},
    {"To", "_GoldProcessingFactory_DistantIsland_13_", "0.0, 0.0, 0.0"},
    {"From", "_WinterTreeProcessingFactory_DistantIsland_21_", "35.6, 0.7, 11.6"},
    {"Buffer", "_WinterTreeProcessingFactory_DistantIsland_21_", "37.9, 0.0, 10.7"},
    {"To", "_WinterTreeProcessingFactory_DistantIsland_21_", "39.2, 0.1, 8.3"},
    {"From", "_GoldProcessingFactory_DistantIsland_21_", "0.0, 0.0, 0.0"},
    {"Buffer", "_GoldProcessingFactory_DistantIsland_21_", "0.0, 0.0, 0.0"},
    {"To", "_GoldProcessingFactory_DistantIsland_21_", "0.0, 0.0, 0.0"},
    {"From", "_SakuraProcessingFactory_DistantIsland_22_", "40.3, 0.7, 31.6"},
    {"Buffer", "_SakuraProcessingFactory_DistantIsland_22_", "42.6, 0.0, 30.7"},
    {"To", "_SakuraProcessingFactory_DistantIsland_22_", "43.5, 0.1, 28.3"},
    {"From", "_GoldProcessingFactory_DistantIsland_22_", "0.0, 0.0, 0.0"},
    {"Buffer", "_GoldProcessingFactory_DistantIsland_22_", "0.0, 0.0, 0.0"},
    {"To", "_GoldProcessingFactory_DistantIsland_22_", "0.0, 0.0, 0.0"},
    {"From", "_BambooFactoryFactory_DistantIsland_24_", "11.1, 0.7, 54.8"},
    {"Buffer", "_BambooFactoryFactory_DistantIsland_24_", "13.4, 0.0, 53.9"},
    {"To", "_BambooFactoryFactory_DistantIsland_24_", "15.0, 0.1, 51.5"},
    {"From", "_GoldProcessingFactory_DistantIsland_24_", "0.0, 0.0, 0.0"},
    {"Buffer", "_GoldProcessingFactory_DistantIsland_24_", "0.0, 0.0, 0.0"},
    {"To", "_GoldProcessingFactory_DistantIsland_24_", "0.0, 0.0, 0.0"},
    {"From", "_DeadTreeProcessingFactory_DistantIsland_25_", "6.1, 0.8, 57.4"},
    {"Buffer", "_DeadTreeProcessingFactory_DistantIsland_25_", "8.4, 0.1, 56.5"},
    {"To", "_DeadTreeProcessingFactory_DistantIsland_25_", "9.3, 0.2, 54.1"},
    {"From", "_GoldProcessingFactory_DistantIsland_25_", "0.0, 0.0, 0.0"},
    {"Buffer", "_GoldProcessingFactory_DistantIsland_25_", "0.0, 0.0, 0.0"},
    {"To", "_GoldProcessingFactory_DistantIsland_25_", "0.0, 0.0, 0.0"},
    {"From", "_WinterTreeProcessingFactory_DistantIsland_28_", "-31.1, 0.7, 35.8"},
    {"Buffer", "_WinterTreeProcessingFactory_DistantIsland_28_", "-28.8, 0.0, 34.9"},
    {"To", "_WinterTreeProcessingFactory_DistantIsland_28_", "-27.5, 0.1, 32.5"},
    {"From", "_GoldProcessingFactory_DistantIsland_28_", "0.0, 0.0, 0.0"},
    {"Buffer", "_GoldProcessingFactory_DistantIsland_28_", "0.0, 0.0, 0.0"},
    {"To", "_GoldProcessingFactory_DistantIsland_28_", "0.0, 0.0, 0.0"},
    {"From", "_SakuraProcessingFactory_DistantIsland_29_", "52.3, 0.7, 31.6"},
    {"Buffer", "_SakuraProcessingFactory_DistantIsland_29_", "54.6, 0.0, 30.7"},
    {"To", "_SakuraProcessingFactory_DistantIsland_29_", "55.5, 0.1, 28.3"},
    {"From", "_GoldProcessingFactory_DistantIsland_29_", "0.0, 0.0, 0.0"},
    {"Buffer", "_GoldProcessingFactory_DistantIsland_29_", "0.0, 0.0, 0.0"},
    {"To", "_GoldProcessingFactory_DistantIsland_29_", "0.0, 0.0, 0.0"},
    {"From", "_SakuraProcessingFactory_DistantIsland_36_", "48.3, 3.7, 47.6"},
    {"Buffer", "_SakuraProcessingFactory_DistantIsland_36_", "50.5, 3.0, 46.7"},
    {"To", "_SakuraProcessingFactory_DistantIsland_36_", "51.5, 3.1, 44.3"},
    {"From", "_GoldProcessingFactory_DistantIsland_36_", "0.0, 0.0, 0.0"},
    {"Buffer", "_GoldProcessingFactory_DistantIsland_36_", "0.0, 0.0, 0.0"},
    {"To", "_GoldProcessingFactory_DistantIsland_36_", "0.0, 0.0, 0.0"},
    {"From", "_CactusProcessingFactory_DistantIsland_37_", "-18.1, 3.7, 40.8"},
    {"Buffer", "_CactusProcessingFactory_DistantIsland_37_", "-15.9, 3.0, 39.9"},
    {"To", "_CactusProcessingFactory_DistantIsland_37_", "-14.8, 3.1, 37.5"},
    {"From", "_GoldProcessingFactory_DistantIsland_37_", "0.0, 0.0, 0.0"},
    {"Buffer", "_GoldProcessingFactory_DistantIsland_37_", "0.0, 0.0, 0.0"},
    {"To", "_GoldProcessingFactory_DistantIsland_37_", "0.0, 0.0, 0.0"},
    {"From", "_BambooFactoryFactory_DistantIsland_41_", "2.7, 0.7, 47.6"},
    {"Buffer", "_BambooFactoryFactory_DistantIsland_41_", "4.9, 0.0, 46.7"},
    {"To", "_BambooFactoryFactory_DistantIsland_41_", "6.6, 0.1, 44.3"},
    {"From", "_GoldProcessingFactory_DistantIsland_41_", "0.0, 0.0, 0.0"},
    {"Buffer", "_GoldProcessingFactory_DistantIsland_41_", "0.0, 0.0, 0.0"},
    {"To", "_GoldProcessingFactory_DistantIsland_41_", "0.0, 0.0, 0.0"},
    {"From", "_CactusProcessingFactory_DistantIsland_43_", "-5.1, 3.7, 28.6"},
    {"Buffer", "_CactusProcessingFactory_DistantIsland_43_", "-2.9, 3.0, 27.7"},
    {"To", "_CactusProcessingFactory_DistantIsland_43_", "-1.8, 3.1, 25.3"},
    {"From", "_GoldProcessingFactory_DistantIsland_43_", "0.0, 0.0, 0.0"},
    {"Buffer", "_GoldProcessingFactory_DistantIsland_43_", "0.0, 0.0, 0.0"},
    {"To", "_GoldProcessingFactory_DistantIsland_43_", "0.0, 0.0, 0.0"},
    {"From", "_GrainProcessingFactory_DistantIsland_35_", "0.0, 0.0, 0.0"},
    {"Buffer", "_GrainProcessingFactory_DistantIsland_35_", "0.0, 0.0, 0.0"},
    {"To", "_GrainProcessingFactory_DistantIsland_35_", "0.0, 0.0, 0.0"},
    {"From", "_GrainProcessingFactory_DistantIsland_35_", "0.0, 0.0, 0.0"},
    {"Buffer", "_GrainProcessingFactory_DistantIsland_35_", "0.0, 0.0, 0.0"},
    {"To", "_GrainProcessingFactory_DistantIsland_35_", "0.0, 0.0, 0.0"},
    {"From", "_GoldProcessingFactory_DistantIsland_35_", "0.0, 0.0, 0.0"},
    {"Buffer", "_GoldProcessingFactory_DistantIsland_35_", "0.0, 0.0, 0.0"},
    {"To", "_GoldProcessingFactory_DistantIsland_35_", "0.0, 0.0, 0.0"},
    {"From", "_GrainProcessingFactory_DistantIsland_45_", "0.0, 0.0, 0.0"},
    {"Buffer", "_GrainProcessingFactory_DistantIsland_45_", "0.0, 0.0, 0.0"},
    {"To", "_GrainProcessingFactory_DistantIsland_45_", "0.0, 0.0, 0.0"},
    {"From", "_GrainProcessingFactory_DistantIsland_45_", "0.0, 0.0, 0.0"},
    {"Buffer", "_GrainProcessingFactory_DistantIsland_45_", "0.0, 0.0, 0.0"},
    {"To", "_GrainProcessingFactory_DistantIsland_45_", "0.0, 0.0, 0.0"},
    {"From", "_GoldProcessingFactory_DistantIsland_45_", "0.0, 0.0, 0.0"},
    {"Buffer", "_GoldProcessingFactory_DistantIsland_45_", "0.0, 0.0, 0.0"},
    {"To", "_GoldProcessingFactory_DistantIsland_45_", "0.0, 0.0, 0.0"},
    {"From1", "_MedicineFactory_Level_", "-51.9, 0.1, 99.0"},
    {"From2", "_MedicineFactory_Level_", "-51.1, 0.0, 97.4"},
    {"From3", "_MedicineFactory_Level_", "-44.3, 0.3, 99.1"},
    {"Buffer", "_MedicineFactory_Level_", "-47.6, 0.0, 98.0"},
    {"To", "_MedicineFactory_Level_", "-45.4, 0.0, 96.1"},
    {"From1", "_WoodStoneFactory_Level_", "-79.7, 0.7, 100.3"},
    {"From2", "_WoodStoneFactory_Level_", "-87.7, 0.7, 100.2"},
    {"From3", "_WoodStoneFactory_Level_", "-86.5, 0.0, 98.6"},
    {"Buffer", "_WoodStoneFactory_Level_", "-83.3, 0.0, 99.8"},
    {"To", "_WoodStoneFactory_Level_", "-81.4, 0.1, 97.0"},
    {"From", "_WinterTreeProcessingFactory_Level_", "-4.4, 3.8, 101.5"},
    {"Buffer", "_WinterTreeProcessingFactory_Level_", "-2.2, 3.1, 100.6"},
    {"To", "_WinterTreeProcessingFactory_Level_", "-0.8, 3.1, 98.2"},
    {"From", "_EnergyProcessingFactory_Level_", "-14.0, 3.0, 120.0"},
    {"Buffer", "_EnergyProcessingFactory_Level_", "-12.0, 3.0, 120.0"},
    {"To", "_EnergyProcessingFactory_Level_", "-12.0, 3.1, 120.0"},
    {"From", "_EnergyProcessingFactory_Level_", "-4.0, 3.0, 120.0"},
    {"Buffer", "_EnergyProcessingFactory_Level_", "-6.0, 3.0, 120.0"},
    {"To", "_EnergyProcessingFactory_Level_", "-6.0, 3.1, 120.0"},
    {"From", "_EnergyProcessingFactory_Level_", "-16.5, 3.0, 113.0"},
    {"Buffer", "_EnergyProcessingFactory_Level_", "-14.5, 3.0, 113.0"},
    {"To", "_EnergyProcessingFactory_Level_", "-14.5, 3.1, 113.0"},
    {"From", "_EnergyProcessingFactory_Level_", "-1.5, 3.0, 113.0"},
    {"Buffer", "_EnergyProcessingFactory_Level_", "-3.5, 3.0, 113.0"},
    {"To", "_EnergyProcessingFactory_Level_", "-3.5, 3.1, 113.0"},
    {"From", "_HoneyProcessingFactory_Level_", "-53.1, 0.0, 10.4"},
    {"Buffer", "_HoneyProcessingFactory_Level_", "-51.0, 0.0, 10.5"},
    {"To", "_HoneyProcessingFactory_Level_", "-51.0, 0.0, 8.9"},
    {"From", "_HoneyProcessingFactory_Level_", "-53.1, 0.0, 4.4"},
    {"Buffer", "_HoneyProcessingFactory_Level_", "-51.0, 0.0, 4.5"},
    {"To", "_HoneyProcessingFactory_Level_", "-51.0, 0.0, 2.9"},
    {"From", "_WoodProcessingFactory_Level_", "-62.5, 0.7, 18.3"},
    {"Buffer", "_WoodProcessingFactory_Level_", "-60.2, 0.0, 17.6"},
    {"To", "_WoodProcessingFactory_Level_", "-58.7, 0.1, 15.3"},
    {"From", "_StoneProcessingFactory_Level_", "-62.1, 0.7, 30.0"},
    {"Buffer", "_StoneProcessingFactory_Level_", "-59.8, 0.0, 29.6"},
    {"To", "_StoneProcessingFactory_Level_", "-58.1, 0.1, 27.3"},
    {"From", "_SheepProcessingFactory_Level_", "-71.6, 1.0, 10.2"},
    {"Buffer", "_SheepProcessingFactory_Level_", "-68.3, 0.3, 9.3"},
    {"To", "_SheepProcessingFactory_Level_", "-67.3, 0.4, 7.0"},
    {"From", "_MilkProcessingFactory_Level_", "-61.4, 0.5, -1.8"},
    {"Buffer", "_MilkProcessingFactory_Level_", "-63.0, 0.0, -3.0"},
    {"To", "_MilkProcessingFactory_Level_", "-63.5, 0.1, -3.4"},
    {"From", "_CheeseFactory_Level_", "-54.0, 0.7, -3.1"},
    {"Buffer", "_CheeseFactory_Level_", "-51.0, 0.0, -3.0"},
    {"To", "_CheeseFactory_Level_", "-49.2, 0.1, -5.1"},
    {"From", "_MilkProcessingFactory_Level_", "-67.4, 0.5, -7.8"},
    {"Buffer", "_MilkProcessingFactory_Level_", "-69.0, 0.0, -9.0"},
    {"To", "_MilkProcessingFactory_Level_", "-69.5, 0.1, -9.4"},
    {"From", "_MilkProcessingFactory_Level_", "-61.4, 0.5, -7.8"},
    {"Buffer", "_MilkProcessingFactory_Level_", "-63.0, 0.0, -9.0"},
    {"To", "_MilkProcessingFactory_Level_", "-63.5, 0.1, -9.4"},
    {"From1", "_CookieFactory_Level_", "-54.4, 0.0, -8.5"},
    {"From2", "_CookieFactory_Level_", "-49.9, 0.0, -8.6"},
    {"Buffer", "_CookieFactory_Level_", "-52.2, 0.0, -9.0"},
    {"To", "_CookieFactory_Level_", "-50.8, 0.1, -11.2"},
    {"From", "_MilkProcessingFactory_Level_", "-73.4, 0.5, -13.8"},
    {"Buffer", "_MilkProcessingFactory_Level_", "-75.0, 0.0, -15.0"},
    {"To", "_MilkProcessingFactory_Level_", "-75.5, 0.1, -15.4"},
    {"From1", "_CappuccinoFactory_Level_", "-69.0, 0.0, -19.8"},
    {"From2", "_CappuccinoFactory_Level_", "-62.9, 0.0, -19.8"},
    {"Buffer", "_CappuccinoFactory_Level_", "-66.0, 0.0, -20.0"},
    {"To", "_CappuccinoFactory_Level_", "-64.3, 0.1, -22.4"},
    {"From1", "_ChocolateFactory_Level_", "-56.4, 0.0, -19.8"},
    {"From2", "_ChocolateFactory_Level_", "-51.5, 0.0, -19.8"},
    {"Buffer", "_ChocolateFactory_Level_", "-54.0, 0.0, -20.0"},
    {"To", "_ChocolateFactory_Level_", "-52.7, 0.1, -22.3"},
    {"From", "_IronProcessingFactory_Level_", "-76.9, 3.7, 64.2"},
    {"Buffer", "_IronProcessingFactory_Level_", "-74.6, 3.0, 63.3"},
    {"To", "_IronProcessingFactory_Level_", "-73.1, 3.1, 60.9"},
    {"From", "_CactusProcessingFactory_Level_", "49.9, 0.7, 58.9"},
    {"Buffer", "_CactusProcessingFactory_Level_", "52.1, 0.0, 58.0"},
    {"To", "_CactusProcessingFactory_Level_", "53.2, 0.1, 55.7"},
    {"From1", "_PieFactory_Level_", "-6.6, 0.7, 46.1"},
    {"From2", "_PieFactory_Level_", "-7.8, 0.0, 47.7"},
    {"From3", "_PieFactory_Level_", "0.2, 0.0, 47.6"},
    {"Buffer", "_PieFactory_Level_", "-3.4, 0.0, 47.2"},
    {"To", "_PieFactory_Level_", "-1.8, 0.0, 44.0"},
    {"From", "_GrainProcessingFactory_Level_", "55.2, 0.7, 22.9"},
    {"Buffer", "_GrainProcessingFactory_Level_", "57.4, 0.0, 22.0"},
    {"To", "_GrainProcessingFactory_Level_", "59.3, 0.1, 19.6"},
    {"From", "_TavernProcessingFactory_Level_", "91.3, 0.7, 40.7"},
    {"Buffer", "_TavernProcessingFactory_Level_", "93.5, 0.0, 39.8"},
    {"To", "_TavernProcessingFactory_Level_", "94.5, 0.1, 37.4"},
    {"From", "_DeadTreeProcessingFactory_Level_", "85.6, 0.7, 28.3"},
    {"Buffer", "_DeadTreeProcessingFactory_Level_", "87.8, 0.0, 27.4"},
    {"To", "_DeadTreeProcessingFactory_Level_", "88.8, 0.1, 25.1"},
    {"To10", "_Chicken_Level_", "58.3, 3.1, 92.4"},
    {"From10", "_Chicken_Level_", "56.5, 3.0, 92.4"},
    {"To11", "_Chicken_Level_", "58.3, 3.1, 92.4"},
    {"From11", "_Chicken_Level_", "55.7, 3.0, 92.4"},
    {"To12", "_Chicken_Level_", "58.3, 3.1, 92.3"},
    {"From12", "_Chicken_Level_", "55.7, 3.0, 90.3"},
    {"To13", "_Chicken_Level_", "58.3, 3.1, 92.4"},
    {"From13", "_Chicken_Level_", "56.4, 3.0, 90.3"},
    {"To10", "_Chicken_Level_", "63.3, 3.1, 98.0"},
    {"From10", "_Chicken_Level_", "63.2, 3.0, 99.8"},
    {"To11", "_Chicken_Level_", "63.3, 3.1, 98.0"},
    {"From11", "_Chicken_Level_", "63.2, 3.0, 100.6"},
    {"To12", "_Chicken_Level_", "63.2, 3.1, 98.0"},
    {"From12", "_Chicken_Level_", "61.1, 3.0, 100.6"},
    {"To13", "_Chicken_Level_", "63.3, 3.1, 98.0"},
    {"From13", "_Chicken_Level_", "61.1, 3.0, 99.9"},
    {"From", "_BambooFactoryFactory_Level_", "61.2, 0.7, 76.6"},
    {"Buffer", "_BambooFactoryFactory_Level_", "63.4, 0.0, 75.7"},
    {"To", "_BambooFactoryFactory_Level_", "65.1, 0.1, 73.3"},
    {"From", "_JuiceFactory_Level_", "102.8, 0.0, 64.8"},
    {"Buffer", "_JuiceFactory_Level_", "105.3, 0.0, 64.5"},
    {"To", "_JuiceFactory_Level_", "107.1, 0.1, 62.6"},
    {"From1", "_SushiFactory_Level_", "104.8, 3.0, 71.7"},
    {"From2", "_SushiFactory_Level_", "111.2, 3.0, 71.7"},
    {"Buffer", "_SushiFactory_Level_", "108.0, 3.0, 70.7"},
    {"To", "_SushiFactory_Level_", "109.0, 3.1, 68.6"},
    {"From", "_CactusProcessingFactory_Princess_Island_", "-7.3, 0.7, 56.2"},
    {"Buffer", "_CactusProcessingFactory_Princess_Island_", "-5.0, 0.0, 55.3"},
    {"To", "_CactusProcessingFactory_Princess_Island_", "-3.9, 0.1, 52.9"},
    {"From", "_SakuraProcessingFactory_Princess_Island_", "29.0, 0.7, 61.9"},
    {"Buffer", "_SakuraProcessingFactory_Princess_Island_", "31.3, 0.0, 61.0"},
    {"To", "_SakuraProcessingFactory_Princess_Island_", "32.2, 0.1, 58.7"},
    {"From", "_WoodProcessingFactory_DistantIsland_46_Fishing_", "-2.2, 0.3, -17.9"},
    {"Buffer", "_WoodProcessingFactory_DistantIsland_46_Fishing_", "0.2, -0.5, -18.6"},
    {"To", "_WoodProcessingFactory_DistantIsland_46_Fishing_", "1.1, -0.4, -20.9"},
    {"From", "_DI47_BambooTissueFactory_DistantIsland_47_Hunt_", "-13.0, 0.7, 44.0"},
    {"Buffer", "_DI47_BambooTissueFactory_DistantIsland_47_Hunt_", "-10.7, 0.0, 43.0"},
    {"To", "_DI47_BambooTissueFactory_DistantIsland_47_Hunt_", "-9.1, 0.1, 40.7"},
    {"From", "_SakuraProcessingFactory_DistantIsland_47_Hunt_", "28.7, 0.7, 8.4"},
    {"Buffer", "_SakuraProcessingFactory_DistantIsland_47_Hunt_", "30.9, 0.0, 7.5"},
    {"To", "_SakuraProcessingFactory_DistantIsland_47_Hunt_", "31.9, 0.1, 5.1"},
    {"From", "_MeatSteakFactory_DistantIsland_47_Hunt_", "58.2, 0.8, 18.9"},
    {"Buffer", "_MeatSteakFactory_DistantIsland_47_Hunt_", "59.9, 0.0, 18.0"},
    {"To", "_MeatSteakFactory_DistantIsland_47_Hunt_", "60.8, 0.1, 15.6"},
    {"From", "_MeatSteakFactory_DistantIsland_47_Hunt_", "22.9, 0.8, 55.3"},
    {"Buffer", "_MeatSteakFactory_DistantIsland_47_Hunt_", "24.6, 0.0, 54.4"},
    {"To", "_MeatSteakFactory_DistantIsland_47_Hunt_", "25.5, 0.1, 52.1"},
    {"From", "_SakuraProcessingFactory_DistantIsland_48_Farm_", "10.5, 0.7, 19.6"},
    {"Buffer", "_SakuraProcessingFactory_DistantIsland_48_Farm_", "12.7, 0.0, 18.7"},
    {"To", "_SakuraProcessingFactory_DistantIsland_48_Farm_", "13.7, 0.1, 16.4"},
    {"From", "_AlpacaProcessingFactory_DistantIsland_48_Farm_", "-21.3, 1.0, 48.9"},
    {"Buffer", "_AlpacaProcessingFactory_DistantIsland_48_Farm_", "-18.0, 0.3, 48.0"},
    {"To", "_AlpacaProcessingFactory_DistantIsland_48_Farm_", "-17.1, 0.4, 45.6"},
    {"To10", "_BlackChicken_DistantIsland_48_Farm_", "18.0, 0.1, 70.4"},
    {"From10", "_BlackChicken_DistantIsland_48_Farm_", "18.0, 0.0, 72.2"},
    {"To11", "_BlackChicken_DistantIsland_48_Farm_", "18.0, 0.1, 70.4"},
    {"From11", "_BlackChicken_DistantIsland_48_Farm_", "18.0, 0.0, 73.0"},
    {"To12", "_BlackChicken_DistantIsland_48_Farm_", "17.9, 0.1, 70.4"},
    {"From12", "_BlackChicken_DistantIsland_48_Farm_", "15.9, 0.0, 73.0"},
    {"To13", "_BlackChicken_DistantIsland_48_Farm_", "18.0, 0.1, 70.4"},
    {"From13", "_BlackChicken_DistantIsland_48_Farm_", "15.9, 0.0, 72.3"},
    {"To10", "_BlackChicken_DistantIsland_48_Farm_", "30.0, 0.1, 70.4"},
    {"From10", "_BlackChicken_DistantIsland_48_Farm_", "30.0, 0.0, 72.2"},
    {"To11", "_BlackChicken_DistantIsland_48_Farm_", "30.0, 0.1, 70.4"},
    {"From11", "_BlackChicken_DistantIsland_48_Farm_", "30.0, 0.0, 73.0"},
    {"To12", "_BlackChicken_DistantIsland_48_Farm_", "29.9, 0.1, 70.4"},
    {"From12", "_BlackChicken_DistantIsland_48_Farm_", "27.9, 0.0, 73.0"},
    {"To13", "_BlackChicken_DistantIsland_48_Farm_", "30.0, 0.1, 70.4"},
    {"From13", "_BlackChicken_DistantIsland_48_Farm_", "27.9, 0.0, 72.3"},
    {"From", "_DeadTreeProcessingFactory_DistantIsland_49_Monument_", "27.7, 0.7, 65.1"},
    {"Buffer", "_DeadTreeProcessingFactory_DistantIsland_49_Monument_", "29.9, 0.0, 64.2"},
    {"To", "_DeadTreeProcessingFactory_DistantIsland_49_Monument_", "30.9, 0.1, 61.8"},
    {"From", "_DeadTreeProcessingFactory_DistantIsland_49_Monument_", "24.2, 0.7, 77.5"},
    {"Buffer", "_DeadTreeProcessingFactory_DistantIsland_49_Monument_", "26.4, 0.0, 76.6"},
    {"To", "_DeadTreeProcessingFactory_DistantIsland_49_Monument_", "27.4, 0.1, 74.2"},
    {"From1", "_JamFactory_DistantIsland_50_Jam_", "29.6, 0.0, 47.8"},
    {"From2", "_JamFactory_DistantIsland_50_Jam_", "36.0, 0.0, 47.9"},
    {"Buffer", "_JamFactory_DistantIsland_50_Jam_", "32.8, 0.0, 47.6"},
    {"To", "_JamFactory_DistantIsland_50_Jam_", "34.4, 0.1, 45.1"},
    {"From1", "_SugarSyrupFactory_DistantIsland_51_Cane_", "31.5, 0.0, 49.3"},
    {"From2", "_SugarSyrupFactory_DistantIsland_51_Cane_", "37.5, 0.0, 49.4"},
    {"Buffer", "_SugarSyrupFactory_DistantIsland_51_Cane_", "34.5, 0.0, 49.6"},
    {"To", "_SugarSyrupFactory_DistantIsland_51_Cane_", "36.0, 0.1, 47.2"},
    {"From", "_ShugarFactory_DistantIsland_51_Cane_", "-17.6, 0.7, 37.1"},
    {"Buffer", "_ShugarFactory_DistantIsland_51_Cane_", "-16.0, 0.0, 37.1"},
    {"To", "_ShugarFactory_DistantIsland_51_Cane_", "-13.6, 0.1, 34.9"},
    {"From", "_ShugarFactory_DistantIsland_51_Cane_", "24.3, 0.7, 30.8"},
    {"Buffer", "_ShugarFactory_DistantIsland_51_Cane_", "25.8, 0.0, 30.8"},
    {"To", "_ShugarFactory_DistantIsland_51_Cane_", "28.3, 0.1, 28.7"},
    {"From", "_BambooFactoryFactory_DistantIsland_52_Olive_", "5.3, 0.7, 30.9"},
    {"Buffer", "_BambooFactoryFactory_DistantIsland_52_Olive_", "7.5, 0.0, 30.0"},
    {"To", "_BambooFactoryFactory_DistantIsland_52_Olive_", "9.2, 0.1, 27.6"},
    {"From", "_OliveOilFactory_DistantIsland_52_Olive_", "27.8, 0.7, 53.2"},
    {"Buffer", "_OliveOilFactory_DistantIsland_52_Olive_", "30.3, 0.0, 53.2"},
    {"To", "_OliveOilFactory_DistantIsland_52_Olive_", "32.1, 0.1, 50.9"},
    {"From", "_StoneProcessingFactory_DistantIsland_53_Cocoa_", "-1.7, 0.7, 25.5"},
    {"Buffer", "_StoneProcessingFactory_DistantIsland_53_Cocoa_", "0.6, 0.0, 25.0"},
    {"To", "_StoneProcessingFactory_DistantIsland_53_Cocoa_", "2.3, 0.1, 22.7"},
    {"From", "_ShugarFactory_DistantIsland_53_Cocoa_", "-9.0, 0.7, 55.3"},
    {"Buffer", "_ShugarFactory_DistantIsland_53_Cocoa_", "-6.1, 0.0, 54.7"},
    {"To", "_ShugarFactory_DistantIsland_53_Cocoa_", "-4.6, 0.1, 52.4"},
    {"From", "_ChipsFactory_DistantIsland_54_Potato_", "-64.2, 0.7, 43.4"},
    {"Buffer", "_ChipsFactory_DistantIsland_54_Potato_", "-60.7, 0.0, 43.1"},
    {"To", "_ChipsFactory_DistantIsland_54_Potato_", "-58.5, 0.1, 40.7"},
    {"From", "_MustardProcessingFactory_DistantIsland_55_BigDiving_", "-52.8, 0.7, -4.1"},
    {"Buffer", "_MustardProcessingFactory_DistantIsland_55_BigDiving_", "-50.5, 0.0, -4.7"},
    {"To", "_MustardProcessingFactory_DistantIsland_55_BigDiving_", "-48.1, 0.1, -7.5"},
    {"From", "_PaintProcessingFactory_DistantIsland_55_BigDiving_", "-21.3, 0.7, -4.9"},
    {"Buffer", "_PaintProcessingFactory_DistantIsland_55_BigDiving_", "-19.0, 0.0, -5.5"},
    {"To", "_PaintProcessingFactory_DistantIsland_55_BigDiving_", "-16.6, 0.1, -8.3"},
    {"From", "_InkProcessingFactory_DistantIsland_55_BigDiving_", "-3.4, 0.7, 38.0"},
    {"Buffer", "_InkProcessingFactory_DistantIsland_55_BigDiving_", "-1.1, 0.0, 37.4"},
    {"To", "_InkProcessingFactory_DistantIsland_55_BigDiving_", "0.9, 0.1, 34.7"},
    {"From", "_SeedsProcessingFactory_DistantIsland_55_BigDiving_", "-82.4, 3.7, 31.5"},
    {"Buffer", "_SeedsProcessingFactory_DistantIsland_55_BigDiving_", "-80.1, 3.0, 30.8"},
    {"To", "_SeedsProcessingFactory_DistantIsland_55_BigDiving_", "-77.7, 3.1, 28.0"},
    {"From", "_AlpacaProcessingFactory_DistantIsland_55_BigDiving_", "-5.1, 3.7, 85.3"},
    {"Buffer", "_AlpacaProcessingFactory_DistantIsland_55_BigDiving_", "-1.8, 3.0, 84.3"},
    {"To", "_AlpacaProcessingFactory_DistantIsland_55_BigDiving_", "-0.8, 3.1, 82.0"},
    {"From", "_KetchupProcessingFactory_DistantIsland_55_BigDiving_", "-34.8, 0.7, 90.1"},
    {"Buffer", "_KetchupProcessingFactory_DistantIsland_55_BigDiving_", "-32.5, 0.0, 89.5"},
    {"To", "_KetchupProcessingFactory_DistantIsland_55_BigDiving_", "-30.1, 0.1, 86.7"},
    {"From", "_PaperProcessingFactory_DistantIsland_55_BigDiving_", "46.4, 0.7, -40.0"},
    {"Buffer", "_PaperProcessingFactory_DistantIsland_55_BigDiving_", "48.7, 0.0, -40.7"},
    {"To", "_PaperProcessingFactory_DistantIsland_55_BigDiving_", "51.1, 0.1, -43.5"},
    {"From", "_RatatouilleProcessingFactory_DistantIsland_55_BigDiving_", "64.4, 0.7, 1.1"},
    {"Buffer", "_RatatouilleProcessingFactory_DistantIsland_55_BigDiving_", "66.8, 0.0, 0.5"},
    {"To", "_RatatouilleProcessingFactory_DistantIsland_55_BigDiving_", "68.7, 0.1, -1.8"},
    {"From", "_PerfumeProcessingFactory_DistantIsland_55_BigDiving_", "52.2, 0.7, 37.2"},
    {"Buffer", "_PerfumeProcessingFactory_DistantIsland_55_BigDiving_", "54.6, 0.0, 36.5"},
    {"To", "_PerfumeProcessingFactory_DistantIsland_55_BigDiving_", "57.0, 0.1, 33.7"},
    {"From", "_RubberProcessingFactory_DistantIsland_56_BigHunting_", "-52.8, 0.7, 10.4"},
    {"Buffer", "_RubberProcessingFactory_DistantIsland_56_BigHunting_", "-50.5, 0.0, 9.8"},
    {"To", "_RubberProcessingFactory_DistantIsland_56_BigHunting_", "-48.1, 0.1, 6.9"},
    {"From", "_FreshProcessingFactory_DistantIsland_56_BigHunting_", "57.3, 0.7, 1.9"},
    {"Buffer", "_FreshProcessingFactory_DistantIsland_56_BigHunting_", "59.6, 0.0, 1.2"},
    {"To", "_FreshProcessingFactory_DistantIsland_56_BigHunting_", "62.0, 0.1, -1.6"},
    {"From", "_HorseshoeProcessingFactory_DistantIsland_56_BigHunting_", "33.0, 0.7, 25.4"},
    {"Buffer", "_HorseshoeProcessingFactory_DistantIsland_56_BigHunting_", "35.3, 0.0, 24.7"},
    {"To", "_HorseshoeProcessingFactory_DistantIsland_56_BigHunting_", "36.9, 0.1, 22.8"},
    {"From", "_PopcornProcessingFactory_DistantIsland_56_BigHunting_", "-14.5, 0.7, 49.5"},
    {"Buffer", "_PopcornProcessingFactory_DistantIsland_56_BigHunting_", "-12.2, 0.0, 48.8"},
    {"To", "_PopcornProcessingFactory_DistantIsland_56_BigHunting_", "-10.5, 0.1, 46.0"},
    {"From", "_CandyProcessingFactory_DistantIsland_56_BigHunting_", "9.9, 0.7, 31.6"},
    {"Buffer", "_CandyProcessingFactory_DistantIsland_56_BigHunting_", "12.3, 0.0, 30.9"},
    {"To", "_CandyProcessingFactory_DistantIsland_56_BigHunting_", "14.7, 0.1, 28.1"},
    {"From", "_AnvilProcessingFactory_DistantIsland_56_BigHunting_", "0.4, 3.7, 61.4"},
    {"Buffer", "_AnvilProcessingFactory_DistantIsland_56_BigHunting_", "2.7, 3.0, 60.8"},
    {"To", "_AnvilProcessingFactory_DistantIsland_56_BigHunting_", "4.6, 3.1, 58.3"},
    {"To10", "_BlackChicken_DistantIsland_56_BigHunting_", "24.6, 3.1, 83.8"},
    {"From10", "_BlackChicken_DistantIsland_56_BigHunting_", "24.6, 3.0, 85.6"},
    {"To11", "_BlackChicken_DistantIsland_56_BigHunting_", "24.6, 3.1, 83.8"},
    {"From11", "_BlackChicken_DistantIsland_56_BigHunting_", "24.6, 3.0, 86.4"},
    {"To12", "_BlackChicken_DistantIsland_56_BigHunting_", "24.5, 3.1, 83.8"},
    {"From12", "_BlackChicken_DistantIsland_56_BigHunting_", "22.5, 3.0, 86.4"},
    {"To13", "_BlackChicken_DistantIsland_56_BigHunting_", "24.6, 3.1, 83.8"},
    {"From13", "_BlackChicken_DistantIsland_56_BigHunting_", "22.5, 3.0, 85.7"},
    {"From", "_TavernProcessingFactory_DistantIsland_56_BigHunting_", "14.3, 3.7, 91.8"},
    {"Buffer", "_TavernProcessingFactory_DistantIsland_56_BigHunting_", "16.5, 3.0, 90.9"},
    {"To", "_TavernProcessingFactory_DistantIsland_56_BigHunting_", "17.5, 3.1, 88.5"},
    {"From", "_PlateProcessingFactory_DistantIsland_56_BigHunting_", "-22.1, 3.7, 84.3"},
    {"Buffer", "_PlateProcessingFactory_DistantIsland_56_BigHunting_", "-19.8, 3.0, 83.6"},
    {"To", "_PlateProcessingFactory_DistantIsland_56_BigHunting_", "-17.9, 3.1, 81.3"},
    {"To10", "_BlackChicken_DistantIsland_56_BigHunting_", "11.6, 3.1, 77.1"},
    {"From10", "_BlackChicken_DistantIsland_56_BigHunting_", "11.6, 3.0, 78.9"},
    {"To11", "_BlackChicken_DistantIsland_56_BigHunting_", "11.6, 3.1, 77.1"},
    {"From11", "_BlackChicken_DistantIsland_56_BigHunting_", "11.6, 3.0, 79.7"},
    {"To12", "_BlackChicken_DistantIsland_56_BigHunting_", "11.6, 3.1, 77.1"},
    {"From12", "_BlackChicken_DistantIsland_56_BigHunting_", "9.5, 3.0, 79.7"},
    {"To13", "_BlackChicken_DistantIsland_56_BigHunting_", "11.7, 3.1, 77.1"},
    {"From13", "_BlackChicken_DistantIsland_56_BigHunting_", "9.5, 3.0, 79.0"},
    {"From", "_MeatSteakFactory_DistantIsland_56_BigHunting_", "27.5, 3.8, 65.8"},
    {"Buffer", "_MeatSteakFactory_DistantIsland_56_BigHunting_", "29.2, 3.0, 64.9"},
    {"To", "_MeatSteakFactory_DistantIsland_56_BigHunting_", "30.1, 3.1, 62.5"},
    {"From", "_SauceProcessingFactory_DistantIsland_56_BigHunting_", "-47.7, 3.8, 73.7"},
    {"Buffer", "_SauceProcessingFactory_DistantIsland_56_BigHunting_", "-45.4, 3.1, 73.1"},
    {"To", "_SauceProcessingFactory_DistantIsland_56_BigHunting_", "-43.5, 3.1, 70.9"},
    {"From", "_IronProcessingFactory_DistantIsland_60_Quest_", "-20.6, 0.7, 40.4"},
    {"Buffer", "_IronProcessingFactory_DistantIsland_60_Quest_", "-18.4, 0.0, 39.5"},
    {"To", "_IronProcessingFactory_DistantIsland_60_Quest_", "-16.8, 0.1, 37.1"},
    {"From", "_SakuraProcessingFactory_DistantIsland_60_Quest_", "-32.3, 0.7, 47.1"},
    {"Buffer", "_SakuraProcessingFactory_DistantIsland_60_Quest_", "-30.1, 0.0, 46.2"},
    {"To", "_SakuraProcessingFactory_DistantIsland_60_Quest_", "-29.1, 0.1, 43.9"},
    {"From", "_BambooFactoryFactory_DistantIsland_60_Quest_", "-62.1, 3.7, 40.3"},
    {"Buffer", "_BambooFactoryFactory_DistantIsland_60_Quest_", "-59.8, 3.0, 39.4"},
    {"To", "_BambooFactoryFactory_DistantIsland_60_Quest_", "-58.2, 3.1, 37.1"},
    {"From", "_StalagmiteProcessingFactory_2_UndergroundLevel_", "-9.3, 1.1, -23.4"},
    {"Buffer", "_StalagmiteProcessingFactory_2_UndergroundLevel_", "-7.0, 0.3, -24.0"},
    {"To", "_StalagmiteProcessingFactory_2_UndergroundLevel_", "-5.0, 0.4, -27.0"},
    {"From", "_StalagmiteProcessingFactory_UndergroundLevel_", "-33.3, 1.1, -12.4"},
    {"Buffer", "_StalagmiteProcessingFactory_UndergroundLevel_", "-31.0, 0.3, -13.0"},
    {"To", "_StalagmiteProcessingFactory_UndergroundLevel_", "-29.0, 0.4, -16.0"},
    {"From", "_MalachiteProcessingFactory_2_UndergroundLevel_", "45.2, 0.7, -58.9"},
    {"Buffer", "_MalachiteProcessingFactory_2_UndergroundLevel_", "47.5, 0.0, -59.5"},
    {"To", "_MalachiteProcessingFactory_2_UndergroundLevel_", "49.0, 0.1, -61.9"},
    {"From", "_MalachiteProcessingFactory_UndergroundLevel_", "44.7, 0.7, -36.4"},
    {"Buffer", "_MalachiteProcessingFactory_UndergroundLevel_", "47.0, 0.0, -37.0"},
    {"To", "_MalachiteProcessingFactory_UndergroundLevel_", "48.5, 0.1, -39.4"},
    {"From", "_MushroomProcessingFactory_2_UndergroundLevel_", "9.2, 0.7, -72.1"},
    {"Buffer", "_MushroomProcessingFactory_2_UndergroundLevel_", "11.5, 0.0, -72.8"},
    {"To", "_MushroomProcessingFactory_2_UndergroundLevel_", "13.3, 0.1, -75.1"},
    {"From", "_MushroomProcessingFactory_UndergroundLevel_", "14.7, 0.7, -96.4"},
    {"Buffer", "_MushroomProcessingFactory_UndergroundLevel_", "17.0, 0.0, -97.0"},
    {"To", "_MushroomProcessingFactory_UndergroundLevel_", "18.8, 0.1, -99.4"},
    {"From1", "_PotionRedFactory_UndergroundLevel_", "-20.1, 0.0, -97.1"},
    {"From2", "_PotionRedFactory_UndergroundLevel_", "-14.8, 0.0, -97.1"},
    {"Buffer", "_PotionRedFactory_UndergroundLevel_", "-16.9, 0.0, -97.3"},
    {"To", "_PotionRedFactory_UndergroundLevel_", "-15.8, 0.1, -99.8"},
    {"From", "_MushroomProcessingFactory_UndergroundLevel_", "-63.3, 0.7, -54.1"},
    {"Buffer", "_MushroomProcessingFactory_UndergroundLevel_", "-61.0, 0.0, -54.8"},
    {"To", "_MushroomProcessingFactory_UndergroundLevel_", "-59.3, 0.1, -57.1"},
    {"From", "_MushroomProcessingFactory_2_UndergroundLevel_", "-45.5, 4.0, -42.1"},
    {"Buffer", "_MushroomProcessingFactory_2_UndergroundLevel_", "-43.2, 3.3, -42.8"},
    {"To", "_MushroomProcessingFactory_2_UndergroundLevel_", "-41.5, 3.3, -45.1"},
    {"From1", "_PotionBlueFactory_UndergroundLevel_", "-61.2, 3.2, -31.7"},
    {"From2", "_PotionBlueFactory_UndergroundLevel_", "-55.8, 3.2, -31.6"},
    {"Buffer", "_PotionBlueFactory_UndergroundLevel_", "-58.0, 3.3, -31.8"},
    {"To", "_PotionBlueFactory_UndergroundLevel_", "-56.3, 3.3, -34.3"},
};

// Makes one spelling out of the two old ones by deleting the marks instead of choosing between
// them. Both (24.4, 0.7, 44.5) and (24,4, 0,7, 44,5) become (244 07 445); the spaces survive and
// keep the three numbers apart. As each number in the table has exactly one decimal, its last
// digit is still that decimal, so two different listed positions cannot fall together.
std::string WithoutDecimalMarks(std::string key) {
    // The parameter is the function's own copy, so the caller's id stays as it was and
    // MoveOldPositionKey can still find the old entry with it.
    std::erase(key, '.');
    // The commas between the coordinates go as well as the decimal ones. Without this line the dot
    // spelling would end as (244, 07, 445) while the comma spelling stayed (24,4, 0,7, 44,5),
    // giving two targets for one object.
    std::erase(key, ',');
    return key;
}

// Factory capacity levels kept per factory id move to the factory's dedicated record.
void MigrateFactoryCapacities(GameSaveData& save) {
    // Taken by reference, because the container itself is emptied at the end. While the loop runs
    // nothing may be added to it or removed from it, so entries are not erased one by one as they
    // are carried over.
    auto& old = save.DedicatedFactoryLevelContainers();
    for (const auto& [id, record] : old) {
        // Left without a value here because each branch below either assigns it or skips the
        // entry, so it is set by the time the record is written. A new branch has to keep to that.
        UpgradeType type;
        // The kind of factory is read from the id by substring, so whatever stands before or after
        // the name does not matter, and the first match wins. An id that matches none of the three
        // is passed over and then goes with the clear() below, so another kind of factory kept in
        // the old container would need its own branch.
        if (id.find("EnergyFactory") != std::string::npos)
            type = UpgradeType::EnergyFactoryCapacity;
        else if (id.find("HoneyFactory") != std::string::npos)
            type = UpgradeType::HoneyFactoryCapacity;
        else if (id.find("MilkFactory") != std::string::npos)
            type = UpgradeType::MilkFactoryCapacity;
        else
            continue;
        // The value is copied as it stands because it is an index already. The level-wide levels
        // used for wells and houses are one higher than the index, which is why one is taken off
        // there; doing the same here would set each factory one level lower.
        save.GetDedicatedUpgradeLevelContainer(id, type).SetLevelIndex(record.LevelIndex());
    }
    // This has to wait until the loop is done, since the loop walks the same container. Once it is
    // empty, a second run finds no entries and leaves the dedicated levels alone, even those
    // raised in the meantime.
    old.clear();
}

// The one level-wide water-well level becomes the level of every bought well.
void MigrateWaterWells(GameSaveData& save) {
    // The level counts from 1 while the dedicated records store an index from 0, hence the
    // subtraction when it is written: level 1 becomes index 0 and level 4 becomes index 3. The old
    // level is only read and stays in the save.
    const std::int32_t level = save.GetLevelInternal(UpgradeType::WaterWellCapacity);
    // A level of 0 would otherwise be written to the bought wells as index -1. Leaving here means
    // this step writes no well record at all.
    if (level < 1) return;
    // A well's record is filed under the id of the product that bought it, so one column is
    // enough, while the workers' houses need a product and a house name. The loop can reach only
    // the listed products.
    for (std::string_view product : WaterWellProductIds) {
        // A string_view does not turn into a std::string by itself. The named copy serves both the
        // purchase check and the record lookup, so the two cannot end up using different ids.
        const std::string id(product);
        // The old level is handed only to wells the player already owns. With level 4 and two of
        // the listed products bought, those two get index 3 and the other products get no record
        // from this step.
        if (save.IsProductPurchased(id))
            save.GetDedicatedUpgradeLevelContainer(id, UpgradeType::WaterWellCapacity)
                .SetLevelIndex(level - 1);
    }
}

// The level-wide worker bag and power levels become the levels of every bought workers' house.
void MigrateWorkerHouses(GameSaveData& save) {
    // Both levels are turned into indexes right away, so a level of 0 becomes -1 and a negative
    // value means from here on that there is nothing to carry over. They are read before the loop
    // because they are the same for each house.
    const std::int32_t bag = save.GetLevelInternal(UpgradeType::WorkerBagCapacity) - 1;
    const std::int32_t power = save.GetLevelInternal(UpgradeType::WorkerPower) - 1;
    // Both must be negative to stop here. With bag level 4 and power level 0 the values are 3 and
    // -1, and the loop still has to run for the bag; with || in place of && that bag level would
    // be dropped.
    if (bag < 0 && power < 0) return;
    // The purchase is looked up by the first column and the record is filed under the second, so
    // the two must not be swapped. The house cannot be worked out from the row's place either: the
    // first row is WorkersHouse_6 and WorkersHouse_1 comes sixth.
    for (const auto& [product, house] : WorkerHouseProducts) {
        // A house that is not bought gets no record, so the old level-wide levels are not passed
        // on to it by this step.
        if (!save.IsProductPurchased(std::string(product))) continue;
        const std::string id(house);
        // Reaching this point proves only that one of the two values is zero or more, so each is
        // checked again before it is written. Index 0 is a real level and is stored; -1 is not.
        if (bag >= 0)
            save.GetDedicatedUpgradeLevelContainer(id, UpgradeType::DedicatedWorkerBagCapacity)
                .SetLevelIndex(bag);
        // As with the bag, the source and the target are different upgrade types: WorkerPower is
        // read and DedicatedWorkerPower is written. The level-wide value is not reset, so it can
        // still be read after this step.
        if (power >= 0)
            save.GetDedicatedUpgradeLevelContainer(id, UpgradeType::DedicatedWorkerPower)
                .SetLevelIndex(power);
    }
}

// The old per-animal counts become the records of the farms that took them over. The old map stays.
void MigrateAnimalFarms(GameSaveData& save) {
    // The counts are only read. As they stay in the save, a second run would build the farm
    // records from the same old counts again and overwrite whatever the farms hold by then.
    const auto& counts = save.AnimalCounts();
    // Walking the named enum values, not the map of counts, puts each animal's name at hand for
    // the error message. A count whose type has no entry in the enum's name table is not visited,
    // so it is neither carried over nor reported.
    for (const auto& entry : ser::EnumNames<settings::AIAnimalType>().Entries()) {
        const settings::AIAnimalType type = entry.value;
        // Using find() keeps an animal with no count apart from one whose count is 0. The first is
        // skipped and any farm record it may have is not touched; the second goes on to the checks
        // below.
        const auto it = counts.find(type);
        if (it == counts.end()) continue;
        const std::string farmId = GetAnimalFarmId(type);
        // An empty id is how GetAnimalFarmId says that no farm took this animal over. The check
        // has to come before GetFarmData, or the count would be filed under an empty farm id.
        if (farmId.empty()) {
            // Only a count that would be lost is reported. With 3 animals and no farm the error is
            // logged; with 0 there is nothing to lose and the entry passes in silence. Either way
            // the loop goes on, so one unknown animal does not hold up the others.
            if (it->second != 0)
                Debug::LogError("Animal farms migration failed! " + std::string(entry.name) +
                                " new Id not found!");
            continue;
        }
        // The whole FarmData is replaced by one built from the count, so anything the farm's
        // record held before is gone. A count of 0 for a known farm is written too, unlike a count
        // that is missing from the map.
        save.GetFarmData(farmId) = SaveFarmMembers::FarmData(it->second);
    }
}

// Moves the storage and the mine timer of one old id to the id without decimal marks. Of two timers for
// the new id the one whose last cycle began earlier is kept, so no production is lost.
void MoveOldPositionKey(GameSaveData& save, const std::string& key) {
    // For the ids built from the table this always differs from the key, since both spellings
    // contain at least the commas between the coordinates. The two spellings of one id share the
    // target, so the second visit may find the result of the first already there.
    const std::string target = WithoutDecimalMarks(key);
    // This comes before the timers because the code below returns early when the old id has none.
    // Placed further down, it would be skipped for an id that has a storage but no timer.
    save.MoveStorage(key, target);
    auto& mines = save.ResourceMineContainers();
    // The entry leaves the container at once, so the old id is gone whichever way the function
    // ends. When the id is not there the handle is empty and the container is unchanged, which
    // covers ids this save never had as well as rows repeated in the table.
    auto old = mines.extract(key);
    if (old.empty()) return;
    const auto current = mines.find(target);
    // The smaller time wins. If the target holds 100 and the old entry 250, the target stays and
    // the old timer is destroyed with its handle on return; with 250 and 100 the old entry takes
    // over. Equal times do not return here, so the old entry replaces the current one. As the
    // caller visits both spellings, the earliest of up to three timers is the one left.
    if (current != mines.end() && current->second.LastInerationTime() < old.mapped().LastInerationTime())
        return;
    // Inserting a node does not overwrite, so with the target still present insert() would leave
    // the later timer in place. Erasing an id that is not there does nothing, which lets the case
    // without a current timer take the same path. The iterator current must not be used after this
    // line, because its entry may be gone.
    mines.erase(target);
    // A key cannot be changed inside the container, but it can while the node is out of it. The
    // timer thus moves to the new id without being copied or rebuilt. This has to happen before
    // insert(), which would otherwise put the entry back under the old id.
    old.key() = target;
    mines.insert(std::move(old));
}

}  // namespace

// Pairs an animal with the farm that keeps its count, and gives an empty string for types without
// one, which callers must check before using the result as an id. MigrateAnimalFarms calls it
// above this definition, so the header has to declare it. The names returned become keys in the
// save, so changing one would cut off farm records already stored under it.
std::string GetAnimalFarmId(settings::AIAnimalType type) {
    switch (type) {
        case settings::AIAnimalType::Sheep:
            return "SettlementFarmerHouse_Sheep";
        case settings::AIAnimalType::Chicken:
            return "SettlementFarmerHouse_Chicken";
        case settings::AIAnimalType::Alpaca:
            return "DI48_FarmerHouse_Alpaca";
        // This farm's id ends in Chicken just like the one for plain chickens, and only the part
        // before it differs. Returning the same id for both would make the later count replace the
        // earlier one in MigrateAnimalFarms.
        case settings::AIAnimalType::BlackChicken:
            return "DI48_FarmerHouse_Chicken";
        // A type added to the enum lands here until it gets its own case. The migration then logs
        // an error for it when the save holds a count other than 0.
        default:
            return "";
    }
}

// Each of the four parts writes its own upgrade types, or the farm records, so none of them
// overwrites what another has written. Only the factory part empties its source. The well, house
// and farm parts leave the old levels and counts where they are, so calling this again on a save
// that has been played since would set those records back to the old values.
void MigrateDedicatedUpgradesAndFarms(GameSaveData& save) {
    MigrateFactoryCapacities(save);
    MigrateWaterWells(save);
    MigrateWorkerHouses(save);
    MigrateAnimalFarms(save);
}

// Sets the flag whatever the save holds, so each save that passes through this step gets it. The
// other steps here neither read it nor lower it again.
void MigrateGameUpdateScreenFlag(GameSaveData& save) {
    save.SetShowNew55IslandVersionMigrationScreen(true);
}

// Does two jobs that do not depend on each other's result: the hat exchange in a single storage,
// then the renaming of position ids. The renaming goes through the whole table once per decimal
// mark, because the save itself does not say which mark its ids were written with. An old id that
// is not in the table keeps its marks.
void MigrateEventHatsAndStorageKeys(GameSaveData& save) {
    const std::string player(ResourceStorageContainer::Placement);
    // Asking contains() first means GetStorage() is called only for a storage the save already
    // has. A save without it skips the exchange and still gets its ids renamed below.
    if (save.ResourceStorages().contains(player)) save.GetStorage(player).ExchangeHalloweenHats(save);

    // Every old id with "." as decimal mark, then every one with "," (its ". " became ", ").
    for (const char mark : {'.', ','}) {
        // The whole table is done with dots before the pass with commas starts. If a save holds
        // both spellings of one id, the dot entry reaches the target first and the timer of the
        // comma entry is then weighed against it in MoveOldPositionKey.
        for (const OldPositionKey& old : OldPositionKeys) {
            // Built afresh for each row and each pass, because the next statement edits it in
            // place. The first row gives From_WinterTreeProcessingFactory_DistantIsland_6_(24.4,
            // 0.7, 44.5).
            std::string key =
                std::string(old.role) + std::string(old.middle) + "(" + std::string(old.position) + ")";
            // In the first pass this swaps a dot for a dot and changes nothing. In the second the
            // same row ends in (24,4, 0,7, 44,5): the decimal dots become commas, while the commas
            // between the coordinates were there already and keep the space after them.
            std::replace(key.begin(), key.end(), '.', mark);
            MoveOldPositionKey(save, key);
        }
    }
}

}  // namespace wf::storage
