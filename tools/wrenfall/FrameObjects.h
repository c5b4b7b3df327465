#pragma once
// The objects the play's watchers are handed in a frame (those that appeared since the last one, or every
// active object), with their components sorted by class the first time a kind is asked for. The hundred-odd
// watchers each ask for their own kinds among the same objects: each question then costs a look at the
// classes met there (a class's answer is kept by ComponentAs), not a cast of every component.

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace wf::tools {

class FrameObjects {
public:
    FrameObjects() = default;
    // Implicit: a watcher handed a plain list (the objects it looks at again) reads it the same way.
    FrameObjects(std::vector<GameObject*> objects) : _objects(std::move(objects)) {}

    const std::vector<GameObject*>& Objects() const { return _objects; }
    operator const std::vector<GameObject*>&() const { return _objects; }
    auto begin() const { return _objects.begin(); }
    auto end() const { return _objects.end(); }
    std::size_t size() const { return _objects.size(); }
    bool empty() const { return _objects.empty(); }
    GameObject* operator[](std::size_t i) const { return _objects[i]; }

    // The components of type T of the objects, in their order and each object's attachment order, none
    // waiting for destruction as the objects were first asked about: what a search of them gives.
    template <class T>
    std::vector<T*> Of() const {
        Index();
        std::vector<const Class*> matched;
        for (const Class& each : _classes)
            if (ComponentAs<T>(_components[each.at.front()])) matched.push_back(&each);
        std::vector<T*> found;
        if (matched.empty()) return found;
        if (matched.size() == 1) {
            found.reserve(matched.front()->at.size());
            for (std::uint32_t i : matched.front()->at) found.push_back(ComponentAs<T>(_components[i]));
            return found;
        }
        std::vector<std::uint32_t> at;
        for (const Class* each : matched) at.insert(at.end(), each->at.begin(), each->at.end());
        std::sort(at.begin(), at.end());
        found.reserve(at.size());
        for (std::uint32_t i : at) found.push_back(ComponentAs<T>(_components[i]));
        return found;
    }

private:
    // Where the components of one class stand among all.
    struct Class {
        std::vector<std::uint32_t> at;
    };

    void Index() const {
        if (_indexed) return;
        _indexed = true;
        std::unordered_map<const component_cast::CastTable*, std::uint32_t> classOf;
        for (GameObject* object : _objects)
            for (const auto& component : object->Components()) {
                if (component->IsDestroyRequested()) continue;
                const auto [entry, added] =
                    classOf.try_emplace(&component->Casts(), static_cast<std::uint32_t>(_classes.size()));
                if (added) _classes.emplace_back();
                _classes[entry->second].at.push_back(static_cast<std::uint32_t>(_components.size()));
                _components.push_back(component.get());
            }
    }

    std::vector<GameObject*> _objects;
    mutable bool _indexed = false;
    mutable std::vector<Component*> _components;
    mutable std::vector<Class> _classes;
};

}  // namespace wf::tools
