#pragma once
// What the HUD's task card shows of the current mission or quest: its text key, progress, goal and
// whether the card claims the reward by itself.

#include <string>

namespace wf::session {

struct TaskCardData {
    // Waits for the task card: TargetIcon (the sprite of the mission's target) and TipAction (the camera
    // move its tip button replays).
    bool NPCTargetIcon = false;
    std::string DescriptionKey;
    int CurrentValue = 0;
    int TargetValue = 0;
    int LevelNumber = 0;
    bool IsUpgradeMission = false;
    int DescriptionTargetValue = 0;
    bool IsAutoGetReward = false;
    std::string Owner;
    bool IsHubQuest = false;
};

}  // namespace wf::session
