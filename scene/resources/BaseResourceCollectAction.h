#pragma once
// A pick-up's own collect movement (chests open before they fly). A pick-up that names one hands its
// whole collect to it; the action must call onCollected with the target and then destroy.

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Transform.h"

namespace wf::scene {

class BaseResourceCollectAction : public Component {
public:
    virtual Routine Collect(Transform& target, float time, std::function<void(Transform&)> onCollected,
                            std::function<void()> destroy) = 0;

protected:
    BaseResourceCollectAction() = default;
};

}  // namespace wf::scene
