#pragma once
// A registered place with a resource storage that creatures walk to: workers deliver into storages and
// take water from wells, surface enemies look for storages holding resources. Only enabled ones are
// listed (GetInstances()). Visitors are spread over the target points in turn.

#include <string>
#include <vector>

#include "creatures/ai/IAICollectorTarget.h"
#include "economy/storages/ResourceStorage.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"
#include "scene/registries/MultiInstanceBehaviour.h"

namespace wf::creatures {

template <class T>
class AIBaseStorage : public scene::MultiInstanceBehaviour<T>, public IAICollectorTarget {
    using Registry = scene::MultiInstanceBehaviour<T>;

public:
    // The next target point; source is not looked at. A storage the scene gave no point logs an error and
    // answers its own position.
    Vector3 GetTargetPoint(const Transform& /*source*/) override {
        if (_targetPoints.empty()) {
            Debug::LogError("AI storage \"" + this->GetGameObject().Name() + "\" has no target points.");
            return this->GetTransform().Position();
        }
        if (_targetPointIndex >= static_cast<int>(_targetPoints.size())) _targetPointIndex = 0;
        const Transform* point = _targetPoints[_targetPointIndex].Get();
        _targetPointIndex = (_targetPointIndex + 1) % static_cast<int>(_targetPoints.size());
        return point ? point->Position() : this->GetTransform().Position();
    }

    bool HasAvailablePlace(settings::ResourceType resourceType) const {
        return _resourceStorage && _resourceStorage->GetAvailablePlace(resourceType) > 0;
    }
    bool HasResource(settings::ResourceType resourceType) const {
        return _resourceStorage && _resourceStorage->GetResource(resourceType) > 0;
    }
    bool ContainsResources() const { return _resourceStorage && _resourceStorage->GetResourcesTotal() > 0; }

    economy::ResourceStorage* Storage() const { return _resourceStorage.Get(); }
    // For scenes set up in code; designers set the fields.
    void SetStorage(economy::ResourceStorage* storage) { _resourceStorage.Reset(storage); }
    void SetTargetPoints(std::vector<Ref<Transform>> points) { _targetPoints = std::move(points); }

protected:
    AIBaseStorage() = default;

    Ref<economy::ResourceStorage> _resourceStorage;
    std::vector<Ref<Transform>> _targetPoints;
    int _targetPointIndex = 0;

public:
    WF_SERIALIZABLE(AIBaseStorage, WF_FIELD(_resourceStorage), WF_FIELD(_targetPoints))
};

}  // namespace wf::creatures
