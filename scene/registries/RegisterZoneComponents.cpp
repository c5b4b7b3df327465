#include "scene/registries/RegisterZoneComponents.h"

#include <string>

#include "engine/scene/SceneDocument.h"
#include "engine/ui/UIComponents.h"
#include "scene/effects/RegisterEffectsComponents.h"
#include "scene/feedbacks/RegisterFeedbackComponents.h"
#include "scene/ids/RegisterEntityIdComponents.h"
#include "scene/lists/LevelFactorySet.h"
#include "scene/registries/Zone.h"
#include "scene/registries/ZoneObjectsSet.h"

// Compiled in each component's own source.
WF_EXTERN_COMPONENT_REGISTRATION(wf::scene::Zone);
WF_EXTERN_COMPONENT_REGISTRATION(wf::scene::ZoneObjectsSet);
WF_EXTERN_COMPONENT_REGISTRATION(wf::scene::LevelFactorySet);

namespace wf::scene {

void RegisterZoneComponents() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    // Zones and their object sets point at entity ids.
    RegisterEntityIdComponents();
    ComponentRegistry::Register<Zone>(std::string(Zone::kTypeName));
    ComponentRegistry::Register<ZoneObjectsSet>(std::string(ZoneObjectsSet::kTypeName));
    ComponentRegistry::Register<LevelFactorySet>(std::string(LevelFactorySet::kTypeName));
    // The built-in level factory set holds the one-shot effects and the audio points (with their sources).
    RegisterUiComponents();
    RegisterEffectsComponents();
    RegisterFeedbackComponents();
}

}  // namespace wf::scene
