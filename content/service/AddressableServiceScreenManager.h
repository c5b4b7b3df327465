#pragma once
// The screen framework's screen manager when screens are remote content: each screen's scene is loaded
// by its name (tag = name, additive) through the content service and unloaded through it again.

#include <functional>
#include <memory>
#include <string>

#include "app/core/IUIScreenManager.h"
#include "content/service/IAddressableService.h"
#include "engine/async/Task.h"

namespace wf::content {

class AddressableServiceScreenManager : public app::IUIScreenManager {
public:
    class Handle : public app::IUIScreenHandle {
    public:
        explicit Handle(SceneHandle sceneHandle) : _sceneHandle(std::move(sceneHandle)) {}
        const SceneHandle& GetSceneHandle() const { return _sceneHandle; }
        Scene* GetScene() const override;

    private:
        SceneHandle _sceneHandle;
    };

    // Loads the screen's scene; the callback gets its handle. Load logs a load that fails as one error
    // ("Failed to load the screen scene '<name>': <why>") and calls back with no handle; LoadAsync leaves
    // it to the returned task (the callback is then not called).
    void Load(const std::string& name,
              std::function<void(std::shared_ptr<app::IUIScreenHandle>)> callback) override;
    Task<std::shared_ptr<Handle>> LoadAsync(
        const std::string& name, std::function<void(std::shared_ptr<app::IUIScreenHandle>)> callback);
    // Unloads the scene of a handle (nothing to unload when its scene handle is no longer valid), then
    // calls the callback.
    void Unload(std::shared_ptr<app::IUIScreenHandle> handle, std::function<void()> callback) override;
    Task<void> UnloadAsync(std::shared_ptr<app::IUIScreenHandle> handle, std::function<void()> callback);
};

}  // namespace wf::content
