/*
 * Loads the text of a built-in resource, makes a template from it, instantiates a copy and returns
 * the set component found on that copy. Each stage that fails logs its own message and ends in
 * null, so callers need a single null check.
 */
#include "scene/lists/LevelFactorySet.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneDocument.h"
#include "engine/system/Log.h"
#include "engine/system/Resources.h"
#include "scene/resources/SharedTemplates.h"

namespace wf::scene {

LevelFactorySet* LevelFactorySet::Create() {
    const std::string name(kResourceName);
    auto asset = Resources::Load(name);
    if (!asset) {
        Debug::LogError("LevelFactorySet: the built-in resource \"" + name + "\" is missing");
        return nullptr;
    }
    GameObject* copy = nullptr;
    // Covers both making the template and copying it, so a std::exception from either becomes a
    // log entry. The asset's text is moved out because it is not read again.
    try {
        copy = Instantiate(*SharedTemplate(name, std::move(asset->text)), nullptr);
    } catch (const std::exception& e) {
        Debug::LogError("LevelFactorySet: the built-in resource \"" + name +
                        "\" cannot be used: " + e.what());
        return nullptr;
    }
    auto* set = copy ? copy->GetComponent<LevelFactorySet>() : nullptr;
    if (!set) {
        Debug::LogError("LevelFactorySet: the built-in resource \"" + name +
                        "\" has no LevelFactorySet component");
        // Otherwise the useless object would stay in the scene with no caller holding a pointer to
        // it.
        if (copy) Object::Destroy(copy);
    }
    return set;
}

}  // namespace wf::scene

WF_COMPONENT(wf::scene::LevelFactorySet, "LevelFactorySet");
