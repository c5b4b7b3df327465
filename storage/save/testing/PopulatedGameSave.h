#pragma once
// A player well into the game, for the save benchmarks and the save's tests: every member group of the save
// filled, with dozens of islands and storages and hundreds of missions and purchases. The test beside
// the save checks that no member is left at its default, so a group added later must be filled here.
//
// The filling calls much of every group's inline code, so it is compiled once, in the library
// wf_save_population (PopulatedGameSave.cc, PopulatedGameSaveGroups.cc), not in each file that uses it.

#include <memory>

namespace wf::storage {

class GameSaveData;

namespace testing {

// The whole populated save.
std::shared_ptr<GameSaveData> MakePopulatedGameSave();

// The parts the save's round-trip test fills too, each away from its default.
// The offer timing, store and VIP, and quest members.
void PopulateStoreOfferAndQuestMembers(GameSaveData& save);
// The equipment, backpack, arena, pass and pet members.
void PopulateEquipmentPassAndPetMembers(GameSaveData& save);
// The trade port, home and farm members.
void PopulateTradePortHomeAndFarmMembers(GameSaveData& save);
// The idle patrol, monument, exchanger, game-event and mine records, and the open world.
void PopulatePatrolAndWorldMembers(GameSaveData& save);

}  // namespace testing
}  // namespace wf::storage
