#pragma once
// The save's day-based passes: one season record per battle pass and farm pass id, the farm pass missions
// in play and three farm pass flags. On the trusted time it decides which pass set is active and starts
// the next one when none is: each set runs once, in the designer order. Main thread only; the season
// operations finish when the time request answers. A save replaced or dropped before that answer (a cloud
// save applied, a reset) is left alone: the lookups then answer none and the updates do nothing.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/serialization/Describe.h"
#include "settings/SettingsEnums.h"
#include "storage/save/PassRecords.h"

namespace wf::settings {
class BattlePassSet;
class FarmPassSet;
}  // namespace wf::settings

namespace wf::storage {

class GameSaveData;

class SavePassMembers {
public:
    // Out of line, so that building and destroying the group's containers is compiled once.
    SavePassMembers();
    ~SavePassMembers();

    // Null set and season: no active season.
    using BattlePassCallback = std::function<void(const settings::BattlePassSet*, BattlePassSeason*)>;
    using FarmPassCallback = std::function<void(const settings::FarmPassSet*, FarmPassSeason*)>;
    // The pass missions manager's synchronisation of its missions with the active farm pass, once it
    // exists; without one the missions are left as they are.
    using PassMissionsSync = std::function<void(const settings::FarmPassSet&, FarmPassSeason&)>;
    static void SetPassMissionsSync(PassMissionsSync sync);

    const std::map<std::string, BattlePassSeason>& BattlePassSeasons() const { return _battlePassSeasons; }
    const std::map<std::string, FarmPassSeason>& FarmPassSeasons() const { return _farmPassSeasons; }
    // A new (not started) record is stored for an unknown id.
    BattlePassSeason& GetBattlePassSeason(const std::string& name) { return _battlePassSeasons[name]; }
    FarmPassSeason& GetFarmPassSeason(const std::string& name) { return _farmPassSeasons[name]; }

    // Calls back with the first set whose season is active at the trusted time (a farm pass synchronises
    // its missions first), or with none; at once with none while the kind is disabled.
    void TryGetActiveBattlePassSeason(BattlePassCallback callback, bool showErrorAlert);
    void TryGetActiveFarmPassSeason(FarmPassCallback callback, bool showErrorAlert);
    // While the kind is enabled and unlocked, and no set is active at the trusted time: starts the first set
    // not started yet and calls back with it (nothing else calls back). A set that has started and whose
    // start lies after the trusted time (the clock went back) ends the walk: nothing starts again. A battle
    // pass marks the store's "pass" product new and reports "season_started"; a farm pass credits its start
    // points, synchronises its missions and reports "fp_season_started".
    void UpdateBattlePassSeasons(BattlePassCallback callback, bool showErrorAlert);
    void UpdateFarmPassSeasons(FarmPassCallback callback, bool showErrorAlert);

    // The missions in play; the missions manager binds their logics in place.
    std::vector<std::shared_ptr<ActivePassMission>>& ActiveFarmPassMissions() {
        return _activeFarmPassMissions;
    }
    void AddFarmPassMission(std::shared_ptr<ActivePassMission> mission) {
        _activeFarmPassMissions.push_back(std::move(mission));
    }
    // Removes that mission (the same object).
    void RemoveFarmPassMission(const ActivePassMission& mission);
    bool ActiveFarmPassHasNotViewedMissions() const { return _activeFarmPassHasNotViewedMissions; }
    void SetActiveFarmPassHasNotViewedMissions(bool value) { _activeFarmPassHasNotViewedMissions = value; }
    bool IsFarmPassRewardClaimTutorialPassed() const { return _isFarmPassRewardClaimTutorialPassed; }
    void SetIsFarmPassRewardClaimTutorialPassed(bool value) { _isFarmPassRewardClaimTutorialPassed = value; }
    bool IsFarmPassBonusChestTutorPassed() const { return _isFarmPassBonusChestTutorPassed; }
    void SetIsFarmPassBonusChestTutorPassed(bool value) { _isFarmPassBonusChestTutorPassed = value; }

protected:
    // The whole save this group belongs to.
    GameSaveData& Self();
    const GameSaveData& Self() const;

private:
    // Tells a pending time answer whether this group still exists. Each group has its own: a copy of the
    // group gets a new token, so the answer for one save never writes into another.
    class LifeToken {
    public:
        LifeToken() : _alive(std::make_shared<char>()) {}
        LifeToken(const LifeToken&) : LifeToken() {}
        LifeToken& operator=(const LifeToken&) { return *this; }
        std::weak_ptr<const void> Watch() const { return _alive; }

    private:
        std::shared_ptr<char> _alive;
    };

    LifeToken _life;
    std::map<std::string, BattlePassSeason> _battlePassSeasons;
    std::map<std::string, FarmPassSeason> _farmPassSeasons;
    std::vector<std::shared_ptr<ActivePassMission>> _activeFarmPassMissions;
    bool _activeFarmPassHasNotViewedMissions = false;
    bool _isFarmPassRewardClaimTutorialPassed = false;
    bool _isFarmPassBonusChestTutorPassed = false;

    WF_SERIALIZABLE_OUT_OF_LINE(SavePassMembers)
};

}  // namespace wf::storage
