/*
 * Connects the save layer to the building sites in the loaded scenes and enters the receiver
 * component types in the ComponentRegistry. The save layer calls forcePurchase or unPurchase with
 * a product id and a storage id; the lambda looks the site up, acts on it and reports whether
 * there was one. The hooks are assigned on each call, the types are registered when the first of
 * them is not yet known.
 */
#include "economy/receivers/RegisterReceiverComponents.h"

#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "economy/receivers/ReceiverVariants.h"
#include "engine/scene/Find.h"
#include "engine/scene/SceneDocument.h"
#include "storage/save/SceneReceiverHooks.h"

// Compiled in each component's own source.
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::LimitedResourceReceiver);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::EndlessResourceReceiver);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::MultipurposeResourceReceiver);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::ResourceReceiver);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::UnlockableByResource);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::CellUnlockVfx);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::ProductPrice);

namespace wf::economy {

namespace {

// The loaded scenes' site of the product under the storage id, also when it is hidden (a paid one).
LimitedResourceReceiver* FindSceneReceiver(const std::string& productId, const std::string& receiverId) {
    // The scenes are searched anew on each call, so no pointer to a site is kept that a scene
    // change could leave dangling. Both ids have to match, and if two sites share them the first
    // one found wins.
    for (LimitedResourceReceiver* receiver : FindObjectsOfType<LimitedResourceReceiver>(true))
        if (receiver->ProductId() == productId && receiver->Id() == receiverId) return receiver;
    // Null is an ordinary outcome here: the hooks below turn it into false.
    return nullptr;
}

}  // namespace

void RegisterReceiverComponents() {
    storage::SceneReceiverHooks& scene = storage::SceneReceiverHooks::Current();
    // Returns true when a site was found and told to purchase, and false when no loaded scene has
    // it, so the caller can tell the two apart.
    scene.forcePurchase = [](const std::string& productId, const std::string& receiverId, bool permanently) {
        LimitedResourceReceiver* receiver = FindSceneReceiver(productId, receiverId);
        if (receiver) receiver->ForcePurchase(permanently);
        return receiver != nullptr;
    };
    // Same contract as forcePurchase: a missing site changes nothing and gives false.
    scene.unPurchase = [](const std::string& productId, const std::string& receiverId) {
        LimitedResourceReceiver* receiver = FindSceneReceiver(productId, receiverId);
        if (receiver) receiver->UnPurchase();
        return receiver != nullptr;
    };
    // LimitedResourceReceiver speaks for the whole list, so it has to stay among the types
    // registered below. The hooks above are already in place when this returns early.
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
