#pragma once
// What the level's list of resource counters asks of each counter it copies from its template: the
// economy's resource indicator shows a resource type (with its icon) and a count.

#include "settings/SettingsEnums.h"

namespace wf::session {

class IResourceCounterView {
public:
    virtual ~IResourceCounterView() = default;
    virtual void ShowResourceType(settings::ResourceType type) = 0;
    // A count other than the shown one bounces the counter.
    virtual void ShowCount(int count) = 0;
};

}  // namespace wf::session
