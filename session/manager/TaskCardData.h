#pragma once
// What the HUD's task card shows of the current mission or quest: its text key, progress, goal and
// whether the card claims the reward by itself.

#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace wf::session {

struct TaskCardData {
    // The task's icon, shown on both views of the card; NPCTargetIcon: it is an NPC portrait.
    std::shared_ptr<Sprite> TargetIcon;
    bool NPCTargetIcon = false;
    std::string DescriptionKey;
    int CurrentValue = 0;
    int TargetValue = 0;
    // The camera move to the task's target that the card's tip button replays (the mission's show
    // action); none when the task has no move.
    Ref<Component> TipAction;
    int LevelNumber = 0;
    bool IsUpgradeMission = false;
    int DescriptionTargetValue = 0;
    bool IsAutoGetReward = false;
    std::string Owner;
    bool IsHubQuest = false;
};

}  // namespace wf::session
