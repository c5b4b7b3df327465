#pragma once
// Where workers deliver what they gathered: ready while the storage has place for the type.

#include "creatures/ai/AIBaseStorage.h"

namespace wf::creatures {

class AIStorage : public AIBaseStorage<AIStorage> {
public:
    bool IsReady(settings::ResourceType resourceType, ResourceCollector* /*resourceCollector*/) override {
        return HasAvailablePlace(resourceType);
    }

    WF_SERIALIZABLE_DERIVED(AIStorage, AIBaseStorage<AIStorage>)
};

}  // namespace wf::creatures
