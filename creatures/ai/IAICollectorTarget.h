#pragma once
// A place a worker can work at: it answers whether a worker carrying or gathering a resource type,
// through its collector, can work there now.

#include "creatures/core/IAITarget.h"
#include "settings/SettingsEnums.h"

namespace wf::creatures {

class ResourceCollector;

class IAICollectorTarget : public session::IAITarget {
public:
    virtual bool IsReady(settings::ResourceType resourceType, ResourceCollector* resourceCollector) = 0;
};

}  // namespace wf::creatures
