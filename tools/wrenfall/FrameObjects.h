#pragma once
// The objects the play's watchers are handed in a frame (those that appeared since the last one, or every
// active object), with their components sorted by class the first time a kind is asked for. The hundred-odd
// watchers each ask for their own kinds among the same objects: each question then costs a look at those
// of the run's classes that may be of the kind (most kinds none), not a cast of every component, nor a
// question to each class met. Main thread only.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/GameObject.h"

namespace wf::tools {

namespace frame_objects {

// The number of the component's class in the run (each class met gets the next one, kept for the run).
std::uint32_t ClassNumber(const Component& component);
// The numbers of the classes met so far that are made of a class of the name of this hash
// (typeid(T).hash_code()): themselves, one of their bases or theirs. The list grows as classes are met.
const std::vector<std::uint32_t>& ClassesMadeOf(std::size_t typeHash);

}  // namespace frame_objects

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
        if (_objects.empty()) return {};
        if (!_indexed) Index();
        // Most kinds asked for are none of the classes met so far in the run: that takes no look at this
        // list's classes.
        static const std::vector<std::uint32_t>& classes =
            frame_objects::ClassesMadeOf(component_cast::TypeHash<T>());
        if (classes.empty() || _members.empty()) return {};
        return Found<T>(classes);
    }

private:
    template <class T>
    [[gnu::noinline]] std::vector<T*> Found(const std::vector<std::uint32_t>& classes) const {
        // The classes of the list that are a T, in the order met: those of the run's classes made of a
        // class of T's name that the list holds, each confirmed by a cast (a class of that name may be
        // another, or a base reached twice).
        std::vector<std::uint32_t> matched;
        for (std::uint32_t number : classes) {
            const auto member = std::lower_bound(_members.begin(), _members.end(), Member{number, 0});
            if (member == _members.end() || member->number != number) continue;
            if (ComponentAs<T>(_components[_classes[member->at].at.front()])) matched.push_back(member->at);
        }
        if (matched.empty()) return {};
        std::vector<T*> found;
        if (matched.size() == 1) {
            const Class& only = _classes[matched.front()];
            found.reserve(only.at.size());
            for (std::uint32_t i : only.at) found.push_back(ComponentAs<T>(_components[i]));
            return found;
        }
        std::vector<std::uint32_t> at;
        for (std::uint32_t c : matched) at.insert(at.end(), _classes[c].at.begin(), _classes[c].at.end());
        std::sort(at.begin(), at.end());
        found.reserve(at.size());
        for (std::uint32_t i : at) found.push_back(ComponentAs<T>(_components[i]));
        return found;
    }

    // Where the components of one class stand among all.
    struct Class {
        std::vector<std::uint32_t> at;
    };
    // A class met: its number in the run, and where it stands among the classes met.
    struct Member {
        std::uint32_t number = 0;
        std::uint32_t at = 0;
        bool operator<(const Member& other) const { return number < other.number; }
    };

    [[gnu::noinline]] void Index() const {
        if (_indexed) return;
        _indexed = true;
        // The classes met, in the order met. A frame's objects bring a handful: they are looked for in
        // that list, the last one met first; a long list (every active object) is looked up by class.
        std::vector<const component_cast::CastTable*> tables;
        std::unordered_map<const component_cast::CastTable*, std::uint32_t> classOf;
        std::uint32_t last = 0;
        for (GameObject* object : _objects)
            for (const auto& component : object->Components()) {
                if (component->IsDestroyRequested()) continue;
                const component_cast::CastTable* table = &component->Casts();
                std::uint32_t c = 0;
                if (!tables.empty() && tables[last] == table) {
                    c = last;
                } else if (tables.size() < kListedClasses) {
                    c = static_cast<std::uint32_t>(std::find(tables.begin(), tables.end(), table) -
                                                   tables.begin());
                } else {
                    if (classOf.empty())
                        for (std::uint32_t i = 0; i < tables.size(); ++i) classOf.emplace(tables[i], i);
                    c = classOf.try_emplace(table, static_cast<std::uint32_t>(tables.size())).first->second;
                }
                if (c == tables.size()) {
                    tables.push_back(table);
                    _classes.emplace_back();
                }
                last = c;
                _classes[c].at.push_back(static_cast<std::uint32_t>(_components.size()));
                _components.push_back(component.get());
            }
        _members.reserve(_classes.size());
        for (std::uint32_t c = 0; c < _classes.size(); ++c)
            _members.push_back({frame_objects::ClassNumber(*_components[_classes[c].at.front()]), c});
        std::sort(_members.begin(), _members.end());
    }

    static constexpr std::size_t kListedClasses = 24;

    std::vector<GameObject*> _objects;
    mutable bool _indexed = false;
    mutable std::vector<Component*> _components;
    mutable std::vector<Class> _classes;
    // The classes met by their numbers in the run.
    mutable std::vector<Member> _members;
};

}  // namespace wf::tools
