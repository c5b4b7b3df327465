#pragma once
// A component base that keeps a static list of the enabled instances of its deriving class T, in order of
// enabling: an instance joins when enabled and leaves when disabled (destruction disables first). One list
// per deriving class; the list outlives scenes.

#include <algorithm>
#include <vector>

#include "engine/scene/Component.h"

namespace wf::scene {

template <class T>
class MultiInstanceBehaviour : public wf::Component {
public:
    // The live list; it changes as instances are enabled and disabled.
    static const std::vector<T*>& GetInstances() { return _instances; }

protected:
    // Deriving classes that override these call them.
    void OnEnable() override { _instances.push_back(Self()); }
    void OnDisable() override {
        auto it = std::find(_instances.begin(), _instances.end(), Self());
        if (it != _instances.end()) _instances.erase(it);
    }

private:
    T* Self() { return static_cast<T*>(this); }

    static inline std::vector<T*> _instances;
};

}  // namespace wf::scene
