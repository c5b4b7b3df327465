#pragma once
// A component base that keeps a static list of the enabled instances of its deriving class Behaviour, each
// reporting a key through Type(); GetInstance(key) finds the first enabled one with that key. One list per
// deriving class, in order of enabling; the list outlives scenes.

#include <algorithm>
#include <vector>

#include "engine/scene/Component.h"

namespace wf::scene {

template <class BehaviourType, class Behaviour>
class TypedInstanceBehaviour : public wf::Component {
public:
    // This instance's key.
    virtual BehaviourType Type() const = 0;

    // The live list of enabled instances.
    static const std::vector<Behaviour*>& Instances() { return _instances; }
    static const std::vector<Behaviour*>& GetInstances() { return _instances; }

    // The first instance, in order of enabling, whose key equals `key`; null when there is none.
    static Behaviour* GetInstance(const BehaviourType& key) {
        for (Behaviour* instance : _instances)
            if (instance->Type() == key) return instance;
        return nullptr;
    }

protected:
    // Deriving classes that override these call them.
    void OnEnable() override { _instances.push_back(Self()); }
    void OnDisable() override {
        auto it = std::find(_instances.begin(), _instances.end(), Self());
        if (it != _instances.end()) _instances.erase(it);
    }

private:
    Behaviour* Self() { return static_cast<Behaviour*>(this); }

    static inline std::vector<Behaviour*> _instances;
};

}  // namespace wf::scene
