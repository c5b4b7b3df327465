#include "storage/save/SavePatrolMembers.h"

#include <map>
#include <optional>
#include <vector>

#include "engine/serialization/DescribeOutOfLine.h"
#include "engine/serialization/Serialization.h"
#include "settings/GameSettings.h"
#include "settings/MineMiniGameSettings.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveStorageMembers.h"

namespace wf::storage {

SavePatrolMembers::SavePatrolMembers() = default;
SavePatrolMembers::~SavePatrolMembers() = default;

namespace {

// The state a new game events record starts with: no events, no pending bundle purchases, no developer
// override of the event dates.
struct NewGameEventsData {
    std::map<std::string, ser::RawJson> _events;
    std::map<std::string, ser::RawJson> _bundlesPurchaseData;
    ser::RawJson _debugData;

    WF_SERIALIZABLE(NewGameEventsData, WF_FIELD(_events), WF_FIELD(_bundlesPurchaseData),
                    WF_FIELD(_debugData))
};

// The state a new mine shaft starts with: no rows, no chunks, no regeneration running, no depth reward
// taken yet.
struct NewMineMiniGameContainer {
    std::vector<bool> _wayUpLine;
    std::vector<std::vector<ser::RawJson>> _lines;
    int _distance = 0;
    std::optional<std::string> _currentChunk;
    std::vector<std::string> _chunks;
    bool _isBackgroundToolMiningStarted = false;
    DateTime _startBackgroundToolMiningTime = DateTime::MinValue();
    int _rewardIndex = 0;
    int _rewardDistance = 0;
    ser::RawJson _reward;

    WF_SERIALIZABLE(NewMineMiniGameContainer, WF_FIELD(_wayUpLine), WF_FIELD(_lines), WF_FIELD(_distance),
                    WF_FIELD(_currentChunk), WF_FIELD(_chunks), WF_FIELD(_isBackgroundToolMiningStarted),
                    WF_FIELD(_startBackgroundToolMiningTime), WF_FIELD(_rewardIndex),
                    WF_FIELD(_rewardDistance), WF_FIELD(_reward))
};

}  // namespace

ser::RawJson& SavePatrolMembers::GameEventsData() {
    if (_gameEventsData.IsNull()) _gameEventsData.Value = ser::ToJson(NewGameEventsData());
    return _gameEventsData;
}

AfkPatrolData& SavePatrolMembers::AfkPatrol() {
    _afkPatrol.BindSave(&Self());
    return _afkPatrol;
}

MonumentsData& SavePatrolMembers::Monuments() {
    _monumentsData.BindSave(&Self());
    return _monumentsData;
}

ser::RawJson& SavePatrolMembers::GetMineMiniGameContainer() {
    if (!_mineMiniGameContainer.IsNull()) return _mineMiniGameContainer;
    _mineMiniGameContainer.Value = ser::ToJson(NewMineMiniGameContainer());
    if (const auto* settings = settings::GameSettings::Instance()) {
        for (const settings::ResourceSet& tools : settings->GetMineMiniGameSettings().InitialToolCounts())
            SaveGroup<SaveStorageMembers>(Self()).AddResource(
                std::string(ResourceStorageContainer::Placement), tools.Type(), tools.Count(),
                InitialToolCountsPlacement, false);
    }
    return _mineMiniGameContainer;
}

void SavePatrolMembers::SetIsLeaderboardAvailable(bool value) {
    if (_isLeaderboadrAvailable == value) return;
    _isLeaderboadrAvailable = value;
    if (value) LeaderboardBecomeAvailable();
}

WF_MEMBERS_OUT_OF_LINE(SavePatrolMembers, WF_FIELD(_gameEventsData), WF_FIELD(_afkPatrol),
                       WF_FIELD(_resourceExchangerData), WF_FIELD(_monumentsData),
                       WF_FIELD(_isLeaderboadrAvailable), WF_FIELD(_lastUpdateInfoMailId),
                       WF_FIELD(_mineMiniGameContainer))

}  // namespace wf::storage
