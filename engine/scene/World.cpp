/*
 * Runs the life of components and objects from enabling to destruction. Activated queues a
 * component for Start and enters it in a list for each frame callback it has; RunPendingStarts
 * marks it started, and from then on Walk calls it. Components and list entries point at each
 * other through _updateSlots, so code that moves or empties an entry must keep both sides in step.
 * Destroys wait in queues until ProcessDestroys hands them to DestroyNow, which does the teardown.
 * User callbacks can re-enter nearly all of this, which is why loops here use indexes, moved-out
 * queues or lists gathered beforehand, and log exceptions instead of letting them through.
 */
#include "engine/scene/World.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HierarchyChanges.h"
#include "engine/system/Log.h"

namespace wf {

World& World::Get() {
    static World world;
    return world;
}

// Handles count upward and are not reused when a scene is removed; Clear starts them at 1 again.
// The returned pointer stays valid while the vector grows, because the scene itself is allocated
// separately.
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
    // Keeps the scene alive until the function returns, so it is freed after activeScene has moved
    // on to the first remaining scene or null.
    auto keep = std::move(*it);
    scenes.erase(it);
    if (activeScene == scene) activeScene = scenes.empty() ? nullptr : scenes.front().get();
}

// What a walk calls for a component whose class has the callback of its own, or null when it has only
// the base's empty one (no call needed). GCC reads the function a call would reach from the object's
// table of virtual functions, and the walk calls it directly; elsewhere every class counts as having all
// three, called through the table.
World::FrameCall World::OwnFrameCall(Component& c, FrameCallback callback) {
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
    FrameCall own, base;
    switch (callback) {
        case kUpdate:
            // Binding the member function to the object resolves the override, while the line
            // below names the base's own function. Equal addresses mean no override: a class with
            // just LateUpdate gets null for the other two callbacks and enters one list.
            own = reinterpret_cast<FrameCall>(c.*&Component::Update);
            base = reinterpret_cast<FrameCall>(&Component::Update);
            break;
        case kLateUpdate:
            own = reinterpret_cast<FrameCall>(c.*&Component::LateUpdate);
            base = reinterpret_cast<FrameCall>(&Component::LateUpdate);
            break;
        default:
            own = reinterpret_cast<FrameCall>(c.*&Component::FixedUpdate);
            base = reinterpret_cast<FrameCall>(&Component::FixedUpdate);
            break;
    }
    return own == base ? nullptr : own;
#pragma GCC diagnostic pop
#else
    (void)c;
    switch (callback) {
        case kUpdate:
            return [](Component* component) { component->Update(); };
        case kLateUpdate:
            return [](Component* component) { component->LateUpdate(); };
        default:
            return [](Component* component) { component->FixedUpdate(); };
    }
#endif
}

// The Start is queued before the test for frame callbacks, since a component without them still
// needs it. One that is enabled twice before its Start is queued twice; RunPendingStarts skips the
// second by its _started flag.
void World::Activated(Component& c) {
    if (!c._started) _pendingStarts.emplace_back(&c);
    if (!c.WantsFrameCallbacks()) return;
    for (int k = 0; k < kFrameCallbacks; ++k) {
        if (c._updateSlots[k] >= 0) continue;
        const auto callback = static_cast<FrameCallback>(k);
        const FrameCall call = OwnFrameCall(c, callback);
        if (!call) continue;
        UpdateList& list = _lists[k];
        // Not during a walk, whose index would then point at other entries. With 33 holes, 65
        // entries are compacted (66 > 65) but 66 are not. This comes before the slot is taken, as
        // it changes the size the slot is read from.
        if (!list.walking && list.holes > 32 && list.holes * 2 > list.entries.size()) Compact(callback);
        c._updateSlots[k] = static_cast<int>(list.entries.size());
        list.entries.push_back({&c, call, c._started, c._destroying});
    }
}

void World::Deactivated(Component& c) {
    for (int k = 0; k < kFrameCallbacks; ++k) {
        if (c._updateSlots[k] < 0) continue;
        // Emptied in place, because erasing would shift the entries that other components' slots
        // and a running walk refer to. Enabled again, the component goes to the end of the list.
        _lists[k].entries[c._updateSlots[k]].component = nullptr;
        c._updateSlots[k] = -1;
        ++_lists[k].holes;
    }
}

void World::MarkDestroying(Component& c) {
    c._destroying = true;
    for (int k = 0; k < kFrameCallbacks; ++k)
        if (c._updateSlots[k] >= 0) _lists[k].entries[c._updateSlots[k]].destroying = true;
}

void World::Compact(FrameCallback callback) {
    // Without null slots every component keeps its place (and nothing need be written to it).
    UpdateList& list = _lists[callback];
    if (list.holes == 0) return;
    std::size_t out = 0;
    // Moves entries down in order and rewrites their slots: from A, null, B, null, C, B goes from
    // slot 2 to 1 and C from 4 to 2, leaving three entries.
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        if (!list.entries[i].component) continue;
        list.entries[i].component->_updateSlots[callback] = static_cast<int>(out);
        list.entries[out++] = list.entries[i];
    }
    list.entries.resize(out);
    list.holes = 0;
}

