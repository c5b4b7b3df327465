/*
 * Gives access to the patrol group's records inside one save, tying those that work with the rest
 * of the save to it at the moment they are asked for. The optional game events record and the mine
 * container start out absent and are filled by their accessors, so a plain read can change what is
 * saved next. Creating the mine container also reaches into the storage group to add the starting
 * tools.
 */
#include "storage/save/SavePatrolMembers.h"

#include <map>
#include <optional>
#include <vector>

#include "engine/serialization/DescribeOutOfLine.h"
#include "engine/serialization/Serialization.h"
#include "settings/GameSettings.h"
#include "settings/MineMiniGameSettings.h"
#include "storage/save/MineMiniGameContainer.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::storage {

SavePatrolMembers::SavePatrolMembers() = default;
SavePatrolMembers::~SavePatrolMembers() = default;

storage::GameEventsData& SavePatrolMembers::GameEventsData() {
    if (!_gameEventsData) _gameEventsData.emplace();
    return *_gameEventsData;
}

AfkPatrolData& SavePatrolMembers::AfkPatrol() {
    // Bound again on each access, so the record points at this save whether it was default-built
    // or filled by reading a save.
    _afkPatrol.BindSave(&Self());
    return _afkPatrol;
}

MonumentsData& SavePatrolMembers::Monuments() {
    _monumentsData.BindSave(&Self());
    return _monumentsData;
}

MineMiniGame::Container& SavePatrolMembers::GetMineMiniGameContainer() {
    if (_mineMiniGameContainer) {
        _mineMiniGameContainer->BindSave(&Self());
        return *_mineMiniGameContainer;
    }
    // The container is stored before the tools are granted, so a call that comes back here during
    // AddResource takes the early return and grants nothing more.
    _mineMiniGameContainer = std::make_unique<MineMiniGame::Container>();
    _mineMiniGameContainer->BindSave(&Self());
    if (const auto* settings = settings::GameSettings::Instance()) {
        for (const settings::ResourceSet& tools : settings->GetMineMiniGameSettings().InitialToolCounts())
            SaveGroup<SaveStorageMembers>(Self()).AddResource(
                std::string(ResourceStorageContainer::Placement), tools.Type(), tools.Count(),
                InitialToolCountsPlacement, false);
    }
    return *_mineMiniGameContainer;
}

void SavePatrolMembers::SetIsLeaderboardAvailable(bool value) {
    if (_isLeaderboadrAvailable == value) return;
    // Stored before the event, so a handler that asks IsLeaderboardAvailable already sees true.
    _isLeaderboadrAvailable = value;
    if (value) LeaderboardBecomeAvailable();
}

// The field names are the keys in the saved JSON, so they must keep their exact spelling for
// existing saves to be read.
WF_MEMBERS_OUT_OF_LINE(SavePatrolMembers, WF_FIELD(_gameEventsData), WF_FIELD(_afkPatrol),
                       WF_FIELD(_resourceExchangerData), WF_FIELD(_monumentsData),
                       WF_FIELD(_isLeaderboadrAvailable), WF_FIELD(_lastUpdateInfoMailId),
                       WF_FIELD(_mineMiniGameContainer))

}  // namespace wf::storage
