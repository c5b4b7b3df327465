#include "economy/resources/RegisterPickupComponents.h"

#include "economy/resources/Resource.h"
#include "economy/resources/ResourceBehaviours.h"
#include "engine/scene/SceneDocument.h"

namespace wf::economy {

void RegisterPickupComponents() {
    if (ComponentRegistry::Find(Resource::kTypeName)) return;
    ComponentRegistry::Register<Resource>(std::string(Resource::kTypeName));
    ComponentRegistry::Register<ResourceFactory>(std::string(ResourceFactory::kTypeName));
    ComponentRegistry::Register<DropDownResourceBehaviour>(std::string(DropDownResourceBehaviour::kTypeName));
    ComponentRegistry::Register<BounceResourceBehaviour>(std::string(BounceResourceBehaviour::kTypeName));
    ComponentRegistry::Register<CurvedDropSettings>(std::string(CurvedDropSettings::kTypeName));
    ComponentRegistry::Register<CurvedDropResourceBehaviour>(
        std::string(CurvedDropResourceBehaviour::kTypeName));
}

}  // namespace wf::economy