void World::Walk(FrameCallback callback) {
    // Components enabled during the walk wait for the next one; disabled ones leave a null slot. A
    // component being destroyed has left the list already; the entry's copy of its flag is read before
    // its handle.
    UpdateList& list = _lists[callback];
    list.walking = true;
    std::size_t count = list.entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        const UpdateEntry& entry = list.entries[i];
        Component* const c = entry.component;
        if (!c || !entry.started || (entry.destroying && c->IsDestroyed())) continue;
        // Copied out before the call: the callback may enable components, and the growing list may
        // move its entries, leaving the entry reference dangling.
        const FrameCall call = entry.call;
        try {
            call(c);
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
    list.walking = false;
    Compact(callback);
}

// Goes by index and reads the size anew each time, since a Start may append to the list. A
// component that is inactive at its turn is dropped unstarted; Activated queues it again when it
// is next enabled.
void World::RunPendingStarts() {
    // Starts may enable more components; those start in this pass too.
    for (std::size_t i = 0; i < _pendingStarts.size(); ++i) {
        Component* c = _pendingStarts[i].Get();
        if (!c || c->_started || !c->IsActiveAndEnabled()) continue;
        // Set before Start runs, so a component that disables and enables itself there is not
        // queued again. One whose Start throws counts as started and gets its frame callbacks.
        c->_started = true;
        for (int k = 0; k < kFrameCallbacks; ++k)
            if (c->_updateSlots[k] >= 0) _lists[k].entries[c->_updateSlots[k]].started = true;
        try {
            c->Start();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
    _pendingStarts.clear();
}

void World::RunUpdates() {
    Walk(kUpdate);
}
void World::RunLateUpdates() {
    Walk(kLateUpdate);
}
void World::RunFixedUpdates() {
    Walk(kFixedUpdate);
}

// A delayed request leaves _destroyRequested unset, so an immediate one can still overtake it.
// With a delay of 2 at time 10, the object is queued by the first ProcessDestroys at time 12 or
// later. Repeated immediate requests queue it once.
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
            // A delay of 0 appends to _destroyQueue and not to _delayed, so the iterator stays
            // valid, and the object goes in the loop below during this same call.
            if (auto h = it->handle.lock(); h && h->object) RequestDestroy(h->object, 0);
            it = _delayed.erase(it);
        } else {
            ++it;
        }
    }
    // OnDestroy handlers may destroy more objects; they go in this same pass.
    while (!_destroyQueue.empty()) {
        // Moved out because DestroyNow can append to _destroyQueue while the batch is being read.
        // Handles are locked one by one at their turn, as an earlier destroy may have taken a
        // later object with it.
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
        std::vector<GameObject*> stack = TakeList();
        std::vector<GameObject*> order = TakeList();
        stack.push_back(go);
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            order.push_back(g);
            // Pushed in reverse so the first child is popped first: an object with children A
            // (holding A1) and B gives the order object, A, A1, B.
            for (auto it = g->_children.rbegin(); it != g->_children.rend(); ++it) stack.push_back(it->get());
        }
        for (GameObject* g : order) {
            for (auto& c : g->_components) {
                MarkDestroying(*c);
                if (c->_runningRoutines != 0) c->StopAllRoutines();
                // A component that was not awoken gets no OnDestroy. The mark as destroyed follows
                // the handler, so during OnDestroy the component does not yet read as destroyed,
                // and it is set even when the handler throws.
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
        GiveBack(std::move(stack));
        GiveBack(std::move(order));
        auto owned = go->DetachFromOwner();
        GameObject::HierarchyChanged();
        return;  // owned goes out of scope here, freeing the subtree
    }
    if (auto* c = dynamic_cast<Component*>(object)) {
        // Tested before anything is marked, so a refused request leaves the transform as it was.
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
        // Looked up after OnDestroy, which may have changed the list. Once its entry is erased c
        // must not be used; go serves for the notes that follow.
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
        if (it != list.end()) list.erase(it);
        GameObject::HierarchyChanged();
        NoteHierarchyChange(*go, HierarchyNote::Contents);
        return;
    }
    object->MarkDestroyed();
}

std::vector<GameObject*> World::TakeList() {
    if (_spareLists.empty()) return {};
    std::vector<GameObject*> list = std::move(_spareLists.back());
    _spareLists.pop_back();
    return list;
}

// Clearing keeps the capacity, so a later destroy can fill the list without allocating.
void World::GiveBack(std::vector<GameObject*> list) {
    list.clear();
    _spareLists.push_back(std::move(list));
}

// Gathers the targets first and calls them afterwards, so a callback may change the hierarchy
// freely. A component destroyed by an earlier callback is skipped through its Ref. An inactive
// object leaves out its whole subtree, but disabled components on active objects are called too.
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
    // Emptied after the scenes are gone, since OnDestroy handlers run during their removal and may
    // still queue destroys or starts; those are dropped here.
    for (UpdateList& list : _lists) list = UpdateList{};
    _pendingStarts.clear();
    _destroyQueue.clear();
    _delayed.clear();
    _spareLists.clear();
    nextSceneHandle = 1;
}

}  // namespace wf
