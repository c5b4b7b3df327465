/*
 * Builds the emitter set on the first call, skipping references that yield no object; the filled
 * optional, even with an empty set, prevents a rebuild.
 */
#include "scene/registries/ZoneObjectsSet.h"
#include "engine/scene/ComponentRegistration.h"

namespace wf::scene {

const InstanceSet<Component>& ZoneObjectsSet::ResourceEmittersSet() {
    if (!_resourceEmittersSet) {
        auto& set = _resourceEmittersSet.emplace();
        for (const auto& emitter : _resourceEmitters)
            if (Component* e = emitter.Get()) set.Add(e);
    }
    return *_resourceEmittersSet;
}

}  // namespace wf::scene

WF_COMPONENT(wf::scene::ZoneObjectsSet, "ZoneObjectsSet");
