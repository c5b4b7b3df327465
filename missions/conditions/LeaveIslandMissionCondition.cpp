#include "missions/conditions/LeaveIslandMissionCondition.h"

#include "storage/save/GameSaveData.h"

namespace wf::missions {

void LeaveIslandMissionCondition::OnInitialize() {
    auto save = storage::GameSaveData::Instance();
    if (!save) return;
    _subscription = save->TripWasMade.Subscribe([this] { SetCurrentValue(1); });
    _subscribedSave = save;
}

void LeaveIslandMissionCondition::OnDeInitialize() {
    if (auto save = _subscribedSave.lock()) save->TripWasMade.Unsubscribe(_subscription);
    _subscribedSave.reset();
}

}  // namespace wf::missions
