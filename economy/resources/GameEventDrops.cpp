/*
 * Turns a running event's answer into one set of pickups. The overloads funnel into the one that
 * takes the events explicitly, which lets a caller supply its own source instead of the game
 * manager's.
 */
#include "economy/resources/GameEventDrops.h"

#include "session/manager/GameManager.h"

namespace wf::economy {

session::IGameEventResources* GameEventResources() {
    session::GameManager* manager = session::GameManager::Instance();
    return manager ? manager->GameEventResources() : nullptr;
}

std::vector<Resource*> DropGameEventResources(const GameEventDropRequest& request, Vector3 position,
                                              ResourceBehaviourType flags, const std::string& placement) {
    return DropGameEventResources(GameEventResources(), request, position, flags, placement);
}

std::vector<Resource*> DropGameEventResources(session::IGameEventResources* events,
                                              const GameEventDropRequest& request, Vector3 position,
                                              ResourceBehaviourType flags, const std::string& placement) {
    // No events and an empty answer both end in an empty result; the second check also protects
    // front() below.
    if (!events) return {};
    const std::vector<ResourceType> types = events->GetEventResources(
        request.source, request.resourceTier, request.linkedResourceType, request.enemyClass);
    if (types.empty()) return {};
    // Only the first type counts, and the length is the amount: an answer of three entries drops a
    // set of 3 of types.front().
    return Resource::CreateSet(types.front(), position, static_cast<int>(types.size()), flags, placement);
}

std::vector<Resource*> DropGameEventResources(settings::GameEventResourceSource source, Vector3 position,
                                              ResourceBehaviourType flags, const std::string& placement) {
    // The other fields keep their defaults: tier -1, no linked type and no enemy class.
    GameEventDropRequest request;
    request.source = source;
    return DropGameEventResources(request, position, flags, placement);
}

}  // namespace wf::economy
