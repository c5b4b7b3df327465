#pragma once
// Anything resources fly from or to (collectors, storages, receivers): the transform where a resource of
// the type leaves or arrives. Holders without a pose of their own for a type give their default pose.

#include <memory>

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "settings/SettingsEnums.h"

namespace wf::economy {

class IResourceHolder {
public:
    virtual ~IResourceHolder() = default;
    virtual Transform* GetPose(settings::ResourceType type) = 0;
};

// A holder kept across frames by something flying to or from it: a holder that is a scene object and
// is destroyed meanwhile gives no pose any more instead of being called after its end.
class HolderRef {
public:
    HolderRef() = default;
    explicit HolderRef(IResourceHolder& holder) : _holder(&holder) {
        if (auto* object = dynamic_cast<Object*>(&holder)) _alive = object->Handle();
    }

    // The holder's pose for the type, or none once the holder is gone.
    Transform* Pose(settings::ResourceType type) const {
        if (!_holder || (_alive && !_alive->object)) return nullptr;
        return _holder->GetPose(type);
    }

private:
    IResourceHolder* _holder = nullptr;
    std::shared_ptr<ObjectHandle> _alive;
};

}  // namespace wf::economy
