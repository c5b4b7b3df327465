#pragma once
// The engine's object world: loaded scenes, the lists the frame loop walks (updates, pending starts),
// and the queue of destroys that take effect at the end of the frame. Internal to the engine.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace wf {

class Component;
class GameObject;

class World {
public:
    static World& Get();

    // Scenes in load order, and the one that survives single-mode loads.
    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> dontDestroyOnLoad;
    Scene* activeScene = nullptr;
    int nextSceneHandle = 1;

    Scene* EnsureActiveScene();
    Scene* NewScene(const std::string& name);
    void RemoveScene(Scene* scene);

    // Lifecycle bookkeeping.
    void Activated(Component& c);    // OnEnable was called
    void Deactivated(Component& c);  // OnDisable was called
    void RunPendingStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunFixedUpdates();

    void RequestDestroy(Object* object, float delaySeconds);
    void ProcessDestroys();
    void DestroyNow(Object* object);

    // Application notifications to every component of every active object.
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    void BroadcastQuit();

    void Clear();

private:
    struct DelayedDestroy {
        std::weak_ptr<ObjectHandle> handle;
        double at;
    };
    // The frame callbacks, each with its own list: a walk visits only the components whose class has that
    // callback of its own.
    enum FrameCallback { kUpdate, kLateUpdate, kFixedUpdate, kFrameCallbacks };
    // How a walk calls a component: the function its class has for the callback, found when the component
    // is enabled.
    using FrameCall = void (*)(Component*);
    // An enabled component, what its walk calls, and copies of the flags a walk reads before it calls
    // (started, being destroyed): a walk reads the list in order and touches a component only in the
    // call, a cache line less for each of many components.
    struct UpdateEntry {
        Component* component;
        FrameCall call;
        bool started;
        bool destroying;
    };
    // Enabled components in the order they were enabled; null slots are compacted after the walk that
    // follows them, or when they outnumber the rest (a list that is not walked for a while: no fixed
    // steps while game time stands still).
    struct UpdateList {
        std::vector<UpdateEntry> entries;
        std::size_t holes = 0;
        bool walking = false;
    };
    UpdateList _lists[kFrameCallbacks];
    std::vector<Ref<Component>> _pendingStarts;
    std::vector<std::weak_ptr<ObjectHandle>> _destroyQueue;
    std::vector<DelayedDestroy> _delayed;
    // Lists a destroy walks with, kept for the next one (an OnDestroy may destroy more, so each destroy in
    // progress holds one of its own).
    std::vector<std::vector<GameObject*>> _spareLists;
    std::vector<GameObject*> TakeList();
    void GiveBack(std::vector<GameObject*> list);
    void Compact(FrameCallback callback);
    void MarkDestroying(Component& c);
    static FrameCall OwnFrameCall(Component& c, FrameCallback callback);
    void Walk(FrameCallback callback);
};

}  // namespace wf
