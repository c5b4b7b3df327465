/*
 * Keeps a class-wide list of enabled components per base priority and derives each agent's
 * avoidance priority from the list's size at the moment it joins.
 */
#include "creatures/core/AIAgentPriority.h"

#include <algorithm>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"

namespace wf::session {

// The function-local static is built on first use, so it exists whenever a component first asks
// for it.
std::map<int, std::vector<AIAgentPriority*>>& AIAgentPriority::PriorityGroups() {
    static std::map<int, std::vector<AIAgentPriority*>> groups;
    return groups;
}

const std::vector<AIAgentPriority*>& AIAgentPriority::Group(int priority) {
    // Asking for an unknown priority adds an empty group, so the reference is valid.
    return PriorityGroups()[priority];
}

void AIAgentPriority::Awake() {
    // The agent of the same object when the template names none.
    if (!_agent) _agent.Reset(gameObject()->GetComponent<NavMeshAgent>());
}

void AIAgentPriority::OnEnable() {
    std::vector<AIAgentPriority*>& group = PriorityGroups()[_priority];
    // Joining comes before the size is read, so the first member gets base + 1, not base + 0.
    group.push_back(this);
    if (NavMeshAgent* agent = _agent.Get())
        agent->SetAvoidancePriority(_priority + static_cast<int>(group.size()));
}

void AIAgentPriority::OnDisable() {
    std::vector<AIAgentPriority*>& group = PriorityGroups()[_priority];
    group.erase(std::remove(group.begin(), group.end(), this), group.end());
}

}  // namespace wf::session

WF_COMPONENT(wf::session::AIAgentPriority, "AIAgentPriority");
