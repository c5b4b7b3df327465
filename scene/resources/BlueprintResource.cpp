/*
 * Creates blueprint pick-ups and, when one is collected, records its blueprint as purchased in the
 * save. Create turns the id and quest flag into a template key, takes a product of that key and
 * initialises it; the id stored then is what OnCollected later hands to the save. The key picks
 * only the template, so a product of the Default or Quest template still carries its own blueprint
 * id.
 */
#include "scene/resources/BlueprintResource.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveProductMembers.h"

namespace wf::scene {

std::string BlueprintFactoryKey(const std::vector<std::string>& types, const std::string& id, bool isQuest) {
    // The quest flag wins even over a template for the id: with templates b7, Default and Quest,
    // b7 gives Quest when flagged and b7 otherwise, while b8 unflagged gives Default.
    if (isQuest) return BlueprintResource::Quest;
    if (std::find(types.begin(), types.end(), id) != types.end()) return id;
    return BlueprintResource::Default;
}

BlueprintResource* BlueprintResource::Create(const std::string& id, Vector3 position, bool isQuest) {
    BlueprintResourceFactory* factory = BlueprintResourceFactory::Instance();
    if (!factory) {
        Debug::LogError(
            "BlueprintResource.Create: there is no BlueprintResourceFactory on the loaded scenes.");
        return nullptr;
    }
    const std::string key = BlueprintFactoryKey(factory->Types(), id, isQuest);
    BlueprintResource* resource = nullptr;
    try {
        resource = factory->Create(key, nullptr);
    } catch (const std::invalid_argument& e) {
        Debug::LogException(e);
        return nullptr;
    }
    resource->Initialize(id, position);
    return resource;
}

void BlueprintResource::Initialize(const std::string& id, Vector3 position) {
    BaseResource::Initialize(position, ResourceBehaviourType::DontDestroy | ResourceBehaviourType::DontWaste,
                             "");
    // Handlers of Initialized run before this line and see the id of the product's former use, so
    // code that needs the new id must read it after Create returns.
    _id = id;
}

void BlueprintResource::OnCollected(Transform* target) {
    BaseResource::OnCollected(target);
    if (auto save = storage::SaveGroup<storage::SaveProductMembers>())
        save->PurchaseBlueprintProduct(_id);
    else
        Debug::LogError("BlueprintResource: no player save to unlock blueprint '" + _id + "' in.");
}

}  // namespace wf::scene

WF_COMPONENT(wf::scene::BlueprintResource, "BlueprintResource");

WF_COMPONENT(wf::scene::BlueprintResourceFactory, "BlueprintResourceFactory");

template class wf::scene::FactoryBase<wf::scene::BlueprintResourceFactory,
                                      wf::scene::BlueprintResourceFactory::Product>;
template class wf::scene::TypedFactory<wf::scene::BlueprintResourceFactory,
                                       wf::scene::BlueprintResourceFactory::Product,
                                       wf::scene::BlueprintResourceFactory::Key>;
