#pragma once
// A place where one pick-up of its type always lies (an oyster bed): the pick-up is static (ready at
// once, never hidden) and, once taken, the next one appears after the revive time of the type's emitter
// settings (60 s without a record). The timer runs only while the emitter is enabled; enabled again, it
// lays a fresh pick-up at once. The enabled emitters are listed under their type.

#include "economy/resources/Resource.h"
#include "engine/core/Event.h"
#include "engine/scene/RefSerializer.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "scene/registries/TypedInstanceBehaviour.h"
#include "settings/SettingsEnums.h"

namespace wf::economy {

class StaticResourceEmitter
    : public scene::TypedInstanceBehaviour<settings::ResourceType, StaticResourceEmitter> {
public:
    static constexpr float kDefaultReviveTime = 60.0f;
    static constexpr std::string_view kPlacement = "static_resource_spawn";
    static constexpr ResourceBehaviourType kFlags =
        ResourceBehaviourType::Static | ResourceBehaviourType::DontDestroy;

    settings::ResourceType Type() const override { return _resourceType; }
    settings::ResourceType ResourceType() const { return _resourceType; }
    bool IsResourceReady = false;
    float ReviveTime() const { return _reviveTime; }
    Resource* CurrentResource() const { return _resource.Get(); }

    // Raised when the lying pick-up was taken.
    Event<> EmmitedResourceCollected;

    void SetResourceType(settings::ResourceType type) { _resourceType = type; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void CreateResource();
    void ResourceCollected();
    Routine ReviveRoutine();

    settings::ResourceType _resourceType = settings::ResourceType::None;
    float _reviveTime = kDefaultReviveTime;
    Ref<Resource> _resource;
    EventConnection _collectedConnection;
    RoutineHandle _reviveRoutine;
    bool _started = false;
    bool _layAtStart = false;

public:
    WF_SERIALIZABLE(StaticResourceEmitter, WF_FIELD(_resourceType))
};

}  // namespace wf::economy
