#include "content/service/AddressableServiceScreenManager.h"

#include <stdexcept>

#include "content/service/AddressableService.h"
#include "engine/system/Log.h"

namespace wf::content {

Scene* AddressableServiceScreenManager::Handle::GetScene() const {
    if (!_sceneHandle.IsValid()) return nullptr;
    return _sceneHandle.Result().GetScene();
}

Task<std::shared_ptr<AddressableServiceScreenManager::Handle>> AddressableServiceScreenManager::LoadAsync(
    const std::string& nameArg, std::function<void(std::shared_ptr<app::IUIScreenHandle>)> callback) {
    // Coroutine: the argument may not outlive the first suspension.
    const std::string name = nameArg;
    auto service = AddressableService::Instance();
    if (!service)
        throw std::logic_error("No content service is registered to load the screen '" + name + "'.");
    SceneLoadOptions options;
    options.tag = name;
    options.loadSceneMode = LoadSceneMode::Additive;
    auto load = service->LoadSceneAsync(name, std::move(options));
    SceneHandle sceneHandle = co_await load;
    if (sceneHandle.Status() != ContentStatus::Succeeded) {
        std::exception_ptr error = sceneHandle.OperationException();
        if (!error)
            error = std::make_exception_ptr(std::runtime_error("Failed to load scene '" + name + "'."));
        service->ReleaseOperationHandle(sceneHandle, true);
        std::rethrow_exception(error);
    }
    auto handle = std::make_shared<Handle>(sceneHandle);
    if (callback) callback(handle);
    co_return handle;
}

void AddressableServiceScreenManager::Load(
    const std::string& name, std::function<void(std::shared_ptr<app::IUIScreenHandle>)> callback) {
    // Nobody awaits the load: a failure would vanish with its task, leaving the screen framework waiting
    // for a callback that never comes. It is logged once, and the framework hears it as no handle. What
    // the screen's own opening raises (once it has its handle) is only logged.
    struct Pending {
        std::function<void(std::shared_ptr<app::IUIScreenHandle>)> callback;
        bool delivered = false;
    };
    auto pending = std::make_shared<Pending>(Pending{std::move(callback)});
    auto task = LoadAsync(name, [pending](std::shared_ptr<app::IUIScreenHandle> handle) {
        pending->delivered = true;
        if (pending->callback) pending->callback(std::move(handle));
    });
    task.ContinueWith([name, pending](const Task<std::shared_ptr<Handle>>& done) {
        if (!done.IsFaulted()) return;
        if (pending->delivered) {
            Debug::LogException(done.Exception());
            return;
        }
        std::string why = "an unknown error";
        try {
            std::rethrow_exception(done.Exception());
        } catch (const std::exception& e) {
            why = e.what();
        } catch (...) {
        }
        Debug::LogError("Failed to load the screen scene '" + name + "': " + why);
        if (pending->callback) pending->callback(nullptr);
    });
}

Task<void> AddressableServiceScreenManager::UnloadAsync(std::shared_ptr<app::IUIScreenHandle> handle,
                                                        std::function<void()> callback) {
    auto* own = dynamic_cast<Handle*>(handle.get());
    if (own && own->GetSceneHandle().IsValid()) {
        auto service = AddressableService::Instance();
        if (service) {
            auto unload = service->UnloadSceneAsync(own->GetSceneHandle(), true);
            SceneHandle done = co_await unload;
            // Nobody else holds the unload operation: without this it would stay counted as live for good.
            service->ReleaseOperationHandle(done, false);
        }
    }
    if (callback) callback();
}

void AddressableServiceScreenManager::Unload(std::shared_ptr<app::IUIScreenHandle> handle,
                                             std::function<void()> callback) {
    auto task = UnloadAsync(std::move(handle), std::move(callback));
    task.ContinueWith([](const Task<void>& done) {
        if (done.IsFaulted()) Debug::LogException(done.Exception());
    });
}

}  // namespace wf::content
