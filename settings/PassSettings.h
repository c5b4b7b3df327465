#pragma once
// The day-based passes of the designer data: the battle pass seasons ("_battlePassSettings") and the farm
// pass seasons ("_farmPassSettings"), each kind with its switch, its seasons in the order they run and the
// mission after whose completion they start. Only what the player save reads is here so far.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/serialization/Describe.h"
#include "settings/SettingsEnums.h"

namespace wf::settings {

// One day (battle pass) or reward stage (farm pass) of a season; its rewards are not read yet.
struct PremiumPassEntry {
    WF_SERIALIZABLE(PremiumPassEntry)
};

// A farm pass mission that may be drawn. Its kinds are kept as their stored numbers until the pass missions
// are built.
struct PassMission {
    std::int32_t _group = 0;
    std::int32_t _type = 0;
    int _target = 0;
    std::string _descriptionKey;
    bool _hideResourceIcons = false;
    std::int32_t _quality = 3;
    std::string _unlockProgressionMission;
    bool _allAtOnce = false;
    std::vector<ResourceType> _resources;

    bool operator==(const PassMission&) const = default;

    WF_SERIALIZABLE(PassMission, WF_MEMBER("_group", _group), WF_MEMBER("_type", _type),
                    WF_MEMBER("_target", _target), WF_MEMBER("_descriptionKey", _descriptionKey),
                    WF_MEMBER("_hideResourceIcons", _hideResourceIcons), WF_MEMBER("_quality", _quality),
                    WF_MEMBER("_unlockProgressionMission", _unlockProgressionMission),
                    WF_MEMBER("_allAtOnce", _allAtOnce), WF_MEMBER("_resources", _resources))
};

// One battle pass season: its id and one entry per day.
class BattlePassSet {
public:
    const std::string& PassID() const { return _passID; }
    int Days() const { return static_cast<int>(_entries.size()); }

private:
    std::string _passID;
    std::vector<PremiumPassEntry> _entries;

    WF_SERIALIZABLE(BattlePassSet, WF_MEMBER("_passID", _passID), WF_MEMBER("_entries", _entries))
};

// One farm pass season: its id, one entry per stage and the points credited when it starts.
class FarmPassSet {
public:
    const std::string& PassID() const { return _passID; }
    int Days() const { return static_cast<int>(_entries.size()); }
    int StartPoints() const { return _startPoints; }

private:
    std::string _passID;
    std::vector<PremiumPassEntry> _entries;
    int _startPoints = 0;

    WF_SERIALIZABLE(FarmPassSet, WF_MEMBER("_passID", _passID), WF_MEMBER("_entries", _entries),
                    WF_MEMBER("_startPoints", _startPoints))
};

class BattlePassSettings {
public:
    bool IsEnabled() const { return _isEnabled; }
    const std::vector<BattlePassSet>& BattlePasses() const { return _battlePasses; }
    const std::string& MissionToUnlock() const { return _missionToUnlock; }

private:
    bool _isEnabled = true;
    std::vector<BattlePassSet> _battlePasses;
    std::string _missionToUnlock;

    WF_SERIALIZABLE(BattlePassSettings, WF_MEMBER("_isEnabled", _isEnabled),
                    WF_MEMBER("_battlePasses", _battlePasses),
                    WF_MEMBER("_missionToUnlock", _missionToUnlock))
};

class FarmPassSettings {
public:
    bool IsEnabled() const { return _isEnabled; }
    const std::vector<FarmPassSet>& FarmPasses() const { return _farmPasses; }
    const std::string& MissionToUnlock() const { return _missionToUnlock; }

private:
    bool _isEnabled = true;
    std::vector<FarmPassSet> _farmPasses;
    std::string _missionToUnlock;

    WF_SERIALIZABLE(FarmPassSettings, WF_MEMBER("_isEnabled", _isEnabled),
                    WF_MEMBER("_farmPasses", _farmPasses), WF_MEMBER("_missionToUnlock", _missionToUnlock))
};

}  // namespace wf::settings
