#include "tools/wrenfall/ObjectFeed.h"

#include <algorithm>
#include <utility>

#include "engine/scene/Scene.h"

namespace wf::tools {
namespace {

// Where a search meets the object: its scene's place in the load order, then the sibling index of each
// object from the root down to it.
std::vector<int> SearchPosition(GameObject& object, const std::vector<Scene*>& scenes) {
    std::vector<int> path;
    for (GameObject* at = &object; at; at = at->Parent()) path.push_back(at->SiblingIndex());
    const auto scene = std::find(scenes.begin(), scenes.end(), object.GetScene());
    path.push_back(static_cast<int>(scene - scenes.begin()));
    std::reverse(path.begin(), path.end());
    return path;
}

void Collect(GameObject& object, std::vector<GameObject*>& out) {
    if (!object.ActiveInHierarchy()) return;
    out.push_back(&object);
    for (const auto& child : object.Children()) Collect(*child, out);
}

}  // namespace

void ObjectFeed::Start() {
    Stop();
    _connection = SceneManager::ObjectActivated().Connect(
        [this](GameObject& object) { _appeared.emplace_back(&object); });
}

void ObjectFeed::Stop() {
    _connection.Disconnect();
    _appeared.clear();
}

std::vector<GameObject*> ObjectFeed::Take() {
    std::vector<GameObject*> objects;
    for (const Ref<GameObject>& appeared : _appeared)
        if (GameObject* object = appeared.Get();
            object && object->ActiveInHierarchy() && object->GetScene() && object->GetScene()->IsLoaded())
            objects.push_back(object);
    _appeared.clear();
    std::sort(objects.begin(), objects.end());
    objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
    SortInSceneOrder(objects);
    return objects;
}

std::vector<GameObject*> ObjectFeed::ActiveObjects() {
    std::vector<GameObject*> out;
    for (Scene* scene : SceneManager::LoadedScenes())
        for (const auto& root : scene->Roots()) Collect(*root, out);
    return out;
}

void ObjectFeed::SortInSceneOrder(std::vector<GameObject*>& objects) {
    if (objects.size() < 2) return;
    const std::vector<Scene*> scenes = SceneManager::LoadedScenes();
    std::vector<std::pair<std::vector<int>, GameObject*>> keyed;
    keyed.reserve(objects.size());
    for (GameObject* object : objects) keyed.emplace_back(SearchPosition(*object, scenes), object);
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) objects[i] = keyed[i].second;
}

}  // namespace wf::tools
