/*
 * Answers from the save whether the princess rescue is under way, turns the camera to the scene's
 * set and runs the fight. RescueEnemies counts the enemies, and its last-kill callback writes the
 * completed action to the save, after which HasActiveMission answers false. StartMission doesn't
 * consult HasActiveMission itself, so the caller decides when the fight begins.
 */
#include "missions/rescue/RescuePrincessMissionSet.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/Transform.h"
#include "session/camera/GameplayCamera.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveLocationMembers.h"
#include "storage/save/SaveMissionMembers.h"

namespace wf::missions {

bool RescuePrincessMissionSet::HasActiveMission() {
    auto location = storage::SaveGroup<storage::SaveLocationMembers>();
    auto farm = storage::SaveGroup<storage::SaveFarmMembers>();
    auto missions = storage::SaveGroup<storage::SaveMissionMembers>();
    if (!location || !farm || !missions) return false;
    return location->CurrentLocation() == kMainLevel && farm->PrincessWasEscaped() &&
           missions->IsMissionStarted(kRescueId) && !missions->IsMissionActionCompleted(kRescueId);
}

void RescuePrincessMissionSet::FocusCameraAction() {
    if (RescuePrincessMissionSet* set = Instance()) set->CameraShowAction();
}

void RescuePrincessMissionSet::CameraShowAction() {
    if (session::GameplayCamera* camera = session::GameplayCamera::Instance())
        camera->FocusTarget(&GetTransform(), kCameraDelay, kCameraFocusTime);
}

void RescuePrincessMissionSet::StartMission() {
    // The callback captures nothing of the set and looks the save group up only at the last kill.
    _enemies.Spawn(*this, _enemySpawnPoints, _enemyTypes, [] {
        if (auto missions = storage::SaveGroup<storage::SaveMissionMembers>())
            missions->CompleteMissionAction(kRescueId);
    });
}

}  // namespace wf::missions

WF_COMPONENT(wf::missions::RescuePrincessMissionSet, "RescuePrincessMissionSet");
