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

    WF_SERIALIZABLE(NewGameEventsData, WF_MEMBER("_events", _events),
                    WF_MEMBER("_bundlesPurchaseData", _bundlesPurchaseData),
                    WF_MEMBER("_debugData", _debugData))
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

    WF_SERIALIZABLE(NewMineMiniGameContainer, WF_MEMBER("_wayUpLine", _wayUpLine),
                    WF_MEMBER("_lines", _lines), WF_MEMBER("_distance", _distance),
                    WF_MEMBER("_currentChunk", _currentChunk), WF_MEMBER("_chunks", _chunks),
                    WF_MEMBER("_isBackgroundToolMiningStarted", _isBackgroundToolMiningStarted),
                    WF_MEMBER("_startBackgroundToolMiningTime", _startBackgroundToolMiningTime),
                    WF_MEMBER("_rewardIndex", _rewardIndex), WF_MEMBER("_rewardDistance", _rewardDistance),
                    WF_MEMBER("_reward", _reward))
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

WF_MEMBERS_OUT_OF_LINE(SavePatrolMembers, WF_MEMBER("_gameEventsData", _gameEventsData),
                       WF_MEMBER("_afkPatrol", _afkPatrol),
                       WF_MEMBER("_resourceExchangerData", _resourceExchangerData),
                       WF_MEMBER("_monumentsData", _monumentsData),
                       WF_MEMBER("_isLeaderboadrAvailable", _isLeaderboadrAvailable),
                       WF_MEMBER("_lastUpdateInfoMailId", _lastUpdateInfoMailId),
                       WF_MEMBER("_mineMiniGameContainer", _mineMiniGameContainer))

}  // namespace wf::storage
