#pragma once
// The engine's object world: loaded scenes, the lists the frame loop walks (updates, pending starts),
// and the queue of destroys that take effect at the end of the frame. Internal to the engine.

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
    std::vector<Component*> _updates;  // null slots are compacted after each walk
    bool _walkingUpdates = false;
    std::vector<Ref<Component>> _pendingStarts;
    std::vector<std::weak_ptr<ObjectHandle>> _destroyQueue;
    std::vector<DelayedDestroy> _delayed;
    void Compact();
    template <class F>
    void Walk(F&& f);
};

}  // namespace wf
