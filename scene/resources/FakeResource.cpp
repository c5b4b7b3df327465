/*
 * Creates pick-ups by type and adds the visual side of collecting them: Collect starts the base
 * collection and then stops the glow, and OnCollected spawns stars at the target. Nothing is
 * written to the save here.
 */
#include "scene/resources/FakeResource.h"

#include <stdexcept>

#include "engine/scene/ComponentRegistration.h"
#include "engine/system/Log.h"
#include "scene/effects/CustomVfx.h"

namespace wf::scene {

FakeResource* FakeResource::Create(FakeResourceType type, Vector3 position) {
    FakeResourceFactory* factory = FakeResourceFactory::Instance();
    if (!factory) {
        Debug::LogError("FakeResource.Create: there is no FakeResourceFactory on the loaded scenes.");
        return nullptr;
    }
    FakeResource* resource = nullptr;
    try {
        resource = factory->Create(type, nullptr);
    } catch (const std::invalid_argument& e) {
        // The factory has already named the missing template.
        Debug::LogException(e);
        return nullptr;
    }
    // Only DontDestroy is passed, without the DontWaste flag that blueprints add.
    resource->Initialize(position, ResourceBehaviourType::DontDestroy, "");
    return resource;
}

void FakeResource::Collect(ResourceCollector& collector) {
    BaseResource::Collect(collector);
    // The glow is optional; without one the base collection goes ahead just the same.
    if (Vfx* glow = _vfxGlow.Get()) glow->Stop();
}

void FakeResource::OnCollected(Transform* target) {
    // Without a target there is no position to put the stars at, so the effect is skipped.
    if (target) CustomVfx::Create(CustomVfxType::FxStars, target->Position());
}

}  // namespace wf::scene

WF_COMPONENT(wf::scene::FakeResource, "FakeResource");

WF_COMPONENT(wf::scene::FakeResourceFactory, "FakeResourceFactory");

template class wf::scene::FactoryBase<wf::scene::FakeResourceFactory,
                                      wf::scene::FakeResourceFactory::Product>;
template class wf::scene::TypedFactory<wf::scene::FakeResourceFactory,
                                       wf::scene::FakeResourceFactory::Product,
                                       wf::scene::FakeResourceFactory::Key>;
