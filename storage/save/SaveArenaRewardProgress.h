#pragma once
// The arena draws' view of the player save (settings::IArenaRewardProgress): the managed sphere draw over
// the arena section's drop chances and the flag of the first bonus loot. It holds the save weakly: once
// the save is gone no sphere is drawn (None), the bonus loot counts as collected, so the first lucky entry
// is not handed out again on a save that cannot remember it, and nothing is stored.

#include <memory>

#include "settings/ArenaSettings.h"

namespace wf::storage {

class GameSaveData;

class SaveArenaRewardProgress final : public settings::IArenaRewardProgress {
public:
    explicit SaveArenaRewardProgress(std::weak_ptr<GameSaveData> save) : _save(std::move(save)) {}

    settings::ResourceType GetNextSphereDrop() override;
    bool IsBonusLootCollected() const override;
    void SetBonusLootCollected() override;

private:
    std::weak_ptr<GameSaveData> _save;
};

}  // namespace wf::storage
