#include "scene/registries/RegisterZoneComponents.h"

#include <string>

#include "engine/scene/SceneDocument.h"
#include "engine/ui/UiComponents.h"
#include "scene/effects/RegisterEffectsComponents.h"
#include "scene/feedbacks/RegisterFeedbackComponents.h"
#include "scene/ids/RegisterEntityIdComponents.h"
#include "scene/lists/LevelFactorySet.h"
#include "scene/registries/Zone.h"
#include "scene/registries/ZoneObjectsSet.h"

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
