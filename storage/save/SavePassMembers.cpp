#include "storage/save/SavePassMembers.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "services/analytics/AnalyticsHelper.h"
#include "settings/GameSettings.h"
#include "storage/save/GameSaveData.h"

namespace wf::storage {
namespace {

const settings::GameSettings* Settings() {
    return settings::GameSettings::Instance();
}

SavePassMembers::PassMissionsSync& MissionsSync() {
    static SavePassMembers::PassMissionsSync sync;
    return sync;
}

void SyncMissions(const settings::FarmPassSet& set, FarmPassSeason& season) {
    if (MissionsSync()) MissionsSync()(set, season);
}

// The store's special section marks the pass product new when the season it was started for is active.
void TryAddNewPass(const settings::BattlePassSet& set, const BattlePassSeason& season, GameSaveData& save) {
    if (season.IsActive(set.Days())) save.AddStoreNewProduct(StoreSectionType::Special, "pass");
}

// The unlock mission has a record and it is completed.
bool IsUnlocked(const GameSaveData& save, const std::string& mission) {
    return save.IsMissionCompleted(mission);
}

}  // namespace

// ---- season records ----

int PassSeasonTimes::UnlockedDays() const {
    return (_lastUpdateTime - _startTime).Days() + 1;
}

bool PassSeasonTimes::StartAt(DateTime time) {
    const DateTime utc = time.ToUniversalTime();
    if (!NotStarted(utc)) return false;
    _startTime = utc;
    _lastUpdateTime = utc;
    return true;
}

// ---- the group ----

GameSaveData& SavePassMembers::Self() {
    return static_cast<GameSaveData&>(*this);
}
const GameSaveData& SavePassMembers::Self() const {
    return static_cast<const GameSaveData&>(*this);
}

void SavePassMembers::SetPassMissionsSync(PassMissionsSync sync) {
    MissionsSync() = std::move(sync);
}

void SavePassMembers::RemoveFarmPassMission(const ActivePassMission& mission) {
    const auto it = std::find(_activeFarmPassMissions.begin(), _activeFarmPassMissions.end(), mission);
    if (it != _activeFarmPassMissions.end()) _activeFarmPassMissions.erase(it);
}

void SavePassMembers::TryGetActiveBattlePassSeason(BattlePassCallback callback, bool showErrorAlert) {
    const auto* settings = Settings();
    if (!settings || !settings->IsBattlePassEnabled()) {
        if (callback) callback(nullptr, nullptr);
        return;
    }
    SaveCoreMembers::TryGetTimeAsync(
        [this, callback = std::move(callback)](std::optional<DateTime> time) {
            const auto* settings = Settings();
            if (time && settings) {
                for (const settings::BattlePassSet& set : settings->BattlePasses()) {
                    BattlePassSeason& season = GetBattlePassSeason(set.PassID());
                    season.Update(*time);
                    if (season.IsActive(set.Days())) {
                        if (callback) callback(&set, &season);
                        return;
                    }
                }
            }
            if (callback) callback(nullptr, nullptr);
        },
        showErrorAlert);
}

void SavePassMembers::TryGetActiveFarmPassSeason(FarmPassCallback callback, bool showErrorAlert) {
    const auto* settings = Settings();
    if (!settings || !settings->IsFarmPassEnabled()) {
        if (callback) callback(nullptr, nullptr);
        return;
    }
    SaveCoreMembers::TryGetTimeAsync(
        [this, callback = std::move(callback)](std::optional<DateTime> time) {
            const auto* settings = Settings();
            if (time && settings) {
                for (const settings::FarmPassSet& set : settings->FarmPasses()) {
                    FarmPassSeason& season = GetFarmPassSeason(set.PassID());
                    season.Update(*time);
                    if (season.IsActive(set.Days())) {
                        SyncMissions(set, season);
                        if (callback) callback(&set, &season);
                        return;
                    }
                }
            }
            if (callback) callback(nullptr, nullptr);
        },
        showErrorAlert);
}

void SavePassMembers::UpdateBattlePassSeasons(BattlePassCallback callback, bool showErrorAlert) {
    const auto* settings = Settings();
    if (!settings || !settings->IsBattlePassEnabled()) return;
    if (!IsUnlocked(Self(), settings->BattlePassMissionToUnlock())) return;
    SaveCoreMembers::TryGetTimeAsync(
        [this, callback = std::move(callback)](std::optional<DateTime> time) {
            const auto* settings = Settings();
            if (!time || !settings) return;
            for (const settings::BattlePassSet& set : settings->BattlePasses()) {
                BattlePassSeason& season = GetBattlePassSeason(set.PassID());
                season.Update(*time);
                if (season.IsActive(set.Days())) return;
                if (!season.NotStarted(*time)) continue;
                season.Start(*time);
                if (callback) callback(&set, &season);
                TryAddNewPass(set, season, Self());
                services::AnalyticsHelper::BPSeasonStarted(set.PassID());
                return;
            }
        },
        showErrorAlert);
}

void SavePassMembers::UpdateFarmPassSeasons(FarmPassCallback callback, bool showErrorAlert) {
    const auto* settings = Settings();
    if (!settings || !settings->IsFarmPassEnabled()) return;
    if (!IsUnlocked(Self(), settings->FarmPassMissionToUnlock())) return;
    SaveCoreMembers::TryGetTimeAsync(
        [this, callback = std::move(callback)](std::optional<DateTime> time) {
            const auto* settings = Settings();
            if (!time || !settings) return;
            for (const settings::FarmPassSet& set : settings->FarmPasses()) {
                FarmPassSeason& season = GetFarmPassSeason(set.PassID());
                season.Update(*time);
                if (season.IsActive(set.Days())) return;
                if (!season.NotStarted(*time)) continue;
                season.Start(*time);
                season.AddPassPoints(set.StartPoints());
                SyncMissions(set, season);
                if (callback) callback(&set, &season);
                services::AnalyticsHelper::FPSeasonStarted(set.PassID());
                return;
            }
        },
        showErrorAlert);
}

}  // namespace wf::storage
