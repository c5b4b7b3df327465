#pragma once
// The screens the mine shows a chest's content through: the reveal of a chest whose content is known, and
// the loot screen titled "your_reward_key". The game's own shows them as screens; a test answers itself.

#include <functional>
#include <map>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "settings/MineMiniGameSettings.h"
#include "settings/SettingsEnums.h"

namespace wf::minegame {

class MineMiniGameChestScreens {
public:
    virtual ~MineMiniGameChestScreens() = default;
    // The reveal of `chest`: `showLoot` runs once during it, `closed` when it is over.
    virtual void ShowRewardChest(GameObject* chest, std::function<void()> showLoot,
                                 std::function<void()> closed);
    // The loot screen with the resources in type order; `closed` runs when it closes (at once when it
    // cannot be shown, so nothing waits for it for ever).
    virtual void ShowLoot(const std::map<settings::ResourceType, int>& resources,
                          std::function<void()> closed);

    // The locked chest of that record: `result` gets what was won, or nothing when the player closed it.
    virtual void ShowLockedChest(const settings::SpecialContentChest& chest,
                                 std::function<void(std::vector<settings::ResourceSet>)> result);

    static MineMiniGameChestScreens& Game();
};

}  // namespace wf::minegame
