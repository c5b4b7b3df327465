#pragma once
// A place a worker can work at: it answers whether a worker carrying or gathering a resource type,
// through its collector, can work there now.

#include "creatures/core/IAITarget.h"
#include "settings/SettingsEnums.h"

namespace wf::economy {
class ResourceCollector;
}

namespace wf::creatures {

// The economy's harvesting collector: a worker's own collector is one.
using economy::ResourceCollector;

class IAICollectorTarget : public session::IAITarget {
public:
    virtual bool IsReady(settings::ResourceType resourceType, ResourceCollector* resourceCollector) = 0;
};

}  // namespace wf::creatures
