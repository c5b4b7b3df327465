#pragma once
// What world objects ask of the game events at the moment of a play action (a harvest, a pickup, a kill,
// a hunt, a crate, a boss chest, a trade-port order): which event resources to drop. The events
// controller sits above the world's layers and implements it; the game manager keeps the one controller
// (GameManager::GameEventResources) and answers null before it is built or where it is not.

#include <functional>
#include <optional>
#include <vector>

#include "settings/GameEventEnums.h"
#include "settings/SettingsEnums.h"
#include "settings/ShopTypes.h"
#include "ui/hud/IGameEventButton.h"
#include "ui/hud/IGameEventsState.h"

namespace wf::settings {
class GameEventResourceCondition;
}
namespace wf::storage {
class GameEventResourceConditionData;
}

namespace wf::session {

class IGameEventResources : public ui::IGameEventsState {
public:
    virtual ~IGameEventResources() = default;
    // What the HUD's event button shows and opens; none without the events' screens.
    virtual ui::IGameEventHudSource* HudSource() { return nullptr; }

    // The resource types to drop, one entry per unit (callers drop the FIRST type with the list's length
    // as the amount); empty when nothing drops. A filter left empty is not applied. The drop is recorded
    // (cooldowns, the daily cap) before the answer is given.
    virtual std::vector<settings::ResourceType> GetEventResources(
        settings::GameEventResourceSource source, int resourceTier = -1,
        std::optional<settings::ResourceType> linkedResourceType = std::nullopt,
        std::optional<settings::AIEnemyClass> enemyClass = std::nullopt) = 0;
    // `add` once per unit of the running event's trade-port drop.
    virtual void AddActiveEventRewards(const std::function<void(settings::ResourceType)>& add) = 0;
    // `remove` with every resource type of every event other than the running one.
    virtual void RemoveInactiveEventRewards(const std::function<void(settings::ResourceType)>& remove) = 0;
    // The first condition of that source of the running event's first resource of the tier; null without.
    virtual const settings::GameEventResourceCondition* GetEventResourceCondition(
        int resourceTier, settings::GameEventResourceSource source) const = 0;
    // The saved drop state of that resource and source (made when missing); null without a running event.
    virtual storage::GameEventResourceConditionData* GetEventResourceConditionData(
        int resourceTier, settings::GameEventResourceSource source) = 0;
    // Evaluates the events again (the game manager calls it on the return from the background).
    virtual void UpdateEvents() = 0;
};

}  // namespace wf::session
