#include "ui/screens/AddressableScreenManager.h"

#include <stdexcept>

#include "engine/system/Log.h"

namespace wf::ui {

Scene* AddressableScreenManager::Handle::GetScene() const {
    if (!_sceneHandle.IsValid() || _sceneHandle.Status() != ContentStatus::Succeeded) return nullptr;
    return _sceneHandle.Result().GetScene();
}

Task<std::shared_ptr<AddressableScreenManager::Handle>> AddressableScreenManager::LoadAsync(
    std::string name, std::function<void(std::shared_ptr<app::IUIScreenHandle>)> callback) {
    ContentHandle<SceneInstance> load =
        ContentSystem::LoadSceneAsync(name, LoadSceneMode::Additive, LocalPhysicsMode::None, true, 100);
    co_await load.Completion();
    if (load.Status() != ContentStatus::Succeeded) {
        std::exception_ptr error = load.OperationException();
        if (!error)
            error = std::make_exception_ptr(std::runtime_error("Failed to load scene '" + name + "'."));
        // No handle is handed out, so nobody else could release the operation.
        ContentSystem::Release(load);
        std::rethrow_exception(error);
    }
    auto handle = std::make_shared<Handle>(load);
    if (callback) callback(handle);
    co_return handle;
}

void AddressableScreenManager::Load(const std::string& name,
                                    std::function<void(std::shared_ptr<app::IUIScreenHandle>)> callback) {
    // Nobody awaits the load: without this its failure would vanish with the task, and the opener would
    // wait for a screen that never comes. What the screen's own opening raises is only logged.
    struct Pending {
        std::function<void(std::shared_ptr<app::IUIScreenHandle>)> callback;
        bool delivered = false;
    };
    auto pending = std::make_shared<Pending>(Pending{std::move(callback)});
    LoadAsync(name, [pending](std::shared_ptr<app::IUIScreenHandle> handle) {
        pending->delivered = true;
        if (pending->callback) pending->callback(std::move(handle));
    }).ContinueWith([pending](const Task<std::shared_ptr<Handle>>& done) {
        if (!done.IsFaulted()) return;
        Debug::LogException(done.Exception());
        if (!pending->delivered && pending->callback) pending->callback(nullptr);
    });
}

void AddressableScreenManager::Unload(std::shared_ptr<app::IUIScreenHandle> handle,
                                      std::function<void()> callback) {
    auto* own = dynamic_cast<Handle*>(handle.get());
    if (!own || !own->SceneHandle().IsValid()) {
        if (callback) callback();
        return;
    }
    // The screen's handle goes along: the content system only looks at the load it unloads, so the load
    // must stay referenced until the unload has released it.
    UnloadAsync(ContentSystem::UnloadSceneAsync(own->SceneHandle(), true), std::move(handle),
                std::move(callback))
        .ContinueWith([](const Task<void>& done) {
            if (done.IsFaulted()) Debug::LogException(done.Exception());
        });
}

Task<void> AddressableScreenManager::UnloadAsync(ContentHandle<SceneInstance> unload,
                                                 std::shared_ptr<app::IUIScreenHandle> screen,
                                                 std::function<void()> callback) {
    co_await unload.Completion();
    // Nobody else holds the unload operation: without this it would stay counted as live for good.
    if (unload.IsValid()) ContentSystem::Release(unload);
    screen.reset();
    if (callback) callback();
}

}  // namespace wf::ui
