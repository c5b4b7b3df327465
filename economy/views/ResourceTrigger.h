#pragma once
// The trigger volume that reports resource pick-ups to the collector it names.

#include "scene/resources/IBaseResource.h"
#include "scene/resources/ResourceCollector.h"
#include "scene/triggers/BehaviourTargetedTrigger.h"

namespace wf::economy {

class ResourceTrigger
    : public scene::BehaviourTargetedTrigger<scene::IBaseResource, scene::ResourceCollector> {
public:
    using TriggerType = scene::BehaviourTargetedTrigger<scene::IBaseResource, scene::ResourceCollector>;
    WF_SERIALIZABLE_BASES(ResourceTrigger, TriggerType)
};

}  // namespace wf::economy
