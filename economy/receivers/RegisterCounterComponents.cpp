/*
 * Puts lambdas into the view hooks that LimitedResourceReceiverBase hands out and enters the
 * counter, progress and multi-stage component types in the ComponentRegistry. Through the hooks a
 * receiver can have a ResourceReceiverCounter or a ProductUnlockProgress made, updated and taken
 * down by way of plain function slots. The hooks are assigned on each call, while the registry
 * part is skipped once its first type is found there.
 */
#include "economy/receivers/RegisterCounterComponents.h"

#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "economy/receivers/MultyStageResourceReceiver.h"
#include "economy/receivers/ProductUnlockProgress.h"
#include "economy/receivers/ResourceCounter.h"
#include "economy/receivers/ResourceIndicator.h"
#include "economy/receivers/ResourceReceiverCounter.h"
#include "engine/scene/SceneDocument.h"

// Compiled in each component's own source.
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::MultyStageProductPart);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::MultyStageProductConstructionPart);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::MultyStageBuildingResourceRewardAction);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::MultyStageUpgradeEventAction);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::MultyStageVfxAction);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::BigMonumentAnalyticsHandler);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::ResourceIndicator);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::FactoryResourceIndicator);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::LootResourceIndicator);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::ResourceCounter);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::WorldResourceCounter);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::HeaderResourceCountersController);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::ResourceReceiverCounter);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::ResourceReceiverCounterFactory);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::ProductUnlockProgress);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::ProductUnlockProgressFactory);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::BuildingUnlockProgress);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::BuildingUnlockProgressPart);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::MultyStageResourceReceiver);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::MultyStageUnlockableByResource);

namespace wf::economy {

namespace {

// Takes the registry key from the type's own kTypeName, so a line in the list below names the
// class alone and the key cannot differ from it.
template <class T>
void Register() {
    ComponentRegistry::Register<T>(std::string(T::kTypeName));
}

}  // namespace

void RegisterCounterComponents() {
    // Bound by reference, so the assignments below change the object that ViewHooks() hands out. A
    // copy would leave the receivers without these makers.
    ReceiverViewHooks& hooks = LimitedResourceReceiverBase::ViewHooks();
    hooks.createCounter = [](settings::ResourceType type, LimitedResourceReceiverBase& receiver) {
        return ResourceReceiverCounter::Create(type, receiver);
    };
    // The count is handed on as it comes, and the counter's UpdateResource decides what to show
    // for it.
    hooks.updateCounter = [](ResourceReceiverCounter& counter, int count) { counter.UpdateResource(count); };
    hooks.releaseCounter = [](ResourceReceiverCounter& counter) { counter.Destroy(); };
    hooks.createUnlockProgress = [](LimitedResourceReceiverBase& receiver) {
        return ProductUnlockProgress::Create(receiver);
    };
    hooks.destroyUnlockProgress = [](ProductUnlockProgress& view) { view.Destroy(); };

    // This check stands after the hooks, so a repeated call still assigns them and leaves the
    // registry alone. ResourceIndicator speaks for the whole list: when it is found, none of the
    // types below are registered, including one newly added.
    if (ComponentRegistry::Find(ResourceIndicator::kTypeName)) return;
    // The guard above looks up this very type. If this line went, a second call would run through
    // the whole list again.
    Register<ResourceIndicator>();
    Register<FactoryResourceIndicator>();
    Register<LootResourceIndicator>();
    Register<ResourceCounter>();
    Register<WorldResourceCounter>();
    Register<HeaderResourceCountersController>();
    Register<ResourceReceiverCounter>();
    Register<ResourceReceiverCounterFactory>();
    Register<ProductUnlockProgress>();
    Register<ProductUnlockProgressFactory>();
    Register<BuildingUnlockProgress>();
    Register<BuildingUnlockProgressPart>();
    Register<MultyStageResourceReceiver>();
    Register<MultyStageUnlockableByResource>();
    Register<MultyStageProductPart>();
    Register<MultyStageProductConstructionPart>();
    Register<MultyStageBuildingResourceRewardAction>();
    Register<MultyStageUpgradeEventAction>();
    Register<MultyStageVfxAction>();
    Register<BigMonumentAnalyticsHandler>();
}

}  // namespace wf::economy
