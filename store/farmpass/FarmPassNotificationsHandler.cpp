/*
 * All three mission events lead to UpdateFarmPassState, which asks the save for the running season
 * and reports both flags from inside that callback. Init has to come first, since a null _save
 * ends the update at once.
 */
#include "store/farmpass/FarmPassNotificationsHandler.h"

#include "engine/scene/ComponentRegistration.h"
#include "storage/save/PassRecords.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SavePassMembers.h"

namespace wf::store {

void FarmPassNotificationsHandler::Init(storage::GameSaveData& gameSaveData,
                                        IPassMissions& passMissionsManager) {
    _save = &storage::SaveGroup<storage::SavePassMembers>(gameSaveData);
    _missions = &passMissionsManager;
    _progress = passMissionsManager.PassProgressChanged().Connect([this](int) { UpdateFarmPassState(); });
    _updated = passMissionsManager.MissionsWasUpdated().Connect([this] {
        // New missions are not viewed yet: the flag is set before the badges hear of them.
        if (_save) _save->SetActiveFarmPassHasNotViewedMissions(true);
        UpdateFarmPassState();
    });
    _completed = passMissionsManager.MissionWasCompleted().Connect([this] { UpdateFarmPassState(); });
}

void FarmPassNotificationsHandler::UpdateFarmPassState() {
    if (!_save) return;
    _save->TryGetActiveFarmPassSeason(
        [this](const settings::FarmPassSet* set, storage::FarmPassSeason* season) {
            // The listener check spares the search for unclaimed rewards when nobody would hear
            // the result.
            if (!set || !season || !FarmPassStateChanged.HasHandlers()) return;
            FarmPassStateChanged(storage::FarmPassSeason::IsContainsUnclaimedRewards(*season, *set),
                                 _missions && _missions->HaveInterestingMissions());
        },
        false);
}

void FarmPassNotificationsHandler::OnDestroy() {
    // The event lambdas hold a bare this, so their connections have to end before the handler is
    // gone.
    _progress.Disconnect();
    _updated.Disconnect();
    _completed.Disconnect();
}

}  // namespace wf::store

WF_COMPONENT(wf::store::FarmPassNotificationsHandler, "FarmPassNotificationsHandler");
