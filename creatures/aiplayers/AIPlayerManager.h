#pragma once
// Keeps a shared place populated with AI players: every 3 to 9 s, while fewer than its most are alive, it
// sends one more along a fresh route (two to four of the place's points of interest, now and then the
// centre while no living player has it), alternately from the entrance to the exit and from the exit to
// the entrance. A player counts as alive until it goes back to its factory, whatever the reason. One per
// place.

#include <vector>

#include "app/core/Singleton.h"
#include "creatures/aiplayers/AIPlayerCharacter.h"
#include "creatures/aiplayers/AIWaypoint.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"

namespace wf::creatures {

class AIPlayerManager : public app::Singleton<AIPlayerManager> {
public:
    static constexpr float kCenterChance = 0.15f;
    static constexpr int kMinPoints = 2;
    static constexpr int kMaxPoints = 4;
    static constexpr float kSendMinSeconds = 3.0f;
    static constexpr float kSendRangeSeconds = 6.0f;

    // The first waypoint of the type; none when there is none.
    AIWaypoint* FindWaypoint(AIWaypointType type) const;

    // A route for the next player: its points of interest, the centre when drawn, then the entrance and
    // the exit at the ends in the direction the count of players sent so far chooses.
    AIWay MakeRoute(AIWaypoint& entering, AIWaypoint& exit, AIWaypoint* center) const;

    int MaxCharacters() const { return _characters; }
    int CharacterCount() const { return _characterCount; }
    bool CenterPointUsed() const { return _centerPointUsed; }
    int Counter() const { return _counter; }

protected:
    void Start() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine ManagerRoutine();
    void Send(AIWay way, AIWaypoint* center);

    int _characters = 10;
    std::vector<Ref<AIWaypoint>> _waypoints;
    int _characterCount = 0;
    bool _centerPointUsed = false;
    int _counter = 0;

public:
    WF_SERIALIZABLE(AIPlayerManager, WF_FIELD(_characters), WF_FIELD(_waypoints))
};

}  // namespace wf::creatures
