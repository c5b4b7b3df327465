#pragma once
// The event resources a play action drops: the running game event's answer (session::IGameEventResources,
// kept by the game manager) made into one set of pickups of its first type, with the answer's length as the
// amount, at the action's position. Nothing drops while no event runs or before the events are built.

#include <optional>
#include <string>
#include <vector>

#include "economy/resources/Resource.h"
#include "session/manager/IGameEventResources.h"

namespace wf::economy {

// The game manager's events controller; null without a game manager or before it built one.
session::IGameEventResources* GameEventResources();

struct GameEventDropRequest {
    settings::GameEventResourceSource source = settings::GameEventResourceSource::None;
    int resourceTier = -1;
    std::optional<ResourceType> linkedResourceType;
    std::optional<settings::AIEnemyClass> enemyClass;
};

// The pickups dropped (none when the answer is empty).
std::vector<Resource*> DropGameEventResources(const GameEventDropRequest& request, Vector3 position,
                                              ResourceBehaviourType flags, const std::string& placement);
// The same, asking the given events (none: nothing drops).
std::vector<Resource*> DropGameEventResources(session::IGameEventResources* events,
                                              const GameEventDropRequest& request, Vector3 position,
                                              ResourceBehaviourType flags, const std::string& placement);
// Without filters.
std::vector<Resource*> DropGameEventResources(settings::GameEventResourceSource source, Vector3 position,
                                              ResourceBehaviourType flags, const std::string& placement);

}  // namespace wf::economy
