#include "engine/scene/World.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"

namespace wf {

World& World::Get() {
    static World world;
    return world;
}

Scene* World::NewScene(const std::string& name) {
    scenes.push_back(std::unique_ptr<Scene>(new Scene(name, nextSceneHandle++)));
    return scenes.back().get();
}

Scene* World::EnsureActiveScene() {
    if (!activeScene) {
        Scene* scene = NewScene("Untitled");
        scene->_loaded = true;
        activeScene = scene;
    }
    return activeScene;
}

void World::RemoveScene(Scene* scene) {
    // Objects first, with their whole lifecycle, then the scene itself.
    scene->_unloading = true;
    while (!scene->_roots.empty()) DestroyNow(scene->_roots.back().get());
    scene->_loaded = false;
    if (scene == dontDestroyOnLoad.get()) {
        dontDestroyOnLoad.reset();
        return;
    }
    auto it = std::find_if(scenes.begin(), scenes.end(), [&](auto& s) { return s.get() == scene; });
    if (it == scenes.end()) return;
    auto keep = std::move(*it);
    scenes.erase(it);
    if (activeScene == scene) activeScene = scenes.empty() ? nullptr : scenes.front().get();
}

namespace {

constexpr std::uint8_t kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4;

}  // namespace

// Which frame callbacks the component's class has of its own: the base's empty ones need no call. GCC
// reads the function a call would reach from the object's table of virtual functions; elsewhere every
// class counts as having all three.
std::uint8_t World::OwnFrameCallbacks(Component& c) {
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
    using Callback = void (*)(Component*);
    std::uint8_t callbacks = 0;
    if (reinterpret_cast<Callback>(c.*&Component::Update) != reinterpret_cast<Callback>(&Component::Update))
        callbacks |= kUpdate;
    if (reinterpret_cast<Callback>(c.*&Component::LateUpdate) !=
        reinterpret_cast<Callback>(&Component::LateUpdate))
        callbacks |= kLateUpdate;
    if (reinterpret_cast<Callback>(c.*&Component::FixedUpdate) !=
        reinterpret_cast<Callback>(&Component::FixedUpdate))
        callbacks |= kFixedUpdate;
    return callbacks;
#pragma GCC diagnostic pop
#else
    (void)c;
    return kUpdate | kLateUpdate | kFixedUpdate;
#endif
}

void World::Activated(Component& c) {
    if (!c._started) _pendingStarts.emplace_back(&c);
    if (c.WantsFrameCallbacks() && c._updateSlot < 0) {
        c._updateSlot = static_cast<int>(_updates.size());
        _updates.push_back({&c, OwnFrameCallbacks(c), c._started, c._destroying});
    }
}

void World::Deactivated(Component& c) {
    if (c._updateSlot >= 0) {
        _updates[c._updateSlot].component = nullptr;
        c._updateSlot = -1;
        ++_holes;
    }
}

void World::MarkDestroying(Component& c) {
    c._destroying = true;
    if (c._updateSlot >= 0) _updates[c._updateSlot].destroying = true;
}

void World::Compact() {
    // Without null slots every component keeps its place (and nothing need be written to it).
    if (_holes == 0) return;
    std::size_t out = 0;
    for (std::size_t i = 0; i < _updates.size(); ++i) {
        if (!_updates[i].component) continue;
        _updates[i].component->_updateSlot = static_cast<int>(out);
        _updates[out++] = _updates[i];
    }
    _updates.resize(out);
    _holes = 0;
}

template <class F>
void World::Walk(std::uint8_t callback, F&& f) {
    // Components enabled during the walk wait for the next one; disabled ones leave a null slot. A
    // component being destroyed has left the list already; the entry's copy of its flag is read before
    // its handle.
    std::size_t count = _updates.size();
    for (std::size_t i = 0; i < count; ++i) {
        const UpdateEntry entry = _updates[i];
        Component* c = entry.component;
        if (!c || (entry.callbacks & callback) == 0 || !entry.started ||
            (entry.destroying && c->IsDestroyed()))
            continue;
        try {
            f(*c);
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
    Compact();
}

void World::RunPendingStarts() {
    // Starts may enable more components; those start in this pass too.
    for (std::size_t i = 0; i < _pendingStarts.size(); ++i) {
        Component* c = _pendingStarts[i].Get();
        if (!c || c->_started || !c->IsActiveAndEnabled()) continue;
        c->_started = true;
        if (c->_updateSlot >= 0) _updates[c->_updateSlot].started = true;
        try {
            c->Start();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
    _pendingStarts.clear();
}

void World::RunUpdates() {
    Walk(kUpdate, [](Component& c) { c.Update(); });
}
void World::RunLateUpdates() {
    Walk(kLateUpdate, [](Component& c) { c.LateUpdate(); });
}
void World::RunFixedUpdates() {
    Walk(kFixedUpdate, [](Component& c) { c.FixedUpdate(); });
}

void World::RequestDestroy(Object* object, float delaySeconds) {
    if (delaySeconds > 0) {
        _delayed.push_back({object->Handle(), Time::TimeSinceStart() + delaySeconds});
        return;
    }
    if (object->_destroyRequested) return;
    object->_destroyRequested = true;
    GameObject::HierarchyChanged();
    _destroyQueue.push_back(object->Handle());
}

void World::ProcessDestroys() {
    double now = Time::TimeSinceStart();
    for (auto it = _delayed.begin(); it != _delayed.end();) {
        if (it->at <= now) {
            if (auto h = it->handle.lock(); h && h->object) RequestDestroy(h->object, 0);
            it = _delayed.erase(it);
        } else {
            ++it;
        }
    }
    // OnDestroy handlers may destroy more objects; they go in this same pass.
    while (!_destroyQueue.empty()) {
        auto queue = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (auto& weak : queue)
            if (auto h = weak.lock(); h && h->object) DestroyNow(h->object);
    }
}

void World::DestroyNow(Object* object) {
    if (IsNull(object)) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // Deactivate first (OnDisable of every enabled component below), then OnDestroy depth first.
        bool wasActive = go->_activeInHierarchy;
        go->_activeSelf = false;
        if (wasActive) go->UpdateActiveInHierarchy();
        std::vector<GameObject*> stack{go};
        std::vector<GameObject*> order;
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            order.push_back(g);
            for (auto it = g->_children.rbegin(); it != g->_children.rend(); ++it) stack.push_back(it->get());
        }
        for (GameObject* g : order) {
            for (auto& c : g->_components) {
                MarkDestroying(*c);
                c->StopAllRoutines();
                if (c->_awoken && !c->IsDestroyed()) {
                    try {
                        c->OnDestroy();
                    } catch (...) {
                        Debug::LogException(std::current_exception());
                    }
                }
                c->MarkDestroyed();
            }
            g->MarkDestroyed();
        }
        auto owned = go->DetachFromOwner();
        GameObject::HierarchyChanged();
        return;  // owned goes out of scope here, freeing the subtree
    }
    if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) {
            Debug::LogError("Can't destroy Transform component. Destroy the game object instead.");
            return;
        }
        GameObject* go = c->gameObject();
        MarkDestroying(*c);
        if (c->_enabledCalled) go->ComponentDeactivated(*c);
        c->StopAllRoutines();
        if (c->_awoken) {
            try {
                c->OnDestroy();
            } catch (...) {
                Debug::LogException(std::current_exception());
            }
        }
        c->MarkDestroyed();
        auto& list = go->_components;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
        if (it != list.end()) list.erase(it);
        GameObject::HierarchyChanged();
        return;
    }
    object->MarkDestroyed();
}

template <class F>
static void ForEachActiveComponent(World& w, F&& f) {
    std::vector<Ref<Component>> targets;
    std::vector<Scene*> all;
    for (auto& s : w.scenes) all.push_back(s.get());
    if (w.dontDestroyOnLoad) all.push_back(w.dontDestroyOnLoad.get());
    std::vector<GameObject*> stack;
    for (Scene* s : all) {
        for (auto it = s->Roots().rbegin(); it != s->Roots().rend(); ++it) stack.push_back(it->get());
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            if (!g->ActiveInHierarchy()) continue;
            for (auto& c : g->Components()) targets.emplace_back(c.get());
            for (auto it = g->Children().rbegin(); it != g->Children().rend(); ++it)
                stack.push_back(it->get());
        }
    }
    for (auto& ref : targets) {
        if (Component* c = ref.Get()) {
            try {
                f(*c);
            } catch (...) {
                Debug::LogException(std::current_exception());
            }
        }
    }
}

void World::BroadcastPause(bool paused) {
    ForEachActiveComponent(*this, [paused](Component& c) { c.OnApplicationPause(paused); });
}
void World::BroadcastFocus(bool focused) {
    ForEachActiveComponent(*this, [focused](Component& c) { c.OnApplicationFocus(focused); });
}
void World::BroadcastQuit() {
    ForEachActiveComponent(*this, [](Component& c) { c.OnApplicationQuit(); });
}

void World::Clear() {
    while (!scenes.empty()) RemoveScene(scenes.back().get());
    if (dontDestroyOnLoad) RemoveScene(dontDestroyOnLoad.get());
    activeScene = nullptr;
    _updates.clear();
    _holes = 0;
    _pendingStarts.clear();
    _destroyQueue.clear();
    _delayed.clear();
    nextSceneHandle = 1;
}

}  // namespace wf
