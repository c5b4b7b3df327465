#pragma once
// Scenes and the scene manager: scenes load additively (completing on a later frame) and unload; one
// scene, "DontDestroyOnLoad", survives single-mode loads; one scene is active (new objects go there).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"

namespace wf {

class GameObject;

enum class LoadSceneMode { Single, Additive };

class Scene {
public:
    const std::string& Name() const { return _name; }
    int Handle() const { return _handle; }
    bool IsLoaded() const { return _loaded; }
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return _roots; }
    std::vector<GameObject*> GetRootGameObjects() const;
    std::size_t RootCount() const { return _roots.size(); }

    ~Scene();

private:
    friend class SceneManager;
    friend class GameObject;
    friend class World;
    friend class SceneDocument;
    Scene(std::string name, int handle);

    std::string _name;
    int _handle;
    bool _loaded = false;
    bool _unloading = false;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

// The progress of a scene load or unload; completes on a later frame.
class AsyncOperation {
public:
    bool IsDone() const { return _done; }
    float Progress() const { return _done ? 1.0f : 0.0f; }
    // The loaded scene (null for an unload, or when the load failed).
    Scene* GetScene() const { return _scene; }
    bool Failed() const { return !_error.empty(); }
    const std::string& Error() const { return _error; }
    // Raised once when done; subscribing after completion does not call back, check IsDone first.
    Event<AsyncOperation&> Completed;

private:
    friend class SceneManager;
    friend class World;
    bool _done = false;
    Scene* _scene = nullptr;
    std::string _error;
};

class SceneManager {
public:
    // Where scene documents come from by name: a JSON document, or nothing when there is no such scene.
    // The default looks for the built-in resource "Scenes/<name>".
    using SceneSource = std::function<std::optional<nlohmann::json>(const std::string& name)>;
    static void SetSceneSource(SceneSource source);

    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static Scene* GetSceneByName(const std::string& name);
    static std::size_t SceneCount();
    static Scene* GetSceneAt(std::size_t index);
    // The scenes in load order; the "DontDestroyOnLoad" scene last, when it exists.
    static std::vector<Scene*> LoadedScenes();
    static Scene* CreateScene(const std::string& name);

    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // Loads a scene from a document already at hand.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, nlohmann::json document,
                                                          LoadSceneMode mode);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);

    static void MoveGameObjectToScene(GameObject* go, Scene* scene);
    static void DontDestroyOnLoad(GameObject* go);
    static Scene* DontDestroyOnLoadScene();

    static Event<Scene&, LoadSceneMode>& SceneLoaded();
    static Event<Scene&>& SceneUnloaded();
    static Event<Scene*, Scene*>& ActiveSceneChanged();
    // Raised when an object becomes active in the hierarchy (each object of a branch that does, parents
    // first, once its components awoke and enabled) and when a component is attached to an active object:
    // the only ways a component comes to be found by FindObjectsOfType. A watcher follows new objects
    // through it instead of searching the scenes every frame.
    static Event<GameObject&>& ObjectActivated();

    // Runs the loads and unloads asked for in earlier frames (the frame loop calls it).
    static void ProcessPending();
    // Drops loads and unloads not yet run (engine reset).
    static void DropPending();

private:
    static void Complete(AsyncOperation& operation);
};

}  // namespace wf
