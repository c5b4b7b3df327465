// The creatures benchmark's level: the sample level's colliders read from its bundle and baked into a
// navigation mesh. A file of its own so that the level's JSON handling is compiled apart from the
// creatures.

#include "tools/bench/CreaturesBenchLevel.h"

#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/navigation/NavMeshSurface.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/serialization/JsonText.h"

namespace wf::bench::creatures_bench {

namespace {

// Keeps the colliders of an object tree of the sample level and nothing else.
void KeepColliders(nlohmann::json& object) {
    if (object.contains("components")) {
        nlohmann::json kept = nlohmann::json::array();
        for (auto& c : object["components"])
            if (c.value("type", "") == "BoxCollider") kept.push_back(c);
        object["components"] = kept;
    }
    if (object.contains("children"))
        for (auto& child : object["children"]) KeepColliders(child);
}

}  // namespace

// The sample level's ground and obstacles, baked into a navigation mesh.
bool MakeLevel() {
    std::ifstream file("data/content/bundles/level.json");
    if (!file) return false;
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    nlohmann::json bundle = wf::ser::ParseJsonText<nlohmann::json>(text);
    for (auto& scene : bundle["scenes"]) {
        if (scene.value("name", "") != "Level") continue;
        nlohmann::json root = {{"name", "Level"}, {"children", scene["objects"]}};
        KeepColliders(root);
        nlohmann::json document = {{"name", "Level"}, {"root", root}};
        wf::Instantiate(wf::Template::Parse(document.dump(), "Level"));
        wf::GameObject::Create("Surface")->AddComponent<wf::NavMeshSurface>()->BuildNavMesh();
        return true;
    }
    return false;
}

}  // namespace wf::bench::creatures_bench
