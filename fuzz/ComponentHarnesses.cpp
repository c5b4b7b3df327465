// The fields of every registered component, and templates. A scene document (or each scene of a content
// bundle, or a template's root) is built as an object tree that stays inactive, so that every component
// the document names reads its fields and none of them runs; then the tree is captured as a template and
// instantiated again, as the game clones what it loads. A template's text is parsed as Template::Parse
// does, instantiated under an inactive holder and cloned the same way. A document that is not well formed
// is a SceneFormatError; anything else must build, write and read back.

#include <nlohmann/json.hpp>

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "fuzz/Harness.h"
#include "fuzz/Sandbox.h"

namespace wf::fuzz {
namespace {

constexpr const char* kSource = "fuzz.json";

// The object trees of a document: a scene's objects (under one root, so that references between them
// resolve), each scene's of a bundle, a template's root.
std::vector<nlohmann::json> Trees(const nlohmann::json& document) {
    std::vector<nlohmann::json> trees;
    if (!document.is_object()) return trees;
    const auto add = [&](const nlohmann::json& scene) {
        if (!scene.is_object()) return;
        if (auto objects = scene.find("objects"); objects != scene.end())
            trees.push_back({{"name", "Scene"}, {"children", *objects}});
        if (auto root = scene.find("root"); root != scene.end()) trees.push_back(*root);
    };
    add(document);
    if (auto scenes = document.find("scenes"); scenes != document.end() && scenes->is_array())
        for (const nlohmann::json& scene : *scenes) add(scene);
    return trees;
}

// An inactive object of the sandbox's scene: what is made under it never runs.
GameObject& InactiveHolder() {
    Scene* scene = SceneManager::CreateScene("Fuzz");
    SceneManager::SetActiveScene(scene);
    GameObject* holder = GameObject::Create("Holder");
    holder->SetActive(false);
    return *holder;
}

// Captures the object as a template and makes a copy of it under the holder: its fields are written and
// read back.
void CloneUnder(const GameObject& object, GameObject& holder, const char* what) {
    try {
        const Template captured = Template::FromObject(object);
        if (!Instantiate(captured, &holder.GetTransform()))
            Broken(std::string(what) + " captured as a template makes no copy");
    } catch (const std::exception& e) {
        Broken(std::string(what) + " does not read back once written: " + e.what());
    }
}

}  // namespace

void ComponentFields(Input input) {
    Sandbox world;
    nlohmann::json document;
    try {
        document = SceneDocument::Parse(Text(input), kSource);
    } catch (const SceneFormatError&) {
        return;
    }
    GameObject& holder = InactiveHolder();
    for (const nlohmann::json& tree : Trees(document)) {
        std::unique_ptr<GameObject> built;
        try {
            DocumentContext context(kSource);
            built = SceneDocument::BuildObject(tree, context, kSource);
        } catch (const SceneFormatError& e) {
            Debug::Log(std::string("Refused: ") + e.what());
            continue;
        } catch (const std::exception& e) {
            Broken(std::string("an object's fields let an error other than SceneFormatError escape: ") +
                   e.what());
        }
        if (built) CloneUnder(*built, holder, "an object built from a document");
    }
}

void TemplateDocument(Input input) {
    Sandbox world;
    std::unique_ptr<Template> parsed;
    try {
        parsed = std::make_unique<Template>(Template::Parse(Text(input), kSource));
    } catch (const SceneFormatError& e) {
        Debug::Log(std::string("Refused: ") + e.what());
        return;
    } catch (const std::exception& e) {
        Broken(std::string("the template reader let an error other than SceneFormatError escape: ") +
               e.what());
    }
    if (!parsed->IsValid()) return;
    GameObject& holder = InactiveHolder();
    GameObject* copy = nullptr;
    // The reader has checked the document's form: its copies cannot fail.
    try {
        copy = Instantiate(*parsed, &holder.GetTransform());
    } catch (const std::exception& e) {
        Broken(std::string("a template the reader took cannot be instantiated: ") + e.what());
    }
    if (copy) CloneUnder(*copy, holder, "a template's copy");
}

}  // namespace wf::fuzz
