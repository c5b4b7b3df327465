#pragma once
// What the player has once a run is over, read from the save the run leaves: where the player is, the
// player's level and experience, money, what the bag holds, the buildings with what their sites were
// paid, what the other storages hold and the missions done. The run prints it last, so that a newcomer
// sees what the run changed.

#include <string>
#include <vector>

namespace wf::storage {
class GameSaveData;
}

namespace wf::tools {

// The summary's lines, the heading first.
std::vector<std::string> DescribeWhatThePlayerHas(storage::GameSaveData& save);

// Logs the registered save's summary; says so when there is no save.
void LogSaveSummary();

}  // namespace wf::tools
