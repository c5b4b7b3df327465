#include "missions/RegisterIslandMissionComponents.h"

#include <string>

#include "engine/scene/SceneDocument.h"
#include "missions/HintArrow.h"
#include "missions/IslandMissionLink.h"
#include "missions/IslandMissionsSet.h"
#include "session/manager/GameManager.h"

// Compiled in each component's own source.
WF_EXTERN_COMPONENT_REGISTRATION(wf::missions::IslandMissionsSet);
WF_EXTERN_COMPONENT_REGISTRATION(wf::missions::IslandMissionLink);

namespace wf::missions {

void RegisterIslandMissionComponents() {
    // A level restart stores the progress of an island counted by purchases first.
    session::GameManager::SetPurchaseBasedProgressHook(
        &IslandMissionsSet::CalculatePurchaseBasedLevelProgress);
    if (ComponentRegistry::Find(std::string(IslandMissionsSet::kTypeName))) return;
    ComponentRegistry::Register<IslandMissionsSet>(std::string(IslandMissionsSet::kTypeName));
    ComponentRegistry::Register<IslandMissionLink>(std::string(IslandMissionLink::kTypeName));
    RegisterHintArrowComponents();
}

}  // namespace wf::missions
