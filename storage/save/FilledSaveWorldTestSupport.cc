/*
 * Runs two of the shared fill helpers on the caller's save, in a fixed order, adding no values
 * itself.
 */
#include "storage/save/FilledSaveTestSupport.h"

#include "storage/save/GameSaveData.h"
#include "storage/save/testing/PopulatedGameSave.h"
#include "storage/save/testing/PopulatedWorldMembers.h"

namespace wf::storage::testing {

void PopulateTradePortHomeFarmPatrolAndWorld(GameSaveData& save) {
    PopulateTradePortHomeAndFarmMembers(save);
    PopulatePatrolAndWorldMembers(save);
}

}  // namespace wf::storage::testing
