#pragma once
// Shared by the pick-up tests: a resource holder whose pose is its own scene object's transform.

#include "economy/resources/IResourceHolder.h"
#include "engine/scene/GameObject.h"

namespace wf::economy::testing {

class Holder : public IResourceHolder {
public:
    explicit Holder(Vector3 at) : object(GameObject::Create("Holder")) {
        object->GetTransform().SetPosition(at);
    }
    Transform* GetPose(settings::ResourceType) override { return &object->GetTransform(); }
    GameObject* object;
};

}  // namespace wf::economy::testing
