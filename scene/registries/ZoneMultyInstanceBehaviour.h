#pragma once
// A component base that keeps, for its deriving class Behaviour, one static set of enabled instances per
// group object (in practice a Zone; groups compare by identity) and one set of all enabled instances. An
// instance without a group is registered only in the set of all. Sets iterate in order of enabling and
// outlive scenes; a group's set, once made, is kept even when it empties.

#include <optional>
#include <unordered_map>

#include "engine/scene/Component.h"
#include "scene/registries/InstanceSet.h"

namespace wf::scene {

template <class BehaviourType, class Behaviour>
class ZoneMultyInstanceBehaviour : public wf::Component {
public:
    // The group object this instance belongs to; null when it has none.
    virtual BehaviourType* Type() = 0;

    // The live set of the group's enabled instances (created empty and kept for a group that has none).
    static const InstanceSet<Behaviour>& GetInstances(const BehaviourType* group) {
        static const InstanceSet<Behaviour> none;
        if (!group) return none;
        return _instancesByZone[group->GetInstanceID()];
    }
    // The live set of all enabled instances.
    static const InstanceSet<Behaviour>& GetInstances() { return _instances; }

protected:
    // Deriving classes that override these call them.
    void OnEnable() override {
        if (BehaviourType* group = Type(); group && !group->IsDestroyed()) {
            const int key = group->GetInstanceID();
            _instancesByZone[key].Add(Self());
            _registeredGroup = key;
        }
        _instances.Add(Self());
    }
    // Leaves the group set it joined (even when the group was changed or destroyed since), then the set of
    // all.
    void OnDisable() override {
        if (_registeredGroup) {
            if (auto it = _instancesByZone.find(*_registeredGroup); it != _instancesByZone.end())
                it->second.Remove(Self());
            _registeredGroup.reset();
        }
        _instances.Remove(Self());
    }

private:
    Behaviour* Self() { return static_cast<Behaviour*>(this); }

    // The group joined at the last enable, by instance id (ids are never reused, addresses may be).
    std::optional<int> _registeredGroup;

    // Keyed by the group's instance id; map nodes never move, so handed-out sets stay valid.
    static inline std::unordered_map<int, InstanceSet<Behaviour>> _instancesByZone;
    static inline InstanceSet<Behaviour> _instances;
};

}  // namespace wf::scene
