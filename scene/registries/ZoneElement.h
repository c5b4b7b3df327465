#pragma once
// The base of the things that belong to a zone and are switched on one at a time by the zone respawn
// managers (spawn points, big trees, holes, enemy sets...). An element registers under its zone (the
// designer's, else the nearest Zone on its object or above) while enabled. The first enable runs only
// OnInstantEnable(); every later enable runs OnEnableAgain() and then OnInstantEnable().

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/serialization/Describe.h"
#include "engine/system/Log.h"
#include "scene/ids/EntityId.h"
#include "scene/registries/Zone.h"
#include "scene/registries/ZoneMultyInstanceBehaviour.h"

namespace wf::scene {

template <class T>
class ZoneElement : public ZoneMultyInstanceBehaviour<Zone, T> {
public:
    // The designer's zone when it exists; otherwise the nearest Zone on this object or its ancestors,
    // remembered; null when there is none.
    Zone* Type() override {
        if (Zone* zone = _type.Get()) return zone;
        Zone* found =
            this->gameObject() ? this->GetGameObject().template GetComponentInParent<Zone>(true) : nullptr;
        _type.Reset(found);
        return found;
    }

    // The text of the element's entity id; empty (and logged) when the designer set none.
    std::string Id() const {
        if (const scene::EntityId* id = _enityId.Get()) return id->Id();
        Debug::LogError("Zone element '" + (this->gameObject() ? this->gameObject()->Name() : this->Name()) +
                        "' has no entity id");
        return {};
    }
    Zone* GetZone() { return Type(); }
    bool UseFirst() const { return _useFirst; }

    // Whether this is its zone's active element; set by the zone respawn managers. Element classes override
    // both sides to show, hide and restore themselves.
    virtual bool Active() const { return _active; }
    virtual void SetActive(bool active) { _active = active; }

    // Designer data for objects built in code.
    void SetEntityId(scene::EntityId* id) { _enityId.Reset(id); }
    void SetZone(Zone* zone) { _type.Reset(zone); }
    void SetUseFirst(bool useFirst) { _useFirst = useFirst; }

protected:
    void Awake() override {}
    void OnEnable() override {
        if (_firstEnableFinished)
            OnEnableAgain();
        else
            _firstEnableFinished = true;
        OnInstantEnable();
        ZoneMultyInstanceBehaviour<Zone, T>::OnEnable();
    }
    // Runs on every enable after the first, before OnInstantEnable().
    virtual void OnEnableAgain() {}
    // Runs on every enable, the first included.
    virtual void OnInstantEnable() {}

private:
    Ref<scene::EntityId> _enityId;
    Ref<Zone> _type;
    bool _useFirst = false;
    bool _firstEnableFinished = false;
    bool _active = false;

public:
    WF_SERIALIZABLE(ZoneElement, WF_FIELD(_enityId), WF_FIELD(_type), WF_FIELD(_useFirst))
};

}  // namespace wf::scene
