#pragma once
// A save with a value set in every member its groups' public operations reach, for the tests of the whole
// save's stored forms. Most of the filling is the populated save's (testing/PopulatedGameSave.h).

namespace wf::storage {

class GameSaveData;

namespace testing {

// Sets a value in every member this group set can reach through its public operations.
void Populate(GameSaveData& save);

}  // namespace testing
}  // namespace wf::storage
