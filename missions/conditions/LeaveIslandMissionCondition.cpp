/*
 * Turns the save's trip event into a completed condition, from initialization until
 * de-initialization.
 */
#include "missions/conditions/LeaveIslandMissionCondition.h"

#include "engine/scene/ComponentRegistration.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveGroups.h"

namespace wf::missions {

void LeaveIslandMissionCondition::OnInitialize() {
    auto save = storage::SaveGroup<storage::SaveExperienceMembers>();
    if (!save) return;
    _subscription = save->TripWasMade.Subscribe([this] { SetCurrentValue(1); });
    // The weak reference does not keep the save alive, and lets OnDeInitialize return the id to
    // the object that issued it.
    _subscribedSave = save;
}

void LeaveIslandMissionCondition::OnDeInitialize() {
    if (auto save = _subscribedSave.lock()) save->TripWasMade.Unsubscribe(_subscription);
    _subscribedSave.reset();
}

}  // namespace wf::missions

WF_COMPONENT(wf::missions::LeaveIslandMissionCondition, "LeaveIslandMissionCondition");
