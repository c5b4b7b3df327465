#pragma once
// A water well water workers take water from: ready while the storage holds some of the type.

#include "creatures/ai/AIBaseStorage.h"

namespace wf::creatures {

class AIResourceMine : public AIBaseStorage<AIResourceMine> {
public:
    bool IsReady(settings::ResourceType resourceType, ResourceCollector* /*resourceCollector*/) override {
        return HasResource(resourceType);
    }

    WF_SERIALIZABLE_DERIVED(AIResourceMine, AIBaseStorage<AIResourceMine>)
};

}  // namespace wf::creatures
