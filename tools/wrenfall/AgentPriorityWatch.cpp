/*
 * Logs where an agent stands and its avoidance priority as it becomes active. Watch adds newly
 * appeared components to a list, then compares each one's active state with the one noted on the
 * previous call. Going inactive is noted silently, so coming back is told again.
 */
#include "tools/wrenfall/AgentPriorityWatch.h"

#include <algorithm>

#include "creatures/core/AIAgentPriority.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/system/Log.h"
#include "tools/wrenfall/CachedCast.h"
#include "tools/wrenfall/ObjectFeed.h"

namespace wf::tools {

void AgentPriorityWatch::Watch(const FrameObjects& appeared) {
    // A new entry starts as inactive, so one that is already active is told in this same call.
    for (session::AIAgentPriority* priority : ComponentsOf<session::AIAgentPriority>(appeared))
        if (std::none_of(_agents.begin(), _agents.end(),
                         [&](const Agent& a) { return a.priority.Get() == priority; }))
            _agents.push_back({Ref<Object>(priority), false});
    for (Agent& watched : _agents) {
        auto* priority = CachedCast<session::AIAgentPriority>(watched.priority.Get());
        const bool active = priority && priority->IsActiveAndEnabled();
        const NavMeshAgent* agent = active ? priority->GetComponent<NavMeshAgent>() : nullptr;
        // Each time the agent comes into play its group hands it a priority.
        if (agent && !watched.active) {
            const Vector3 at = priority->GetTransform().Position();
            Debug::Log(Format(
                CultureInfo::Invariant(),
                "Play {0:0.000} s: the {1} at ({2:0.00}, {3:0.00}) gives way at avoidance priority {4}",
                Time::RealtimeSinceStartup(), priority->gameObject()->Name(), at.x, at.z,
                agent->avoidancePriority()));
        }
        // Noted even when no NavMeshAgent was found, so that component gets its next line only
        // after going inactive and active again.
        watched.active = active;
    }
}

}  // namespace wf::tools
