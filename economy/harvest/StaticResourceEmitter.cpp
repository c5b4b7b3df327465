#include "economy/harvest/StaticResourceEmitter.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "settings/GameSettings.h"
#include "settings/ResourceEmitterParameters.h"

namespace wf::economy {

void StaticResourceEmitter::OnEnable() {
    TypedInstanceBehaviour::OnEnable();
    _reviveTime = kDefaultReviveTime;
    if (const settings::GameSettings* settings = settings::GameSettings::Instance())
        if (const settings::ResourceEmitterSettings* record =
                settings->GetResourceEmitterSettings(_resourceType))
            _reviveTime = record->ReviveTime();
    // While its scene is still loading the level's pick-up factory may come later in it: the first
    // pick-up waits for Start, when the whole scene is up.
    if (!_started && !ResourceFactory::Instance()) {
        _layAtStart = true;
        return;
    }
    CreateResource();
}

void StaticResourceEmitter::Start() {
    _started = true;
    if (!_layAtStart) return;
    _layAtStart = false;
    if (!_resource) CreateResource();
}

void StaticResourceEmitter::OnDisable() {
    TypedInstanceBehaviour::OnDisable();
    // The timer stops with the emitter; a pick-up still lying stays where it is, unheard.
    _collectedConnection = {};
    if (_reviveRoutine.IsRunning()) StopRoutine(_reviveRoutine);
    _reviveRoutine = {};
    IsResourceReady = false;
}

void StaticResourceEmitter::CreateResource() {
    Resource* pickup =
        Resource::CreateDrop(_resourceType, GetTransform().Position(), 1, kFlags, std::string(kPlacement));
    _resource.Reset(pickup);
    if (!pickup) return;
    Ref<StaticResourceEmitter> self(this);
    _collectedConnection =
        pickup->Collected.Connect([self](scene::IBaseResource&, scene::ResourceCollector&) {
            if (self) self->ResourceCollected();
        });
    IsResourceReady = true;
}

void StaticResourceEmitter::ResourceCollected() {
    IsResourceReady = false;
    _collectedConnection = {};
    _resource.Reset(nullptr);
    EmmitedResourceCollected.Invoke();
    if (gameObject()->ActiveInHierarchy()) _reviveRoutine = StartRoutine(ReviveRoutine());
}

Routine StaticResourceEmitter::ReviveRoutine() {
    co_await WaitForSeconds{_reviveTime};
    CreateResource();
}

}  // namespace wf::economy

WF_COMPONENT(wf::economy::StaticResourceEmitter, "StaticResourceEmitter");
