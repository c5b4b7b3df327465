/*
 * Chains two subscriptions on the pickup beside it: its Initialized signal makes the emitter
 * subscribe to Collected, and Collected asks for event drops and passes them to the collector. The
 * pickup is held through a Ref that each handler checks before use.
 */
#include "events/GameEventRelativeResourceEmitter.h"

#include "economy/harvest/ResourceCollector.h"
#include "economy/resources/GameEventDrops.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"

namespace wf::events {

void GameEventRelativeResourceEmitter::Awake() {
    _resource.Reset(GetGameObject().GetComponent<economy::Resource>());
    if (!_resource) return;
    _initialized = _resource->Initialized.Subscribe([this](scene::IBaseResource&) { OnInitialized(); });
}

void GameEventRelativeResourceEmitter::OnInitialized() {
    // Every initialisation clears the pickup's collected handlers: listen again.
    if (economy::Resource* pickup = _resource.Get())
        _collected = pickup->Collected.Subscribe(
            [this](scene::IBaseResource& collected, scene::ResourceCollector& collector) {
                OnCollected(collected, collector);
            });
}

// Only the Collected subscription ends here. Initialized stays until OnDestroy, so a later
// initialisation of the pickup subscribes to Collected again.
void GameEventRelativeResourceEmitter::OnDisable() {
    if (economy::Resource* pickup = _resource.Get()) pickup->Collected.Unsubscribe(_collected);
    _collected = 0;
}

void GameEventRelativeResourceEmitter::OnDestroy() {
    if (economy::Resource* pickup = _resource.Get()) pickup->Initialized.Unsubscribe(_initialized);
    _initialized = 0;
}

void GameEventRelativeResourceEmitter::OnCollected(scene::IBaseResource& pickup,
                                                   scene::ResourceCollector& collector) {
    economy::Resource* resource = _resource.Get();
    if (!resource) return;
    economy::GameEventDropRequest request;
    request.source = settings::GameEventResourceSource::Resource;
    // The pickup's own type travels with the request, so that conditions can depend on what was
    // picked up.
    request.linkedResourceType = resource->Type();
    const std::vector<economy::Resource*> drops = economy::DropGameEventResources(
        _events ? _events : economy::GameEventResources(), request, GetTransform().Position(),
        scene::ResourceBehaviourType::DontWaste, pickup.Placement());
    // The drops have been requested by now, so a collector of another class ends the work here
    // without taking them.
    auto* taker = dynamic_cast<economy::ResourceCollector*>(&collector);
    if (!taker) return;
    for (economy::Resource* drop : drops)
        if (drop) taker->ForceCollectResource(*drop, true);
}

}  // namespace wf::events

WF_COMPONENT(wf::events::GameEventRelativeResourceEmitter, "GameEventRelativeResourceEmitter");
