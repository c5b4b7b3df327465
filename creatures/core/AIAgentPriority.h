#pragma once
// Gives each navigation agent of a group its own avoidance priority, so that two agents of the group
// meeting on a narrow path never block each other alike: the agents of one base priority are ranked by
// the order they were enabled (base + 1 for the first, base + 2 for the second, ...). Leaving the group
// renumbers nobody, so a later member may share a number with an earlier one. The groups are
// class-wide and hold exactly the enabled components.

#include <map>
#include <vector>

#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"

namespace wf::session {

class AIAgentPriority : public Component {
public:
    static constexpr int kDefaultPriority = 50;

    int Priority() const { return _priority; }
    // The enabled members of the base priority, in the order they were enabled.
    static const std::vector<AIAgentPriority*>& Group(int priority);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    static std::map<int, std::vector<AIAgentPriority*>>& PriorityGroups();

    Ref<NavMeshAgent> _agent;
    int _priority = kDefaultPriority;

public:
    WF_SERIALIZABLE(AIAgentPriority, WF_FIELD(_agent), WF_FIELD(_priority))
};

}  // namespace wf::session
