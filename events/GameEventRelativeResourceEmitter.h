#pragma once
// On a world pickup's template: while an event runs, collecting the pickup may drop event resources where
// it lay (the event's conditions for picked-up resources of its type), and the same collector takes them
// at once.

#include "economy/resources/Resource.h"
#include "engine/serialization/Describe.h"
#include "session/manager/IGameEventResources.h"

namespace wf::events {

class GameEventRelativeResourceEmitter : public Component {
public:
    economy::Resource* Pickup() const { return _resource.Get(); }
    // Asks these events rather than the game manager's.
    void SetEventResources(session::IGameEventResources* events) { _events = events; }

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void OnInitialized();
    void OnCollected(scene::IBaseResource& pickup, scene::ResourceCollector& collector);

    Ref<economy::Resource> _resource;
    SubscriptionId _initialized = 0;
    SubscriptionId _collected = 0;
    session::IGameEventResources* _events = nullptr;

public:
    WF_SERIALIZABLE(GameEventRelativeResourceEmitter)
};

}  // namespace wf::events
