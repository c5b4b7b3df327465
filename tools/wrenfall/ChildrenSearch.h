#pragma once
// A watcher's search of an object's children made every frame (for a HUD part that may come later, or the
// parts it follows) is made again only when the hierarchy may answer otherwise: a component attached or
// going, an object moved (GameObject::HierarchyVersion), or an object becoming active
// (GameObject::ActivationVersion). An object going inactive is the one change neither tells; a search of
// active objects only drops what it found on such an object as it reads its last answer. Main thread only.

#include <cstdint>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace wf::tools {

template <class T>
class ChildrenSearch {
public:
    // What root.GetComponentsInChildren<T>(includeInactive) gives now.
    std::vector<T*> In(const GameObject& root, bool includeInactive) {
        std::vector<T*> found;
        AddIn(root, includeInactive, found);
        return found;
    }
    // The same, added to the end of a list the caller keeps (no list made anew each frame).
    void AddIn(const GameObject& root, bool includeInactive, std::vector<T*>& found) {
        if (!_searched || _root.Get() != &root || _includeInactive != includeInactive ||
            _hierarchy != GameObject::HierarchyVersion() || _activation != GameObject::ActivationVersion()) {
            _searched = true;
            _root.Reset(const_cast<GameObject*>(&root));
            _includeInactive = includeInactive;
            _hierarchy = GameObject::HierarchyVersion();
            _activation = GameObject::ActivationVersion();
            _found.clear();
            for (T* each : root.GetComponentsInChildren<T>(includeInactive)) _found.emplace_back(each);
        }
        for (const Ref<T>& each : _found)
            if (T* component = each.Get(); component && (includeInactive || IsActive(*component)))
                found.push_back(component);
    }
    // What root.GetComponentInChildren<T>(includeInactive) gives now. A component found stays the first
    // while it stays active: what might come before it had been passed over.
    T* FirstIn(const GameObject& root, bool includeInactive) {
        T* first = _first.Get();
        if (!_searched || _root.Get() != &root || _includeInactive != includeInactive ||
            _hierarchy != GameObject::HierarchyVersion() || _activation != GameObject::ActivationVersion() ||
            (first && !includeInactive && !IsActive(*first)) || (!first && _firstFound)) {
            _searched = true;
            _root.Reset(const_cast<GameObject*>(&root));
            _includeInactive = includeInactive;
            _hierarchy = GameObject::HierarchyVersion();
            _activation = GameObject::ActivationVersion();
            first = root.GetComponentInChildren<T>(includeInactive);
            _first.Reset(first);
            _firstFound = first != nullptr;
        }
        return first;
    }

    void Clear() {
        _searched = false;
        _root.Reset(nullptr);
        _found.clear();
        _first.Reset(nullptr);
        _firstFound = false;
    }

private:
    // The object of the component and those above it up to the root are active (the search stops at the
    // first inactive one).
    bool IsActive(const T& component) const { return component.GetGameObject().ActiveInHierarchy(); }

    bool _searched = false;
    Ref<GameObject> _root;
    bool _includeInactive = false;
    std::uint64_t _hierarchy = 0;
    std::uint64_t _activation = 0;
    std::vector<Ref<T>> _found;
    Ref<T> _first;
    bool _firstFound = false;  // the first search found one (which may have gone since)
};

}  // namespace wf::tools
