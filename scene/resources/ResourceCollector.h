#pragma once
// The harvesting component of the hero and of workers: the target side of the pick-up triggers, and the
// goal of every collect flight (its transform). The resource economy gives it its filter and hooks.

#include "scene/resources/IBaseResource.h"
#include "scene/triggers/BehaviourTriggerTarget.h"

namespace wf::scene {

class ResourceCollector : public BehaviourTriggerTarget<IBaseResource> {
protected:
    ResourceCollector() = default;
};

}  // namespace wf::scene
