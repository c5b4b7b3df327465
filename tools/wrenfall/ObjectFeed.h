#pragma once
// How the play's watchers learn of objects without searching the scenes every frame: the engine says when
// an object becomes active in the hierarchy or gets a component while active (the only ways a component
// comes to be found by FindObjectsOfType), and the feed hands those objects over once a frame, in the
// order a search would have met them. A watcher that starts late, or whose gate was closed, looks at
// every active object once (ActiveObjects) and at the feed's objects from then on.

#include <algorithm>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::tools {

class ObjectFeed {
public:
    void Start();
    void Stop();
    ~ObjectFeed() { Stop(); }

    // The objects that appeared since the last call and are still active, each once, in the order
    // FindObjectsOfType walks the scenes (scenes in load order, roots in order, depth first).
    std::vector<GameObject*> Take();

    // Every active object of the loaded scenes, in that same order: the one search a watcher makes when
    // it starts following.
    static std::vector<GameObject*> ActiveObjects();
    // Puts objects in the order a search of the scenes meets them.
    static void SortInSceneOrder(std::vector<GameObject*>& objects);

private:
    std::vector<Ref<GameObject>> _appeared;
    EventConnection _connection;
};

// The objects that appeared with those of the waiting components still active (each once), in the order
// a search of the scenes meets them: for a watcher that looks again, each frame, at what it saw but could
// not follow yet.
template <class T>
std::vector<GameObject*> WithWaiting(const std::vector<GameObject*>& appeared,
                                     const std::vector<Ref<T>>& waiting) {
    std::vector<GameObject*> objects = appeared;
    for (const Ref<T>& component : waiting)
        if (component && component->GetGameObject().ActiveInHierarchy())
            objects.push_back(component->gameObject());
    if (objects.size() > appeared.size()) {
        std::sort(objects.begin(), objects.end());
        objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
        ObjectFeed::SortInSceneOrder(objects);
    }
    return objects;
}

// The components of type T of the objects, in their order and each object's attachment order, as
// FindObjectsOfType gives them (none waiting for destruction).
template <class T>
std::vector<T*> ComponentsOf(const std::vector<GameObject*>& objects) {
    std::vector<T*> out;
    for (GameObject* object : objects)
        for (const auto& component : object->Components())
            if (auto* typed = ComponentAs<T>(component.get()); typed && !component->IsDestroyRequested())
                out.push_back(typed);
    return out;
}

template <class T>
std::vector<T*> ComponentsOf(const FrameObjects& objects) {
    return objects.Of<T>();
}

// Adds the components of type T among the objects that are not in the list yet, in the order a search
// meets them.
template <class T>
void Remember(std::vector<Ref<T>>& known, const FrameObjects& objects) {
    for (T* component : ComponentsOf<T>(objects))
        if (std::none_of(known.begin(), known.end(),
                         [&](const Ref<T>& seen) { return seen.Get() == component; }))
            known.emplace_back(component);
}

// The object a search meets first among those of the candidates that qualify (null when none does): a
// single one needs no ordering, and no list is made for it. Destroyed candidates drop out.
template <class T, class Qualifies>
GameObject* FirstMet(std::vector<Ref<T>>& candidates, Qualifies qualifies) {
    if (candidates.empty()) return nullptr;
    std::erase_if(candidates, [](const Ref<T>& candidate) { return !candidate; });
    GameObject* first = nullptr;
    std::vector<GameObject*> objects;
    for (const Ref<T>& candidate : candidates) {
        if (!qualifies(*candidate)) continue;
        GameObject* object = candidate->gameObject();
        if (!first) {
            first = object;
            continue;
        }
        if (objects.empty()) objects.push_back(first);
        objects.push_back(object);
    }
    if (!objects.empty()) {
        ObjectFeed::SortInSceneOrder(objects);
        first = objects.front();
    }
    return first;
}

// What FindObjectOfType would find now, given every T that appeared so far (candidates): the first of
// their objects that a search meets while it is active; null when none is. Destroyed candidates drop out.
template <class T>
T* FirstActive(std::vector<Ref<T>>& candidates) {
    GameObject* first = FirstMet(candidates, [](const T& candidate) {
        return candidate.GetGameObject().ActiveInHierarchy() && !candidate.IsDestroyRequested();
    });
    return first ? first->GetComponent<T>() : nullptr;
}

