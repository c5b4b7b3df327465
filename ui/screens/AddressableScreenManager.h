#pragma once
// A screen manager over the engine's downloadable-content system: a screen's scene is the content entry
// keyed by its name, loaded additively (activated on load, priority 100) and unloaded through the
// content system again, releasing the load's handle. The game uses the content service's manager
// instead; the framework falls back to this one when none is registered.

#include <functional>
#include <memory>
#include <string>

#include "app/core/IUIScreenManager.h"
#include "engine/async/Task.h"
#include "engine/content/ContentSystem.h"

namespace wf::ui {

class AddressableScreenManager : public app::IUIScreenManager {
public:
    class Handle : public app::IUIScreenHandle {
    public:
        explicit Handle(ContentHandle<SceneInstance> sceneHandle) : _sceneHandle(std::move(sceneHandle)) {}
        // The content system's handle of the scene load.
        const ContentHandle<SceneInstance>& SceneHandle() const { return _sceneHandle; }
        // The scene the load produced; null once it is gone or the handle was released.
        Scene* GetScene() const override;

    private:
        ContentHandle<SceneInstance> _sceneHandle;
    };

    // A failed load is logged (the operation's own error, or "Failed to load scene '<name>'.") and the
    // callback gets no handle.
    void Load(const std::string& name,
              std::function<void(std::shared_ptr<app::IUIScreenHandle>)> callback) override;
    // The same; the failure faults the returned task.
    Task<std::shared_ptr<Handle>> LoadAsync(
        std::string name, std::function<void(std::shared_ptr<app::IUIScreenHandle>)> callback);
    // Unloads the scene when the handle's operation is still valid and calls back once it is unloaded;
    // calls back at once otherwise.
    void Unload(std::shared_ptr<app::IUIScreenHandle> handle, std::function<void()> callback) override;

private:
    static Task<void> UnloadAsync(ContentHandle<SceneInstance> unload,
                                  std::shared_ptr<app::IUIScreenHandle> screen,
                                  std::function<void()> callback);
};

}  // namespace wf::ui
