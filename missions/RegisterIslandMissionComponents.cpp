#include "missions/RegisterIslandMissionComponents.h"

#include <string>

#include "engine/scene/SceneDocument.h"
#include "missions/HintArrow.h"
#include "missions/IslandMissionLink.h"
#include "missions/IslandMissionsSet.h"

namespace wf::missions {

void RegisterIslandMissionComponents() {
    if (ComponentRegistry::Find(std::string(IslandMissionsSet::kTypeName))) return;
    ComponentRegistry::Register<IslandMissionsSet>(std::string(IslandMissionsSet::kTypeName));
    ComponentRegistry::Register<IslandMissionLink>(std::string(IslandMissionLink::kTypeName));
    RegisterHintArrowComponents();
}

}  // namespace wf::missions
