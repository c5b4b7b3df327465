/*
 * Keeps at most one additively loaded level scene and moves between Ready, Loading and Unloading.
 * A load with another level present is chained behind that level's unload. Both kinds of operation
 * finish through WhenDone, which hands control back to the loader only while it exists. The state
 * returns to Ready before the caller's callback runs, so a callback may start the next operation.
 */
#include "session/manager/SceneLevelLoader.h"

#include "app/core/Exceptions.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoadNow.h"
#include "engine/system/Log.h"
#include "session/manager/GameSession.h"

namespace wf::session {

bool SceneLevelLoader::IsLoaded() const {
    // The scene object goes with its unload; the handle tells a reused address from the loaded scene.
    for (Scene* scene : SceneManager::LoadedScenes())
        if (scene == _scene && scene->Handle() == _sceneHandle) return scene->IsLoaded();
    return false;
}

GameSession* SceneLevelLoader::CurrentSession() const {
    return _session.Get();
}

void SceneLevelLoader::Load(const std::string& sceneName, LoadCallback callback) {
    Load(sceneName, true, std::move(callback));
}

void SceneLevelLoader::Load(const std::string& sceneName, bool loadAsync, LoadCallback callback) {
    if (_state != State::Ready)
        throw app::InvalidOperationException("Failed load scene '" + sceneName +
                                             "' because another async operation not completed.");
    if (!IsLoaded()) {
        LoadScene(sceneName, loadAsync, std::move(callback));
        return;
    }
    if (_scene->Name() == sceneName) return;
    // By the time this callback runs the state is Ready again, and LoadScene takes it to Loading
    // without a check of its own.
    Unload([this, sceneName, loadAsync, callback = std::move(callback)]() mutable {
        LoadScene(sceneName, loadAsync, std::move(callback));
    });
}

void SceneLevelLoader::WhenDone(std::shared_ptr<AsyncOperation> operation,
                                std::function<void(SceneLevelLoader&, AsyncOperation&)> handler) {
    _operation = operation;
    // The weak pointer expires with the loader, which turns a late completion into a no-op instead
    // of a call on a destroyed object.
    std::weak_ptr<SceneLevelLoader*> self = _self;
    auto run = [self, handler = std::move(handler)](AsyncOperation& done) {
        if (auto loader = self.lock()) {
            (*loader)->_operation.reset();
            // The handler runs after _operation is cleared: it may start the next load, which
            // stores its own operation there, and clearing afterwards would drop that one.
            handler(**loader, done);
        }
    };
    if (operation->IsDone())
        run(*operation);
    else
        operation->Completed.Subscribe(std::move(run));
}

void SceneLevelLoader::LoadScene(const std::string& sceneName, bool loadAsync, LoadCallback callback) {
    _state = State::Loading;
    WhenDone(loadAsync ? SceneManager::LoadSceneAsync(sceneName, LoadSceneMode::Additive)
                       : LoadSceneNow(sceneName, LoadSceneMode::Additive),
             [sceneName, callback = std::move(callback)](SceneLevelLoader& loader, AsyncOperation& done) {
                 loader.OnLoaded(done, sceneName, callback);
             });
}

void SceneLevelLoader::OnLoaded(AsyncOperation& done, const std::string& sceneName,
                                const LoadCallback& callback) {
    _state = State::Ready;
    Scene* scene = done.GetScene();
    // A scene that arrives under another name counts as a failure too; _scene and _session are
    // then left untouched.
    if (done.Failed() || !scene || scene->Name() != sceneName) {
        Debug::LogError("SceneLevelLoader: failed to load scene '" + sceneName + "'. " + done.Error());
        return;
    }
    _scene = scene;
    _sceneHandle = scene->Handle();
    if (_autoSetActiveScene) SceneManager::SetActiveScene(scene);
    _session.Reset();
    for (GameObject* root : scene->GetRootGameObjects()) {
        if (GameSession* session = root->GetComponent<GameSession>()) {
            _session.Reset(session);
            break;
        }
    }
    if (callback) callback(scene);
}

void SceneLevelLoader::Unload(std::function<void()> callback) {
    if (_state != State::Ready)
        throw app::InvalidOperationException(
            "Failed unload scene because another async operation not completed.");
    if (!IsLoaded()) {
        _scene = nullptr;
        if (callback) callback();
        return;
    }
    // Session and scene are forgotten before the unload starts, so CurrentSession and IsLoaded
    // stop reporting the level while it is still going away. The local pointer carries the scene
    // to the unload call.
    _session.Reset();
    _state = State::Unloading;
    Scene* scene = _scene;
    _scene = nullptr;
    WhenDone(SceneManager::UnloadSceneAsync(scene),
             [callback = std::move(callback)](SceneLevelLoader& loader, AsyncOperation&) {
                 loader._state = State::Ready;
                 if (callback) callback();
             });
}

}  // namespace wf::session
