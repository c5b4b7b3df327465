/*
 * Queues scene loads and unloads and runs them later from one place, and answers questions about
 * the scenes that World holds. Each request appends an entry to a shared pending list and hands
 * back an operation to watch. ProcessPending, run by the frame loop, takes the entries of earlier
 * frames, finds or reuses the document, has SceneDocument build the objects, raises the events and
 * completes the operation. LoadSceneNow drives that same step at once for a single load. The list,
 * the scene source and the events live in one function-local state, while the scenes themselves
 * stay in World.
 */
#include "engine/scene/Scene.h"

#include <iterator>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/SceneLoadNow.h"
#include "engine/scene/SharedSceneLoad.h"
#include "engine/scene/World.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"

namespace wf {
namespace {

constexpr const char* kDontDestroyOnLoad = "DontDestroyOnLoad";

struct PendingOperation {
    enum class Kind { Load, Unload } kind;
    std::string name;
    // Null means the document is still to be looked up by name when the operation runs.
    std::shared_ptr<const nlohmann::json> document;
    LoadSceneMode mode = LoadSceneMode::Single;
    Scene* scene = nullptr;  // for unloads
    // The frame of the request; the entry becomes due once the frame count has passed it.
    std::int64_t frame = 0;
    std::shared_ptr<AsyncOperation> operation;
};

struct ManagerState {
    SceneManager::SceneSource source;
    std::vector<PendingOperation> pending;
    Event<Scene&, LoadSceneMode> loaded;
    Event<Scene&> unloaded;
    Event<Scene*, Scene*> activeChanged;
    Event<GameObject&> objectActivated;
};

// Built on first call, so code that runs during static initialisation can already subscribe or
// queue.
ManagerState& State() {
    static ManagerState s;
    return s;
}

// A missing asset gives nullopt, while malformed text throws from Parse; ProcessPending reports
// the two with different errors.
std::optional<nlohmann::json> DefaultSource(const std::string& name) {
    auto asset = Resources::Load("Scenes/" + name);
    if (!asset) return std::nullopt;
    return SceneDocument::Parse(asset->text, "Scenes/" + name);
}

}  // namespace

Scene::Scene(std::string name, int handle) : _name(std::move(name)), _handle(handle) {}

Scene::~Scene() = default;

// Skips destroyed roots still held in the list, so the result can be shorter than RootCount().
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (auto& r : _roots)
        if (!r->IsDestroyed()) out.push_back(r.get());
    return out;
}

void SceneManager::SetSceneSource(SceneSource source) {
    State().source = std::move(source);
}

Scene* SceneManager::GetActiveScene() {
    return World::Get().activeScene;
}

// Refuses null, a scene not yet loaded and the persistent scene. Choosing the scene that is
// already active succeeds without raising the event; otherwise the switch is made first, so
// handlers already see the new scene as active.
bool SceneManager::SetActiveScene(Scene* scene) {
    auto& w = World::Get();
    if (!scene || !scene->_loaded || scene == w.dontDestroyOnLoad.get()) return false;
    Scene* previous = w.activeScene;
    if (previous == scene) return true;
    w.activeScene = scene;
    State().activeChanged.Invoke(previous, scene);
    return true;
}

// With duplicate names the first in the list wins. The persistent scene is held outside this list
// and is not found here.
Scene* SceneManager::GetSceneByName(const std::string& name) {
    for (auto& s : World::Get().scenes)
        if (s->_name == name) return s.get();
    return nullptr;
}

std::size_t SceneManager::SceneCount() {
    return World::Get().scenes.size();
}

// An index at or past SceneCount() throws std::out_of_range.
Scene* SceneManager::GetSceneAt(std::size_t index) {
    return World::Get().scenes.at(index).get();
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    auto& w = World::Get();
    std::vector<Scene*> out;
    for (auto& s : w.scenes)
        if (s->_loaded) out.push_back(s.get());
    if (w.dontDestroyOnLoad) out.push_back(w.dontDestroyOnLoad.get());
    return out;
}

