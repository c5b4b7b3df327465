#pragma once
// The tool pick-up: lies until taken (it never hides by itself) and unlocks its tool upgrade when a
// collector takes it. Made by ToolResourceFactory, keyed by the upgrade type it unlocks.

#include "engine/core/MathTypes.h"
#include "scene/effects/Vfx.h"
#include "scene/factories/TypedFactory.h"
#include "scene/resources/BaseResource.h"
#include "settings/MissionTypes.h"

namespace wf::economy {

class ToolResource : public scene::BaseResource<settings::UpgradeType> {
    using Base = scene::BaseResource<settings::UpgradeType>;

public:
    static constexpr std::string_view kPlacement = "unlock_inventory_tool";

    // A pick-up of the type from the ToolResourceFactory at the position, with DontDestroy and the
    // placement "unlock_inventory_tool"; none, with an error logged, without a factory or a template.
    static ToolResource* Create(settings::UpgradeType type, Vector3 position);

    // The flight to the collector, then the save unlocks the upgrade.
    void Collect(scene::ResourceCollector& collector) override;

protected:
    void OnCollected(Transform* target) override;

    void SetGlow(scene::Vfx* glow) { _vfxGlow.Reset(glow); }

private:
    Ref<scene::Vfx> _vfxGlow;  // stopped on collection

public:
    WF_SERIALIZABLE_DERIVED(ToolResource, Base, WF_FIELD(_vfxGlow))
};

class ToolResourceFactory
    : public scene::TypedFactory<ToolResourceFactory, ToolResource, settings::UpgradeType> {
public:
    // Authoring checks of the template list; nothing to do in the game.
    void LogDuplicates() { LogDuplicatesInternal(); }
    void RemoveDuplicates() { RemoveDuplicatesInternal(); }

    using FactoryType = scene::TypedFactory<ToolResourceFactory, ToolResource, settings::UpgradeType>;
    WF_SERIALIZABLE_BASES(ToolResourceFactory, FactoryType)
};

}  // namespace wf::economy

// The factory is compiled once, in its source, not in every file that creates or returns its products.
extern template class wf::scene::FactoryBase<wf::economy::ToolResourceFactory,
                                             wf::economy::ToolResourceFactory::Product>;
extern template class wf::scene::TypedFactory<wf::economy::ToolResourceFactory,
                                              wf::economy::ToolResourceFactory::Product,
                                              wf::economy::ToolResourceFactory::Key>;
