#pragma once
// Anything resources fly from or to (collectors, storages, receivers): the transform where a resource of
// the type leaves or arrives. Holders without a pose of their own for a type give their default pose.

#include "engine/scene/Transform.h"
#include "settings/SettingsEnums.h"

namespace wf::economy {

class IResourceHolder {
public:
    virtual ~IResourceHolder() = default;
    virtual Transform* GetPose(settings::ResourceType type) = 0;
};

}  // namespace wf::economy
