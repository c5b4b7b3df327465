#pragma once
// Loads one level scene additively and unloads the one before it, one operation at a time: a Load or
// Unload asked for while another is under way fails with an invalid-operation error. Loading the scene
// that is already loaded does nothing (no callback). The loaded scene's play session is the GameSession
// of its first root object that has one. An asynchronous load completes on a later frame; one asked for
// at once is done, its callback called, before Load returns (after the unload of the previous scene, which
// always takes a frame). A scene that fails to load is logged and leaves the loader ready again without
// calling back.

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Object.h"

namespace wf {
class AsyncOperation;
class Scene;
}  // namespace wf

namespace wf::session {

class GameSession;

class SceneLevelLoader {
public:
    enum class State { Ready = 0, Loading = 1, Unloading = 2 };
    using LoadCallback = std::function<void(Scene*)>;

    void Load(const std::string& sceneName, LoadCallback callback);
    void Load(const std::string& sceneName, bool loadAsync, LoadCallback callback);
    void Unload(std::function<void()> callback);

    bool IsLoaded() const;
    GameSession* CurrentSession() const;
    State CurrentState() const { return _state; }
    bool AutoSetActiveScene() const { return _autoSetActiveScene; }
    void SetAutoSetActiveScene(bool value) { _autoSetActiveScene = value; }

private:
    void LoadScene(const std::string& sceneName, bool loadAsync, LoadCallback callback);
    void OnLoaded(AsyncOperation& done, const std::string& sceneName, const LoadCallback& callback);
    // Runs handler when the operation is done (at once when it already is), unless the loader is gone.
    void WhenDone(std::shared_ptr<AsyncOperation> operation,
                  std::function<void(SceneLevelLoader&, AsyncOperation&)> handler);

    Scene* _scene = nullptr;
    int _sceneHandle = 0;
    Ref<GameSession> _session;
    State _state = State::Ready;
    bool _autoSetActiveScene = false;
    std::shared_ptr<AsyncOperation> _operation;
    // Completions reach the loader only while it exists.
    std::shared_ptr<SceneLevelLoader*> _self = std::make_shared<SceneLevelLoader*>(this);
};

}  // namespace wf::session