// The scene counts as loaded at once, with no pending operation. It becomes active only when no
// scene is, and this direct assignment raises no ActiveSceneChanged.
Scene* SceneManager::CreateScene(const std::string& name) {
    Scene* scene = World::Get().NewScene(name);
    scene->_loaded = true;
    if (!World::Get().activeScene) World::Get().activeScene = scene;
    return scene;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    State().pending.push_back(
        {PendingOperation::Kind::Load, name, nullptr, mode, nullptr, Time::FrameCount(), op});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, nlohmann::json document,
                                                             LoadSceneMode mode) {
    return LoadSharedSceneAsync(name, std::make_shared<const nlohmann::json>(std::move(document)), mode);
}

std::shared_ptr<AsyncOperation> LoadSharedSceneAsync(const std::string& name,
                                                     std::shared_ptr<const nlohmann::json> document,
                                                     LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    // A null pointer would read as "look it up by name", so it becomes a JSON null value, which
    // BuildScene rejects as not being an object.
    if (!document) document = std::make_shared<const nlohmann::json>();
    State().pending.push_back(
        {PendingOperation::Kind::Load, name, std::move(document), mode, nullptr, Time::FrameCount(), op});
    return op;
}

// The name is read now, so a non-null scene must still exist at this call. Null is accepted here
// and fails as invalid when the operation runs.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    auto op = std::make_shared<AsyncOperation>();
    State().pending.push_back({PendingOperation::Kind::Unload, scene ? scene->_name : "", nullptr,
                               LoadSceneMode::Additive, scene, Time::FrameCount(), op});
    return op;
}

void SceneManager::MoveGameObjectToScene(GameObject* go, Scene* scene) {
    if (IsNull(go) || !scene || go->_scene == scene) return;
    if (go->Parent()) {
        Debug::LogError("Gameobject is not a root in a scene");
        return;
    }
    // Ownership passes through this local: the object leaves its old owner, joins the new root
    // list, and only then has its scene and active state updated for the whole branch.
    auto self = go->DetachFromOwner();
    scene->_roots.push_back(std::move(self));
    go->SetSceneRecursive(scene);
    go->UpdateActiveInHierarchy();
}

Scene* SceneManager::DontDestroyOnLoadScene() {
    auto& w = World::Get();
    if (!w.dontDestroyOnLoad) {
        // Uses new because the constructor is private and std::make_unique could not reach it.
        // Being kept apart from w.scenes is what spares this scene from a single-mode load.
        w.dontDestroyOnLoad.reset(new Scene(kDontDestroyOnLoad, -1));
        w.dontDestroyOnLoad->_loaded = true;
    }
    return w.dontDestroyOnLoad.get();
}

void SceneManager::DontDestroyOnLoad(GameObject* go) {
    if (IsNull(go)) return;
    // As in the engine, the whole root of a child moves.
    GameObject* root = go;
    while (root->Parent()) root = root->Parent();
    MoveGameObjectToScene(root, DontDestroyOnLoadScene());
}

Event<Scene&, LoadSceneMode>& SceneManager::SceneLoaded() {
    return State().loaded;
}
Event<Scene&>& SceneManager::SceneUnloaded() {
    return State().unloaded;
}
Event<Scene*, Scene*>& SceneManager::ActiveSceneChanged() {
    return State().activeChanged;
}
Event<GameObject&>& SceneManager::ObjectActivated() {
    return State().objectActivated;
}

// The flag is set before the event so that handlers see IsDone() true. Callers fill in the error
// or scene beforehand for the same reason.
void SceneManager::Complete(AsyncOperation& op) {
    op._done = true;
    op.Completed.Invoke(op);
}

namespace {

void Unload(Scene* scene) {
    World::Get().RemoveScene(scene);
}

}  // namespace

// Dropped operations are not completed: their IsDone() stays false and Completed is not raised.
void SceneManager::DropPending() {
    State().pending.clear();
}

