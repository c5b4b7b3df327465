/*
 * Installs two hooks for the session layer and then enters the economy's component types in the
 * registry, so that scene documents can name them. The types listed here are registered directly,
 * and the pick-up, receiver and counter groups through their own functions. A check between the
 * two halves makes later calls stop before the registrations.
 */
#include "economy/RegisterEconomyComponents.h"

#include "creatures/core/CharacterHealth.h"
#include "economy/harvest/ResourceCollector.h"
#include "economy/harvest/ResourceEmitter.h"
#include "economy/pickups/ToolResource.h"
#include "economy/popups/ResourcePopups.h"
#include "economy/receivers/RegisterCounterComponents.h"
#include "economy/receivers/RegisterReceiverComponents.h"
#include "economy/resources/RegisterPickupComponents.h"
#include "economy/storages/PlaceholderStorehouse.h"
#include "economy/storages/ResourceStorage.h"
#include "economy/storages/ResourceStorageDiscreteFillView.h"
#include "economy/storages/ResourceStorageFillView.h"
#include "economy/storages/ResourceStorehouse.h"
#include "engine/scene/SceneDocument.h"
#include "session/player/PlayerCharacter.h"

// Compiled in each component's own source.
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::ResourceStorage);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::ResourceStorehouse);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::ResourceStorageFillView);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::ResourceStorageDiscreteFillView);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::ResourceCollector);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::ResourceMonoTrigger);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::Sand);
WF_EXTERN_COMPONENT_REGISTRATION(wf::economy::ResourceEmitter);

namespace wf::economy {

// The hooks stand before the check, so they are set on every call, even when the types are already
// known. The damage presenter passes the value first, as SimpleCounter::Create expects, although
// it receives the position first.
void RegisterEconomyComponents() {
    // The session drops the hero's tool pick-ups (the first axe, newly unlocked tools) through this.
    session::PlayerCharacter::SetToolPickupDrop(
        [](settings::UpgradeType type, Vector3 position) { ToolResource::Create(type, position); });
    // A fighter's floating damage numbers are the pooled counters.
    session::CharacterHealth::SetCounterPresenter(
        [](Vector3 position, int value, Color color) { SimpleCounter::Create(value, position, color); });
    // ResourceStorage stands for the whole set: once its name is known, nothing below runs, the
    // three group functions included. A registration added here has to go after this line to be
    // covered by the check.
    if (ComponentRegistry::Find(ResourceStorage::kTypeName)) return;
    // Uses the same kTypeName as the lookup above, so the check finds what this line entered.
    ComponentRegistry::Register<ResourceStorage>(std::string(ResourceStorage::kTypeName));
    ComponentRegistry::Register<ResourceStorehouse>(std::string(ResourceStorehouse::kTypeName));
    ComponentRegistry::Register<PlaceholderStorehouse>(std::string(PlaceholderStorehouse::kTypeName));
    ComponentRegistry::Register<ResourceStorageFillView>(std::string(ResourceStorageFillView::kTypeName));
    ComponentRegistry::Register<ResourceStorageDiscreteFillView>(
        std::string(ResourceStorageDiscreteFillView::kTypeName));
    ComponentRegistry::Register<ResourceCollector>(std::string(ResourceCollector::kTypeName));
    ComponentRegistry::Register<ResourceMonoTrigger>(std::string(ResourceMonoTrigger::kTypeName));
    ComponentRegistry::Register<Sand>(std::string(Sand::kTypeName));
    ComponentRegistry::Register<ResourceEmitter>(std::string(ResourceEmitter::kTypeName));
    RegisterPickupComponents();
    RegisterReceiverComponents();
    RegisterCounterComponents();
}

}  // namespace wf::economy
