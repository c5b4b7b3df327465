#pragma once
// What the player has once a run is over, read from the save the run leaves: where the player is, the
// player's level and experience, money, what the bag holds, the buildings with what their sites were
// paid and the farm plots planted, what the other storages hold and the missions done. The run prints it
// last, so that a newcomer sees what the run changed.

#include <set>
#include <string>
#include <vector>

namespace wf::storage {
class GameSaveData;
}

namespace wf::tools {

// The summary's lines, the heading first. farmPlots are the sites of the farm plots (their planting
// purchases' storages): a bought one is told as planted, apart from the buildings, since a plot may start
// planted without the player paying anything.
std::vector<std::string> DescribeWhatThePlayerHas(storage::GameSaveData& save,
                                                  const std::set<std::string>& farmPlots = {});

// Logs the registered save's summary; says so when there is no save.
void LogSaveSummary(const std::set<std::string>& farmPlots = {});

}  // namespace wf::tools