void SceneManager::ProcessPending() {
    auto& st = State();
    auto& w = World::Get();
    std::vector<PendingOperation> due;
    for (auto it = st.pending.begin(); it != st.pending.end();) {
        // A request made in frame 10 is skipped while the count is 10 and taken at 11. Due entries
        // move to a local list first, since handlers may queue more and reallocate the pending
        // one.
        if (it->frame < Time::FrameCount()) {
            due.push_back(std::move(*it));
            it = st.pending.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& p : due) {
        AsyncOperation& op = *p.operation;
        try {
            if (p.kind == PendingOperation::Kind::Unload) {
                bool known = false;
                // Compares addresses only, because the scene may have gone since the request. Of
                // two queued unloads of one scene, the second ends here with an error.
                for (auto& s : w.scenes) known = known || s.get() == p.scene;
                if (!known) {
                    op._error = "Scene to unload is invalid";
                    Debug::LogError(op._error);
                } else {
                    p.scene->_unloading = true;
                    // Raised before removal, while handlers can still read the scene.
                    st.unloaded.Invoke(*p.scene);
                    Unload(p.scene);
                }
                Complete(op);
                continue;
            }
            std::shared_ptr<const nlohmann::json> doc = std::move(p.document);
            std::string sourceName = doc || st.source ? p.name : "Scenes/" + p.name;
            try {
                if (!doc)
                    if (std::optional<nlohmann::json> found =
                            st.source ? st.source(p.name) : DefaultSource(p.name))
                        doc = std::make_shared<const nlohmann::json>(std::move(*found));
            } catch (const std::exception& e) {
                op._error = e.what();
                Debug::LogError(op._error);
                Complete(op);
                continue;
            }
            if (!doc) {
                op._error = "Scene '" + p.name + "' couldn't be loaded because it has not been found.";
                Debug::LogError(op._error);
                Complete(op);
                continue;
            }
            // Reached only once a document is in hand, so an unknown scene name leaves the current
            // scenes in place.
            if (p.mode == LoadSceneMode::Single) {
                std::vector<Scene*> old;
                // Works from a copy of the pointers, as removing scenes changes the list being
                // walked.
                for (auto& s : w.scenes) old.push_back(s.get());
                for (Scene* s : old) {
                    s->_unloading = true;
                    st.unloaded.Invoke(*s);
                    Unload(s);
                }
            }
            Scene* scene = w.NewScene(p.name);
            try {
                SceneDocument::BuildScene(*doc, *scene, sourceName);
            } catch (const std::exception& e) {
                op._error = e.what();
                Debug::LogError(op._error);
                // Discards the scene whose build threw, so that it does not stay listed.
                w.RemoveScene(scene);
                Complete(op);
                continue;
            }
            // An additive load takes over as active only when there is no active scene. This must
            // follow BuildScene, which sets the loaded flag SetActiveScene demands.
            if (p.mode == LoadSceneMode::Single || !w.activeScene) SetActiveScene(scene);
            if (p.mode == LoadSceneMode::Single) Time::Mutable().levelLoadTime = Time::TimeSinceStart();
            op._scene = scene;
            st.loaded.Invoke(*scene, p.mode);
            Complete(op);
        } catch (...) {
            Debug::LogException(std::current_exception());
            if (!op._done) Complete(op);
        }
    }
}

std::shared_ptr<AsyncOperation> LoadSceneNow(const std::string& name, LoadSceneMode mode) {
    // The load runs alone through the frame loop's own step: the operations waiting before it are set
    // aside and go back in front of any asked for while it ran.
    std::vector<PendingOperation>& pending = State().pending;
    std::vector<PendingOperation> waiting = std::move(pending);
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    pending.clear();
    std::shared_ptr<AsyncOperation> operation = SceneManager::LoadSceneAsync(name, mode);
    // The lowest possible frame is below any frame count, making this entry due immediately.
    pending.back().frame = std::numeric_limits<std::int64_t>::min();
    SceneManager::ProcessPending();
    waiting.insert(waiting.end(), std::make_move_iterator(pending.begin()),
                   std::make_move_iterator(pending.end()));
    pending = std::move(waiting);
    return operation;
}

}  // namespace wf
