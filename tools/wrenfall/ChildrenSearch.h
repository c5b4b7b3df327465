#pragma once
// A watcher's search of an object's children made every frame (for a HUD part that may come later, or the
// parts it follows) is made again only when the answer may differ: something changed at or below the
// root (SubtreeChanges), or, for a search of active objects, an object became active somewhere
// (GameObject::ActivationVersion). An object going inactive is the one change neither tells; a search of
// active objects only drops what it found on such an object as it reads its last answer. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/HierarchyChanges.h"
#include "engine/scene/Object.h"
#include "engine/scene/SiblingOrder.h"

namespace wf::tools {

// Whether a search below a root may answer otherwise than at the last call: the hierarchy's record names
// the root or an object below it (one moved there, given a component or losing one, a child taken away or
// put in another place among its siblings). A change elsewhere, which moves GameObject::HierarchyVersion
// as well, leaves it alone: the HUD's canvas or the hero's model is searched again when it changed, not
// each time something is spawned or destroyed in the level. An object destroyed below the root is told by
// its parent, which lost a child. Each call takes the notes made since the last one, so one asked every
// frame keeps the record short.
class SubtreeChanges {
public:
    bool Since(const GameObject& root) {
        if (!_reader) {
            _reader = std::make_unique<HierarchyChangeReader>(true);
            return true;
        }
        const std::uint64_t version = GameObject::HierarchyVersion();
        const std::uint64_t order = SiblingOrderVersion();
        const bool moved = version != _version || order != _order;
        _version = version;
        _order = order;
        const HierarchyChanges changes = _reader->Take();
        if (changes.dropped) {
            _last.Reset(nullptr);
            return true;
        }
        const auto below = [&root](const GameObject* object) {
            for (; object; object = object->Parent())
                if (object == &root) return true;
            return false;
        };
        // The record does not note an object again while it is its last note, which this reader took: a
        // change of the hierarchy since may then be one more of that object's.
        bool changed = moved && below(_last.Get());
        for (const Ref<GameObject>& noted : changes.objects) changed = changed || below(noted.Get());
        if (!changes.objects.empty()) _last = changes.objects.back();
        return changed;
    }

private:
    // Held apart so that a watcher's parts can move: the record knows its readers by address.
    std::unique_ptr<HierarchyChangeReader> _reader = std::make_unique<HierarchyChangeReader>(true);
    std::uint64_t _version = 0;
    std::uint64_t _order = 0;
    Ref<GameObject> _last;  // the object of the record's last note at the last call
};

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
        if (Stale(root, includeInactive)) {
            _searched = true;
            _root.Reset(const_cast<GameObject*>(&root));
            _includeInactive = includeInactive;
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
        if (Stale(root, includeInactive) || (first && !includeInactive && !IsActive(*first)) ||
            (!first && _firstFound)) {
            _searched = true;
            _root.Reset(const_cast<GameObject*>(&root));
            _includeInactive = includeInactive;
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
    // The last answer may not hold: the changes below the root are taken on every call.
    bool Stale(const GameObject& root, bool includeInactive) {
        const bool changed = _changes.Since(root);
        return changed || !_searched || _root.Get() != &root || _includeInactive != includeInactive ||
               (!includeInactive && _activation != GameObject::ActivationVersion());
    }

    // The object of the component and those above it up to the root are active (the search stops at the
    // first inactive one).
    bool IsActive(const T& component) const { return component.GetGameObject().ActiveInHierarchy(); }

    bool _searched = false;
    Ref<GameObject> _root;
    bool _includeInactive = false;
    SubtreeChanges _changes;
    std::uint64_t _activation = 0;
    std::vector<Ref<T>> _found;
    Ref<T> _first;
    bool _firstFound = false;  // the first search found one (which may have gone since)
};

}  // namespace wf::tools
