#pragma once
// The objects the play's watchers are handed in a frame (those that appeared since the last one, or every
// active object), with their components sorted by class the first time a kind is asked for. The hundred-odd
// watchers each ask for their own kinds among the same objects: each question then costs a look at the
// classes met there (a class's answer is kept by ComponentAs), not a cast of every component.

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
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
        if (_objects.empty()) return {};
        if (!_indexed) Index();
        // Most kinds asked for are not among a frame's objects, and the same classes come again frame
        // after frame: that none of these classes is a T is known without a call.
        if (_classesId == NoneOf<T>()) return {};
        return Found<T>();
    }

private:
    // The set of classes last found to hold no T (0: none yet).
    template <class T>
    static std::uint64_t& NoneOf() {
        static std::uint64_t classes = 0;
        return classes;
    }

    template <class T>
    [[gnu::noinline]] std::vector<T*> Found() const {
        if (_classes.empty()) return {};
        const std::vector<std::uint32_t>& matched = Matched<T>();
        if (matched.empty()) {
            NoneOf<T>() = _classesId;
            return {};
        }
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

    // Which of the classes met are a T: that depends only on the classes met, so the answers for the last
    // few sets of classes (the objects that become active every frame) are kept, the last one read first.
    template <class T>
    const std::vector<std::uint32_t>& Matched() const {
        struct Memo {
            std::uint64_t classes = 0;
            std::vector<std::uint32_t> matched;
        };
        static std::array<Memo, 4> memos;
        static std::size_t next = 0;
        static std::size_t last = 0;
        if (memos[last].classes == _classesId) return memos[last].matched;
        for (std::size_t m = 0; m < memos.size(); ++m)
            if (memos[m].classes == _classesId) {
                last = m;
                return memos[m].matched;
            }
        last = next++ % memos.size();
        Memo& fresh = memos[last];
        fresh.classes = _classesId;
        fresh.matched.clear();
        for (std::uint32_t c = 0; c < _classes.size(); ++c)
            if (ComponentAs<T>(_components[_classes[c].at.front()])) fresh.matched.push_back(c);
        return fresh.matched;
    }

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
        if (_classes.empty()) return;
        // The classes met, in the order met, by number: equal numbers, equal classes in the same order.
        static std::map<std::vector<const component_cast::CastTable*>, std::uint64_t> numbers;
        _classesId = numbers.try_emplace(std::move(tables), numbers.size() + 1).first->second;
    }

    static constexpr std::size_t kListedClasses = 24;

    std::vector<GameObject*> _objects;
    mutable bool _indexed = false;
    mutable std::vector<Component*> _components;
    mutable std::vector<Class> _classes;
    mutable std::uint64_t _classesId = 0;  // 0: no classes
};

}  // namespace wf::tools
