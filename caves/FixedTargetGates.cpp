/*
 * Entering runs in two stages: the shared refusal and start are here, and the base gate finishes
 * the move. The derived gate only supplies the target through TargetLevel.
 */
#include "caves/FixedTargetGates.h"

#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/system/Log.h"
#include "storage/save/SaveFarmMembers.h"
#include "storage/save/SaveGroups.h"

namespace wf::caves {

void FixedTargetGate::EnterToGate(session::PlayerCharacter* player, Vector3 position,
                                  EnteredCallback entered) {
    // Checked before BeginEnterToGate, so a refusal leaves the hero untouched; entered is not
    // called then.
    if (TargetLevel().empty()) {
        Debug::LogError("Gate '" + GetGameObject().Name() + "' has no target level; the hero stays.");
        return;
    }
    BeginEnterToGate(player, position);
    BaseGate::EnterToGate(player, position, std::move(entered));
}

// Read from the save at each call, never cached. With no save group the test fails and _caveName
// is returned.
std::string GateToKrakenCave::TargetLevel() const {
    auto farm = storage::SaveGroup<storage::SaveFarmMembers>();
    return farm && farm->PrincessCaveCompleted() ? _krakenLevelName : _caveName;
}

}  // namespace wf::caves

WF_COMPONENT(wf::caves::CommonGate, "CommonGate");
WF_COMPONENT(wf::caves::LockerCaveGate, "LockerCaveGate");
WF_COMPONENT(wf::caves::GateToKrakenCave, "GateToKrakenCave");
