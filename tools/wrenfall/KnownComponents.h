#pragma once
// The components of a kind in the loaded scenes, for a watcher that looks at them every frame. The scenes
// are looked at again only when the hierarchy (GameObject::HierarchyVersion), the order of some siblings
// (SiblingOrderVersion) or the loaded scenes changed, since only then can a component come or go or be
// met in another order; and one look serves every kind the watchers follow (SceneComponents), so a frame
// after such a change costs one look at the objects, not one per kind. That look walks only the objects
// the hierarchy's record of changes names and their ancestors: what stands below an untouched object of
// some size is taken over from the last look as it was.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/Find.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HierarchyChanges.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SiblingOrder.h"
#include "engine/scene/Component.h"

namespace wf::tools {

// Every component of the loaded scenes, inactive ones too and none waiting for destruction, in the order
// FindObjectsOfType meets them, grouped by class.
class SceneComponents {
public:
    // Looks at the scenes again if something changed since the last look; returns the number of the look
    // that holds now (it changes with each look).
    std::uint64_t Refresh();

    // Which classes of the looks are a T, for a caller that asks for the same T after each look: a class
    // keeps its number and its answer from look to look, so each is cast once, not once a look.
    class Matches {
    private:
        friend class SceneComponents;
        std::vector<std::uint32_t> _classes;  // the classes found to be a T
        std::vector<std::uint32_t> _pending;  // classes met without a component to ask
        std::size_t _examined = 0;            // the classes asked about or pending
    };

    // The components of the last look that are a T, in search order. Call Refresh first: the look holds
    // plain pointers, which stay valid only while nothing changed. matches remembers the answers for T
    // (the same T on every call with it).
    template <class T>
    std::vector<T*> Of(Matches& matches) const {
        const auto ask = [&](std::uint32_t c) {
            const Class& each = _classes[c];
            if (each.at.empty()) return false;
            if (ComponentAs<T>(_all[each.at.front()])) matches._classes.push_back(c);
            return true;
        };
        std::erase_if(matches._pending, ask);
        for (; matches._examined < _classes.size(); ++matches._examined) {
            const auto c = static_cast<std::uint32_t>(matches._examined);
            if (!ask(c)) matches._pending.push_back(c);
        }
        std::vector<std::uint32_t> at;
        for (std::uint32_t c : matches._classes)
            at.insert(at.end(), _classes[c].at.begin(), _classes[c].at.end());
        std::sort(at.begin(), at.end());
        std::vector<T*> found;
        found.reserve(at.size());
        for (std::uint32_t i : at) found.push_back(ComponentAs<T>(_all[i]));
        return found;
    }
    template <class T>
    std::vector<T*> Of() const {
        Matches matches;
        return Of<T>(matches);
    }

    // How many components the last look took over from the one before instead of walking to them.
    std::size_t TakenOver() const { return _takenOver; }

private:
    // The components of one class: where they stand among all. Classes keep their number between looks.
    struct Class {
        std::vector<std::uint32_t> at;
    };
    // Where the components of an object and those below it stand among all, for an object with enough of
    // them that taking them over beats walking to them again.
    struct Span {
        int object = 0;  // the object's instance id
        std::uint32_t begin = 0;
        std::uint32_t end = 0;
    };
    static constexpr std::uint32_t kSpanAtLeast = 32;

    void Look(bool takeOver);
    void Collect(GameObject& object);
    std::uint32_t ClassOf(const Component& component);

    std::vector<Component*> _all;
    std::vector<std::uint32_t> _classAt;  // the class of each of _all
    std::vector<Span> _spans;             // by begin, an object before those below it
    // The look before, while the next one takes from it.
    std::vector<Component*> _lastAll;
    std::vector<std::uint32_t> _lastClassAt;
    std::vector<Span> _lastSpans;
    std::unordered_map<int, std::size_t> _lastSpanOf;
    // The objects changed since the last look, and their ancestors.
    std::unordered_set<int> _changed;
    bool _takingOver = false;
    std::size_t _takenOver = 0;
    HierarchyChangeReader _changes{true};

    std::vector<Class> _classes;
    std::unordered_map<const component_cast::CastTable*, std::uint32_t> _classOf;
    struct Recent {
        const component_cast::CastTable* table = nullptr;
        std::uint32_t index = 0;
    };
    std::array<Recent, 64> _recent{};
    std::int64_t _scenesFrame = -1;
    std::vector<Scene*> _scenes;
    std::uint64_t _version = 0;
    std::uint64_t _order = 0;
    std::uint64_t _walk = 0;
};

template <class T>
class KnownComponents {
public:
    explicit KnownComponents(SceneComponents& scene) : _scene(&scene) {}

    // Every one, inactive ones too, in the order a search of the scenes meets them.
    const std::vector<Ref<T>>& Now() {
        if (const std::uint64_t walk = _scene->Refresh(); walk != _walk) {
            _walk = walk;
            _known.clear();
            for (T* component : _scene->Of<T>(_matches)) _known.emplace_back(component);
        }
        return _known;
    }

    // What FindObjectsOfType<T>(includeInactive) finds now, in its order: on an object active in the
    // hierarchy unless inactive ones are asked for, none waiting for destruction.
    std::vector<T*> Found(bool includeInactive = false) {
        std::vector<T*> found;
        for (const Ref<T>& each : Now())
            if (T* component = each.Get();
                component && !component->IsDestroyRequested() &&
                (includeInactive || component->GetGameObject().ActiveInHierarchy()))
                found.push_back(component);
        return found;
    }

    // Those found now that keep accepts and that no entry of watched holds yet (of reads an entry's
    // Ref<T>), in the order a search meets them: what a watcher starts to follow this frame.
    template <class Watched, class Of, class Keep>
    std::vector<T*> New(bool includeInactive, const std::vector<Watched>& watched, Of of, Keep keep) {
        std::vector<T*> fresh;
        for (T* component : Found(includeInactive)) {
            if (!keep(*component)) continue;
            const bool seen = std::any_of(watched.begin(), watched.end(), [&](const Watched& each) {
                return std::invoke(of, each).Get() == component;
            });
            if (!seen) fresh.push_back(component);
        }
        return fresh;
    }
    template <class Watched, class Of>
    std::vector<T*> New(bool includeInactive, const std::vector<Watched>& watched, Of of) {
        return New(includeInactive, watched, of, [](const T&) { return true; });
    }

    void Clear() {
        _known.clear();
        _walk = 0;
    }

private:
    SceneComponents* _scene;
    SceneComponents::Matches _matches;
    std::vector<Ref<T>> _known;
    std::uint64_t _walk = 0;
};

}  // namespace wf::tools
