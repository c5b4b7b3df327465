#include "ui/screens/BuiltInScreenManager.h"

#include "engine/scene/Scene.h"

namespace wf::ui {

BuiltInScreenManager::Handle::Handle(Scene& scene) : _sceneHandle(scene.Handle()) {}

Scene* BuiltInScreenManager::Handle::GetScene() const {
    for (Scene* scene : SceneManager::LoadedScenes())
        if (scene->Handle() == _sceneHandle) return scene;
    return nullptr;
}

// The scene is the one this load produced: waiting for "the first scene of that name" instead would hand
// one scene to two loads of the same screen started in the same frame.
void BuiltInScreenManager::Load(const std::string& name,
                                std::function<void(std::shared_ptr<app::IUIScreenHandle>)> callback) {
    auto operation = SceneManager::LoadSceneAsync(name, LoadSceneMode::Additive);
    operation->Completed.Subscribe([callback = std::move(callback)](AsyncOperation& done) {
        // A failed load was logged by the scene manager; its screen never opens.
        Scene* scene = done.GetScene();
        if (!callback) return;
        if (!scene || done.Failed())
            callback(nullptr);
        else
            callback(std::make_shared<Handle>(*scene));
    });
}

void BuiltInScreenManager::Unload(std::shared_ptr<app::IUIScreenHandle> handle,
                                  std::function<void()> callback) {
    Scene* scene = handle ? handle->GetScene() : nullptr;
    if (!scene) {
        if (callback) callback();
        return;
    }
    auto operation = SceneManager::UnloadSceneAsync(scene);
    if (!callback) return;
    if (!operation || operation->IsDone()) {
        callback();
        return;
    }
    operation->Completed.Subscribe([callback = std::move(callback)](AsyncOperation&) { callback(); });
}

}  // namespace wf::ui
