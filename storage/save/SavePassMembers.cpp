/*
 * Finds the running battle or farm pass season and starts the next one, with the same two
 * templates serving both kinds. Each public operation checks the settings first, asks
 * SaveCoreMembers for the time, and finishes in a lambda once the answer comes. The lambda checks
 * that the group still exists, reads the settings again and walks the sets in their order. Lookups
 * call back on each path, with nulls when there is no season, while updates stay silent unless
 * they start one. The season maps are the shared state, and walking a set creates its record.
 */
#include "storage/save/SavePassMembers.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/serialization/DescribeOutOfLine.h"
#include "settings/GameSettings.h"
#include "settings/PassSettings.h"
#include "storage/save/ISaveServices.h"
#include "storage/save/SaveCoreMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SaveMissionMembers.h"
#include "storage/save/SaveStoreMembers.h"

namespace wf::storage {

SavePassMembers::SavePassMembers() = default;
SavePassMembers::~SavePassMembers() = default;

namespace {

const settings::GameSettings* Settings() {
    return settings::GameSettings::Instance();
}

SavePassMembers::PassMissionsSync& MissionsSync() {
    // One function shared by every save, built on first use. Setting it again replaces it for all
    // of them.
    static SavePassMembers::PassMissionsSync sync;
    return sync;
}

void SyncMissions(const settings::FarmPassSet& set, FarmPassSeason& season) {
    // Calling an empty std::function throws, so the check lets seasons run before a
    // synchronisation is set.
    if (MissionsSync()) MissionsSync()(set, season);
}

// The store's special section marks the pass product new when the season it was started for is active.
void TryAddNewPass(const settings::BattlePassSet& set, const BattlePassSeason& season, GameSaveData& save) {
    if (season.IsActive(set.Days()))
        SaveGroup<SaveStoreMembers>(save).AddStoreNewProduct(StoreSectionType::Special, "pass");
}

// The first set whose season (created when absent), updated to the time, is active; null when none.
template <class Set, class Season>
const Set* FindActive(const std::vector<Set>& sets, std::map<std::string, Season>& seasons, DateTime time) {
    for (const Set& set : sets) {
        Season& season = seasons[set.PassID()];
        // IsActive is given no time, so the record must be brought up to date before it is asked.
        season.Update(time);
        // Returning here leaves the later sets alone: their records are neither created nor
        // updated.
        if (season.IsActive(set.Days())) return &set;
    }
    return nullptr;
}

// Walks the sets in order, each season updated to the time: an active one ends the walk, a run-out one is
// passed over, and the first not started yet is started and returned. A season that has started but lies
// ahead of the time (the trusted clock went back) ends the walk too: neither it nor a later set starts.
// Null when none was started.
template <class Set, class Season>
const Set* StartNext(const std::vector<Set>& sets, std::map<std::string, Season>& seasons, DateTime time) {
    for (const Set& set : sets) {
        Season& season = seasons[set.PassID()];
        season.Update(time);
        if (season.IsActive(set.Days())) return nullptr;
        // Reached only by a season that isn't active. With sets of 7 and 14 days, on day 8 of the
        // first this skips it, and the loop goes on to start the second.
        if (!season.NotStarted(time)) continue;
        // NotStarted compares with the given time, HasStarted does not, so both hold when the
        // clock is behind the start. A season started on day 0 and read on day -3 stops here,
        // keeping its first start time.
        if (season.HasStarted()) return nullptr;
        season.Start(time);
        return &set;
    }
    return nullptr;
}

// The unlock mission has a record and it is completed.
bool IsUnlocked(const GameSaveData& save, const std::string& mission) {
    return SaveGroup<SaveMissionMembers>(save).IsMissionCompleted(mission);
}

}  // namespace

// ---- season records ----

int PassSeasonTimes::UnlockedDays() const {
    // The start day counts as day 1: a last update 3 days after the start gives 3 + 1 = 4. The
    // count stands still until the record is updated again.
    return (_lastUpdateTime - _startTime).Days() + 1;
}

// Changes nothing and returns false for a season that has started. Otherwise both times get the
// same UTC instant, so UnlockedDays begins at 1.
bool PassSeasonTimes::StartAt(DateTime time) {
    const DateTime utc = time.ToUniversalTime();
    if (HasStarted() || !NotStarted(utc)) return false;
    _startTime = utc;
    _lastUpdateTime = utc;
    return true;
}

// ---- the group ----

void SavePassMembers::SetPassMissionsSync(PassMissionsSync sync) {
    MissionsSync() = std::move(sync);
}

void SavePassMembers::RemoveFarmPassMission(const ActivePassMission& mission) {
    // Compares addresses. If the list holds the last owner, erasing destroys the mission and the
    // caller's reference must not be used afterwards.
    const auto it = std::find_if(_activeFarmPassMissions.begin(), _activeFarmPassMissions.end(),
                                 [&](const auto& held) { return held.get() == &mission; });
    // A mission that isn't in the list is ignored; erasing end() would be undefined behaviour.
    if (it != _activeFarmPassMissions.end()) _activeFarmPassMissions.erase(it);
}

void SavePassMembers::TryGetActiveBattlePassSeason(BattlePassCallback callback, bool showErrorAlert) {
    const auto* settings = Settings();
    if (!settings || !settings->IsBattlePassEnabled()) {
        if (callback) callback(nullptr, nullptr);
        return;
    }
    SaveCoreMembers::TryGetTimeAsync(
        [this, life = _life.Watch(), callback = std::move(callback)](std::optional<DateTime> time) {
            // The captured this may already dangle, so this test has to come before any use of a
            // member.
            if (life.expired()) {
                if (callback) callback(nullptr, nullptr);
                return;
            }
            const auto* settings = Settings();
            // A missing time or missing settings also ends as a null set, which callers see as no
            // active season.
            const auto* set =
                time && settings ? FindActive(settings->BattlePasses(), _battlePassSeasons, *time) : nullptr;
            // FindActive has already created this record, so the index only finds it. Map elements
            // don't move on insertion, so the pointer survives later additions.
            if (callback) callback(set, set ? &_battlePassSeasons[set->PassID()] : nullptr);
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
        [this, life = _life.Watch(), callback = std::move(callback)](std::optional<DateTime> time) {
            if (life.expired()) {
                if (callback) callback(nullptr, nullptr);
                return;
            }
            const auto* settings = Settings();
            const auto* set =
                time && settings ? FindActive(settings->FarmPasses(), _farmPassSeasons, *time) : nullptr;
            FarmPassSeason* season = set ? &_farmPassSeasons[set->PassID()] : nullptr;
            // Runs on every successful lookup, not just at the start of a season, so the
            // synchronisation must bear repeated calls.
            if (set) SyncMissions(*set, *season);
            if (callback) callback(set, season);
        },
        showErrorAlert);
}

void SavePassMembers::UpdateBattlePassSeasons(BattlePassCallback callback, bool showErrorAlert) {
    const auto* settings = Settings();
    if (!settings || !settings->IsBattlePassEnabled()) return;
    // Tested when the request is made and not again when the time arrives.
    if (!IsUnlocked(Self(), settings->BattlePassMissionToUnlock())) return;
    SaveCoreMembers::TryGetTimeAsync(
        [this, life = _life.Watch(), callback = std::move(callback)](std::optional<DateTime> time) {
            if (life.expired()) return;
            const auto* settings = Settings();
            const auto* set =
                time && settings ? StartNext(settings->BattlePasses(), _battlePassSeasons, *time) : nullptr;
            // If two requests are pending together, the second answer finds the season the first
            // one started still running and stops here.
            if (!set) return;
            BattlePassSeason& season = _battlePassSeasons[set->PassID()];
            if (callback) callback(set, &season);
            TryAddNewPass(*set, season, Self());
            // Without services only the report is skipped; the season stays started.
            if (auto* services = SaveServices()) services->BPSeasonStarted(set->PassID());
        },
        showErrorAlert);
}

void SavePassMembers::UpdateFarmPassSeasons(FarmPassCallback callback, bool showErrorAlert) {
    const auto* settings = Settings();
    if (!settings || !settings->IsFarmPassEnabled()) return;
    if (!IsUnlocked(Self(), settings->FarmPassMissionToUnlock())) return;
    SaveCoreMembers::TryGetTimeAsync(
        [this, life = _life.Watch(), callback = std::move(callback)](std::optional<DateTime> time) {
            if (life.expired()) return;
            const auto* settings = Settings();
            const auto* set =
                time && settings ? StartNext(settings->FarmPasses(), _farmPassSeasons, *time) : nullptr;
            if (!set) return;
            FarmPassSeason& season = _farmPassSeasons[set->PassID()];
            // Credited only on the pass that starts the season, so a second update leaves 40 start
            // points at 40. Coming before the synchronisation and the callback, the points are
            // visible to both.
            season.AddPassPoints(set->StartPoints());
            SyncMissions(*set, season);
            if (callback) callback(set, &season);
            if (auto* services = SaveServices()) services->FPSeasonStarted(set->PassID());
        },
        showErrorAlert);
}

// The member list, compiled here only: every other file reads and writes these members through it.
WF_MEMBERS_OUT_OF_LINE(SavePassMembers, WF_FIELD(_battlePassSeasons), WF_FIELD(_farmPassSeasons),
                       WF_FIELD(_activeFarmPassMissions), WF_FIELD(_activeFarmPassHasNotViewedMissions),
                       WF_FIELD(_isFarmPassRewardClaimTutorialPassed),
                       WF_FIELD(_isFarmPassBonusChestTutorPassed))

}  // namespace wf::storage
