/*
 * Keeps the mission progress of a save and runs what follows from completing a mission or changing
 * the current one. Queries look records up without creating them, while the mission setters create
 * a missing record through GetMissionData. SetMissionCompleted passes through
 * SetMissionCompletedInternal, which updates the record and the completed set before raising the
 * first event, and then goes on to the experience lock, the periodic save, the patrol, the reports
 * and the last two events. Other groups of the same save are reached through Self(). Setters store
 * the new value before they raise its event, so handlers read the new state.
 */
#include "storage/save/SaveMissionMembers.h"

#include <algorithm>
#include <limits>

#include "engine/serialization/DescribeOutOfLine.h"
#include "settings/GameEventLog.h"
#include "settings/GameSettings.h"
#include "storage/save/BlankText.h"
#include "storage/save/ISaveServices.h"
#include "storage/save/SaveExperienceMembers.h"
#include "storage/save/SaveGroups.h"
#include "storage/save/SavePatrolMembers.h"
#include "storage/save/SaveStoreMembers.h"

namespace wf::storage {

SaveMissionMembers::SaveMissionMembers() = default;
SaveMissionMembers::~SaveMissionMembers() = default;

// ---- mission records ----

const MissionData* SaveMissionMembers::FindMission(const std::string& id) const {
    // Uses find rather than operator[], which would insert a record for each unknown id a query
    // asks about and so change the stored save.
    auto it = _missions.find(id);
    return it == _missions.end() ? nullptr : &it->second;
}

MissionData* SaveMissionMembers::GetMissionData(const std::string& id, bool createIfNotExists) {
    // Only the empty id is refused here. An id of spaces would get a record, so callers that must
    // refuse it check IsBlank first.
    if (id.empty()) return nullptr;
    auto it = _missions.find(id);
    if (it != _missions.end()) return &it->second;
    if (!createIfNotExists) return nullptr;
    // References to std::map elements stay valid when other records are inserted, so a returned
    // pointer holds until its own record is erased or the map is replaced.
    return &_missions.emplace(id, MissionData{}).first->second;
}

bool SaveMissionMembers::IsMissionCompleted(const std::string& id) const {
    const MissionData* mission = FindMission(id);
    return mission && mission->Completed();
}

bool SaveMissionMembers::IsMissionStarted(const std::string& id) const {
    if (id.empty()) return false;
    const MissionData* mission = FindMission(id);
    if (!mission) return false;
    // The state is optional, and this asks whether one is set, not whether it is nonzero: a stored
    // state of 0 already means started.
    if (mission->State() || mission->Completed()) return true;
    // A record that is merely tracked counts as started only while its mission is the current one.
    return id == _currentMission;
}

std::int32_t SaveMissionMembers::GetMissionStateValue(const std::string& id) const {
    const MissionData* mission = FindMission(id);
    // A missing record, a record without a state and a stored 0 all give 0. IsMissionStarted does
    // tell a stored 0 from an absent state.
    return mission ? mission->State().value_or(0) : 0;
}

std::int32_t SaveMissionMembers::GetMissionAdditionalStateValue(const std::string& id) const {
    const MissionData* mission = FindMission(id);
    return mission ? mission->AdditionalState().value_or(0) : 0;
}

void SaveMissionMembers::SetMissionStateValue(const std::string& id, std::int32_t value) {
    if (MissionData* mission = GetMissionData(id, true)) mission->SetState(value);
}

void SaveMissionMembers::SetMissionAdditionalStateValue(const std::string& id, std::int32_t value) {
    if (MissionData* mission = GetMissionData(id, true)) mission->SetAdditionalState(value);
}

bool SaveMissionMembers::IsMissionTracked(const std::string& id) const {
    const MissionData* mission = FindMission(id);
    return mission && mission->Tracked();
}

void SaveMissionMembers::SetMissionTracked(const std::string& id) {
    if (IsBlank(id)) return;
    // A non-blank id is not empty, so with creation allowed GetMissionData returns a record and
    // the result can be used without a null check.
    GetMissionData(id, true)->SetTracked(true);
}

// Built once from the records and then kept. A record marked directly through GetMissionData shows
// up here only if it was marked before the first call; later completions must go through
// SetMissionCompletedInternal.
std::set<std::string>& SaveMissionMembers::CompletedMissionsCache() const {
    if (!_completedMissions) {
        _completedMissions.emplace();
        for (const auto& [id, mission] : _missions)
            if (mission.Completed()) _completedMissions->insert(id);
    }
    return *_completedMissions;
}

const std::set<std::string>& SaveMissionMembers::GetCompletedMissions() const {
    return CompletedMissionsCache();
}

std::int32_t SaveMissionMembers::CompletedMissionsCount() const {
    // Writing the save asks for the count too; it must not build the cache, which has to wait until the
    // migrations have marked what they mark.
    std::size_t count = 0;
    if (_completedMissions) {
        count = _completedMissions->size();
    } else {
        count = static_cast<std::size_t>(std::count_if(
            _missions.begin(), _missions.end(), [](const auto& entry) { return entry.second.Completed(); }));
    }
    // The count is capped before it is narrowed to 32 bits, so a larger size cannot turn into a
    // negative number.
    return static_cast<std::int32_t>(std::min<std::size_t>(count, std::numeric_limits<std::int32_t>::max()));
}

void SaveMissionMembers::SetMissionCompletedInternal(const std::string& id) {
    MissionData* mission = GetMissionData(id, true);
    if (!mission) return;
    // The record is marked first: if the next line is what builds the set, the build already finds
    // this id and the insert adds nothing. The event comes last, so a handler sees the mission as
    // completed in both places.
    mission->SetCompleted(true);
    CompletedMissionsCache().insert(id);
    MissionCompleted(id);
}

void SaveMissionMembers::SetMissionCompleted(const std::string& id) {
    // Tested before anything is logged or raised, so a repeated call cannot repeat the reports,
    // the events or the save.
    if (IsBlank(id) || IsMissionCompleted(id)) return;
    settings::GameEventLog::Log(settings::GameEventType::MissionComplete, id, "");
    // An exception from a MissionCompleted handler leaves this method here. The mission stays
    // completed, but none of the steps below run.
    SetMissionCompletedInternal(id);
    if (!SaveStoreMembers::HasAnySubscription()) {
        const auto* settings = settings::GameSettings::Instance();
        if (settings && settings->IsMissionForShowVipOffer(id))
            SaveGroup<SaveStoreMembers>(Self()).SetNeedToShowVipScreen(true);
    }
    // The lock is optional, and an empty one equals no id, so only the lock held by this very
    // mission is released.
    if (SaveGroup<SaveExperienceMembers>(Self()).LockXPProduct() == id)
        SaveGroup<SaveExperienceMembers>(Self()).SetLockXPProduct(std::nullopt);
    // The count already includes this mission: with 14 completed before, it is 15, 15 % 15 is 0
    // and the save is written; the next completion gives 16 and writes nothing.
    if (CompletedMissionsCount() % SaveEveryCompletedMissions == 0) SaveSafely();
    SaveGroup<SavePatrolMembers>(Self()).AfkPatrol().TryStartAfkPatrol();
    // The services can be absent; the completion then goes unreported, but the events below are
    // still raised.
    if (auto* services = SaveServices()) {
        services->TrackIslandEvent(Self(), "mission_complete");
        services->TrackTutorialQuest(id);
    }
    PrepareTutorialComplete();
    TutorialCompleted(id);
}

// ---- current mission ----

void SaveMissionMembers::SetCurrentMission(const std::string& value) {
    // Asked before the new id is stored. Once it is current, a mission with a bare record would
    // count as started, and its start would not be logged.
    if (!IsMissionStarted(value))
        settings::GameEventLog::Log(settings::GameEventType::MissionStart, value, "");
    if (!IsBlank(value) && value != _currentMission) {
        _currentMission = value;
        CurrentMissionChanged(value);
    }
    // Looks at the stored mission, not at the argument. A blank value therefore leaves the lock
    // alone while the stored id still contains the mask. The check also runs when the id did not
    // change.
    if (_currentMission.find(UnlockLevelProgressMask) == std::string::npos)
        SaveGroup<SaveExperienceMembers>(Self()).SetLockXPProduct(std::nullopt);
}

void SaveMissionMembers::SetCurrentMissionTrackId(const std::string& value) {
    if (IsBlank(value) || value == _currentMissionTrackId) return;
    _currentMissionTrackId = value;
}

// ---- mission actions ----

bool SaveMissionMembers::IsMissionActionCompleted(const std::string& id) const {
    // A linear search over a vector, which keeps the actions in the order they were completed.
    return std::find(_missionActions.begin(), _missionActions.end(), id) != _missionActions.end();
}

void SaveMissionMembers::CompleteMissionAction(const std::string& id) {
    if (IsMissionActionCompleted(id)) return;
    _missionActions.push_back(id);
    MissionActionCompleted(id);
}

// ---- counters ----

void SaveMissionMembers::SetCollectedHoleCount(std::int32_t value) {
    if (value == _collectedHoleCount) return;
    _collectedHoleCount = value;
    HoleCollected();
}

void SaveMissionMembers::SetKilledBossCount(std::int32_t value) {
    if (value == _killedBossCount) return;
    _killedBossCount = value;
    BossKilled();
}

void SaveMissionMembers::AddEnemyKilled(settings::AIEnemyType enemyType, settings::AIEnemyClass enemyClass) {
    if (auto* services = SaveServices()) services->TrackEnemyKill(enemyType);
    // The first kill of a type creates its entry at 0, which the next line raises to 1.
    std::int32_t& count = _killedEnemies[enemyType];
    // At the largest 32-bit value the count stays put, since a further increment would overflow.
    // The event is raised all the same.
    if (count < std::numeric_limits<std::int32_t>::max()) ++count;
    EnemyKilled(enemyType, enemyClass);
}

std::int32_t SaveMissionMembers::GetEnemyKilledCount(
    std::span<const settings::AIEnemyType> enemyTypes) const {
    // Summed in 64 bits, because two counters near the 32-bit limit, or one listed twice, would
    // overflow a 32-bit total. The result is clamped on return.
    std::int64_t total = 0;
    for (settings::AIEnemyType type : enemyTypes) {
        auto it = _killedEnemies.find(type);
        if (it != _killedEnemies.end()) total += it->second;
    }
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(total, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// The member list, compiled here only: every other file reads and writes these members through it.
WF_MEMBERS_OUT_OF_LINE(SaveMissionMembers, WF_FIELD(_missions), WF_FIELD(_completedTutorials),
                       WF_FIELD(_trackedTutorials), WF_FIELD(_tutorialStates),
                       WF_FIELD(_tutorialAdditionalStates), WF_FIELD(_usedFossils, ::wf::ser::EnumAsName()),
                       WF_FIELD(_collectedHoleCount), WF_FIELD(_killedEnemies), WF_FIELD(_killedBossCount),
                       WF_FIELD(_previousUpgradeHomeTutorial), WF_FIELD(_upgradeHomeTutorialCount),
                       WF_MEMBER("_currentTutorial", _currentMission),
                       WF_MEMBER("_currentTutorialTrackId", _currentMissionTrackId),
                       WF_FIELD(_missionActions), WF_GETTER("CompletedMissionsCount", CompletedMissionsCount))

}  // namespace wf::storage
