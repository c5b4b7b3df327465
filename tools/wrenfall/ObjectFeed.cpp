/*
 * Gathers objects as the engine activates them and hands them over in batches. Between Start and
 * Stop the activation event fills _appeared, and Take empties it, keeping what is still active,
 * once each, in scene order. ActiveObjects gets that order by walking the scenes, SortInSceneOrder
 * by comparing the objects' places.
 */
#include "tools/wrenfall/ObjectFeed.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/scene/Scene.h"

namespace wf::tools {
namespace {

// An inactive object ends its whole branch, since nothing below it can be active in the hierarchy.
void Collect(GameObject& object, std::vector<GameObject*>& out) {
    if (!object.ActiveInHierarchy()) return;
    out.push_back(&object);
    for (const auto& child : object.Children()) Collect(*child, out);
}

}  // namespace

void ObjectFeed::Start() {
    // Starting twice must not connect twice, or keep objects from the earlier run.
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
    // Sorting by address only brings duplicates side by side for unique; the scene order is made
    // afterwards.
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
    // Each object's place, as its scene's number and the sibling indices from the root down, one after
    // another in one list: a place is a span of it.
    std::vector<int> places;
    struct Keyed {
        std::uint32_t begin = 0;
        std::uint32_t end = 0;
        GameObject* object = nullptr;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(objects.size());
    for (GameObject* object : objects) {
        const auto begin = static_cast<std::uint32_t>(places.size());
        // Climbs from the object to its root, adds the scene and then reverses: child 2 of root 1
        // in scene 0 is pushed as 2, 1, 0 and becomes 0, 1, 2.
        for (GameObject* at = object; at; at = at->Parent()) places.push_back(at->SiblingIndex());
        // An object outside the loaded scenes gets the number past the last one and so sorts to
        // the end.
        const auto scene = std::find(scenes.begin(), scenes.end(), object->GetScene());
        places.push_back(static_cast<int>(scene - scenes.begin()));
        std::reverse(places.begin() + begin, places.end());
        keyed.push_back({begin, static_cast<std::uint32_t>(places.size()), object});
    }
    std::sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
        // A parent's place is the beginning of its child's, and the shorter compares less, so 0, 1
        // comes before 0, 1, 2, and that before 0, 2: depth first.
        return std::lexicographical_compare(places.begin() + a.begin, places.begin() + a.end,
                                            places.begin() + b.begin, places.begin() + b.end);
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) objects[i] = keyed[i].object;
}

}  // namespace wf::tools
