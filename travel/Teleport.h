#pragma once
// In-level teleports: a collector (the hero by default) that walks into one is moved, after the designer
// delay, to another. With two teleports on the level the pair sends to each other (the source stays
// remembered at the target, so the target sends back to it); with three or more the teleport screen
// lets the player choose. The teleport a collector arrives at stays inert until a collector leaves it, so
// arriving does not send it straight back. The target's view shows once its building site is complete.

#include <map>
#include <string>
#include <vector>

#include "app/core/Singleton.h"
#include "economy/harvest/ResourceCollector.h"
#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"
#include "scene/effects/Vfx.h"

namespace wf::session::travel {

class Teleport : public economy::ResourceCollectorTrigger {
public:
    // The enabled teleports, in the order they were enabled.
    static const std::vector<Teleport*>& Instances();
    static int Count() { return static_cast<int>(Instances().size()); }
    // The first enabled teleport with the id; null when none.
    static Teleport* GetInstance(const std::string& id);
    static bool IsActive(const std::string& id) { return GetInstance(id) != nullptr; }

    // Where a collector entering here is sent (null when nowhere).
    Teleport* GetTarget();
    // The building site was completed: the target shows.
    void Purchased();

    const std::string& Id() const { return _id; }
    bool IsTarget() const { return _isTarget; }
    // False while a collector that has just arrived here still stands in the volume.
    bool Active() const { return _active; }
    bool IsSending(const economy::ResourceCollector& collector) const {
        return _interactions.count(&collector) != 0;
    }

    // Designer data for teleports built in code.
    void SetId(std::string id) { _id = std::move(id); }
    void SetIsTarget(bool value) { _isTarget = value; }
    void SetVfx(scene::Vfx* vfx) { _vfx.Reset(vfx); }
    void SetResourceReceiver(economy::LimitedResourceReceiver* receiver) {
        _resourceReceiver.Reset(receiver);
    }

    void OnBeginInteraction(economy::ResourceCollector& collector) override;
    void OnEndInteraction(economy::ResourceCollector& collector) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Routine TeleportRoutine(Ref<economy::ResourceCollector> collector, Ref<Teleport> target);

    std::string _id;
    Ref<scene::Vfx> _vfx;
    Ref<economy::LimitedResourceReceiver> _resourceReceiver;
    bool _isTarget = false;
    std::map<const economy::ResourceCollector*, RoutineHandle> _interactions;
    bool _active = true;
    EventConnection _receiverFull;

public:
    WF_SERIALIZABLE_DERIVED(Teleport, economy::ResourceCollectorTrigger, WF_FIELD(_id), WF_FIELD(_vfx),
                            WF_FIELD(_resourceReceiver), WF_FIELD(_isTarget))
};

// The level's target point: its view shows once revealed, and it remembers the teleport that last sent
// a collector to it.
class TeleportTarget : public app::Singleton<TeleportTarget> {
public:
    void Show();
    void Activate(Teleport& source);
    Teleport* GetTeleport() const { return _teleport.Get(); }
    Teleport* LastSource() const { return _lastSource.Get(); }

    // Designer data for a target built in code.
    void SetTeleport(Teleport* teleport) { _teleport.Reset(teleport); }
    void SetView(GameObject* view) { _view.Reset(view); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    Ref<GameObject> _view;
    Ref<scene::Vfx> _idleVfx;
    Ref<Teleport> _teleport;
    Ref<Teleport> _lastSource;

public:
    WF_SERIALIZABLE(TeleportTarget, WF_FIELD(_view), WF_FIELD(_idleVfx), WF_FIELD(_teleport))
};

}  // namespace wf::session::travel
