/*
 * Runs one endless routine that fills the place: a wake with room draws a route in MakeRoute and
 * passes it to Send, which creates the player. Send raises the count of living players, and a
 * handler on the player's return to its factory lowers it again. The same two places mark and free
 * the centre, a mark that MakeRoute only reads.
 */
#include "creatures/aiplayers/AIPlayerManager.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"

namespace wf::creatures {

AIWaypoint* AIPlayerManager::FindWaypoint(AIWaypointType type) const {
    for (const Ref<AIWaypoint>& waypoint : _waypoints)
        if (AIWaypoint* found = waypoint.Get(); found && found->Type() == type) return found;
    return nullptr;
}

AIWay AIPlayerManager::MakeRoute(AIWaypoint& entering, AIWaypoint& exit, AIWaypoint* center) const {
    AIWay points;
    for (const Ref<AIWaypoint>& waypoint : _waypoints)
        if (waypoint && waypoint->Type() == AIWaypointType::Default) points.push_back(waypoint);
    const auto keep = static_cast<std::size_t>(Random::Range(kMinPoints, kMaxPoints + 1));
    // Random points are erased until the drawn number is left, and the rest keep their list order:
    // with five points and a draw of 3, two go. A place with fewer points than the draw keeps them
    // all.
    while (points.size() > keep)
        points.erase(points.begin() + Random::Range(0, static_cast<int>(points.size())));
    // The centre goes in front of a point of interest, never after the last one: with 3 points the
    // index is 0, 1 or 2.
    if (!_centerPointUsed && Random::Value() < kCenterChance && center)
        points.insert(points.begin() + Random::Range(0, static_cast<int>(points.size())),
                      Ref<AIWaypoint>(center));
    if (_counter % 2 != 0) {
        points.insert(points.begin(), Ref<AIWaypoint>(&exit));
        points.emplace_back(&entering);
    } else {
        points.insert(points.begin(), Ref<AIWaypoint>(&entering));
        points.emplace_back(&exit);
    }
    return points;
}

void AIPlayerManager::Start() {
    StartRoutine(ManagerRoutine());
}

Routine AIPlayerManager::ManagerRoutine() {
    Ref<AIWaypoint> entering(FindWaypoint(AIWaypointType::Entering));
    Ref<AIWaypoint> exit(FindWaypoint(AIWaypointType::Exit));
    Ref<AIWaypoint> center(FindWaypoint(AIWaypointType::Center));
    // A place needs both ends of a route; without them nobody is sent, though the rhythm goes on.
    if (!entering || !exit)
        Debug::LogError(
            "AIPlayerManager: the place has no Entering or no Exit waypoint; no AI player is sent.");
    while (true) {
        if (_characterCount < _characters && entering && exit)
            Send(MakeRoute(*entering, *exit, center.Get()), center.Get());
        co_await WaitForSeconds{kSendMinSeconds + kSendRangeSeconds * Random::Value()};
    }
}

void AIPlayerManager::Send(AIWay way, AIWaypoint* center) {
    ++_counter;
    const bool hasCenter = center && std::any_of(way.begin(), way.end(), [center](const Ref<AIWaypoint>& p) {
                               return p.Get() == center;
                           });
    if (hasCenter) _centerPointUsed = true;
    AIPlayerCharacter* character = AIPlayerCharacter::Create(std::move(way));
    if (!character) {
        // Without a player no return event will come, so the centre must be freed here or it would
        // stay taken.
        if (hasCenter) _centerPointUsed = false;
        return;
    }
    // The id is known only once Subscribe returns, after the handler was built, so both share it
    // through the heap.
    auto subscription = std::make_shared<SubscriptionId>();
    *subscription =
        character->ReturnedToFactory.Subscribe([self = Ref<AIPlayerManager>(this), hasCenter, subscription](
                                                   scene::TypedFactoryProduct<AINPCType>& product) {
            // A product can be taken from the factory again; a handler left on it would lower the
            // count a second time.
            product.ReturnedToFactory.Unsubscribe(*subscription);
            AIPlayerManager* manager = self.Get();
            if (!manager) return;
            if (hasCenter) manager->_centerPointUsed = false;
            --manager->_characterCount;
        });
    ++_characterCount;
}

}  // namespace wf::creatures

WF_COMPONENT(wf::creatures::AIPlayerManager, "AIPlayerManager");
