// Scene documents and the navigation-mesh bake over their colliders: the document is read as the scene
// loader reads one (or, for a content bundle, each of its scenes), its objects are built with their
// colliders, meshes and navigation components (the game's own components are left out: they need the
// running game), and every navigation surface bakes. A document that is not well formed is a
// SceneFormatError; anything else must build and bake, or log why it bakes nothing.

#include <nlohmann/json.hpp>

#include <exception>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/scene/Find.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"
#include "fuzz/Harness.h"
#include "fuzz/Sandbox.h"

namespace wf::fuzz {
namespace {

// Keeps the components the bake reads, in the whole tree. The parser has bounded the depth.
void KeepBakeComponents(nlohmann::json& object) {
    static const std::set<std::string> kept = {
        "BoxCollider",  "SphereCollider", "CapsuleCollider", "MeshFilter",
        "MeshRenderer", "NavMeshSurface", "NavMeshModifier", "NavMeshObstacle",
    };
    if (!object.is_object()) return;
    if (auto it = object.find("components"); it != object.end() && it->is_array()) {
        nlohmann::json components = nlohmann::json::array();
        for (auto& c : *it)
            if (c.is_object() && c.contains("type") && c["type"].is_string() &&
                kept.count(c["type"].get<std::string>()))
                components.push_back(c);
        *it = std::move(components);
    }
    for (const char* list : {"children", "objects"})
        if (auto it = object.find(list); it != object.end() && it->is_array())
            for (auto& child : *it) KeepBakeComponents(child);
}

}  // namespace

void SceneBake(Input input) {
    Sandbox world;
    nlohmann::json document;
    try {
        document = SceneDocument::Parse(Text(input), "fuzz.json");
    } catch (const SceneFormatError&) {
        return;
    }
    std::vector<nlohmann::json*> scenes;
    if (document.is_object() && document.contains("scenes") && document["scenes"].is_array()) {
        for (auto& scene : document["scenes"]) scenes.push_back(&scene);
    } else {
        scenes.push_back(&document);
    }
    // One scene at a time, unloaded before the next: a bundle's surfaces each bake their own scene's
    // geometry (as the game loads one level at a time), so that a bundle costs its scenes' sum.
    for (nlohmann::json* scene : scenes) {
        KeepBakeComponents(*scene);
        Scene* target = SceneManager::CreateScene("Fuzz");
        try {
            SceneDocument::BuildScene(*scene, *target, "fuzz.json");
        } catch (const SceneFormatError&) {
        } catch (const std::exception& e) {
            Broken(std::string("a scene document let an error other than SceneFormatError escape: ") +
                   e.what());
        }
        try {
            for (NavMeshSurface* surface : FindObjectsOfType<NavMeshSurface>()) surface->BuildNavMesh();
            Engine::Tick(Engine::kDefaultFrameTime);
        } catch (const std::exception& e) {
            Broken(std::string("the bake let an error escape: ") + e.what());
        }
        SceneManager::UnloadSceneAsync(target);
        for (int frame = 0; frame < 3 && SceneManager::GetSceneByName("Fuzz"); ++frame)
            Engine::Tick(Engine::kDefaultFrameTime);
        if (SceneManager::GetSceneByName("Fuzz")) Broken("a scene of the bundle stays loaded");
    }
}

}  // namespace wf::fuzz
