#include "economy/receivers/RegisterReceiverComponents.h"

#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "economy/receivers/ReceiverVariants.h"
#include "engine/scene/SceneDocument.h"

namespace wf::economy {

void RegisterReceiverComponents() {
    if (ComponentRegistry::Find(LimitedResourceReceiver::kTypeName)) return;
    ComponentRegistry::Register<LimitedResourceReceiver>(std::string(LimitedResourceReceiver::kTypeName));
    ComponentRegistry::Register<EndlessResourceReceiver>(std::string(EndlessResourceReceiver::kTypeName));
    ComponentRegistry::Register<MultipurposeResourceReceiver>(
        std::string(MultipurposeResourceReceiver::kTypeName));
    ComponentRegistry::Register<ResourceReceiver>(std::string(ResourceReceiver::kTypeName));
    ComponentRegistry::Register<UnlockableByResource>(std::string(UnlockableByResource::kTypeName));
    ComponentRegistry::Register<CellUnlockVfx>(std::string(CellUnlockVfx::kTypeName));
    ComponentRegistry::Register<ProductPrice>(std::string(ProductPrice::kTypeName));
}

}  // namespace wf::economy
