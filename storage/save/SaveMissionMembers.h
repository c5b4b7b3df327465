#pragma once
// The save's mission records and tutorial progress: one record per mission id, the current mission and
// its tracking id, completed mission actions, the counters mission conditions watch, and the legacy
// tutorial collections of old saves (read and emptied by the migrations only).

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "settings/MissionTypes.h"
#include "settings/SettingsEnums.h"
#include "settings/ShopTypes.h"
#include "storage/save/MissionRecord.h"

namespace wf::storage {

class GameSaveData;

class SaveMissionMembers {
    // The data-version migrations rewrite obsolete and current members in place.
    friend class GameSaveData;

public:
    // Out of line, so that building and destroying the group's containers is compiled once.
    SaveMissionMembers();
    ~SaveMissionMembers();

    // Every this many completed missions the save is written at once.
    static constexpr int SaveEveryCompletedMissions = 15;
    // A current mission containing this keeps the experience lock; any other clears it.
    static constexpr const char* UnlockLevelProgressMask = "Unlock_Level_Progress";

    // ---- mission records ----
    // The record of id; none without one, unless createIfNotExists stores and returns a new one. An
    // empty id has no record and gets none.
    MissionData* GetMissionData(const std::string& id, bool createIfNotExists);
    bool IsMissionCompleted(const std::string& id) const;
    // A record with a state value or completed; else whether id is the current mission (and has a record).
    bool IsMissionStarted(const std::string& id) const;
    std::int32_t GetMissionStateValue(const std::string& id) const;
    std::int32_t GetMissionAdditionalStateValue(const std::string& id) const;
    void SetMissionStateValue(const std::string& id, std::int32_t value);
    void SetMissionAdditionalStateValue(const std::string& id, std::int32_t value);
    bool IsMissionTracked(const std::string& id) const;
    // Blank ids are ignored.
    void SetMissionTracked(const std::string& id);
    const std::map<std::string, MissionData>& Missions() const { return _missions; }

    // The ids of the completed missions: built from the records on first use, then kept up to date by
    // SetMissionCompletedInternal (always the same set object).
    const std::set<std::string>& GetCompletedMissions() const;
    std::int32_t CompletedMissionsCount() const;

    // The one place a mission becomes completed in play: marks it, raises MissionCompleted, saves the
    // game on every 15th completion, reports it and raises PrepareTutorialComplete, TutorialCompleted.
    // A blank or already completed id does nothing.
    void SetMissionCompleted(const std::string& id);
    // Marks the record completed (creating it), updates the completed set and raises MissionCompleted;
    // no check whether it was completed before.
    void SetMissionCompletedInternal(const std::string& id);

    // ---- current mission ----
    const std::string& CurrentMission() const { return _currentMission; }
    // Stores a non-blank, different id and raises CurrentMissionChanged; clears the experience lock unless
    // the current mission contains "Unlock_Level_Progress".
    void SetCurrentMission(const std::string& value);
    const std::string& CurrentMissionTrackId() const { return _currentMissionTrackId; }
    // Stores a non-blank value that differs from the stored one.
    void SetCurrentMissionTrackId(const std::string& value);

    // ---- mission actions ----
    bool IsMissionActionCompleted(const std::string& id) const;
    // Appends a new id and raises MissionActionCompleted; an id already there does nothing.
    void CompleteMissionAction(const std::string& id);
    const std::vector<std::string>& MissionActions() const { return _missionActions; }

    // ---- counters ----
    std::int32_t CollectedHoleCount() const { return _collectedHoleCount; }
    // A different value is stored and raises HoleCollected.
    void SetCollectedHoleCount(std::int32_t value);
    std::int32_t KilledBossCount() const { return _killedBossCount; }
    // A different value is stored and raises BossKilled.
    void SetKilledBossCount(std::int32_t value);
    // Counts one kill of the type and raises EnemyKilled.
    void AddEnemyKilled(settings::AIEnemyType enemyType, settings::AIEnemyClass enemyClass);
    // The kills of the listed types (a type listed twice counts twice).
    std::int32_t GetEnemyKilledCount(std::span<const settings::AIEnemyType> enemyTypes) const;
    const std::map<settings::AIEnemyType, std::int32_t>& KilledEnemies() const { return _killedEnemies; }

    std::vector<settings::ResourceType>& UsedFossils() { return _usedFossils; }
    const std::vector<settings::ResourceType>& UsedFossils() const { return _usedFossils; }
    const std::string& PreviousUpgradeHomeTutorial() const { return _previousUpgradeHomeTutorial; }
    void SetPreviousUpgradeHomeTutorial(std::string value) {
        _previousUpgradeHomeTutorial = std::move(value);
    }
    std::int32_t UpgradeHomeTutorialCount() const { return _upgradeHomeTutorialCount; }
    void SetUpgradeHomeTutorialCount(std::int32_t value) { _upgradeHomeTutorialCount = value; }

    // ---- legacy tutorial collections (the migrations read and empty them) ----
    std::set<std::string>& CompletedTutorials() { return _completedTutorials; }
    std::set<std::string>& TrackedTutorials() { return _trackedTutorials; }
    std::map<std::string, std::int32_t>& TutorialStates() { return _tutorialStates; }
    std::map<std::string, std::int32_t>& TutorialAdditionalStates() { return _tutorialAdditionalStates; }

    // ---- events ----
    Event<const std::string&> MissionCompleted;
    Event<> PrepareTutorialComplete;
    Event<const std::string&> TutorialCompleted;
    Event<const std::string&> CurrentMissionChanged;
    Event<const std::string&> MissionActionCompleted;
    Event<> HoleCollected;
    Event<settings::AIEnemyType, settings::AIEnemyClass> EnemyKilled;
    Event<> BossKilled;

protected:
    // The whole save this group belongs to.
    GameSaveData& Self();
    const GameSaveData& Self() const;

private:
    const MissionData* FindMission(const std::string& id) const;
    std::set<std::string>& CompletedMissionsCache() const;

    std::map<std::string, MissionData> _missions;
    std::set<std::string> _completedTutorials;
    std::set<std::string> _trackedTutorials;
    std::map<std::string, std::int32_t> _tutorialStates;
    std::map<std::string, std::int32_t> _tutorialAdditionalStates;
    std::vector<settings::ResourceType> _usedFossils;
    std::int32_t _collectedHoleCount = 0;
    std::map<settings::AIEnemyType, std::int32_t> _killedEnemies;
    std::int32_t _killedBossCount = 0;
    std::string _previousUpgradeHomeTutorial;
    std::int32_t _upgradeHomeTutorialCount = 0;
    std::string _currentMission;
    std::string _currentMissionTrackId;
    std::vector<std::string> _missionActions;

    // Not stored: built by the first query.
    mutable std::optional<std::set<std::string>> _completedMissions;

    WF_SERIALIZABLE_OUT_OF_LINE(SaveMissionMembers)
};

}  // namespace wf::storage