// What FindObjectOfType<T>() finds now, given every T that appeared so far (candidates): FirstActive, in
// the loaded scenes only, as the search looks. A watcher that asks this every frame costs what appeared,
// not a walk of every object.
template <class T>
T* FoundNow(std::vector<Ref<T>>& candidates) {
    GameObject* first = FirstMet(candidates, [](const T& candidate) {
        const Scene* scene = candidate.GetGameObject().GetScene();
        return scene && scene->IsLoaded() && candidate.GetGameObject().ActiveInHierarchy() &&
               !candidate.IsDestroyRequested();
    });
    return first ? first->GetComponent<T>() : nullptr;
}

// Whether some T that appeared so far (candidates) stands on an active object of a loaded scene and is not
// waiting for destruction: when none does, FindObjectOfType<T>() finds none, and a manager's Instance(),
// which searches for one while it has none cached, has nothing to find.
template <class T>
bool AnyActive(std::vector<Ref<T>>& candidates) {
    if (candidates.empty()) return false;
    std::erase_if(candidates, [](const Ref<T>& candidate) { return !candidate; });
    return std::any_of(candidates.begin(), candidates.end(), [](const Ref<T>& candidate) {
        const Scene* scene = candidate->GetGameObject().GetScene();
        return scene && scene->IsLoaded() && candidate->GetGameObject().ActiveInHierarchy() &&
               !candidate->IsDestroyRequested();
    });
}

// What T::Instance() gives now, for a manager that keeps the one it found while that lives and otherwise
// searches the scenes for an active one (FindObjectOfTypeCached): asked only when it may give one, the one
// it gave last living or one that appeared standing active, so a level without one costs no search each
// time an object becomes active. See must be handed every frame's objects that appeared (every active one
// the first time). (It misses one that appeared and went inactive again between two frames, which a
// search made between them would have kept.)
template <class T>
class InstanceNow {
public:
    void See(const FrameObjects& appeared) { Remember(_candidates, appeared); }
    T* Now() {
        T* now = _last || AnyActive(_candidates) ? T::Instance() : nullptr;
        _last.Reset(now);
        return now;
    }
    void Clear() {
        _candidates.clear();
        _last.Reset(nullptr);
    }

private:
    std::vector<Ref<T>> _candidates;
    Ref<T> _last;
};

// Every T that a search of the loaded scenes for active ones (FindObjectsOfType<T>(true) less those on
// inactive objects) finds now, in its order, given every T that appeared so far (candidates): a watcher
// that asks this every frame costs what appeared, not a walk of every object. Destroyed candidates drop
// out.
template <class T>
std::vector<T*> AllFoundNow(std::vector<Ref<T>>& candidates) {
    if (candidates.empty()) return {};
    std::erase_if(candidates, [](const Ref<T>& candidate) { return !candidate; });
    std::vector<GameObject*> objects;
    for (const Ref<T>& candidate : candidates)
        if (const Scene* scene = candidate->GetGameObject().GetScene();
            scene && scene->IsLoaded() && candidate->GetGameObject().ActiveInHierarchy())
            objects.push_back(candidate->gameObject());
    std::sort(objects.begin(), objects.end());
    objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
    ObjectFeed::SortInSceneOrder(objects);
    // An object's own components in the order they were added, as the search meets them.
    std::vector<T*> found;
    for (GameObject* object : objects)
        for (const auto& component : object->Components())
            if (auto* typed = ComponentAs<T>(component.get()); typed && !component->IsDestroyRequested())
                found.push_back(typed);
    return found;
}

// A screen is up for the player once its scene has loaded (the handle is set before its load hook runs).
template <class TScreen>
TScreen* NewLoadedScreen(const Ref<TScreen>& followed, std::vector<Ref<TScreen>>& screens) {
    TScreen* screen = FirstActive(screens);
    if (!screen || screen == followed.Get() || !screen->ScreenHandle()) return nullptr;
    return screen;
}

}  // namespace wf::tools
