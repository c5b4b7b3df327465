#pragma once
// A save with a value set in every member its groups' public operations reach, for the tests of the whole
// save's stored forms. Filled in two sources (FilledSaveTestSupport.cc, FilledSaveWorldTestSupport.cc):
// the filling instantiates much of every group's inline code, too much for one to compile quickly.

namespace wf::storage {

class GameSaveData;

namespace testing {

// Sets a value in every member this group set can reach through its public operations.
void Populate(GameSaveData& save);

// Populate's part for the trade port, home, farm, patrol and world groups.
void PopulateTradePortHomeFarmPatrolAndWorld(GameSaveData& save);

}  // namespace testing
}  // namespace wf::storage
