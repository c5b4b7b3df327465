/*
 * Creates tool pick-ups and unlocks their upgrade when a collector takes them. Create places a
 * product from the factory, Collect starts the flight and writes the unlock at once, and
 * OnCollected shows the stars when the flight ends.
 */
#include "economy/pickups/ToolResource.h"

#include "economy/resources/TakeProduct.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "scene/effects/CustomVfx.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveProductMembers.h"

namespace wf::economy {

ToolResource* ToolResource::Create(settings::UpgradeType type, Vector3 position) {
    ToolResource* tool = TakeProduct<ToolResourceFactory>("ToolResource.Create", type);
    if (!tool) return nullptr;
    tool->Initialize(position, scene::ResourceBehaviourType::DontDestroy, std::string(kPlacement));
    return tool;
}

void ToolResource::Collect(scene::ResourceCollector& collector) {
    // The base starts the flight first, and the unlock follows in the same call without waiting
    // for the arrival. Without a player save the pick-up still flies off, and only the error tells
    // that nothing was unlocked.
    Base::Collect(collector);
    if (auto save = storage::SaveGroup<storage::SaveProductMembers>())
        save->UnlockUpgrade(Type());
    else
        Debug::LogError("ToolResource: no player save to unlock the tool in.");
    if (_vfxGlow) _vfxGlow->Stop();
}

void ToolResource::OnCollected(Transform* target) {
    Base::OnCollected(target);
    // The stars need a place to appear, so an arrival without a target has none.
    if (target) scene::CustomVfx::Create(scene::CustomVfxType::FxStars, target->Position());
}

}  // namespace wf::economy

WF_COMPONENT(wf::economy::ToolResource, "ToolResource");

WF_COMPONENT(wf::economy::ToolResourceFactory, "ToolResourceFactory");

template class wf::scene::FactoryBase<wf::economy::ToolResourceFactory,
                                      wf::economy::ToolResourceFactory::Product>;
template class wf::scene::TypedFactory<wf::economy::ToolResourceFactory,
                                       wf::economy::ToolResourceFactory::Product,
                                       wf::economy::ToolResourceFactory::Key>;
