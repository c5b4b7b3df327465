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
    // An enabled component and which of Update, LateUpdate and FixedUpdate its class has of its own (the
    // walks pass by the others without reading the component), with copies of the component's flags a
    // walk reads before it calls (started, being destroyed): a walk reads the list in order and touches a
    // component only to call it, a cache line less for each of many components.
    struct UpdateEntry {
        Component* component;
        std::uint8_t callbacks;
        bool started;
        bool destroying;
    };
    std::vector<UpdateEntry> _updates;  // null slots are compacted after the walk that follows them
    std::size_t _holes = 0;             // null slots in _updates
    bool _walkingUpdates = false;
    std::vector<Ref<Component>> _pendingStarts;
    std::vector<std::weak_ptr<ObjectHandle>> _destroyQueue;
    std::vector<DelayedDestroy> _delayed;
    void Compact();
    void MarkDestroying(Component& c);
    static std::uint8_t OwnFrameCallbacks(Component& c);
    template <class F>
    void Walk(std::uint8_t callback, F&& f);
};

}  // namespace wf
